// RichEdit's construction, selection and text, state and view, and events.
// Streams, attributes, search and display lines have files of their own
// beside this one.

#include "richedit/RichEdit.h"

#include "richedit/DocumentStreams.h"
#include "richedit/EditorHighlighter.h"
#include "richedit/KeptObjects.h"
#include "richedit/RichEditText.h"
#include "richedit/rtf/RtfKept.h"
#include "richedit/TextChanges.h"
#include "richedit/UrlHighlighter.h"

#include <algorithm>
#include <QAbstractTextDocumentLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;
using RichEditText::kLineSeparator;
using RichEditText::kParagraphSeparator;

namespace {

constexpr int kMinZoom = 10;
constexpr int kMaxZoom = 500;

// The document's characters as the editor shows them to its callers: each
// paragraph break as "\r", each manual line break as "\v".
QString withShortBreaks(QString text) {
    text.replace(kParagraphSeparator, u'\r');
    text.replace(kLineSeparator, u'\v');
    return text;
}

} // namespace

RichEdit::RichEdit(QWidget* parent)
    : QTextEdit(parent) {
    setAcceptRichText(true);
    setTabChangesFocus(false);
    KeptObjects::drawIn(*document());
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

// Inside an undo group the document reports its changes only as the group
// ends; text read until then must already be the new one, so every edit of
// ours says so at once.
void RichEdit::textChanged() {
    m_rawTextValid = false;
}

void RichEdit::onContentsChange(int from, int removed, int added) {
    m_rawTextValid = false;
    if (removed != 0 || added != 0)
        if (!m_modified) {
            TextChanges::setUnsaved(*document(), true);
            m_modified = true;
        }
    // Heard before the layout runs, so a paragraph grown long here keeps
    // its shaping from its next layout on.
    keepLongParagraphsShaped(*document(), from, from + added);
}

// Qt's layout of a paragraph drops its shaped text after every layout and
// paint, and each caret blink, caret move or repaint then shapes the whole
// paragraph again. For ordinary paragraphs that is nothing; in a file of one
// huge paragraph it is a quarter of a core at rest and most of every key.
// Long paragraphs keep what was shaped until their text changes; Qt drops it
// on every change all the same.
void RichEdit::keepLongParagraphsShaped(const QTextDocument& document, int from, int to) {
    constexpr int kLongParagraph = 16 * 1024;
    const QTextBlock last = document.findBlock(to);
    for (QTextBlock block = document.findBlock(from); block.isValid(); block = block.next()) {
        if (block.length() > kLongParagraph)
            block.layout()->setCacheEnabled(true);
        if (block == last)
            break;
    }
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
    return formatOfCharacter(selection.selectionStart());
}

QTextCharFormat RichEdit::formatOfCharacter(int position) const {
    QTextCursor first(document());
    first.setPosition(position);
    first.setPosition(position + 1, QTextCursor::KeepAnchor);
    return first.charFormat();
}

void RichEdit::insertPlainText(QTextCursor& cursor, const QString& text,
                               const QTextCharFormat& format) {
    DocumentStreams::insertText(cursor, text, format);
}

void RichEdit::setSelText(const QString& text) {
    QTextCursor cursor = textCursor();
    const QTextCharFormat format = formatAtSelectionStart();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    insertPlainText(cursor, text, format);
    cursor.endEditBlock();
    textChanged();
    setTextCursor(cursor);
}

void RichEdit::replaceRange(int start, int length, const QString& text) {
    QTextCursor cursor(document());
    cursor.setPosition(start);
    const QTextCharFormat format = length > 0 ? formatOfCharacter(start) : cursor.charFormat();
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    insertPlainText(cursor, text, format);
    cursor.endEditBlock();
    textChanged();
}

RichEdit::UndoGroup::UndoGroup(RichEdit& editor)
    : m_cursor(editor.document()) {
    m_cursor.beginEditBlock();
}

RichEdit::UndoGroup::~UndoGroup() {
    m_cursor.endEditBlock();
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
    const int size = textLength();
    const int start = std::clamp(std::min(from, to), 0, size);
    const int end = std::clamp(std::max(from, to), 0, size);
    // A few words around the caret, asked for on every key, are read where
    // they stand rather than from the whole text built again after a change.
    constexpr int kShortRange = 256;
    if (!m_rawTextValid && end - start <= kShortRange) {
        RichEditText::CharacterReader reader(*document());
        QString range;
        range.reserve(end - start);
        for (int at = start; at < end; ++at)
            range.append(reader.at(at));
        return withShortBreaks(range);
    }
    return withShortBreaks(rawText().mid(start, end - start));
}

// Undo, state and view --------------------------------------------------------

bool RichEdit::canUndo() const {
    return document()->isUndoAvailable();
}

bool RichEdit::canRedo() const {
    return document()->isRedoAvailable();
}

void RichEdit::setModified(bool modified) {
    TextChanges::setUnsaved(*document(), modified);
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

bool RichEdit::autoUrlDetect() const {
    return m_highlighter && m_highlighter->urlsShown();
}

void RichEdit::setAutoUrlDetect(bool detect) {
    if (detect == autoUrlDetect())
        return;
    if (!m_highlighter)
        m_highlighter = new EditorHighlighter(*this);
    m_highlighter->setUrlsShown(detect);
}

void RichEdit::setTextMarker(TextMarker* marker) {
    if (marker == textMarker())
        return;
    if (!m_highlighter)
        m_highlighter = new EditorHighlighter(*this);
    m_highlighter->setMarker(marker);
}

TextMarker* RichEdit::textMarker() const {
    return m_highlighter ? m_highlighter->marker() : nullptr;
}

bool RichEdit::marksUpToDate() const {
    return !m_highlighter || m_highlighter->upToDate();
}

void RichEdit::refreshMarks() {
    if (m_highlighter && m_highlighter->marker())
        m_highlighter->remark();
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
    if (autoUrlDetect() && event->button() == Qt::LeftButton &&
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

// A footnote's number or a comment's anchor shows what it holds when the
// pointer rests on it: a writer reads the note without leaving the text.
bool RichEdit::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QTextEdit::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QPointF inDocument =
        help->pos() + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int position = document()->documentLayout()->hitTest(inDocument, Qt::ExactHit);
    const QString text = position >= 0 ? noteTextAt(position) : QString();
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, viewport());
    return true;
}

// The text of the note or comment at position; a footnote's number stands
// for the footnote that follows it.
QString RichEdit::noteTextAt(int position) const {
    const QTextBlock block = document()->findBlock(position);
    bool mark = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.position() + fragment.length() <= position)
            continue;
        const QTextCharFormat format = fragment.charFormat();
        const bool kept = RtfKept::isKept(format);
        const RtfKept::Kind kind = kept ? RtfKept::kindOf(format) : RtfKept::Kind::Marker;
        if (!mark && fragment.position() > position)
            return {};
        if (kind == RtfKept::Kind::FootnoteMark)
            mark = true;
        else if (kept && format.hasProperty(RtfKept::TextProperty) && kind != RtfKept::Kind::Hidden)
            return format.stringProperty(RtfKept::TextProperty);
        else if (mark && !kept)
            return {};
    }
    return {};
}
