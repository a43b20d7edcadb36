#include "editing/CharFormatting.h"

#include "documents/Workspace.h"
#include "editing/CommandState.h"
#include "richedit/RichEdit.h"
#include "shell/ColorButton.h"
#include "shell/CommandSurface.h"
#include "shell/OptionSettings.h"
#include "shell/OptionValues.h"
#include "shell/UiServices.h"

#include <QComboBox>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

using F = CharAttributes;
using Vertical = CharAttributes::VerticalPosition;

// The four changes of remove formatting, in their order. The black is a
// fixed colour, so the text stays black whatever the desktop's theme.
QList<RichEdit::CharChange> removeFormattingChanges() {
    CharAttributes plain;
    CharAttributes black;
    black.textColor = QColor(0, 0, 0);
    CharAttributes white;
    white.backColor = QColor(255, 255, 255);
    return {{plain, F::Bold | F::Italic | F::Underline | F::StrikeOut},
            {black, F::TextColor},
            {white, F::BackColor},
            {plain, F::Vertical}};
}

// A font given to the text as a style or the font dialog gives it: colour,
// face, size, bold, italic, strike-out and underline, in that order. The
// pitch comes with the face: the editor keeps no pitch of its own.
QList<RichEdit::CharChange> fontChanges(const QFont& font, const std::optional<QColor>& colour,
                                        TextFormat::Underline underline) {
    QList<RichEdit::CharChange> changes;
    CharAttributes attributes;
    if (colour) {
        attributes.textColor = *colour;
        changes.append({attributes, F::TextColor});
    }
    attributes.face = font.family();
    if (!attributes.face.isEmpty())
        changes.append({attributes, F::Face});
    // A font given in pixels has no point size; the text keeps its own.
    attributes.size = font.pointSizeF() > 0 ? qRound(font.pointSizeF()) : 0;
    if (attributes.size > 0)
        changes.append({attributes, F::Size});
    attributes.bold = font.bold();
    changes.append({attributes, F::Bold});
    attributes.italic = font.italic();
    changes.append({attributes, F::Italic});
    attributes.strikeOut = font.strikeOut();
    changes.append({attributes, F::StrikeOut});
    attributes.underline = underline;
    changes.append({attributes, F::Underline});
    return changes;
}

// A style's stored colour number as the editor's colour: the window-text
// colour of the desktop is the automatic colour, so the text keeps following
// the theme.
QColor styleColour(quint32 number) {
    if (number == OptionSettings::WindowTextColour)
        return {};
    return OptionSettings::colourFromNumber(number);
}

} // namespace

CharFormatting::CharFormatting(Workspace& workspace, CommandSurface& commands,
                               OptionValues& options, UiServices& ui, QWidget* dialogParent,
                               CommandState& commandState, QObject* parent)
    : QObject(parent)
    , m_workspace(workspace)
    , m_commands(commands)
    , m_options(options)
    , m_ui(ui)
    , m_dialogParent(dialogParent)
    , m_commandState(commandState) {}

void CharFormatting::wireCommands() {
    m_commands.connectHandler(u"miBoldClick", [this] { miBoldClick(); });
    m_commands.connectHandler(u"miItalicClick", [this] { miItalicClick(); });
    m_commands.connectHandler(u"miUnderlineClick", [this] { miUnderlineClick(); });
    m_commands.connectHandler(u"miStrikeOutClick", [this] { miStrikeOutClick(); });
    m_commands.connectHandler(u"miSuperClick", [this] { miSuperClick(); });
    m_commands.connectHandler(u"miSubClick", [this] { miSubClick(); });
    m_commands.connectHandler(u"miRemoveFormatClick", [this] { miRemoveFormatClick(); });
    for (int index = 0; index < OptionSettings::StyleCount; ++index) {
        m_commands.connectHandler(CommandName::fromRuntime(u"miStyle%1Click"_s.arg(index + 1)),
                                  [this, index] { miStyleClick(index); });
    }
    m_commands.connectHandler(u"miFontClick", [this] { miFontClick(); });
    m_commands.connectHandler(u"miTextColourClick", [this] { miTextColourClick(); });
    m_commands.connectHandler(u"miBackColourClick", [this] { miBackColourClick(); });
    m_commands.connectHandler(u"cbFontClick", [this] { cbFontClick(); });
    m_commands.connectHandler(u"cbPointClick", [this] { cbPointClick(); });

    for (CommandName name : {CommandName(u"colText"), CommandName(u"colBack")}) {
        if (ColorButton* button = colourButton(name)) {
            connect(button, &ColorButton::otherColorsRequested, this,
                    [this, name] { chooseOtherColour(name); });
        }
    }
    // The box and its line edit both see keys, depending on which has the
    // focus; installed after the box's own filters, ours sees Enter first.
    m_sizeBox = qobject_cast<QComboBox*>(m_commands.control(u"cbPoint"));
    if (m_sizeBox) {
        m_sizeBox->installEventFilter(this);
        if (QLineEdit* edit = m_sizeBox->lineEdit()) {
            edit->installEventFilter(this);
            // Completing "4" to "48" as it is typed would apply a size the
            // writer never typed.
            m_sizeBox->setCompleter(nullptr);
        }
    }
}

