#include "spelling/SpellingMessages.h"

#include "shell/UiServices.h"
#include "spelling/SpellChecker.h"

using namespace Qt::StringLiterals;

void ReportWordNotAdded(UiServices& ui, QWidget* parent, const SpellChecker& checker) {
    ui.messageBox(parent, u"Spellcheck"_s,
                  u"The word could not be added to your dictionary:\n\n"_s +
                      checker.customDictionaryPath() +
                      u"\n\nIt is accepted until Quillstone is closed."_s,
                  UiServices::Icon::Warning, UiServices::Buttons::Ok);
}
