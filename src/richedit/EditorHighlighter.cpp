#include "richedit/EditorHighlighter.h"

#include "richedit/TextMarker.h"
#include "richedit/UrlHighlighter.h"

#include <QElapsedTimer>
#include <QPalette>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

namespace {

// The time one slice of idle re-marking may take, well inside a frame.
constexpr int kSliceMs = 8;

} // namespace

EditorHighlighter::EditorHighlighter(QTextEdit& editor)
    // Owned by the editor, not the document, which loading replaces.
    : QSyntaxHighlighter(static_cast<QObject*>(&editor))
    , m_editor(editor)
    , m_slice(new QTimer(this)) {
    m_slice->setInterval(0);
    connect(m_slice, &QTimer::timeout, this, &EditorHighlighter::remarkSlice);
    deferMarks();
}

void EditorHighlighter::attach(QTextDocument* document) {
    setDocument(document);
    deferMarks();
}

// Attaching a document makes the highlighter go over all of it at the next
// turn of the event loop; this runs right after that pass.
void EditorHighlighter::deferMarks() {
    m_marksDeferred = true;
    QTimer::singleShot(0, this, [this] {
        m_marksDeferred = false;
        if (m_marker)
            remark();
    });
}

void EditorHighlighter::setUrlsShown(bool shown) {
    if (shown == m_urlsShown)
        return;
    m_urlsShown = shown;
    remark();
}

void EditorHighlighter::setMarker(TextMarker* marker) {
    if (marker == m_marker)
        return;
    m_marker = marker;
    if (!m_marksDeferred)
        remark();
}

void EditorHighlighter::highlightBlock(const QString& text) {
    if (m_urlsShown) {
        QTextCharFormat link;
        link.setForeground(QPalette().color(QPalette::Link));
        link.setFontUnderline(true);
        for (const UrlHighlighter::Span& span : UrlHighlighter::findUrls(text))
            setFormat(span.start, span.length, link);
    }
    if (m_marker && !m_marksDeferred)
        m_marker->markParagraph(currentBlock(), text,
                                [this](int start, int length, const QTextCharFormat& format) {
                                    setFormat(start, length, format);
                                });
}

// The paragraphs in view first, then from the top in idle slices.
void EditorHighlighter::remark() {
    QTextDocument* text = document();
    if (!text)
        return;
    const QRect view = m_editor.viewport()->rect();
    const QTextBlock first = m_editor.cursorForPosition(view.topLeft()).block();
    const QTextBlock last = m_editor.cursorForPosition(view.bottomRight()).block();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        rehighlightBlock(block);
        if (block == last)
            break;
    }
    m_nextBlock = 0;
    m_slice->start();
}

void EditorHighlighter::remarkSlice() {
    QTextDocument* text = document();
    QTextBlock block = text ? text->findBlockByNumber(m_nextBlock) : QTextBlock();
    QElapsedTimer spent;
    spent.start();
    while (block.isValid() && spent.elapsed() < kSliceMs) {
        rehighlightBlock(block);
        block = block.next();
    }
    if (block.isValid()) {
        m_nextBlock = block.blockNumber();
        return;
    }
    m_nextBlock = -1;
    m_slice->stop();
}