RichEdit* CharFormatting::editor() const {
    return m_workspace.currentEditor();
}

ColorButton* CharFormatting::colourButton(CommandName name) const {
    return qobject_cast<ColorButton*>(m_commands.control(name));
}

void CharFormatting::applyAndRefresh(RichEdit& target, const CharAttributes& attributes,
                                     CharAttributes::Fields which) {
    target.setSelAttributes(attributes, which);
    m_commandState.RefreshCommandState();
}

// Toggles ----------------------------------------------------------------------

void CharFormatting::toggle(bool CharAttributes::*attribute, CharAttributes::Field field) {
    if (RichEdit* target = editor()) {
        CharAttributes attributes;
        attributes.*attribute = !(target->selAttributes().*attribute);
        applyAndRefresh(*target, attributes, field);
    }
}

void CharFormatting::miBoldClick() {
    toggle(&CharAttributes::bold, F::Bold);
}

void CharFormatting::miItalicClick() {
    toggle(&CharAttributes::italic, F::Italic);
}

void CharFormatting::miUnderlineClick() {
    if (RichEdit* target = editor()) {
        // Any kind of underline counts as underlined, and is taken away whole.
        CharAttributes attributes;
        attributes.underline = target->selAttributes().underline == TextFormat::Underline::None
                                   ? TextFormat::Underline::Single
                                   : TextFormat::Underline::None;
        applyAndRefresh(*target, attributes, F::Underline);
    }
}

void CharFormatting::miStrikeOutClick() {
    toggle(&CharAttributes::strikeOut, F::StrikeOut);
}

void CharFormatting::miSuperClick() {
    toggleVertical(Vertical::Superscript);
}

void CharFormatting::miSubClick() {
    toggleVertical(Vertical::Subscript);
}

void CharFormatting::toggleVertical(CharAttributes::VerticalPosition position) {
    if (RichEdit* target = editor()) {
        // One position replaces the other, so text is never raised and lowered at once.
        CharAttributes attributes;
        attributes.vertical =
            target->selAttributes().vertical == position ? Vertical::Normal : position;
        applyAndRefresh(*target, attributes, F::Vertical);
    }
}

// Remove formatting and styles ---------------------------------------------------

void CharFormatting::miRemoveFormatClick() {
    if (RichEdit* target = editor())
        target->setSelAttributes(removeFormattingChanges());
}

void CharFormatting::miStyleClick(int index) {
    RichEdit* target = editor();
    if (!target)
        return;
    // Read again, so the stored style is applied even when the Options
    // dialog was never opened in this run.
    m_options.ReadStyleSettings();
    const StyleFont style = m_options.styleFont(index);
    const TextFormat::Underline underline =
        style.font.underline() ? TextFormat::Underline::Single : TextFormat::Underline::None;
    target->setSelAttributes(removeFormattingChanges() +
                             fontChanges(style.font, styleColour(style.colour), underline));
    m_commandState.RefreshCommandState();
}

// Font dialog and boxes ------------------------------------------------------------

