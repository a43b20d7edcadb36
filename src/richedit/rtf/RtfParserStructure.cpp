// The parser's handlers of the words that give a document its structure:
// paragraph, page and section ends, and table cells and rows.
#include "richedit/rtf/RtfParser.h"

#include <algorithm>

void RtfParser::onParagraph(const RtfToken&, int) {
    finishText();
    if (state().destination != &m_body)
        return;
    m_body.endParagraph(paragraphFormat());
    m_pageBreakPending = false;
    m_sectionBreakPending = false;
}

void RtfParser::onSection(const RtfToken& token, int) {
    if (state().destination != &m_body)
        return;
    finishText();
    if (m_body.paragraphOpen())
        onParagraph(token, 0);
    // A new section starts on a new page unless its own properties, which
    // follow the \sect, say otherwise (\sbknone, \sbkcol).
    m_sectionBreakPending = true;
    m_body.beginSection(token.asWritten());
}

void RtfParser::onSectionBreakKind(const RtfToken& token, int newPage) {
    if (!newPage)
        m_sectionBreakPending = false;
    onSectionWord(token, 0);
}

void RtfParser::onSectionWord(const RtfToken& token, int) {
    if (state().destination == &m_body)
        m_body.keepForDocument(token.asWritten());
}

// The words of a section's own page setup, columns, numbering and notes, and
// the document's numbering of its notes (\ftnnar, \aftnnrlc, \ftnstart...),
// which the editor does not show but writes back with their section or
// document; the numbers of note marks follow the latter.
bool RtfParser::isSectionWord(std::string_view name) {
    static constexpr std::string_view kWords[] = {"colno",
                                                  "cols",
                                                  "colsr",
                                                  "colsx",
                                                  "colw",
                                                  "ds",
                                                  "endnhere",
                                                  "footery",
                                                  "headery",
                                                  "linebetcol",
                                                  "linecont",
                                                  "linemod",
                                                  "lineppage",
                                                  "linerestart",
                                                  "linestarts",
                                                  "linex",
                                                  "ltrsect",
                                                  "pgncont",
                                                  "pgndec",
                                                  "pgnhn",
                                                  "pgnhnsc",
                                                  "pgnhnsh",
                                                  "pgnhnsm",
                                                  "pgnhnsn",
                                                  "pgnhnsp",
                                                  "pgnlcltr",
                                                  "pgnlcrm",
                                                  "pgnrestart",
                                                  "pgnstarts",
                                                  "pgnucltr",
                                                  "pgnucrm",
                                                  "pgnx",
                                                  "pgny",
                                                  "rtlsect",
                                                  "sectd",
                                                  "sectdefaultcl",
                                                  "sectexpand",
                                                  "sectlinegrid",
                                                  "sectrsid",
                                                  "sectspecifycl",
                                                  "sectspecifygenN",
                                                  "sectspecifyl",
                                                  "sectunlocked",
                                                  "stextflow",
                                                  "titlepg",
                                                  "vertalb",
                                                  "vertalc",
                                                  "vertalj",
                                                  "vertalt"};
    const auto endsWith = [name](std::string_view suffix) {
        return name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
    };
    return endsWith("sxn") || name.starts_with("pgbrdr") || name.starts_with("sftn") ||
           name.starts_with("ftn") || name.starts_with("aftn") || name == "fet" ||
           name.starts_with("saftn") ||
           std::find(std::begin(kWords), std::end(kWords), name) != std::end(kWords);
}

void RtfParser::onPage(const RtfToken& token, int) {
    if (state().destination != &m_body)
        return;
    finishText();
    // The break belongs before the next paragraph; text before it ends its own.
    if (m_body.paragraphOpen())
        onParagraph(token, 0);
    m_pageBreakPending = true;
}

int RtfParser::definedLevel() const {
    // A \trowd inside \nesttableprops defines the row of the nested table its
    // paragraphs are in; any other defines a row of the outermost table.
    if (!state().nestedTableProperties)
        return 1;
    return std::max(2, state().para.format.tableLevel);
}

int RtfParser::cellLevel(bool nested) const {
    return nested ? std::max(2, state().para.format.tableLevel) : 1;
}

void RtfParser::onTableLevel(const RtfToken& token, int inTable) {
    int& level = mutableState().para.format.tableLevel;
    if (inTable)
        level = std::max(level, 1);
    else
        level = std::clamp(token.param, 0, RtfTableDefinition::kMaxLevel);
}

void RtfParser::onNestedTableProperties(const RtfToken&, int) {
    mutableState().nestedTableProperties = true;
}

void RtfParser::onCell(const RtfToken&, int nested) {
    if (state().destination != &m_body)
        return;
    finishText();
    RtfParagraphFormat format = paragraphFormat();
    format.tableLevel = cellLevel(nested == 2);
    m_body.endCell(format);
    m_pageBreakPending = false;
    m_sectionBreakPending = false;
}

void RtfParser::onRow(const RtfToken&, int nested) {
    if (state().destination != &m_body)
        return;
    finishText();
    const int level = cellLevel(nested == 2);
    m_body.endRow(level, m_tableDefinition.row(level));
}
