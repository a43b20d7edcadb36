#include "shell/OverwriteQuestion.h"

#include "shell/UiServices.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

bool mayOverwrite(UiServices& ui, QWidget* parent, const QString& path) {
    if (!QFileInfo::exists(path))
        return true;
    return ui.messageBox(parent, u"File Already Exists"_s,
                         u"The file you specified already exists:\n\n"_s + path +
                             u"\n\nDo you want to overwrite it?"_s,
                         UiServices::Icon::Warning,
                         UiServices::Buttons::YesNo) == UiServices::Answer::Yes;
}