void CharFormatting::miFontClick() {
    RichEdit* target = editor();
    if (!target)
        return;
    const CharAttributes current = target->selAttributes();
    QFont preset(current.face);
    if (current.size > 0)
        preset.setPointSize(current.size);
    preset.setBold(current.bold);
    preset.setItalic(current.italic);
    preset.setUnderline(current.underline != TextFormat::Underline::None);
    preset.setStrikeOut(current.strikeOut);
    const std::optional<QFont> chosen = m_ui.fontDialog(m_dialogParent, preset);
    if (!chosen)
        return;
    // The dialog offers no colour, so the text keeps its own; an underline
    // left on keeps its kind (double, dotted...).
    TextFormat::Underline underline = TextFormat::Underline::None;
    if (chosen->underline()) {
        underline = current.underline != TextFormat::Underline::None
                        ? current.underline
                        : TextFormat::Underline::Single;
    }
    target->setSelAttributes(fontChanges(*chosen, std::nullopt, underline));
    m_commandState.RefreshCommandState();
}

void CharFormatting::cbFontClick() {
    RichEdit* target = editor();
    auto* box = qobject_cast<QComboBox*>(m_commands.control(u"cbFont"));
    if (!target || !box)
        return;
    CharAttributes attributes;
    attributes.face = box->currentText().trimmed();
    if (!attributes.face.isEmpty())
        target->setSelAttributes(attributes, F::Face);
    target->setFocus();
}

std::optional<int> CharFormatting::sizeBoxNumber() {
    const QString text = m_sizeBox->currentText();
    const std::optional<int> points = OptionSettings::wholeNumber(text);
    if (!points) {
        m_ui.messageBox(m_dialogParent, u"Error"_s,
                        u"'%1' is not a valid integer value."_s.arg(text),
                        UiServices::Icon::Warning, UiServices::Buttons::Ok);
    }
    return points;
}

void CharFormatting::cbPointClick() {
    RichEdit* target = editor();
    if (!target || !m_sizeBox)
        return;
    const std::optional<int> points = sizeBoxNumber();
    if (!points)
        return;
    // A choice from the list is taken as it is; the editor itself keeps the
    // size to what a font can have.
    CharAttributes attributes;
    attributes.size = *points;
    target->setSelAttributes(attributes, F::Size);
    target->setFocus();
}

bool CharFormatting::cbPointKeyPress(int key, const QString& text) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        RichEdit* target = editor();
        if (!target)
            return true;
        const std::optional<int> points = sizeBoxNumber();
        if (points && *points >= MinTypedPoints && *points <= MaxTypedPoints) {
            CharAttributes attributes;
            attributes.size = *points;
            target->setSelAttributes(attributes, F::Size);
        }
        return true;
    }
    if (text.isEmpty())
        return false;
    // Digits and control characters (Backspace and the like) reach the box;
    // punctuation, spaces and letters never do.
    const char16_t code = text.at(0).unicode();
    return (code >= 32 && code <= 47) || code > 57;
}

bool CharFormatting::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && m_sizeBox &&
        (watched == m_sizeBox || watched == m_sizeBox->lineEdit())) {
        const auto* key = static_cast<QKeyEvent*>(event);
        return cbPointKeyPress(key->key(), key->text());
    }
    return QObject::eventFilter(watched, event);
}

// Colours ----------------------------------------------------------------------

void CharFormatting::applyColour(CommandName buttonName, const QColor& automatic,
                                 CharAttributes::Field field) {
    RichEdit* target = editor();
    ColorButton* button = colourButton(buttonName);
    if (!target || !button)
        return;
    // "Default" is the button's own automatic colour, which then shows on
    // its face like any other.
    if (!button->activeColor().isValid())
        button->setActiveColor(automatic);
    CharAttributes attributes;
    attributes.textColor = button->activeColor();
    attributes.backColor = button->activeColor();
    target->setSelAttributes(attributes, field);
}

void CharFormatting::miTextColourClick() {
    applyColour(u"colText", QColor(Qt::red), F::TextColor);
}

void CharFormatting::miBackColourClick() {
    applyColour(u"colBack", QColor(Qt::yellow), F::BackColor);
}

void CharFormatting::chooseOtherColour(CommandName buttonName) {
    ColorButton* button = colourButton(buttonName);
    if (!button)
        return;
    const std::optional<QColor> chosen = m_ui.colorDialog(m_dialogParent, button->activeColor());
    if (!chosen || !chosen->isValid())
        return;
    button->setActiveColor(*chosen);
    if (buttonName.view() == u"colText")
        miTextColourClick();
    else
        miBackColourClick();
}
