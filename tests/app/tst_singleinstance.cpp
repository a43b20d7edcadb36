#include "app/SingleInstance.h"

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

    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(QStringLiteral(QUILLSTONE_PROGRAM), {});
    QVERIFY(first.waitForStarted());
    // Give the first start time to put up its window and listen.
    QTest::qWait(1500);
    QCOMPARE(first.state(), QProcess::Running);

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(QUILLSTONE_PROGRAM), {config.filePath(u"chapter.txt"_s)});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);

    first.terminate();
    if (!first.waitForFinished(5000))
        first.kill();
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
