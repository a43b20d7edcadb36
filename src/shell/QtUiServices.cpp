#include "shell/QtUiServices.h"

#include "shell/DualListDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

QMessageBox::StandardButtons standardButtons(UiServices::Buttons buttons) {
    switch (buttons) {
    case UiServices::Buttons::Ok:
        return QMessageBox::Ok;
    case UiServices::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case UiServices::Buttons::YesNoCancel:
    case UiServices::Buttons::ReadOnlyAnywayCancel:
    case UiServices::Buttons::OverwriteSaveAsCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Answers other than Yes and No keep their standard buttons, so Esc and the
// title bar's close still mean Cancel; only the words change.
void nameButtons(QMessageBox& box, UiServices::Buttons buttons) {
    if (buttons == UiServices::Buttons::ReadOnlyAnywayCancel) {
        box.button(QMessageBox::Yes)->setText(u"Open &Read-Only"_s);
        box.button(QMessageBox::No)->setText(u"Open &Anyway"_s);
        // Enter keeps the other writer's work safe.
        box.setDefaultButton(QMessageBox::Yes);
    } else if (buttons == UiServices::Buttons::OverwriteSaveAsCancel) {
        box.button(QMessageBox::Yes)->setText(u"&Overwrite"_s);
        box.button(QMessageBox::No)->setText(u"Save &As..."_s);
        // Enter keeps both versions.
        box.setDefaultButton(QMessageBox::No);
    }
}

UiServices::Answer answerFor(int button) {
    switch (button) {
    case QMessageBox::Yes:
        return UiServices::Answer::Yes;
    case QMessageBox::No:
        return UiServices::Answer::No;
    case QMessageBox::Ok:
        return UiServices::Answer::Ok;
    default:
        return UiServices::Answer::Cancel;
    }
}

// Sets up the dialog both file dialogs share and runs it.
UiServices::FileDialogResult runFileDialog(QFileDialog& dialog,
                                           const UiServices::FileDialogRequest& request) {
    const QStringList filters = QtUiServices::nameFilters(request.filter);
    dialog.setWindowTitle(request.caption);
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(request.filterIndex - 1));
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    UiServices::FileDialogResult result;
    result.filterIndex = request.filterIndex;
    if (dialog.exec() != QDialog::Accepted)
        return result;
    result.fileNames = dialog.selectedFiles();
    result.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return result;
}

} // namespace

UiServices::Answer QtUiServices::messageBox(QWidget* parent, const QString& caption,
                                            const QString& text, Icon icon, Buttons buttons) {
    QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::Information,
                    caption, text, standardButtons(buttons), parent);
    nameButtons(box, buttons);
    return answerFor(box.exec());
}

UiServices::FileDialogResult QtUiServices::openFileDialog(QWidget* parent,
                                                          const FileDialogRequest& request) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    return runFileDialog(dialog, request);
}

UiServices::FileDialogResult QtUiServices::saveFileDialog(QWidget* parent,
                                                          const FileDialogRequest& request) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The caller asks its own overwrite question, in the program's words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return runFileDialog(dialog, request);
}

std::optional<QFont> QtUiServices::fontDialog(QWidget* parent, const QFont& initial) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    return ok ? std::optional<QFont>(font) : std::nullopt;
}

std::optional<QColor> QtUiServices::colorDialog(QWidget* parent, const QColor& initial) {
    const QColor color = QColorDialog::getColor(initial, parent);
    return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
}

bool QtUiServices::printDialog(QWidget* parent, QPrinter* printer) {
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool QtUiServices::printerSetupDialog(QWidget* parent, QPrinter* printer) {
    QPageSetupDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QStringList> QtUiServices::dualListDialog(QWidget* parent,
                                                        const DualListRequest& request) {
    DualListDialog dialog(request.title, request.availableCaption, request.chosenCaption, parent);
    dialog.setEntries(request.available, request.chosen);
    return dialog.choose();
}

void QtUiServices::beep() {
    QApplication::beep();
}

void QtUiServices::processPendingEvents() {
    QApplication::processEvents();
}

QStringList QtUiServices::nameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(u';', u' ');
        // Qt filters by what stands in the last parentheses of a name filter,
        // so those must be the real patterns: a description that shows others
        // ("HTML Document (*.html,*.htm,*.htx,*.otm)" for *.htm;*.html)
        // shows the ones that filter instead.
        QString description = parts.at(i);
        const qsizetype open = description.lastIndexOf(u" ("_s);
        if (open >= 0 && description.endsWith(u')')) {
            QString shown = description.sliced(open + 2).chopped(1);
            shown.replace(u',', u' ');
            if (shown.split(u' ', Qt::SkipEmptyParts) == patterns.split(u' ', Qt::SkipEmptyParts))
                patterns.clear();
            else
                description.truncate(open);
        }
        filters << (patterns.isEmpty() ? description : description + u" ("_s + patterns + u')');
    }
    return filters;
}
