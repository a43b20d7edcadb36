#pragma once

#include "richedit/ParaAttributes.h"

#include <QObject>

class CommandState;
class CommandSurface;
class RichEdit;
class Workspace;

// The commands of the Paragraph menu and the paragraph buttons of the Format
// toolbar: alignment, line spacing, bullets and numbering, first-line indent
// steps, tab-stop size and the reset of all paragraph formatting.
//
// Every command works on the paragraphs of the current document's selection
// (the caret paragraph with a bare caret), never on the Pad. Toggles and steps
// read the first selected paragraph and write the result to all of them. A
// command that makes several changes makes them in a fixed order, and they
// undo together as one step.
class ParagraphFormatting : public QObject {
    Q_OBJECT

public:
    ParagraphFormatting(Workspace& workspace, CommandSurface& commands, CommandState& state,
                        QObject* parent = nullptr);

    void wireCommands();

    void miLeftClick();
    void miCentreClick();
    void miRightClick();
    void miJustifyClick();
    void miSingleSpaceClick();
    void mi15SpaceClick();
    void miDoubleSpaceClick();
    void miBulletsClick();
    void miNumberingClick();
    void miAlphaNumClick();
    void miRomanNumClick();
    void miIndentClick();
    void miOutdentClick();
    void miIncTabClick();
    void miDecTabClick();
    void miNoParaClick();

private:
    RichEdit* editor() const;
    void setAlignment(ParaAttributes::Alignment alignment);
    void setLineSpacing(TextFormat::LineSpacing rule);
    void toggleNumbering(TextFormat::Numbering target);
    void changeTabSize(bool larger);

    Workspace& m_workspace;
    CommandSurface& m_commands;
    CommandState& m_state;
};
