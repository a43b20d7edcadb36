// RichEdit's loading and saving, and the clipboard.

#include "richedit/DocumentStreams.h"
#include "richedit/EditorHighlighter.h"
#include "richedit/KeptObjects.h"
#include "richedit/NoLayout.h"
#include "richedit/RichEdit.h"
#include "richedit/RichEditError.h"
#include "richedit/rtf/RtfReader.h"
#include "richedit/rtf/RtfWriter.h"
#include "richedit/TextChanges.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QTextDocument>
#include <QTextDocumentFragment>

using namespace Qt::Literals::StringLiterals;

namespace {

// An editor of plain text (a Pad, a text document) takes and gives text
// alone: formatting pasted into it would show until the next save and then be
// gone, and the Pad's own small font must never travel into a document.
bool takesPlainTextOnly(const RichEdit& editor) {
    return !editor.acceptRichText() || editor.inputFormat() == StreamFormat::Text;
}

} // namespace

RichEdit::TextOnlyLoads::TextOnlyLoads(RichEdit& editor)
    : m_editor(editor) {
    m_editor.m_textOnlyLoads = true;
}

RichEdit::TextOnlyLoads::~TextOnlyLoads() {
    m_editor.m_textOnlyLoads = false;
    m_editor.loadFromData({});
}

QTextDocument* RichEdit::newDocumentLikeShown() {
    const QTextDocument* old = document();
    auto* doc = new QTextDocument(m_documentOwner ? m_documentOwner.data() : this);
    // No page to lay out on while the text goes in: the editor gives the
    // document its page once it takes it over, and lays it out once then.
    doc->setPageSize(QSizeF(0, 0));
    doc->setDefaultFont(old->defaultFont());
    doc->setDefaultTextOption(old->defaultTextOption());
    doc->setDocumentMargin(old->documentMargin());
    doc->setIndentWidth(old->indentWidth());
    doc->setUseDesignMetrics(old->useDesignMetrics());
    return doc;
}

void RichEdit::loadFromData(const QByteArray& bytes) {
    // The new contents are built in a document of their own, with no layout
    // and no undo history, and then take the old one's place: the editor
    // lays out what is visible first and the rest in the background, so a
    // long novel opens at once.
    QTextDocument* doc = newDocumentLikeShown();
    doc->setUndoRedoEnabled(false);
    if (m_textOnlyLoads)
        doc->setDocumentLayout(new NoLayout(doc));
    DocumentStreams::fill(*doc, bytes, m_inputFormat, font());
    doc->setUndoRedoEnabled(true);
    replaceDocument(doc);
    setScrollPos(QPoint(0, 0));
    setModified(false);
}

void RichEdit::setDocumentOwner(QObject* owner) {
    m_documentOwner = owner;
    if (owner && document()->parent() != owner)
        replaceDocument(newDocumentLikeShown());
}

void RichEdit::replaceDocument(QTextDocument* replacement) {
    QTextDocument* old = document();
    // The first document belongs to QTextEdit, which deletes it itself.
    const bool ours = old->parent() == this;
    disconnect(old, &QTextDocument::contentsChange, this, &RichEdit::onContentsChange);
    old->documentLayout()->setPaintDevice(nullptr);
    keepLongParagraphsShaped(*replacement, 0, replacement->characterCount() - 1);
    replacement->documentLayout()->setPaintDevice(m_zoom.percent() == 100 ? nullptr : &m_zoom);
    KeptObjects::drawIn(*replacement);
    setDocument(replacement);
    // QTextEdit gives the new document a cursor that keeps the typing format
    // of the old one; a fresh cursor takes it from the text at the caret, so
    // the toolbar and what is typed there follow the loaded text.
    setTextCursor(QTextCursor(replacement));
    connect(replacement, &QTextDocument::contentsChange, this, &RichEdit::onContentsChange);
    if (m_highlighter)
        m_highlighter->attach(replacement);
    if (ours)
        delete old;
    m_rawTextValid = false;
    m_modified = TextChanges::unsaved(*replacement);
    Q_EMIT documentReplaced(replacement);
}

QByteArray RichEdit::readFile(const QString& path) {
    QString reason;
    std::optional<QByteArray> data = DocumentStreams::readFile(path, &reason);
    if (!data)
        throw RichEditError(u"Cannot read "_s + reason);
    return *std::move(data);
}

void RichEdit::loadFromFile(const QString& path) {
    loadFromData(readFile(path));
}

QByteArray RichEdit::saveToData() const {
    return DocumentStreams::write(*document(), m_outputFormat, rawText());
}

void RichEdit::saveToFile(const QString& path) const {
    DocumentStreams::writeFile(*document(), m_outputFormat, path);
}

QByteArray RichEdit::selectionAsRtf() const {
    const int start = selStart();
    return RtfWriter::write(*document(), start, start + selLength());
}

void RichEdit::insertFile(const QString& path) {
    const QByteArray bytes = readFile(path);
    QTextCursor cursor = textCursor();
    const QTextCharFormat format = formatAtSelectionStart();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // RTF that breaks off keeps what could be read, as a load does: the same
    // bytes as text would only show the writer its control words.
    DocumentStreams::insert(bytes, m_inputFormat, cursor, format);
    cursor.endEditBlock();
    textChanged();
    setTextCursor(cursor);
}

// The clipboard carries RTF besides Qt's own formats: other word processors
// paste it, and between editors of this program it keeps every attribute
// (underline kinds, numbering styles, line-spacing rules) that HTML would
// drop.
QMimeData* RichEdit::createMimeDataFromSelection() const {
    if (takesPlainTextOnly(*this)) {
        auto* text = new QMimeData;
        text->setText(textCursor().selection().toPlainText());
        return text;
    }
    QMimeData* mime = QTextEdit::createMimeDataFromSelection();
    const QByteArray rtf = selectionAsRtf();
    for (const QString& type : rtfMimeTypes())
        mime->setData(type, rtf);
    return mime;
}

bool RichEdit::canInsertFromMimeData(const QMimeData* source) const {
    return QTextEdit::canInsertFromMimeData(source) || !rtfFrom(source).isEmpty();
}

void RichEdit::insertFromMimeData(const QMimeData* source) {
    if (takesPlainTextOnly(*this)) {
        // No text on the clipboard leaves the selection in place.
        if (!isReadOnly() && source->hasText()) {
            setSelText(source->text());
            ensureCursorVisible();
        }
        return;
    }
    const QByteArray rtf = rtfFrom(source);
    if (rtf.isEmpty() || isReadOnly()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // Damaged RTF keeps what could be read, as a file inserted does.
    RtfReader::read(rtf, cursor);
    cursor.endEditBlock();
    textChanged();
    setTextCursor(cursor);
    ensureCursorVisible();
}

QStringList RichEdit::rtfMimeTypes() {
    return {u"text/rtf"_s, u"application/rtf"_s};
}

QByteArray RichEdit::rtfFrom(const QMimeData* source) {
    for (const QString& type : rtfMimeTypes()) {
        const QByteArray rtf = source->data(type);
        if (RtfReader::isRtf(rtf))
            return rtf;
    }
    return {};
}
