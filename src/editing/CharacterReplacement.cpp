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
        cursor.setPosition(replacement.position);
        cursor.setPosition(replacement.position + 1, QTextCursor::KeepAnchor);
        const QTextCharFormat format = cursor.charFormat();
        cursor.insertText(QString(replacement.character), format);
    }
    cursor.endEditBlock();
}

QList<CharacterReplacement> caseChanges(QStringView text, int from, LetterCase target) {
    const bool upper = target == LetterCase::Upper;
    const char16_t first = upper ? u'a' : u'A';
    const char16_t shift = upper ? u'A' - u'a' : u'a' - u'A';
    QList<CharacterReplacement> changes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= first && c < first + 26)
            changes.append({from + int(i), QChar(char16_t(c + shift))});
    }
    return changes;
}
