/*
 * Shows one information box listing the usual causes of a failed open, with the caller's reason as
 * a last paragraph; an empty reason adds nothing, not even blank lines.
 */
#include "documents/FileMessages.h"

#include "shell/UiServices.h"

using namespace Qt::StringLiterals;

void showCantOpen(UiServices& ui, QWidget* parent, const QString& reason) {
    QString text = u"This file cannot be opened.\n\nPossible reasons for this are:\nThe "
                   "filename has been misspelled.\nThe file has been deleted.\nThe file is "
                   "currently in use by another program."_s;
    if (!reason.isEmpty())
        text += u"\n\n"_s + reason;
    ui.messageBox(parent, u"Error"_s, text, UiServices::Icon::Information, UiServices::Buttons::Ok);
}
