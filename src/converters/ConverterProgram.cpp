#include "converters/ConverterProgram.h"

#include "core/AtomicFile.h"
#include "richedit/rtf/RtfWriter.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// RTF passes to and from a converter in pieces of this size.
constexpr qsizetype kTransferBytes = 4096;
// What an import is given room for at first; it grows by a quarter at a time.
constexpr qsizetype kFirstImportRoom = 524288;

struct Outcome {
    bool ok = false;
    QByteArray output;
    QString error;
};

QString firstLineOf(const QByteArray& text) {
    const QString line = QString::fromLocal8Bit(text).trimmed().section(u'\n', 0, 0);
    return line.left(300);
}

// Gives up and stops the program when the deadline passes.
bool waitUntil(QProcess& process, const QDeadlineTimer& deadline, bool (QProcess::*wait)(int)) {
    return (process.*wait)(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
}

void collect(QProcess& process, QByteArray& output) {
    const QByteArray piece = process.readAllStandardOutput();
    if (output.size() + piece.size() >= output.capacity())
        output.reserve(output.capacity() + output.capacity() / 4 + piece.size());
    output.append(piece);
}

Outcome run(const QString& program, const QStringList& arguments, const QByteArray* input,
            int timeLimitMs) {
    Outcome outcome;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(timeLimitMs)) {
        outcome.error = u"%1 cannot be started: %2"_s.arg(program, process.errorString());
        return outcome;
    }
    const QDeadlineTimer deadline(timeLimitMs);
    if (input) {
        for (qsizetype at = 0; at < input->size() && process.state() == QProcess::Running;
             at += kTransferBytes) {
            process.write(input->mid(at, kTransferBytes));
            while (process.bytesToWrite() > 0 && !deadline.hasExpired() &&
                   process.state() == QProcess::Running)
                waitUntil(process, deadline, &QProcess::waitForBytesWritten);
        }
    }
    process.closeWriteChannel();
    outcome.output.reserve(input ? 0 : kFirstImportRoom);
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        waitUntil(process, deadline, &QProcess::waitForReadyRead);
        collect(process, outcome.output);
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        outcome.error = u"%1 took longer than %2 seconds and was stopped"_s.arg(
            QFileInfo(program).fileName(), QString::number(timeLimitMs / 1000));
        return outcome;
    }
    collect(process, outcome.output);
    outcome.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!outcome.ok) {
        const QString said = firstLineOf(process.readAllStandardError());
        outcome.error = said.isEmpty() ? u"%1 failed"_s.arg(QFileInfo(program).fileName()) : said;
    }
    return outcome;
}

} // namespace

ConverterProgram::ConverterProgram(QString program, int timeLimitMs)
    : m_program(std::move(program))
    , m_timeLimitMs(timeLimitMs) {}

bool ConverterProgram::initialise(QString* error) {
    const Outcome outcome = run(m_program, {u"--init"_s}, nullptr, m_timeLimitMs);
    setError(error, outcome.error);
    return outcome.ok;
}

bool ConverterProgram::isFormatCorrect(const QString& fileName) {
    return run(m_program, {u"--check"_s, fileName}, nullptr, m_timeLimitMs).ok;
}

std::optional<QByteArray> ConverterProgram::foreignToRtf(const QString& fileName, QString* error) {
    Outcome outcome = run(m_program, {u"--import"_s, fileName}, nullptr, m_timeLimitMs);
    if (!outcome.ok) {
        setError(error, outcome.error);
        return std::nullopt;
    }
    return std::move(outcome.output);
}

// The program writes into a folder of its own; the file takes its place only
// when the program has finished well, so a converter that fails halfway
// never leaves a cut-off file where a good one stood.
bool ConverterProgram::rtfToForeign(const QTextDocument& document, const QString& fileName,
                                    QString* error) {
    const QTemporaryDir work;
    if (!work.isValid()) {
        setError(error, u"no room for a temporary file: "_s + work.errorString());
        return false;
    }
    const QString written = QDir(work.path()).filePath(QFileInfo(fileName).fileName());
    const QByteArray rtf = RtfWriter::write(document);
    const Outcome outcome = run(m_program, {u"--export"_s, written}, &rtf, m_timeLimitMs);
    if (!outcome.ok) {
        setError(error, outcome.error);
        return false;
    }
    QFile result(written);
    if (!result.open(QIODevice::ReadOnly)) {
        setError(error, u"%1 wrote no file"_s.arg(QFileInfo(m_program).fileName()));
        return false;
    }
    return AtomicFile::write(fileName, result.readAll(), error);
}
