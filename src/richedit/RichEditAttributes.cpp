// RichEdit's character and paragraph attributes: reading them from the
// selection and changing them as one undo step.

#include "richedit/CharFormatConversion.h"
#include "richedit/ParaFormatConversion.h"
#include "richedit/RichEdit.h"
#include "richedit/RichEditText.h"

#include <algorithm>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

using CharFormatConversion::changeCharFormat;
using CharFormatConversion::charAttributesOf;
using ParaFormatConversion::changeBlockFormat;
using ParaFormatConversion::paraAttributesOf;
using RichEditText::isWordChar;

namespace {

void changeCharFormat(QTextCharFormat& format, const QList<RichEdit::CharChange>& changes) {
    for (const RichEdit::CharChange& change : changes)
        CharFormatConversion::changeCharFormat(format, change.attributes, change.which);
}

} // namespace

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
    // the paragraph that follows, unless that is the empty last paragraph of
    // a selection that takes the whole text.
    const bool wholeText = cursor.selectionStart() == 0 && end == textLength();
    if (cursor.hasSelection() && last.position() == end && !wholeText)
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
