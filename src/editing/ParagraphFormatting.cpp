#include "editing/ParagraphFormatting.h"

#include "documents/Workspace.h"
#include "editing/CommandState.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"

#include <functional>
#include <QTextCursor>

using namespace Qt::StringLiterals;

namespace {

using Alignment = ParaAttributes::Alignment;
using TextFormat::LineSpacing;
using TextFormat::Numbering;

// Commands count in points; the editor keeps whole twips, rounded to the
// nearest, so an indent read back is exactly the one written.
constexpr int kTwipsPerPoint = 20;

int toTwips(double points) {
    return qRound(points * kTwipsPerPoint);
}

constexpr int kIndentStep = 36 * kTwipsPerPoint;
constexpr int kDeepestIndent = 180 * kTwipsPerPoint;
constexpr int kListOffset = 18 * kTwipsPerPoint;
// Single, 1.5 and double spacing ignore the value; it is written all the same.
constexpr int kLineSpacingValue = 1 * kTwipsPerPoint;

constexpr double kDefaultTabStep = 36;
constexpr double kTabStepChange = 5;
constexpr double kSmallestTabStep = 6;
constexpr double kLargestTabStep = 101;
constexpr int kSizedTabStops = 6;
constexpr int kPlainTabStops = 10;

// Puts a position into tab stop i; the list grows to reach it, but never
// shrinks, so stops after it stay.
void setTabStop(QList<int>& stops, int i, int twips) {
    if (stops.size() <= i)
        stops.resize(i + 1);
    stops[i] = twips;
}

// Tab stops 0 .. count-1 at whole multiples of step points; the ones after
// stay as they were. One change for all of them: the editor keeps its stops
// in ascending order, so writing them one by one would move the entries still
// to be set.
void setEvenTabStops(RichEdit& editor, int count, double step) {
    ParaAttributes change;
    change.tabStops = editor.paragraph().tabStops;
    for (int i = 0; i < count; ++i)
        setTabStop(change.tabStops, i, toTwips(i * step));
    editor.setParagraph(change, ParaAttributes::TabStops);
}

// The changes of one command undo together, as a writer expects of one
// command.
void asOneUndoStep(RichEdit& editor, const std::function<void()>& changes) {
    QTextCursor group(editor.document());
    group.beginEditBlock();
    changes();
    group.endEditBlock();
}

void setNumbering(RichEdit& editor, Numbering numbering) {
    ParaAttributes change;
    change.numbering = numbering;
    editor.setParagraph(change, ParaAttributes::Numbering);
}

void setOffset(RichEdit& editor, int twips) {
    ParaAttributes change;
    change.offset = twips;
    editor.setParagraph(change, ParaAttributes::Offset);
}

void setFirstIndent(RichEdit& editor, int twips) {
    ParaAttributes change;
    change.firstIndent = twips;
    editor.setParagraph(change, ParaAttributes::FirstIndent);
}

} // namespace

ParagraphFormatting::ParagraphFormatting(Workspace& workspace, CommandSurface& commands,
                                         CommandState& state, QObject* parent)
    : QObject(parent)
    , m_workspace(workspace)
    , m_commands(commands)
    , m_state(state) {}

void ParagraphFormatting::wireCommands() {
    struct Handler {
        CommandName name;
        void (ParagraphFormatting::*slot)();
    };
    const Handler handlers[] = {
        {u"miLeftClick", &ParagraphFormatting::miLeftClick},
        {u"miCentreClick", &ParagraphFormatting::miCentreClick},
        {u"miRightClick", &ParagraphFormatting::miRightClick},
        {u"miJustifyClick", &ParagraphFormatting::miJustifyClick},
        {u"miSingleSpaceClick", &ParagraphFormatting::miSingleSpaceClick},
        {u"mi15SpaceClick", &ParagraphFormatting::mi15SpaceClick},
        {u"miDoubleSpaceClick", &ParagraphFormatting::miDoubleSpaceClick},
        {u"miBulletsClick", &ParagraphFormatting::miBulletsClick},
        {u"miNumberingClick", &ParagraphFormatting::miNumberingClick},
        {u"miAlphaNumClick", &ParagraphFormatting::miAlphaNumClick},
        {u"miRomanNumClick", &ParagraphFormatting::miRomanNumClick},
        {u"miIndentClick", &ParagraphFormatting::miIndentClick},
        {u"miOutdentClick", &ParagraphFormatting::miOutdentClick},
        {u"miIncTabClick", &ParagraphFormatting::miIncTabClick},
        {u"miDecTabClick", &ParagraphFormatting::miDecTabClick},
        {u"miNoParaClick", &ParagraphFormatting::miNoParaClick},
    };
    for (const Handler& handler : handlers) {
        const auto slot = handler.slot;
        m_commands.connectHandler(handler.name, [this, slot] { (this->*slot)(); });
    }
}

// Paragraph formatting belongs to RTF documents only: a plain-text file could
// not keep it, and its Paragraph menu and buttons are off.
RichEdit* ParagraphFormatting::editor() const {
    return m_workspace.currentIsRtf() ? m_workspace.currentEditor() : nullptr;
}

void ParagraphFormatting::setAlignment(Alignment alignment) {
    RichEdit* target = editor();
    if (!target)
        return;
    ParaAttributes change;
    change.alignment = alignment;
    target->setParagraph(change, ParaAttributes::Align);
    m_state.RefreshCommandState();
}

