#pragma once

#include "richedit/CharAttributes.h"
#include "shell/CommandName.h"

#include <optional>
#include <QObject>
#include <QPointer>

class ColorButton;
class CommandState;
class CommandSurface;
class QComboBox;
class RichEdit;
class OptionValues;
class UiServices;
class QWidget;
class Workspace;

// The character commands of the Text menu and the Format toolbar: bold,
// italic, underline, strike-out, superscript and subscript, remove
// formatting, the five styles, the font dialog, the font and size boxes and
// the two colour buttons. Each acts on the selection of the current
// document's main editor, or with a bare caret on the whole word at the
// caret, never on the Pad; a command that makes several changes makes them
// as one undo step.
class CharFormatting : public QObject {
    Q_OBJECT

public:
    // The lowest and highest size Enter in the size box applies.
    static constexpr int MinTypedPoints = 6;
    static constexpr int MaxTypedPoints = 100;

    CharFormatting(Workspace& workspace, CommandSurface& commands, OptionValues& options,
                   UiServices& ui, QWidget* dialogParent, CommandState& commandState,
                   QObject* parent = nullptr);

    void wireCommands();

    void miBoldClick();
    void miItalicClick();
    void miUnderlineClick();
    void miStrikeOutClick();
    void miSuperClick();
    void miSubClick();
    void miRemoveFormatClick();
    // index 0 to 4.
    void miStyleClick(int index);
    void miFontClick();
    void miTextColourClick();
    void miBackColourClick();
    void cbFontClick();
    void cbPointClick();
    // A key typed in the size box; true when the box must not see it.
    bool cbPointKeyPress(int key, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RichEdit* editor() const;
    ColorButton* colourButton(CommandName name) const;
    void applyAndRefresh(RichEdit& target, const CharAttributes& attributes,
                         CharAttributes::Fields which);
    // Switches bold, italic or strike-out over the selection, or the word at
    // the caret, to the opposite of what the editor reports for it there.
    void toggle(bool CharAttributes::*attribute, CharAttributes::Field field);
    void toggleVertical(CharAttributes::VerticalPosition position);
    void applyColour(CommandName buttonName, const QColor& automatic, CharAttributes::Field field);
    void chooseOtherColour(CommandName buttonName);
    std::optional<int> sizeBoxNumber();

    Workspace& m_workspace;
    CommandSurface& m_commands;
    OptionValues& m_options;
    UiServices& m_ui;
    QWidget* m_dialogParent;
    CommandState& m_commandState;
    // Kept apart from the command surface, which is gone before the box's
    // last events while the window closes.
    QPointer<QComboBox> m_sizeBox;
};
