#include "app/SingleInstance.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

QString uniqueName() {
    return u"quillstone-test-"_s + QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void laterStartAsksTheFirstToComeForward();
    void laterStartHandsOverItsFiles_data();
    void laterStartHandsOverItsFiles();
    void socketLeftByACrashedRunIsTakenOver();
    void secondProgramEndsAndLeavesTheFirstRunning();
};

void TestSingleInstance::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
}

void TestSingleInstance::laterStartAsksTheFirstToComeForward() {
    const QString name = uniqueName();
    SingleInstance first(name);
    QVERIFY(first.claim());
    QSignalSpy activations(&first, &SingleInstance::activationRequested);

    SingleInstance second(name);
    QVERIFY(!second.claim());
    QVERIFY(activations.wait(5000));
    QCOMPARE(activations.size(), 1);
}

void TestSingleInstance::laterStartHandsOverItsFiles_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("opened");

    const QString here = QDir::currentPath();
    QTest::newRow("none") << QStringList{} << QStringList{};
    QTest::newRow("absolute") << QStringList{u"/home/w/Novel.rtf"_s}
                              << QStringList{u"/home/w/Novel.rtf"_s};
    QTest::newRow("relative to where it started")
        << QStringList{u"drafts/Novel.rtf"_s} << QStringList{here + u"/drafts/Novel.rtf"_s};
    QTest::newRow("spaces, accents and a line break in the name")
        << QStringList{u"/home/w/Act 1\nÉté – draft%20.rtf"_s}
        << QStringList{u"/home/w/Act 1\nÉté – draft%20.rtf"_s};
    QTest::newRow("several, in order") << QStringList{u"/a/One.rtf"_s, u"/b/Two.txt"_s}
                                       << QStringList{u"/a/One.rtf"_s, u"/b/Two.txt"_s};
}

// The files come before the request to come forward, so the window is
// brought up showing them.
void TestSingleInstance::laterStartHandsOverItsFiles() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, opened);
    const QString name = uniqueName();
    SingleInstance first(name);
    QVERIFY(first.claim());
    QStringList events;
    connect(&first, &SingleInstance::openRequested, this,
            [&](const QString& path) { events << path; });
    connect(&first, &SingleInstance::activationRequested, this,
            [&] { events << u"(come forward)"_s; });

    SingleInstance second(name);
    QVERIFY(!second.claim(files));
    QTRY_VERIFY(events.contains(u"(come forward)"_s));
    QCOMPARE(events, opened + QStringList{u"(come forward)"_s});
}

void TestSingleInstance::socketLeftByACrashedRunIsTakenOver() {
    const QString name = uniqueName();
    // What a crash leaves behind: the socket's name is taken, nobody answers.
    QFile leftover(QDir(QDir::tempPath()).filePath(name));
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    SingleInstance instance(name);
    QVERIFY(instance.claim());
    SingleInstance later(name);
    QVERIFY(!later.claim());
}

void TestSingleInstance::secondProgramEndsAndLeavesTheFirstRunning() {
    QTemporaryDir config;
    QVERIFY(config.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"QUILLSTONE_CONFIG_HOME"_s, config.path());
    // Its own data folder too: the journal a killed program left in the
    // user's would put Recover Unsaved Work up first, and the file handed
    // over would wait behind it.
    environment.insert(u"XDG_DATA_HOME"_s, config.filePath(u"data"_s));

    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(QStringLiteral(QUILLSTONE_PROGRAM), {});
    QVERIFY(first.waitForStarted());
    // Give the first start time to put up its window and listen.
    QTest::qWait(1500);
    QCOMPARE(first.state(), QProcess::Running);

    // A file double-clicked in a file manager while Quillstone runs.
    const QString chapter = config.filePath(u"chapter.txt"_s);
    QFile file(chapter);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("It was a dark and stormy night.\n");
    file.close();

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(QUILLSTONE_PROGRAM), {chapter});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);
    // The first opened it: an open document holds its lock beside it.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(config.filePath(u".~lock.chapter.txt#"_s)), 5000);

    first.terminate();
    if (!first.waitForFinished(5000))
        first.kill();
}

QUILLSTONE_TEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
