#include "converters/office/OfficeScript.h"

#include "converters/ScriptText.h"
#include "core/ScriptElementTable.h"
#include "richedit/rtf/TextFormatConventions.h"

#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace OfficeScript {
namespace {

// The element whose indents the paragraph has exactly; null for one that
// matches none or is in a list.
const ScriptElementFormat* elementOfBlock(const QTextBlock& block) {
    if (block.textList())
        return nullptr;
    const TextFormat::Indents indents = TextFormat::indentsOf(block.blockFormat());
    for (const ScriptElementFormat& element : kScriptElements) {
        if (element.firstIndent == indents.firstIndent && element.offset == indents.offset)
            return &element;
    }
    return nullptr;
}

const Style* styleWithId(const QString& id) {
    for (const Style& style : styles()) {
        if (style.id == id)
            return &style;
    }
    return nullptr;
}

} // namespace

const QList<Style>& styles() {
    static const QList<Style> all = {
        {u"SceneHeading"_s, u"Scene Heading"_s, u"N"_s},
        {u"Action"_s, u"Action"_s, u"N"_s},
        {u"StageDirection"_s, u"Stage Direction"_s, u"N"_s},
        {u"Character"_s, u"Character"_s, u"SC"_s},
        {u"Parenthetical"_s, u"Parenthetical"_s, u"SP"_s},
        {u"Dialogue"_s, u"Dialogue"_s, u"SD"_s},
        {u"Transition"_s, u"Transition"_s, u"ST"_s},
        {u"CharacterDialogue"_s, u"Character / Dialogue"_s, u"PD"_s},
    };
    return all;
}

const ScriptElementFormat* elementOfStyleName(const QString& name) {
    for (const Style& style : styles()) {
        if (style.name == name)
            return scriptElementOf(style.code);
    }
    return nullptr;
}

Naming::Naming(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const ScriptElementFormat* element = elementOfBlock(block);
        if (element && QStringView(element->code) != u"N")
            m_script = true;
        if (element && QStringView(element->code) == u"PD")
            m_play = true;
    }
}

const Style* Naming::styleOf(const QTextBlock& block) const {
    const ScriptElementFormat* element = m_script ? elementOfBlock(block) : nullptr;
    if (!element)
        return nullptr;
    const QStringView code(element->code);
    if (code == u"N")
        return styleWithId(m_play                                     ? u"StageDirection"_s
                           : ScriptText::isSceneHeading(block.text()) ? u"SceneHeading"_s
                                                                      : u"Action"_s);
    for (const Style& style : styles()) {
        if (style.code == code)
            return &style;
    }
    return nullptr;
}

} // namespace OfficeScript
