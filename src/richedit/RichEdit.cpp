#include "richedit/RichEdit.h"

#include "core/AtomicFile.h"
#include "core/WordChars.h"
#include "richedit/CharFormatConversion.h"
#include "richedit/ParaFormatConversion.h"
#include "richedit/PlainTextCodec.h"
#include "richedit/RichEditError.h"
#include "richedit/rtf/RtfReader.h"
#include "richedit/rtf/RtfWriter.h"
#include "richedit/UrlHighlighter.h"

#include <algorithm>
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextList>

using namespace Qt::Literals::StringLiterals;
using CharFormatConversion::changeCharFormat;
using CharFormatConversion::charAttributesOf;
using ParaFormatConversion::changeBlockFormat;
using ParaFormatConversion::paraAttributesOf;

namespace {

constexpr QChar kParagraphSeparator = QChar::ParagraphSeparator;
constexpr QChar kLineSeparator = QChar::LineSeparator;
constexpr int kMinZoom = 10;
constexpr int kMaxZoom = 500;

// What belongs to a word for searching, word breaks and word-scope
// formatting: the program's word characters, and the underscore, which the
// control's word-break rule keeps inside a word.
bool isWordChar(QChar c) {
    return IsWordChar(c) || c == u'_';
}

// An editor of plain text (a Pad, a text document) takes and gives text
// alone: formatting pasted into it would show until the next save and then be
// gone, and the Pad's own small font must never travel into a document.
bool takesPlainTextOnly(const RichEdit& editor) {
    return !editor.acceptRichText() || editor.inputFormat() == StreamFormat::Text;
}

// The document's characters as the editor shows them to its callers: each
// paragraph break as "\r", each manual line break as "\v".
QString withShortBreaks(QString text) {
    text.replace(kParagraphSeparator, u'\r');
    text.replace(kLineSeparator, u'\v');
    return text;
}

// Text from a caller or a file with every kind of line ending turned into
// one paragraph break each.
QString normalizedBreaks(const QString& text) {
    QString result = text;
    result.replace(u"\r\n"_s, u"\n"_s);
    result.replace(u'\r', u'\n');
    result.replace(kParagraphSeparator, u'\n');
    result.replace(u'\v', kLineSeparator);
    return result;
}

QByteArray readFileOrThrow(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    if (QFileInfo(path).isDir())
        throw RichEditError(u"Cannot read %1: it is a folder"_s.arg(shown));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RichEditError(u"Cannot read %1: %2"_s.arg(shown, file.errorString()));
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw RichEditError(u"Cannot read %1: %2"_s.arg(shown, file.errorString()));
    return data;
}

void changeCharFormat(QTextCharFormat& format, const QList<RichEdit::CharChange>& changes) {
    for (const RichEdit::CharChange& change : changes)
        CharFormatConversion::changeCharFormat(format, change.attributes, change.which);
}

bool isWholeWord(const QString& text, int start, int length) {
    const int end = start + length;
    return (start == 0 || !isWordChar(text.at(start - 1))) &&
           (end >= text.size() || !isWordChar(text.at(end)));
}

} // namespace

RichEdit::RichEdit(QWidget* parent)
    : QTextEdit(parent) {
    setAcceptRichText(true);
    setTabChangesFocus(false);
    connect(document(), &QTextDocument::contentsChange, this, &RichEdit::onContentsChange);
    updateSelectionPalette();
}

RichEdit::~RichEdit() {
    // The layout keeps a plain pointer to the zoom device, a member that
    // dies before the document does.
    document()->documentLayout()->setPaintDevice(nullptr);
    // The link highlighter, destroyed after this part of the editor, still
    // reports a change of the document; nothing of ours may hear it.
    disconnect(document(), nullptr, this, nullptr);
}

void RichEdit::onContentsChange(int /*from*/, int removed, int added) {
    m_rawTextValid = false;
    m_foldedTextValid = false;
    if (removed != 0 || added != 0)
        m_modified = true;
}

const QString& RichEdit::rawText() const {
    if (!m_rawTextValid) {
        m_rawText = document()->toRawText();
        // The document's closing paragraph mark is not a position callers see.
        const int length = textLength();
        if (m_rawText.size() > length)
            m_rawText.truncate(length);
        m_rawTextValid = true;
    }
    return m_rawText;
}

// Selection and text --------------------------------------------------------

