#include "ScriptedUiServices.h"

using namespace Qt::StringLiterals;

namespace {

template <typename T>
T takeOr(QQueue<T>& queue, T fallback) {
    return queue.isEmpty() ? fallback : queue.dequeue();
}

} // namespace

QStringList ScriptedUiServices::messages() const {
    QStringList shown;
    for (const Call& call : calls) {
        if (call.kind == u"message"_s)
            shown << call.caption + u": "_s + call.text;
    }
    return shown;
}

UiServices::Answer ScriptedUiServices::messageBox(QWidget*, const QString& caption,
                                                  const QString& text, Icon icon, Buttons buttons) {
    calls.append(Call{u"message"_s, caption, text, icon, buttons, {}, {}});
    const Answer escape = buttons == Buttons::YesNo ? Answer::No
                          : buttons == Buttons::Ok  ? Answer::Ok
                                                    : Answer::Cancel;
    return takeOr(answers, escape);
}

UiServices::FileDialogResult ScriptedUiServices::fileDialog(const QString& kind,
                                                            const FileDialogRequest& request) {
    Call call;
    call.kind = kind;
    call.caption = request.caption;
    call.fileRequest = request;
    calls.append(call);
    return takeOr(fileResults, FileDialogResult{{}, request.filterIndex});
}

UiServices::FileDialogResult ScriptedUiServices::openFileDialog(QWidget*,
                                                                const FileDialogRequest& request) {
    return fileDialog(u"open"_s, request);
}

UiServices::FileDialogResult ScriptedUiServices::saveFileDialog(QWidget*,
                                                                const FileDialogRequest& request) {
    return fileDialog(u"save"_s, request);
}

std::optional<QFont> ScriptedUiServices::fontDialog(QWidget*, const QFont& initial) {
    calls.append(Call{u"font"_s, {}, initial.family(), {}, {}, {}, {}});
    fontPreset = initial;
    return takeOr(fonts, std::optional<QFont>());
}

std::optional<QColor> ScriptedUiServices::colorDialog(QWidget*, const QColor& initial) {
    calls.append(Call{u"color"_s, {}, initial.name(), {}, {}, {}, {}});
    return takeOr(colors, std::optional<QColor>());
}

bool ScriptedUiServices::printDialog(QWidget*, QPrinter* printer) {
    calls.append(Call{u"print"_s, {}, {}, {}, {}, {}, {}});
    const bool accepted = takeOr(printResults, false);
    if (accepted && printerChoice)
        printerChoice(*printer);
    return accepted;
}

bool ScriptedUiServices::printerSetupDialog(QWidget*, QPrinter* printer) {
    calls.append(Call{u"printerSetup"_s, {}, {}, {}, {}, {}, {}});
    const bool accepted = takeOr(printResults, false);
    if (accepted && printerChoice)
        printerChoice(*printer);
    return accepted;
}

std::optional<QStringList> ScriptedUiServices::dualListDialog(QWidget*,
                                                              const DualListRequest& request) {
    Call call;
    call.kind = u"dualList"_s;
    call.caption = request.title;
    call.dualListRequest = request;
    calls.append(call);
    return takeOr(dualListAnswers, std::optional<QStringList>());
}

void ScriptedUiServices::beep() {
    calls.append(Call{u"beep"_s, {}, {}, {}, {}, {}, {}});
}

void ScriptedUiServices::processPendingEvents() {
    ++pendingEventRuns;
}
