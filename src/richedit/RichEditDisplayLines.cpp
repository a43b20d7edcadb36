// RichEdit's display lines: the lines of text as wrapped on screen.

#include "richedit/RichEdit.h"

#include <algorithm>
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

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
