// Times Word and OpenDocument conversions of the generated 200,000-word
// novel as a writer's script would run them, each a whole process:
// quillstone --convert from RTF to .docx and .odt and back, against the
// same conversion through LibreOffice, and each process's peak memory
// against that of an RTF-to-RTF conversion of the same novel. Prints the
// median of several runs beside the figure each should stay within.
// Nothing here fails on a number.

#include "converters/office/DocxFormat.h"
#include "converters/office/OdtFormat.h"
#include "GeneratedDocuments.h"
#include "Headless.h"
#include "richedit/rtf/RtfReader.h"
#include "richedit/rtf/RtfWriter.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

using namespace Qt::StringLiterals;

extern char** environ;

namespace {

constexpr int kRuns = 5;
constexpr int kLibreOfficeRuns = 2;
constexpr double kWithinMs = 300.0;
constexpr double kFasterThanLibreOffice = 15.0;
constexpr double kMemoryOfRtf = 3.0;

struct Measured {
    double ms = 0;
    long peakKb = 0;
    bool ok = false;
};

// One run of the program; its own peak memory comes from wait4, which
// reports the child alone, unlike the running maximum of getrusage.
Measured runOnce(const QString& program, const QStringList& arguments) {
    std::vector<QByteArray> storage{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        storage.push_back(argument.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& each : storage)
        argv.push_back(each.data());
    argv.push_back(nullptr);
    QElapsedTimer timer;
    timer.start();
    pid_t child = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {};
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return {double(timer.nsecsElapsed()) / 1e6, usage.ru_maxrss,
            WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

// The median time and the largest peak of several runs.
Measured run(int runs, const QString& program, const QStringList& arguments) {
    std::vector<double> times;
    Measured result{0, 0, true};
    for (int index = 0; index < runs; ++index) {
        const Measured once = runOnce(program, arguments);
        times.push_back(once.ms);
        result.peakKb = std::max(result.peakKb, once.peakKb);
        result.ok = result.ok && once.ok;
    }
    std::sort(times.begin(), times.end());
    result.ms = times[times.size() / 2];
    return result;
}

void report(const char* what, const Measured& measured, const QString& verdict) {
    std::printf("%-40s %8.1f ms %8.1f MB  %s%s\n", what, measured.ms, measured.peakKb / 1024.0,
                qPrintable(verdict), measured.ok ? "" : "  (FAILED)");
}

QString withinTime(const Measured& measured) {
    return measured.ms <= kWithinMs ? u"within 300 ms"_s : u"OVER 300 ms"_s;
}

QString memoryAgainst(const Measured& measured, const Measured& rtf) {
    const double ratio = double(measured.peakKb) / double(std::max(1L, rtf.peakKb));
    return u"%1x the RTF path's memory (%2 3x)"_s.arg(ratio, 0, 'f', 2)
        .arg(ratio <= kMemoryOfRtf ? u"within"_s : u"OVER"_s);
}

QString writeNovel(const QTemporaryDir& dir) {
    QTextDocument document;
    GeneratedDocuments::build(GeneratedDocuments::novelScript(), document);
    const QString path = dir.filePath(u"novel.rtf"_s);
    QFile file(path);
    const QByteArray rtf = RtfWriter::write(document);
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size())
        return {};
    return path;
}

void benchFormat(const QString& extension, const QString& novel, const QTemporaryDir& dir,
                 const Measured& rtf) {
    const QString ours = QStringLiteral(QUILLSTONE_EXECUTABLE);
    const QString out = dir.filePath(u"novel."_s + extension);
    const QString back = dir.filePath(u"back-"_s + extension + u".rtf"_s);
    const Measured to = run(kRuns, ours, {u"--convert"_s, novel, out});
    const Measured from = run(kRuns, ours, {u"--convert"_s, out, back});
    const QByteArray toName = QString(u"novel RTF to ."_s + extension).toUtf8();
    const QByteArray fromName = QString(u"novel ."_s + extension + u" to RTF"_s).toUtf8();
    report(toName.constData(), to, withinTime(to) + u", "_s + memoryAgainst(to, rtf));
    report(fromName.constData(), from, withinTime(from) + u", "_s + memoryAgainst(from, rtf));
    std::printf("%-40s %8.1f MB\n", qPrintable(u"  ."_s + extension + u" file size"_s),
                QFile(out).size() / 1048576.0);

    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    if (soffice.isEmpty()) {
        std::printf("  LibreOffice is not installed: its path is not timed\n");
        return;
    }
    const QString profile = u"-env:UserInstallation=file://"_s + dir.filePath(u"profile"_s);
    const QStringList common{u"--headless"_s, u"--norestore"_s, profile, u"--convert-to"_s};
    // The first start makes LibreOffice's profile; it is not timed.
    runOnce(soffice, common + QStringList{extension, u"--outdir"_s, dir.filePath(u"lo"_s), novel});
    const Measured theirs =
        run(kLibreOfficeRuns, soffice,
            common + QStringList{extension, u"--outdir"_s, dir.filePath(u"lo"_s), novel});
    const double speedUp = theirs.ms / std::max(0.001, to.ms);
    const QByteArray name = QString(u"  LibreOffice RTF to ."_s + extension).toUtf8();
    report(name.constData(), theirs,
           u"ours is %1x faster (%2 15x)"_s.arg(speedUp, 0, 'f', 1)
               .arg(speedUp >= kFasterThanLibreOffice ? u"at least"_s : u"BELOW"_s));
}

// The same conversions inside one process, without start-up and the RTF
// the command line reads and writes: where a whole process's time goes.
void benchInProcess() {
    QTextDocument novel;
    GeneratedDocuments::build(GeneratedDocuments::novelScript(), novel);
    const auto time = [](const char* what, const std::function<void()>& work) {
        QElapsedTimer timer;
        std::vector<double> times;
        for (int run = 0; run < kRuns; ++run) {
            timer.start();
            work();
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        std::sort(times.begin(), times.end());
        std::printf("%-40s %8.1f ms\n", what, times[times.size() / 2]);
    };
    QByteArray rtf;
    time("  in process: RTF write", [&] { rtf = RtfWriter::write(novel); });
    time("  in process: RTF read", [&] {
        QTextDocument document;
        QTextCursor cursor(&document);
        RtfReader::read(rtf, cursor);
    });
    QByteArray docx;
    time("  in process: .docx write", [&] { docx = DocxFormat::write(novel, nullptr).value(); });
    time("  in process: .docx read", [&] {
        QTextDocument document;
        DocxFormat::read(docx, document, nullptr);
    });
    QByteArray odt;
    time("  in process: .odt write", [&] { odt = OdtFormat::write(novel, nullptr).value(); });
    time("  in process: .odt read", [&] {
        QTextDocument document;
        OdtFormat::read(odt, document, nullptr);
    });
}

} // namespace

int main(int argc, char* argv[]) {
    preferHeadless();
    QGuiApplication application(argc, argv);
    const QTemporaryDir dir;
    const QString novel = writeNovel(dir);
    if (novel.isEmpty()) {
        std::printf("cannot write the novel\n");
        return 1;
    }
    std::printf("%d-word novel, %.1f MB of RTF\n", GeneratedDocuments::kNovelWords,
                QFile(novel).size() / 1048576.0);
    const Measured rtf = run(kRuns, QStringLiteral(QUILLSTONE_EXECUTABLE),
                             {u"--convert"_s, novel, dir.filePath(u"copy.rtf"_s)});
    report("novel RTF to RTF", rtf, u"the memory the others are held to"_s);
    for (const QString& extension : {u"docx"_s, u"odt"_s})
        benchFormat(extension, novel, dir, rtf);
    benchInProcess();
    return 0;
}
