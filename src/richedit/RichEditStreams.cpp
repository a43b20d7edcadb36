// RichEdit's loading and saving, and the clipboard.

#include "core/AtomicFile.h"
#include "richedit/EditorHighlighter.h"
#include "richedit/KeptObjects.h"
#include "richedit/NoLayout.h"
#include "richedit/PlainTextCodec.h"
#include "richedit/RichEdit.h"
#include "richedit/RichEditError.h"
#include "richedit/RichEditText.h"
#include "richedit/rtf/ListMarkers.h"
#include "richedit/rtf/NoteNumbers.h"
#include "richedit/rtf/RtfKept.h"
#include "richedit/rtf/RtfReader.h"
#include "richedit/rtf/RtfRoundTrip.h"
#include "richedit/rtf/RtfWriter.h"

#include <algorithm>
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QTextList>
#include <QTextTable>

using namespace Qt::Literals::StringLiterals;
using RichEditText::kLineSeparator;
using RichEditText::kParagraphSeparator;

namespace {

// An editor of plain text (a Pad, a text document) takes and gives text
// alone: formatting pasted into it would show until the next save and then be
// gone, and the Pad's own small font must never travel into a document.
bool takesPlainTextOnly(const RichEdit& editor) {
    return !editor.acceptRichText() || editor.inputFormat() == StreamFormat::Text;
}

// A document saved as text reads as it is shown. List items keep their
// markers where LibreOffice's text export puts them, so a list still reads as
// one: four spaces, the bullet or number, a space, then the paragraph. A
// footnote's number stands where it stands in the text; what is kept but not
// shown (the notes themselves, pictures, hidden text) is left out. raw is
// the document's raw text, in which a block's position is its index. The
// editor numbers paragraphs on one level only, so every item is indented as
// LibreOffice indents the first level.
// The character Qt starts each table cell with.
constexpr QChar kCellStart(0xFDD0);

// Qt puts an empty paragraph before a table that starts the document or a
// cell; the text starts with the table, as the RTF does.
bool standsInBeforeTable(const QTextDocument& document, const QTextBlock& block,
                         const QTextFrame* own) {
    if (block.length() != 1 || block.textList())
        return false;
    const int next = block.position() + 1;
    const auto* table = qobject_cast<const QTextTable*>(document.frameAt(next));
    const bool startsContainer =
        block.position() == 0 ||
        (own != document.rootFrame() && document.characterAt(block.position() - 1) == kCellStart);
    return table && table != own && table->firstPosition() == next && startsContainer;
}

// What ends a block in the text: tables mark their cells with characters of
// their own, which the text shows as LibreOffice's text export does, a tab
// between the cells of a row and a line break after its last.
QStringView breakAfter(const QTextDocument& document, const QTextBlock& block) {
    const QTextFrame* own = document.frameAt(block.position());
    if (standsInBeforeTable(document, block, own))
        return {};
    const auto* table = qobject_cast<const QTextTable*>(own);
    if (!table)
        return u"\u2029";
    const QTextTableCell cell = table->cellAt(block.position());
    const bool endsCell = block.position() + block.length() - 1 == cell.lastPosition();
    const bool endsRow = cell.column() + cell.columnSpan() >= table->columns();
    return endsCell && !endsRow ? u"\t" : u"\u2029";
}

QString shownText(const QTextDocument& document, const QString& raw) {
    QString text;
    text.reserve(raw.size());
    qsizetype copied = 0;
    const auto copyUpTo = [&](qsizetype at) {
        text += QStringView(raw).sliced(copied, at - copied);
        copied = at;
    };
    QHash<const QTextList*, int> itemsSeen;
    const QList<NoteNumbers::Mark> marks = NoteNumbers::marks(document);
    qsizetype nextMark = 0;
    const bool hasFrames = !document.rootFrame()->childFrames().isEmpty();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (const QTextList* list = block.textList()) {
            // Counted here: QTextList::itemNumber looks the block up from the
            // start of its list, which a long list pays for at every item.
            const QString marker = TextFormat::listItemMarker(list->format(), itemsSeen[list]++);
            if (!marker.isEmpty()) {
                copyUpTo(block.position());
                text += u"    "_s + marker + u' ';
            }
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!RtfKept::isKept(fragment.charFormat()))
                continue;
            copyUpTo(fragment.position());
            if (RtfKept::kindOf(fragment.charFormat()) == RtfKept::Kind::FootnoteMark) {
                for (int i = 0; i < fragment.length() && nextMark < marks.size(); ++i)
                    text += marks.at(nextMark++).text;
            }
            copied = fragment.position() + fragment.length();
        }
        const int end = block.position() + block.length() - 1;
        if (hasFrames && end < raw.size()) {
            copyUpTo(end);
            text += breakAfter(document, block);
            copied = end + 1;
        }
    }
    copyUpTo(raw.size());
    return text;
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

