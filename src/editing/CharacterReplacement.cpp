#include "editing/CharacterReplacement.h"

#include "richedit/RichEdit.h"

#include <QTextCursor>

void replaceCharacters(RichEdit& editor, const QList<CharacterReplacement>& replacements) {
    if (replacements.isEmpty())
        return;
    // Working on the document rather than the editor's selection keeps the
    // caret and the view where they are, and lets one edit block make the
    // whole run a single undo step.
    QTextCursor cursor(editor.document());
    cursor.beginEditBlock();
    for (const CharacterReplacement& replacement : replacements) {
        const int width = QChar::requiresSurrogates(replacement.character) ? 2 : 1;
        cursor.setPosition(replacement.position);
        cursor.setPosition(replacement.position + width, QTextCursor::KeepAnchor);
        const QTextCharFormat format = cursor.charFormat();
        cursor.insertText(QString::fromUcs4(&replacement.character, 1), format);
    }
    cursor.endEditBlock();
}

QList<CharacterReplacement> caseChanges(QStringView text, int from, LetterCase target) {
    const bool upper = target == LetterCase::Upper;
    QList<CharacterReplacement> changes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const char32_t letter =
            pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        const char32_t changed = upper ? QChar::toUpper(letter) : QChar::toLower(letter);
        if (changed != letter && QChar::requiresSurrogates(changed) == pair)
            changes.append({from + int(i), changed});
        if (pair)
            ++i;
    }
    return changes;
}
