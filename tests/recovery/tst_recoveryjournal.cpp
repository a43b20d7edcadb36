// The recovery journal in a running main window: what is typed reaches the
// journal after a pause, in its document's own format and with its notes;
// saving, closing without saving and quitting take the entries away.

#include "documents/DocumentFiles.h"
#include "documents/Workspace.h"
#include "FileSizeLimit.h"
#include "MainWindowFixture.h"
#include "recovery/RecoveryJournal.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "TestMain.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

class TestRecoveryJournal : public MainWindowFixture {
    Q_OBJECT

public:
    TestRecoveryJournal()
        : MainWindowFixture(StartUntil::EditorFocused) {}

private Q_SLOTS:
    void init();

    void typedWorkIsInTheJournalAtOnceAndCompactedAfterAPause_data();
    void typedWorkIsInTheJournalAtOnceAndCompactedAfterAPause();
    void savingRemovesTheEntry();
    void closingWithoutSavingRemovesTheEntry();
    void aCleanQuitLeavesNothing();
    void aFullDiskIsToldAndNothingTypedIsLost();

private:
    RecoveryJournal& journal() const { return *m_window->findChild<RecoveryJournal*>(); }
    Workspace& workspace() const { return m_window->workspace(); }
    QDir journalFolder() const { return QDir(journal().store().ownFolder()); }
    QStringList entries() const { return journalFolder().entryList({u"*.index"_s}, QDir::Files); }
    // Everything the journal holds, the bytes of every file run together.
    QByteArray journalled() const;
    QString document(const QString& name, const QByteArray& content) const;
};

void TestRecoveryJournal::init() {
    MainWindowFixture::init();
    start();
}

QByteArray TestRecoveryJournal::journalled() const {
    QByteArray all;
    for (const QString& name : journalFolder().entryList(QDir::Files)) {
        QFile file(journalFolder().filePath(name));
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

QString TestRecoveryJournal::document(const QString& name, const QByteArray& content) const {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

void TestRecoveryJournal::typedWorkIsInTheJournalAtOnceAndCompactedAfterAPause_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::newRow("titled RTF") << u"novel.rtf"_s << u"rtf"_s;
    QTest::newRow("titled text") << u"notes.txt"_s << u"txt"_s;
    QTest::newRow("untitled") << QString() << u"rtf"_s;
}

// Each change is on the disk as it is made, before the event loop runs
// again; after a pause the document is compacted into a snapshot of its
// own format that holds it all, and the log starts afresh.
void TestRecoveryJournal::typedWorkIsInTheJournalAtOnceAndCompactedAfterAPause() {
    QFETCH(QString, name);
    QFETCH(QString, extension);
    if (!name.isEmpty())
        m_window->documentFiles().OpenFile(
            document(name, extension == u"rtf"_s ? "{\\rtf1 Chapter one\\par}" : "Chapter one"));
    workspace().currentEditor()->setSelText(u"the storm broke "_s);
    workspace().currentEditor()->setSelText(u"over the harbour"_s);
    workspace().currentPad()->setSelText(u"check the tide tables"_s);
    QCOMPARE(entries().size(), 1);
    QByteArray all = journalled();
    QVERIFY(all.contains("the storm broke"));
    QVERIFY(all.contains("over the harbour"));
    QVERIFY(all.contains("check the tide tables"));
    QVERIFY(
        all.contains(QUrl::toPercentEncoding(name.isEmpty() ? QString() : m_dir.filePath(name))));

    const QString id = entries().first().chopped(6);
    const auto snapshot = [&] {
        QStringList names = journalFolder().entryList({id + u".g*."_s + extension}, QDir::Files);
        names.removeIf([](const QString& file) { return file.contains(u"_pad"_s); });
        QFile file(journalFolder().filePath(names.value(0)));
        return names.size() == 1 && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QVERIFY(!snapshot().contains("over the harbour"));
    QTRY_VERIFY_WITH_TIMEOUT(snapshot().contains("over the harbour"), RecoveryJournal::PauseMs * 3);
    // One generation is left: its snapshot, its Pad and its log, now empty.
    QTRY_COMPARE(journalFolder().entryList({id + u".g*"_s}, QDir::Files).size(), 3);
}

void TestRecoveryJournal::savingRemovesTheEntry() {
    m_window->documentFiles().OpenFile(document(u"novel.rtf"_s, "{\\rtf1 Chapter one\\par}"));
    workspace().currentEditor()->setSelText(u"more words "_s);
    journal().writeNow();
    QCOMPARE(entries().size(), 1);
    QVERIFY(m_window->documentFiles().SaveCurrent());
    QTRY_VERIFY_WITH_TIMEOUT(entries().isEmpty(), RecoveryJournal::PauseMs * 3);
}

void TestRecoveryJournal::closingWithoutSavingRemovesTheEntry() {
    workspace().currentEditor()->setSelText(u"the document left open "_s);
    m_window->documentFiles().miNewClick();
    workspace().currentEditor()->setSelText(u"the document closed "_s);
    journal().writeNow();
    QCOMPARE(entries().size(), 2);
    m_ui.answers << UiServices::Answer::No;
    m_window->commands().action(u"miClose")->trigger();
    // The writer thread drops the index before the content, so wait until
    // the closed document's files are all gone, not just its index.
    QTRY_VERIFY_WITH_TIMEOUT(!journalled().contains("the document closed"),
                             RecoveryJournal::PauseMs * 3);
    QCOMPARE(entries().size(), 1);
    QVERIFY(journalled().contains("the document left open"));
}

void TestRecoveryJournal::aCleanQuitLeavesNothing() {
    workspace().currentEditor()->setSelText(u"unsaved"_s);
    journal().writeNow();
    const QString folder = journalFolder().path();
    QVERIFY(QDir(folder).exists());
    m_ui.answers << UiServices::Answer::No;
    QVERIFY(m_window->close());
    m_window.reset();
    QVERIFY(!QDir(folder).exists());
}

// The disk fills up: the writer is told once that the work cannot be kept
// for recovery, the text stays in the window, and once there is room again
// the journal holds all of it.
void TestRecoveryJournal::aFullDiskIsToldAndNothingTypedIsLost() {
    auto* message = m_window->findChild<QLabel*>(u"panMessage"_s);
    {
        const FileSizeLimit full(16);
        QTest::keyClicks(workspace().currentEditor(), u"typed on a full disk"_s);
        QVERIFY2(message->text().startsWith(u"Unsaved work cannot be kept for recovery"_s),
                 qPrintable(message->text()));
    }
    QCOMPARE(workspace().currentEditor()->toPlainText(), u"typed on a full disk"_s);
    QTest::keyClicks(workspace().currentEditor(), u" and after"_s);
    QTRY_VERIFY_WITH_TIMEOUT(journalled().contains("typed on a full disk and after"),
                             RecoveryJournal::PauseMs * 3);
}

QUILLSTONE_TEST_MAIN(TestRecoveryJournal)
#include "tst_recoveryjournal.moc"