void RichEdit::loadFromData(const QByteArray& bytes) {
    // The new contents are built in a document of their own, with no layout
    // and no undo history, and then take the old one's place: the editor
    // lays out what is visible first and the rest in the background, so a
    // long novel opens at once.
    const QTextDocument* old = document();
    auto* doc = new QTextDocument(this);
    // No page to lay out on while the text goes in: the editor gives the
    // document its page once it takes it over, and lays it out once then.
    doc->setPageSize(QSizeF(0, 0));
    doc->setDefaultFont(old->defaultFont());
    doc->setDefaultTextOption(old->defaultTextOption());
    doc->setDocumentMargin(old->documentMargin());
    doc->setIndentWidth(old->indentWidth());
    doc->setUseDesignMetrics(old->useDesignMetrics());
    doc->setUndoRedoEnabled(false);
    if (m_textOnlyLoads)
        doc->setDocumentLayout(new NoLayout(doc));
    {
        QTextCursor cursor(doc);
        cursor.beginEditBlock();
        if (m_inputFormat == StreamFormat::Rtf && RtfReader::isRtf(bytes)) {
            RtfReader::read(bytes, cursor);
        } else {
            QTextCharFormat format;
            format.setFontFamilies(QStringList{font().family()});
            if (font().pointSizeF() > 0)
                format.setFontPointSize(font().pointSizeF());
            cursor.setBlockCharFormat(format);
            insertPlainText(cursor, PlainTextCodec::decode(bytes), format);
        }
        cursor.endEditBlock();
    }
    doc->setUndoRedoEnabled(true);
    replaceDocument(doc);
    setScrollPos(QPoint(0, 0));
    setModified(false);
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
}

std::optional<QByteArray> RichEdit::tryReadFile(const QString& path, QString* reason) {
    const QString shown = QDir::toNativeSeparators(path);
    const auto fail = [&](const QString& why) -> std::optional<QByteArray> {
        if (reason)
            *reason = shown + u": "_s + why;
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (info.isDir())
        return fail(u"it is a folder"_s);
    // A pipe or a device is no document: reading one could wait for a
    // writer, or never end.
    if (info.exists() && !info.isFile())
        return fail(u"it is not a file"_s);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    return data;
}

QByteArray RichEdit::readFile(const QString& path) {
    QString reason;
    std::optional<QByteArray> data = tryReadFile(path, &reason);
    if (!data)
        throw RichEditError(u"Cannot read "_s + reason);
    return *std::move(data);
}

void RichEdit::loadFromFile(const QString& path) {
    loadFromData(readFile(path));
}

QByteArray RichEdit::saveToData() const {
    if (m_outputFormat == StreamFormat::Rtf)
        return RtfWriter::write(*document());
    QString plain = shownText(*document(), rawText());
    plain.replace(kParagraphSeparator, u'\n');
    plain.replace(kLineSeparator, u'\n');
    plain.remove(QChar::ObjectReplacementCharacter);
    return PlainTextCodec::encode(plain);
}

void RichEdit::saveToFile(const QString& path) const {
    const QString shown = QDir::toNativeSeparators(path);
    const QByteArray bytes = saveToData();
    // What is written must read back as the same text, or it would replace
    // the writer's file with something less.
    if (m_outputFormat == StreamFormat::Rtf) {
        const QString kept = RtfRoundTrip::comparableText(*document());
        const QString readBack = RtfRoundTrip::textReadFrom(bytes);
        if (readBack != kept)
            throw RichEditError(
                u"Cannot write %1: it would not read back as the same text, "
                "from %2"_s.arg(shown, RichEditText::firstDifference(kept, readBack)),
                RichEditError::Kind::Unverified);
    }
    QString reason;
    if (!AtomicFile::write(path, bytes, &reason))
        throw RichEditError(u"Cannot write %1: %2"_s.arg(shown, reason));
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
    if (m_inputFormat == StreamFormat::Rtf && RtfReader::isRtf(bytes))
        RtfReader::read(bytes, cursor);
    else
        insertPlainText(cursor, PlainTextCodec::decode(bytes), format);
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
