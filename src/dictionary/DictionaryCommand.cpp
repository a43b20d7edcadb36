#include "dictionary/DictionaryCommand.h"

#include "dictionary/DictionaryDialog.h"
#include "dictionary/Thesaurus.h"
#include "documents/Workspace.h"
#include "richedit/CurrentWord.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"

using namespace Qt::StringLiterals;

namespace {

// Longer text is no word to look up.
constexpr qsizetype kLongestLookUp = 254;

bool isAsciiUpper(QChar c) {
    return c >= u'A' && c <= u'Z';
}

bool isAsciiLower(QChar c) {
    return c >= u'a' && c <= u'z';
}

} // namespace

QString WithCapitalOf(const QString& replaced, const QString& chosen) {
    QString result = chosen;
    if (!replaced.isEmpty() && isAsciiUpper(replaced.front()) && !result.isEmpty() &&
        isAsciiLower(result.front()))
        result[0] = result.front().toUpper();
    return result;
}

DictionaryCommand::DictionaryCommand(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services)) {
    setObjectName(u"DictionaryCommand"_s);
}

void DictionaryCommand::wireCommands() {
    m_services.commands.connectHandler(u"miDictClick", [this] { miDictClick(); });
}

void DictionaryCommand::miDictClick() {
    RichEdit* editor = m_services.workspace.currentEditor();
    if (editor == nullptr)
        return;
    const int remembered = editor->selStart();
    // Loaded for each look-up, so its memory is given back between them.
    const std::unique_ptr<Thesaurus> thesaurus =
        Thesaurus::open(m_services.folders, m_services.languages());
    if (!thesaurus)
        return;
    QString word = editor->selText();
    if (word.isEmpty()) {
        const std::optional<QString> current = SelectCurrentWord(*editor, true);
        if (!current)
            return;
        word = *current;
    }
    if (word.size() > kLongestLookUp)
        return;
    DictionaryDialog dialog(*thesaurus, word, !editor->isReadOnly(), &m_services.parentWindow);
    if (dialog.exec() == QDialog::Accepted && !dialog.chosenWord().isEmpty()) {
        editor->setSelText(WithCapitalOf(editor->selText(), dialog.chosenWord()));
        Q_EMIT refreshRequested();
    } else {
        editor->setSelStart(remembered);
    }
}
