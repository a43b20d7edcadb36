/*
 * Works out where pages may break in two passes. forDocument walks the blocks once and fills three
 * parallel lists: the rules from each format, the script element and the text. If an element marks
 * the document as a script, addScriptRules goes over the same lists by index and adds to the
 * rules, looking at neighbouring paragraphs too.
 */
#include "print/BreakRules.h"

#include "converters/ScriptText.h"
#include "richedit/rtf/TextFormatConventions.h"

#include <algorithm>
#include <QTextBlock>
#include <QTextDocument>

using ScriptText::Element;

namespace {

// What the paragraph's own format says.
BreakRules formatRules(const QTextBlockFormat& format, bool widowControl) {
    BreakRules rules;
    rules.newPage = format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
    rules.keepTogether = format.boolProperty(TextFormat::KeepTogether);
    rules.keepWithNext = format.boolProperty(TextFormat::KeepWithNext);
    // The paragraph's own setting wins even when it is off; the document's default counts only
    // where the property is absent.
    if (format.hasProperty(TextFormat::WidowControl))
        widowControl = format.boolProperty(TextFormat::WidowControl);
    rules.orphans = rules.widows = widowControl ? 2 : 1;
    return rules;
}

bool isScriptElement(Element element) {
    return element == Element::Character || element == Element::Parenthetical ||
           element == Element::Dialogue || element == Element::Transition;
}

// The script's own rules on top of the formats'. Blank paragraphs stand
// between a script's blocks, so a heading's keep reaches through the blank
// after it, and a transition's through the blank before it.
void addScriptRules(QList<BreakRules>& rules, const QList<Element>& elements,
                    const QList<QString>& texts) {
    int cue = -1;
    for (qsizetype i = 0; i < rules.size(); ++i) {
        BreakRules& paragraph = rules[i];
        const bool blank = texts.at(i).trimmed().isEmpty();
        paragraph.droppedAtPageHead = blank;
        switch (elements.at(i)) {
        case Element::Character:
            cue = int(i);
            paragraph.keepWithNext = true;
            break;
        case Element::Parenthetical:
            paragraph.keepWithNext = true;
            break;
        case Element::Dialogue:
            paragraph.sentenceBreaks = true;
            // Replaces what formatRules set, so dialogue has two lines on either side of a split
            // even with widow control off.
            paragraph.orphans = paragraph.widows = 2;
            break;
        case Element::Transition:
            paragraph.keepWithPrevious = true;
            if (i > 0 && texts.at(i - 1).trimmed().isEmpty())
                rules[i - 1].keepWithPrevious = true;
            break;
        case Element::Plain:
            if (ScriptText::isSceneHeading(texts.at(i))) {
                paragraph.keepWithNext = true;
                // The blank gets its flag before its own turn in the loop, which keeps it because
                // no case sets keepWithNext back to false.
                if (i + 1 < rules.size() && texts.at(i + 1).trimmed().isEmpty())
                    rules[i + 1].keepWithNext = true;
            }
            break;
        case Element::Other:
            break;
        }
        const bool inSpeech =
            elements.at(i) == Element::Character ||
            ((elements.at(i) == Element::Parenthetical || elements.at(i) == Element::Dialogue) &&
             !blank);
        // With a cue at 4 and dialogue at 5 and 6, all three get speechCue 4; a blank dialogue
        // paragraph at 7 ends the speech, so dialogue at 8 gets -1.
        if (!inSpeech)
            cue = -1;
        paragraph.speechCue = cue;
    }
}

} // namespace

QList<BreakRules> BreakRules::forDocument(const QTextDocument& document, bool widowControl) {
    QList<BreakRules> rules;
    QList<Element> elements;
    QList<QString> texts;
    rules.reserve(document.blockCount());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        rules.append(formatRules(format, widowControl));
        elements.append(ScriptText::elementOf(format));
        texts.append(block.text());
    }
    // One script element anywhere is enough; without one, even text that reads like a scene
    // heading follows its format alone.
    if (std::any_of(elements.cbegin(), elements.cend(), isScriptElement))
        addScriptRules(rules, elements, texts);
    return rules;
}