void ParagraphFormatting::miLeftClick() {
    setAlignment(Alignment::Left);
}

void ParagraphFormatting::miCentreClick() {
    setAlignment(Alignment::Center);
}

void ParagraphFormatting::miRightClick() {
    setAlignment(Alignment::Right);
}

void ParagraphFormatting::miJustifyClick() {
    setAlignment(Alignment::Justify);
}

void ParagraphFormatting::setLineSpacing(LineSpacing rule) {
    RichEdit* target = editor();
    if (!target)
        return;
    ParaAttributes change;
    change.lineSpacing = rule;
    change.lineSpacingValue = kLineSpacingValue;
    target->setParagraph(change, ParaAttributes::LineSpacing);
    m_state.RefreshCommandState();
}

void ParagraphFormatting::miSingleSpaceClick() {
    setLineSpacing(LineSpacing::Single);
}

void ParagraphFormatting::mi15SpaceClick() {
    setLineSpacing(LineSpacing::OneAndHalf);
}

void ParagraphFormatting::miDoubleSpaceClick() {
    setLineSpacing(LineSpacing::Double);
}

void ParagraphFormatting::miBulletsClick() {
    RichEdit* target = editor();
    if (!target)
        return;
    asOneUndoStep(*target, [target] {
        const bool bulleted = target->paragraph().numbering == Numbering::Bullet;
        setNumbering(*target, bulleted ? Numbering::None : Numbering::Bullet);
        setOffset(*target, bulleted ? 0 : kListOffset);
    });
    m_state.RefreshCommandState();
}

// Each numbering command switches its own kind on, in place of bullets or
// another kind, or switches numbering off when its kind is on already.
void ParagraphFormatting::toggleNumbering(Numbering target) {
    RichEdit* edit = editor();
    if (!edit)
        return;
    asOneUndoStep(*edit, [edit, target] {
        if (edit->paragraph().numbering == target) {
            setNumbering(*edit, Numbering::None);
            setOffset(*edit, 0);
        } else {
            ParaAttributes change;
            change.numberingStyle = TextFormat::NumberingStyle::Period;
            edit->setParagraph(change, ParaAttributes::NumberingStyle);
            change.numberingStart = 1;
            edit->setParagraph(change, ParaAttributes::NumberingStart);
            setNumbering(*edit, target);
            setOffset(*edit, kListOffset);
        }
    });
    m_state.RefreshCommandState();
}

void ParagraphFormatting::miNumberingClick() {
    toggleNumbering(Numbering::Arabic);
}

void ParagraphFormatting::miAlphaNumClick() {
    toggleNumbering(Numbering::LowerLetter);
}

void ParagraphFormatting::miRomanNumClick() {
    toggleNumbering(Numbering::LowerRoman);
}

void ParagraphFormatting::miIndentClick() {
    RichEdit* target = editor();
    if (!target)
        return;
    const int indent = target->paragraph().firstIndent;
    if (indent >= kDeepestIndent)
        return;
    setFirstIndent(*target, indent + kIndentStep);
    m_state.RefreshCommandState();
}

// Only the first-line indent moves; an indent that would go below the left
// margin stops at it.
void ParagraphFormatting::miOutdentClick() {
    RichEdit* target = editor();
    if (!target)
        return;
    bool changed = false;
    asOneUndoStep(*target, [target, &changed] {
        const int indent = target->paragraph().firstIndent;
        if (indent > 0) {
            setFirstIndent(*target, indent - kIndentStep);
            changed = true;
        }
        if (target->paragraph().firstIndent < 0) {
            setFirstIndent(*target, 0);
            changed = true;
        }
    });
    if (changed)
        m_state.RefreshCommandState();
}

// The second tab stop gives the step; the first six stops are set at whole
// steps from the margin. No check or box shows tab sizes, but the document has
// changed, and Save must be available at once, also after a menu click.
void ParagraphFormatting::changeTabSize(bool larger) {
    RichEdit* target = editor();
    if (!target)
        return;
    double step = double(target->paragraph().tabStops.value(1, 0)) / kTwipsPerPoint;
    if (step == 0)
        step = kDefaultTabStep;
    if (larger)
        step = qMin(step + kTabStepChange, kLargestTabStep);
    else
        step = qMax(step - kTabStepChange, kSmallestTabStep);
    setEvenTabStops(*target, kSizedTabStops, step);
    m_state.RefreshCommandState();
}

void ParagraphFormatting::miIncTabClick() {
    changeTabSize(true);
}

void ParagraphFormatting::miDecTabClick() {
    changeTabSize(false);
}

// Everything but the line spacing goes back to a plain paragraph: half-inch
// tab stops, left aligned, no indents, no numbering, no space around it.
void ParagraphFormatting::miNoParaClick() {
    RichEdit* target = editor();
    if (!target)
        return;
    asOneUndoStep(*target, [target] {
        setEvenTabStops(*target, kPlainTabStops, kDefaultTabStep);
        ParaAttributes plain;
        target->setParagraph(plain, ParaAttributes::Align);
        target->setParagraph(plain, ParaAttributes::FirstIndent | ParaAttributes::Offset |
                                        ParaAttributes::RightIndent);
        target->setParagraph(plain, ParaAttributes::Numbering);
        target->setParagraph(plain, ParaAttributes::SpaceBefore | ParaAttributes::SpaceAfter);
    });
    m_state.RefreshCommandState();
}
