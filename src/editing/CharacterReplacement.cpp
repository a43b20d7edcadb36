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