int RichEdit::selStart() const {
    return textCursor().selectionStart();
}

int RichEdit::selLength() const {
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void RichEdit::setSelection(int start, int length) {
    const int last = textLength();
    const int anchor = std::clamp(start, 0, last);
    const int position = int(std::clamp<qint64>(qint64(start) + length, 0, last));
    QTextCursor cursor = textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void RichEdit::setSelStart(int start) {
    setSelection(start, 0);
}

void RichEdit::setSelLength(int length) {
    setSelection(selStart(), length);
}

QString RichEdit::selText() const {
    return textRange(selStart(), selStart() + selLength());
}

QTextCharFormat RichEdit::formatAtSelectionStart() const {
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection())
        return selection.charFormat();
    QTextCursor first(document());
    first.setPosition(selection.selectionStart());
    first.setPosition(selection.selectionStart() + 1, QTextCursor::KeepAnchor);
    return first.charFormat();
}

void RichEdit::insertPlainText(QTextCursor& cursor, const QString& text,
                               const QTextCharFormat& format) {
    QTextCharFormat plain = format;
    plain.clearProperty(QTextFormat::ObjectType);
    cursor.insertText(normalizedBreaks(text), plain);
}

void RichEdit::setSelText(const QString& text) {
    QTextCursor cursor = textCursor();
    const QTextCharFormat format = formatAtSelectionStart();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    insertPlainText(cursor, text, format);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void RichEdit::clear() {
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    setTextCursor(cursor);
}

QString RichEdit::text() const {
    QString result = rawText();
    result.replace(kParagraphSeparator, u"\r\n"_s);
    result.replace(kLineSeparator, u'\v');
    return result;
}

int RichEdit::textLength() const {
    return document()->characterCount() - 1;
}

QString RichEdit::textRange(int from, int to) const {
    const QString& raw = rawText();
    const int start = std::clamp(std::min(from, to), 0, int(raw.size()));
    const int end = std::clamp(std::max(from, to), 0, int(raw.size()));
    return withShortBreaks(raw.mid(start, end - start));
}

// Formats and streams ---------------------------------------------------------

void RichEdit::loadFromData(const QByteArray& bytes) {
    // The new contents are built in a document of their own, with no layout
    // and no undo history, and then take the old one's place: the editor
    // lays out what is visible first and the rest in the background, so a
    // long novel opens at once.
    const QTextDocument* old = document();
    auto* doc = new QTextDocument(this);
    doc->setDefaultFont(old->defaultFont());
    doc->setDefaultTextOption(old->defaultTextOption());
    doc->setDocumentMargin(old->documentMargin());
    doc->setIndentWidth(old->indentWidth());
    doc->setUseDesignMetrics(old->useDesignMetrics());
    doc->setUndoRedoEnabled(false);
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
    replacement->documentLayout()->setPaintDevice(m_zoom.percent() == 100 ? nullptr : &m_zoom);
    setDocument(replacement);
    connect(replacement, &QTextDocument::contentsChange, this, &RichEdit::onContentsChange);
    if (m_urlHighlighter)
        m_urlHighlighter->setDocument(replacement);
    if (ours)
        delete old;
    m_rawTextValid = false;
    m_foldedTextValid = false;
}

void RichEdit::loadFromFile(const QString& path) {
    loadFromData(readFileOrThrow(path));
}

QByteArray RichEdit::saveToData() const {
    if (m_outputFormat == StreamFormat::Rtf)
        return RtfWriter::write(*document());
    QString plain = rawText();
    plain.replace(kParagraphSeparator, u'\n');
    plain.replace(kLineSeparator, u'\n');
    plain.remove(QChar::ObjectReplacementCharacter);
    return PlainTextCodec::encode(plain);
}

void RichEdit::saveToFile(const QString& path) const {
    QString reason;
    if (!AtomicFile::write(path, saveToData(), &reason))
        throw RichEditError(u"Cannot write %1: %2"_s.arg(QDir::toNativeSeparators(path), reason));
}

QByteArray RichEdit::selectionAsRtf() const {
    const int start = selStart();
    return RtfWriter::write(*document(), start, start + selLength());
}

void RichEdit::insertFile(const QString& path) {
    const QByteArray bytes = readFileOrThrow(path);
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

// Character attributes --------------------------------------------------------

CharAttributes RichEdit::selAttributes() const {
    return charAttributesOf(formatAtSelectionStart(), document()->defaultFont());
}

void RichEdit::setSelAttributes(const CharAttributes& attributes, CharAttributes::Fields which) {
    setSelAttributes({CharChange{attributes, which}});
}

void RichEdit::setSelAttributes(const QList<CharChange>& changes) {
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        applyCharFormat(cursor.selectionStart(), cursor.selectionEnd(), changes);
        return;
    }
    // With a bare caret the change goes to the word the caret is in or
    // touches; away from any word only to what typing will use.
    const QString& raw = rawText();
    const int caret = cursor.position();
    int from = caret;
    while (from > 0 && isWordChar(raw.at(from - 1)))
        --from;
    int to = caret;
    while (to < raw.size() && isWordChar(raw.at(to)))
        ++to;
    if (from < to) {
        applyCharFormat(from, to, changes);
        return;
    }
    QTextCharFormat typing = cursor.charFormat();
    changeCharFormat(typing, changes);
    setCurrentCharFormat(typing);
}

void RichEdit::applyCharFormat(int from, int to, const QList<CharChange>& changes) {
    struct Piece {
        int start;
        int end;
        QTextCharFormat format;
    };
    // Each run keeps everything the change does not name, so the new format
    // is built per run and then set whole; merging could never take a colour
    // away.
    QList<Piece> pieces;
    QList<QTextBlock> emptyBlocks;
    QTextDocument* doc = document();
    for (QTextBlock block = doc->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        if (block.length() == 1)
            emptyBlocks.append(block);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = std::max(fragment.position(), from);
            const int end = std::min(fragment.position() + fragment.length(), to);
            if (start >= end)
                continue;
            QTextCharFormat format = fragment.charFormat();
            changeCharFormat(format, changes);
            pieces.append({start, end, format});
        }
    }
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (const Piece& piece : std::as_const(pieces)) {
        cursor.setPosition(piece.start);
        cursor.setPosition(piece.end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(piece.format);
    }
    // An empty paragraph has no run, only the format typing into it uses.
    for (const QTextBlock& block : std::as_const(emptyBlocks)) {
        QTextCharFormat format = block.charFormat();
        changeCharFormat(format, changes);
        cursor.setPosition(block.position());
        cursor.setBlockCharFormat(format);
    }
    cursor.endEditBlock();
}

// Paragraph attributes --------------------------------------------------------

QList<QTextBlock> RichEdit::selectedBlocks() const {
    const QTextCursor cursor = textCursor();
    int end = cursor.selectionEnd();
    const QTextBlock last = document()->findBlock(end);
    // A selection that ends right after a paragraph break does not reach into
    // the paragraph that follows.
    if (cursor.hasSelection() && last.position() == end)
        --end;
    QList<QTextBlock> blocks;
    for (QTextBlock block = document()->findBlock(cursor.selectionStart());
         block.isValid() && block.position() <= end; block = block.next())
        blocks.append(block);
    return blocks;
}

ParaAttributes RichEdit::paragraph() const {
    return paraAttributesOf(document()->findBlock(selStart()));
}

void RichEdit::setParagraph(const ParaAttributes& attributes, ParaAttributes::Fields which) {
    using F = ParaAttributes;
    const QList<QTextBlock> blocks = selectedBlocks();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    if (which & (F::Numbering | F::NumberingStart | F::NumberingStyle))
        applyNumbering(cursor, blocks, attributes, which);
    if (which & ~(F::Numbering | F::NumberingStart | F::NumberingStyle)) {
        for (const QTextBlock& block : blocks) {
            QTextBlockFormat format = block.blockFormat();
            changeBlockFormat(format, attributes, which, block.textList() != nullptr);
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
        }
    }
    cursor.endEditBlock();
}

void RichEdit::applyNumbering(QTextCursor& cursor, const QList<QTextBlock>& blocks,
                              const ParaAttributes& attributes, ParaAttributes::Fields which) {
    using F = ParaAttributes;
    using TextFormat::Numbering;
    if ((which & F::Numbering) && attributes.numbering == Numbering::None) {
        for (const QTextBlock& block : blocks) {
            if (QTextList* list = block.textList())
                list->remove(block);
            QTextBlockFormat format = block.blockFormat();
            // Out of the list the offset moves back into the text indent.
            TextFormat::setIndents(format, TextFormat::indentsOf(format), false);
            if (which & F::NumberingStart)
                format.setProperty(TextFormat::ListNumberingStart, attributes.numberingStart);
            if (which & F::NumberingStyle)
                format.setProperty(TextFormat::ListNumberingStyle, int(attributes.numberingStyle));
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
        }
        return;
    }

    // Without a new kind, start and style change only paragraphs that are
    // numbered already; the others keep them for later.
    QList<QTextBlock> numbered;
    for (const QTextBlock& block : blocks) {
        if ((which & F::Numbering) || block.textList() != nullptr) {
            numbered.append(block);
            continue;
        }
        QTextBlockFormat format = block.blockFormat();
        if (which & F::NumberingStart)
            format.setProperty(TextFormat::ListNumberingStart, attributes.numberingStart);
        if (which & F::NumberingStyle)
            format.setProperty(TextFormat::ListNumberingStyle, int(attributes.numberingStyle));
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
    if (numbered.isEmpty())
        return;

    ParaAttributes current = paraAttributesOf(numbered.first());
    const Numbering kind = (which & F::Numbering) ? attributes.numbering : current.numbering;
    const int start =
        (which & F::NumberingStart) ? attributes.numberingStart : current.numberingStart;
    const TextFormat::NumberingStyle style =
        (which & F::NumberingStyle) ? attributes.numberingStyle : current.numberingStyle;

    QTextList* existing = numbered.first().textList();
    QTextListFormat format = existing ? existing->format() : QTextListFormat();
    TextFormat::setListNumbering(format, kind, start, style);

    const bool wholeList =
        existing && existing->count() == numbered.size() &&
        std::all_of(numbered.begin(), numbered.end(),
                    [existing](const QTextBlock& block) { return block.textList() == existing; });
    if (wholeList) {
        existing->setFormat(format);
        return;
    }
    // The selected paragraphs become a list of their own; paragraphs of an
    // old list that were not selected keep their numbering.
    QList<bool> wasListed;
    for (const QTextBlock& block : std::as_const(numbered))
        wasListed.append(block.textList() != nullptr);
    cursor.setPosition(numbered.first().position());
    QTextList* list = cursor.createList(format);
    for (qsizetype i = 1; i < numbered.size(); ++i)
        list->add(numbered.at(i));
    for (qsizetype i = 0; i < numbered.size(); ++i) {
        if (wasListed.at(i))
            continue;
        const QTextBlock& block = numbered.at(i);
        QTextBlockFormat blockFormat = block.blockFormat();
        TextFormat::setIndents(blockFormat, TextFormat::indentsOf(blockFormat), true);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(blockFormat);
    }
}

// Search and words ------------------------------------------------------------

const QString& RichEdit::foldedText() const {
    if (!m_foldedTextValid) {
        m_foldedText = rawText().toCaseFolded();
        m_foldedTextValid = true;
    }
    return m_foldedText;
}

int RichEdit::findText(const QString& what, int start, int count, FindOptions options) const {
    if (what.isEmpty())
        return -1;
    const QString& text = rawText();
    QString needle = normalizedBreaks(what).replace(u'\n', kParagraphSeparator);
    // Without match case both sides are case-folded once (the document's
    // text is kept folded until it changes), which searches a long novel
    // several times faster than comparing character by character.
    const bool matchCase = options.testFlag(FindOption::MatchCase);
    if (!matchCase)
        needle = needle.toCaseFolded();
    const QString& haystack = matchCase ? text : foldedText();
    const int length = int(needle.size());
    const int size = int(text.size());
    const bool wholeWord = options.testFlag(FindOption::WholeWord);

    int begin = 0;
    int end = size;
    if (options & FindOption::Down) {
        begin = std::clamp(start, 0, size);
        if (count > 0)
            end = int(std::min<qint64>(qint64(begin) + count, size));
    } else {
        end = std::clamp(start, 0, size);
        if (count > 0)
            begin = std::max(end - count, 0);
    }
    // Only the range is searched; its neighbours still decide whole words.
    const QStringView range = QStringView(haystack).mid(begin, end - begin);
    if (range.size() < length)
        return -1;
    if (options & FindOption::Down) {
        for (qsizetype at = range.indexOf(needle); at >= 0; at = range.indexOf(needle, at + 1)) {
            if (!wholeWord || isWholeWord(text, begin + int(at), length))
                return begin + int(at);
        }
        return -1;
    }
    for (qsizetype at = range.lastIndexOf(needle); at >= 0;
         at = at > 0 ? range.lastIndexOf(needle, at - 1) : -1) {
        if (!wholeWord || isWholeWord(text, begin + int(at), length))
            return begin + int(at);
    }
    return -1;
}

int RichEdit::findWordBreak(WordBreak code, int position) const {
    const QString& text = rawText();
    const int size = int(text.size());
    switch (code) {
    case WordBreak::IsDelimiter:
        return position < 0 || position >= size || !isWordChar(text.at(position)) ? 1 : 0;
    case WordBreak::MoveWordLeft: {
        int at = std::clamp(position, 0, size);
        while (at > 0 && !isWordChar(text.at(at - 1)))
            --at;
        while (at > 0 && isWordChar(text.at(at - 1)))
            --at;
        return at;
    }
    case WordBreak::MoveWordRight: {
        int at = std::clamp(position, 0, size);
        while (at < size && isWordChar(text.at(at)))
            ++at;
        while (at < size && !isWordChar(text.at(at)))
            ++at;
        return at;
    }
    }
    return position;
}

// Display lines ---------------------------------------------------------------

void RichEdit::ensureLaidOut(int position) const {
    auto* self = const_cast<RichEdit*>(this);
    // A widget that was never shown has not yet taken its size, so its text
    // width is not the one it would wrap at on screen.
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent resize(size(), QSize());
        QCoreApplication::sendEvent(self, &resize);
        self->setAttribute(Qt::WA_PendingResizeEvent, false);
        // Setting the wrap width, even to what it is, lays the document out
        // again at the viewport's new width.
        self->setLineWrapColumnOrWidth(lineWrapColumnOrWidth());
    }
    const QTextBlock block = document()->findBlock(position);
    if (block.isValid())
        document()->documentLayout()->blockBoundingRect(block);
}

namespace {

// Display lines of a laid-out paragraph; an empty one still shows one line.
int displayLineCount(const QTextBlock& block) {
    return block.isVisible() ? std::max(block.layout()->lineCount(), 1) : 0;
}

} // namespace

// The document layout keeps no running count of lines, so lines are counted
// paragraph by paragraph up to the one asked about.
int RichEdit::lineFromChar(int position) const {
    const int at = std::clamp(position, 0, textLength());
    ensureLaidOut(at);
    const QTextBlock target = document()->findBlock(at);
    int lines = 0;
    for (QTextBlock block = document()->begin(); block != target; block = block.next())
        lines += displayLineCount(block);
    const QTextLine line = target.layout()->lineForTextPosition(at - target.position());
    return lines + (line.isValid() ? line.lineNumber() : 0);
}

int RichEdit::lineIndex(int line) const {
    if (line < 0)
        line = lineFromChar(textCursor().position());
    int first = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        ensureLaidOut(block.position());
        const int count = displayLineCount(block);
        if (line < first + count) {
            const QTextLine textLine = block.layout()->lineAt(line - first);
            return block.position() + (textLine.isValid() ? textLine.textStart() : 0);
        }
        first += count;
    }
    return -1;
}

// Undo, state and view --------------------------------------------------------

bool RichEdit::canUndo() const {
    return document()->isUndoAvailable();
}

bool RichEdit::canRedo() const {
    return document()->isRedoAvailable();
}

void RichEdit::setModified(bool modified) {
    m_modified = modified;
    document()->setModified(modified);
}

void RichEdit::setZoom(int percent) {
    // 0 switches zoom off, as 100 does.
    const int zoom = percent <= 0 ? 100 : std::clamp(percent, kMinZoom, kMaxZoom);
    if (zoom == m_zoom.percent())
        return;
    m_zoom.setPercent(zoom);
    applyZoomDevice();
}

void RichEdit::applyZoomDevice() {
    const QPoint scroll = scrollPos();
    document()->documentLayout()->setPaintDevice(m_zoom.percent() == 100 ? nullptr : &m_zoom);
    // A relayout, not an edit: neither undo nor the modified flag sees it.
    document()->markContentsDirty(0, document()->characterCount());
    setScrollPos(scroll);
    viewport()->update();
}

QPoint RichEdit::scrollPos() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void RichEdit::setScrollPos(const QPoint& position) {
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
}

void RichEdit::setWordWrap(bool wrap) {
    // Switching the wrap only relays the text out; the zoom stays.
    setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

bool RichEdit::wordWrap() const {
    return lineWrapMode() != QTextEdit::NoWrap;
}

void RichEdit::setHideSelection(bool hide) {
    m_hideSelection = hide;
    updateSelectionPalette();
}

void RichEdit::updateSelectionPalette() {
    QPalette colours = palette();
    if (m_hideSelection) {
        colours.setBrush(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
        colours.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                         colours.brush(QPalette::Inactive, QPalette::Text));
    } else {
        colours.setBrush(QPalette::Inactive, QPalette::Highlight,
                         colours.brush(QPalette::Active, QPalette::Highlight));
        colours.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                         colours.brush(QPalette::Active, QPalette::HighlightedText));
    }
    setPalette(colours);
}

void RichEdit::setAutoUrlDetect(bool detect) {
    if (detect == autoUrlDetect())
        return;
    if (detect) {
        m_urlHighlighter = new UrlHighlighter(this);
    } else {
        delete m_urlHighlighter;
        m_urlHighlighter = nullptr;
    }
}

// Events ----------------------------------------------------------------------

namespace {

// The character a key types, in the codes the typing handlers know: Enter is
// 13, Tab 9, Backspace 8. Null for keys that type nothing and for shortcuts.
QChar typedCharacter(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shortcut =
        (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && !(modifiers & Qt::AltModifier);
    switch (event->key()) {
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Tab:
        return shortcut ? QChar() : QChar(9);
    default:
        break;
    }
    const QString text = event->text();
    if (shortcut || text.size() != 1 || !text.at(0).isPrint())
        return {};
    return text.at(0);
}

int keyOfCharacter(QChar character) {
    switch (character.unicode()) {
    case 8:
        return Qt::Key_Backspace;
    case 9:
        return Qt::Key_Tab;
    case 13:
        return Qt::Key_Return;
    default:
        return Qt::Key_unknown;
    }
}

} // namespace

void RichEdit::typeCharacter(QKeyEvent* original, QChar character) {
    QKeyEvent typed(QEvent::KeyPress, keyOfCharacter(character), Qt::NoModifier,
                    character.unicode() == 13 ? u"\r"_s : QString(character));
    QTextEdit::keyPressEvent(&typed);
    original->accept();
}

void RichEdit::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    Q_EMIT keyDown(&key, event->modifiers());
    if (key == 0) {
        event->accept();
        return;
    }

    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       !(event->modifiers() & Qt::ControlModifier);
    if (enter) {
        // The break goes in as the key goes down; the character 13 that
        // follows only tells the handlers a new paragraph has begun.
        QTextEdit::keyPressEvent(event);
        QChar character(13);
        Q_EMIT keyPress(&character);
        if (!character.isNull() && character.unicode() != 13)
            typeCharacter(event, character);
        return;
    }

    const QChar original = typedCharacter(event);
    if (original.isNull()) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    QChar character = original;
    Q_EMIT keyPress(&character);
    if (character.isNull())
        event->accept();
    else if (character == original)
        QTextEdit::keyPressEvent(event);
    else
        typeCharacter(event, character);
}

void RichEdit::keyReleaseEvent(QKeyEvent* event) {
    QTextEdit::keyReleaseEvent(event);
    // A held key repeats its presses, but it is released only once.
    if (!event->isAutoRepeat())
        Q_EMIT keyUp(event->key(), event->modifiers());
}

void RichEdit::mouseReleaseEvent(QMouseEvent* event) {
    QTextEdit::mouseReleaseEvent(event);
    const QPoint position = event->position().toPoint();
    if (m_urlHighlighter && event->button() == Qt::LeftButton &&
        (event->modifiers() & Qt::ControlModifier)) {
        const QTextCursor hit = cursorForPosition(position);
        const QString blockText = hit.block().text();
        const int index = hit.position() - hit.block().position();
        QString url = UrlHighlighter::urlAt(blockText, index);
        if (url.isEmpty())
            url = UrlHighlighter::urlAt(blockText, index - 1);
        if (!url.isEmpty())
            Q_EMIT linkClicked(url);
    }
    Q_EMIT mouseUp(event->button(), event->modifiers(), position);
}

void RichEdit::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    Q_EMIT focusReceived();
}
