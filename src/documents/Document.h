#pragma once

#include "core/DiskState.h"
#include "richedit/StreamFormat.h"

#include <memory>
#include <optional>
#include <QObject>
#include <QPointer>
#include <QString>

class DocumentLock;
class QTextDocument;

// One open document: its text, what is known of its file, and its notes.
// The editor on its tab page shows the text, which belongs to the document:
// each load puts a new text in place of the old, and the document keeps the
// new one and lets the old go. The Pad shows the notes and keeps them, since
// it lives apart from the tab page. What only reads or writes the text
// (saving, the journal, backup, Publish, Find All) reaches it here.
class Document : public QObject {
    Q_OBJECT

public:
    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    // The text as it stands.
    QTextDocument* text() const { return m_text; }
    // Whether the text holds changes not yet saved; its editor sets it as
    // it changes the text, and a save or a load clears it.
    bool isModified() const;
    // Takes over a text that replaced the one before, which goes.
    void adoptText(QTextDocument* text);
    // The notes as the Pad holds them now.
    QTextDocument* notes() const { return m_notes; }
    void followNotes(QTextDocument* notes) { m_notes = notes; }

    // The document's kind: formatted (RTF), or plain text. Its editor
    // reads and writes as the kind says.
    StreamFormat kind() const { return m_kind; }
    void setKind(StreamFormat kind) { m_kind = kind; }

    // Full path of the document file; empty while the document is untitled.
    const QString& fileName() const { return m_fileName; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }
    // Keeps other Quillstones from opening the file unasked while it is open
    // here. Null for an untitled document and where no lock could be had or
    // the writer chose to open the file without one. Documents here holding
    // the same file share one; it goes with the last of them.
    const std::shared_ptr<DocumentLock>& lock() const { return m_lock; }
    void setLock(std::shared_ptr<DocumentLock> lock);
    // Opened while another writer has the file: nothing is typed into it,
    // and it is never saved over that writer's file.
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // The file as it was last read or written here; nothing for an untitled
    // document or one whose file came through a converter. A save compares
    // the file with it before writing over it.
    const std::optional<DiskState>& onDisk() const { return m_onDisk; }
    void setOnDisk(std::optional<DiskState> state) { m_onDisk = std::move(state); }

Q_SIGNALS:
    // A load put a new text in place of the old one.
    void textReplaced(QTextDocument* text);

private:
    QTextDocument* m_text = nullptr;
    QPointer<QTextDocument> m_notes;
    StreamFormat m_kind = StreamFormat::Rtf;
    QString m_fileName;
    std::shared_ptr<DocumentLock> m_lock;
    bool m_readOnly = false;
    std::optional<DiskState> m_onDisk;
};
