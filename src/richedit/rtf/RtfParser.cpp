#include "richedit/rtf/RtfParser.h"

#include "richedit/rtf/RtfSignature.h"
#include "richedit/rtf/RtfSink.h"

#include <algorithm>
#include <utility>

using TextFormat::Underline;

namespace {

enum Toggle { ToggleBold, ToggleItalic, ToggleStrike, ToggleHidden };

// A length in twips beyond any page (22 inches); larger values are clamped so
// that no indent or tab can push text out of reach.
constexpr int kMaxTwips = 31680;
constexpr int kMaxTabStops = 64;
constexpr int kMaxUnicodeSkip = 16;
// Kept groups that belong to the document as a whole, not to a place in it.
constexpr int kDocumentGroup = 0;
// The pictures a list table's picture bullets show, kept for the list table.
constexpr int kListPictures = -1;

int clampTwips(int value) {
    return std::clamp(value, -kMaxTwips, kMaxTwips);
}

bool isOn(const RtfToken& token) {
    return !token.hasParam || token.param != 0;
}

} // namespace

const RtfParser::Entry* RtfParser::findEntry(std::string_view name) {
    // Sorted by name for the binary search below.
    static constexpr Entry kEntries[] = {
        {"aftncn", &RtfParser::onSkipDestination, 0},
        {"aftnsep", &RtfParser::onSkipDestination, 0},
        {"aftnsepc", &RtfParser::onSkipDestination, 0},
        {"annotation", &RtfParser::onKeep, static_cast<int>(RtfKept::Kind::Comment)},
        {"ansi", &RtfParser::onCodePage, 1252},
        {"ansicpg", &RtfParser::onCodePage, 0},
        {"atnauthor", &RtfParser::onKeep, static_cast<int>(RtfKept::Kind::Marker)},
        {"atndate", &RtfParser::onKeep, static_cast<int>(RtfKept::Kind::Marker)},
        {"atnicn", &RtfParser::onKeep, static_cast<int>(RtfKept::Kind::Marker)},
        {"atnid", &RtfParser::onKeep, static_cast<int>(RtfKept::Kind::Marker)},
        {"atnref", &RtfParser::onKeep, static_cast<int>(RtfKept::Kind::Marker)},
        {"atrfend", &RtfParser::onKeep, static_cast<int>(RtfKept::Kind::Marker)},
        {"atrfstart", &RtfParser::onKeep, static_cast<int>(RtfKept::Kind::Marker)},
        {"author", &RtfParser::onSkipDestination, 0},
        {"b", &RtfParser::onToggle, ToggleBold},
        {"background", &RtfParser::onSkipDestination, 0},
        {"bkmkend", &RtfParser::onKeep, static_cast<int>(RtfKept::Kind::Marker)},
        {"bkmkstart", &RtfParser::onKeep, static_cast<int>(RtfKept::Kind::Marker)},
        {"bullet", &RtfParser::onCharacter, 0x2022, true},
        {"buptim", &RtfParser::onSkipDestination, 0},
        {"category", &RtfParser::onSkipDestination, 0},
        {"cb", &RtfParser::onBackground, 0},
        {"cell", &RtfParser::onCell, 1},
        {"cf", &RtfParser::onForeground, 0},
        {"chatn", &RtfParser::onKeptWord, static_cast<int>(RtfKept::Kind::Marker)},
        {"chcbpat", &RtfParser::onBackground, 0},
        {"chftn", &RtfParser::onKeptWord, static_cast<int>(RtfKept::Kind::FootnoteMark)},
        {"colorschememapping", &RtfParser::onSkipDestination, 0},
        {"colortbl", &RtfParser::onDestination, ColorTable},
        {"comment", &RtfParser::onSkipDestination, 0},
        {"company", &RtfParser::onSkipDestination, 0},
        {"creatim", &RtfParser::onSkipDestination, 0},
        {"datafield", &RtfParser::onSkipDestination, 0},
        {"datastore", &RtfParser::onSkipDestination, 0},
        {"deff", &RtfParser::onDefaultFont, 0},
        {"dn", &RtfParser::onShift, 2},
        {"do", &RtfParser::onSkipDestination, 0},
        {"doccomm", &RtfParser::onSkipDestination, 0},
        {"docvar", &RtfParser::onSkipDestination, 0},
        {"emdash", &RtfParser::onCharacter, 0x2014, true},
        {"emspace", &RtfParser::onCharacter, 0x2003, true},
        {"endash", &RtfParser::onCharacter, 0x2013, true},
        {"enspace", &RtfParser::onCharacter, 0x2002, true},
        {"f", &RtfParser::onFont, 0},
        {"facingp", &RtfParser::onPageSetup, 0},
        {"falt", &RtfParser::onSkipDestination, 0},
        {"fchars", &RtfParser::onSkipDestination, 0},
        {"fi", &RtfParser::onIndent, 2},
        {"field", &RtfParser::onField, 0},
        {"filetbl", &RtfParser::onSkipDestination, 0},
        {"fldinst", &RtfParser::onDestination, FieldInstruction},
        {"fldrslt", &RtfParser::onFieldResult, 0},
        {"fldtype", &RtfParser::onSkipDestination, 0},
        {"fonttbl", &RtfParser::onDestination, FontTable},
        {"footer", &RtfParser::onKeep, kDocumentGroup},
        {"footerf", &RtfParser::onKeep, kDocumentGroup},
        {"footerl", &RtfParser::onKeep, kDocumentGroup},
        {"footerr", &RtfParser::onKeep, kDocumentGroup},
        {"footnote", &RtfParser::onKeep, static_cast<int>(RtfKept::Kind::Footnote)},
        {"formfield", &RtfParser::onSkipDestination, 0},
        {"fs", &RtfParser::onFontSize, 0},
        {"ftncn", &RtfParser::onSkipDestination, 0},
        {"ftnsep", &RtfParser::onSkipDestination, 0},
        {"ftnsepc", &RtfParser::onSkipDestination, 0},
        {"generator", &RtfParser::onSkipDestination, 0},
        {"gutter", &RtfParser::onPageSetup, 0},
        {"header", &RtfParser::onKeep, kDocumentGroup},
        {"headerf", &RtfParser::onKeep, kDocumentGroup},
        {"headerl", &RtfParser::onKeep, kDocumentGroup},
        {"headerr", &RtfParser::onKeep, kDocumentGroup},
        {"highlight", &RtfParser::onBackground, 0},
        {"hlinkbase", &RtfParser::onSkipDestination, 0},
        {"i", &RtfParser::onToggle, ToggleItalic},
        {"ilvl", &RtfParser::onListLevel, 0},
        {"info", &RtfParser::onKeep, kDocumentGroup},
        {"intbl", &RtfParser::onTableLevel, -1},
        {"itap", &RtfParser::onTableLevel, 0},
        {"keep", &RtfParser::onKeepParagraph, KeepLinesTogether},
        {"keepn", &RtfParser::onKeepParagraph, KeepWithNextParagraph},
        {"keywords", &RtfParser::onSkipDestination, 0},
        {"landscape", &RtfParser::onPageSetup, 0},
        {"latentstyles", &RtfParser::onSkipDestination, 0},
        {"lchars", &RtfParser::onSkipDestination, 0},
        {"ldblquote", &RtfParser::onCharacter, 0x201C, true},
        {"li", &RtfParser::onIndent, 0},
        {"line", &RtfParser::onCharacter, 0x2028, true},
        {"listoverridetable", &RtfParser::onDestination, ListOverrides},
        {"listpicture", &RtfParser::onKeep, kListPictures},
        {"listtable", &RtfParser::onDestination, ListTable},
        {"listtext", &RtfParser::onDestination, Fallback},
        {"lquote", &RtfParser::onCharacter, 0x2018, true},
        {"ls", &RtfParser::onListOverride, 0},
        {"ltrmark", &RtfParser::onCharacter, 0x200E, true},
        {"mac", &RtfParser::onCodePage, 10000},
        {"manager", &RtfParser::onSkipDestination, 0},
        {"margb", &RtfParser::onPageSetup, 0},
        {"margl", &RtfParser::onPageSetup, 0},
        {"margmirror", &RtfParser::onPageSetup, 0},
        {"margr", &RtfParser::onPageSetup, 0},
        {"margt", &RtfParser::onPageSetup, 0},
        {"mmathPr", &RtfParser::onSkipDestination, 0},
        {"nestcell", &RtfParser::onCell, 2},
        {"nestrow", &RtfParser::onRow, 2},
        {"nesttableprops", &RtfParser::onNestedTableProperties, 0},
        {"nonesttables", &RtfParser::onSkipDestination, 0},
        {"nonshppict", &RtfParser::onKeep, static_cast<int>(RtfKept::Kind::PictureFallback)},
        {"nosupersub", &RtfParser::onVertical, 0},
        {"nowidctlpar", &RtfParser::onKeepParagraph, WidowControlOff},
        {"objdata", &RtfParser::onSkipDestination, 0},
        {"object", &RtfParser::onKeep, static_cast<int>(RtfKept::Kind::Object)},
        {"operator", &RtfParser::onSkipDestination, 0},
        {"page", &RtfParser::onPage, 0},
        {"pagebb", &RtfParser::onPageBreakBefore, 0},
        {"panose", &RtfParser::onSkipDestination, 0},
        {"paperh", &RtfParser::onPageSetup, 0},
        {"paperw", &RtfParser::onPageSetup, 0},
        {"par", &RtfParser::onParagraph, 0},
        {"pard", &RtfParser::onPard, 0},
        {"passwordhash", &RtfParser::onSkipDestination, 0},
        {"pc", &RtfParser::onCodePage, 437},
        {"pca", &RtfParser::onCodePage, 850},
        {"pgdsctbl", &RtfParser::onSkipDestination, 0},
        {"pict", &RtfParser::onKeep, static_cast<int>(RtfKept::Kind::Picture)},
        {"plain", &RtfParser::onPlain, 0},
        {"pn", &RtfParser::onDestination, Pn},
        {"pnseclvl", &RtfParser::onSkipDestination, 0},
        {"pntext", &RtfParser::onDestination, Fallback},
        {"pntxta", &RtfParser::onSkipDestination, 0},
        {"pntxtb", &RtfParser::onSkipDestination, 0},
        {"printim", &RtfParser::onSkipDestination, 0},
        {"private", &RtfParser::onSkipDestination, 0},
        {"protusertbl", &RtfParser::onSkipDestination, 0},
        {"qc", &RtfParser::onAlignment, static_cast<int>(RtfParagraphFormat::Alignment::Center)},
        {"qd", &RtfParser::onAlignment, static_cast<int>(RtfParagraphFormat::Alignment::Justify)},
        {"qj", &RtfParser::onAlignment, static_cast<int>(RtfParagraphFormat::Alignment::Justify)},
        {"ql", &RtfParser::onAlignment, static_cast<int>(RtfParagraphFormat::Alignment::Left)},
        {"qmspace", &RtfParser::onCharacter, 0x2005, true},
        {"qr", &RtfParser::onAlignment, static_cast<int>(RtfParagraphFormat::Alignment::Right)},
        {"rdblquote", &RtfParser::onCharacter, 0x201D, true},
        {"revtbl", &RtfParser::onSkipDestination, 0},
        {"revtim", &RtfParser::onSkipDestination, 0},
        {"ri", &RtfParser::onIndent, 1},
        {"row", &RtfParser::onRow, 1},
        {"rquote", &RtfParser::onCharacter, 0x2019, true},
        {"rsidtbl", &RtfParser::onSkipDestination, 0},
        {"rtlmark", &RtfParser::onCharacter, 0x200F, true},
        {"rxe", &RtfParser::onSkipDestination, 0},
        {"sa", &RtfParser::onSpacing, 1},
        {"sb", &RtfParser::onSpacing, 0},
        {"sbkcol", &RtfParser::onSectionBreakKind, 0},
        {"sbkeven", &RtfParser::onSectionBreakKind, 1},
        {"sbknone", &RtfParser::onSectionBreakKind, 0},
        {"sbkodd", &RtfParser::onSectionBreakKind, 1},
        {"sbkpage", &RtfParser::onSectionBreakKind, 1},
        {"sect", &RtfParser::onSection, 0},
        {"shp", &RtfParser::onKeep, static_cast<int>(RtfKept::Kind::Object)},
        {"shpinst", &RtfParser::onSkipDestination, 0},
        {"shppict", &RtfParser::onKeep, static_cast<int>(RtfKept::Kind::Picture)},
        {"sl", &RtfParser::onLineSpacing, 0},
        {"slmult", &RtfParser::onLineMultiple, 0},
        {"sn", &RtfParser::onSkipDestination, 0},
        {"sp", &RtfParser::onSkipDestination, 0},
        {"strike", &RtfParser::onToggle, ToggleStrike},
        {"striked", &RtfParser::onToggle, ToggleStrike},
        {"stylesheet", &RtfParser::onSkipDestination, 0},
        {"sub", &RtfParser::onVertical, 2},
        {"subject", &RtfParser::onSkipDestination, 0},
        {"super", &RtfParser::onVertical, 1},
        {"sv", &RtfParser::onSkipDestination, 0},
        {"tab", &RtfParser::onCharacter, u'\t', true},
        {"tb", &RtfParser::onTabStop, 1},
        {"tc", &RtfParser::onKeep, static_cast<int>(RtfKept::Kind::Marker)},
        {"tcn", &RtfParser::onKeep, static_cast<int>(RtfKept::Kind::Marker)},
        {"template", &RtfParser::onSkipDestination, 0},
        {"themedata", &RtfParser::onSkipDestination, 0},
        {"title", &RtfParser::onSkipDestination, 0},
        {"tqc", &RtfParser::onTabKind, static_cast<int>(RtfParagraphFormat::TabKind::Center)},
        {"tqdec", &RtfParser::onTabKind, static_cast<int>(RtfParagraphFormat::TabKind::Decimal)},
        {"tqr", &RtfParser::onTabKind, static_cast<int>(RtfParagraphFormat::TabKind::Right)},
        {"tx", &RtfParser::onTabStop, 0},
        {"txe", &RtfParser::onSkipDestination, 0},
        {"u", &RtfParser::onUnicode, 0, true},
        {"uc", &RtfParser::onUnicodeSkip, 0},
        {"ud", &RtfParser::onUnicodeDestination, 0},
        {"ul", &RtfParser::onUnderline, static_cast<int>(Underline::Single)},
        {"uld", &RtfParser::onUnderline, static_cast<int>(Underline::Dotted)},
        {"uldash", &RtfParser::onUnderline, static_cast<int>(Underline::Dash)},
        {"uldashd", &RtfParser::onUnderline, static_cast<int>(Underline::DashDot)},
        {"uldashdd", &RtfParser::onUnderline, static_cast<int>(Underline::DashDotDot)},
        {"uldb", &RtfParser::onUnderline, static_cast<int>(Underline::Double)},
        {"ulhwave", &RtfParser::onUnderline, static_cast<int>(Underline::Wave)},
        {"ulldash", &RtfParser::onUnderline, static_cast<int>(Underline::Dash)},
        {"ulnone", &RtfParser::onUnderline, static_cast<int>(Underline::None)},
        {"ulth", &RtfParser::onUnderline, static_cast<int>(Underline::Thick)},
        {"ulthd", &RtfParser::onUnderline, static_cast<int>(Underline::Dotted)},
        {"ulthdash", &RtfParser::onUnderline, static_cast<int>(Underline::Dash)},
        {"ulthdashd", &RtfParser::onUnderline, static_cast<int>(Underline::DashDot)},
        {"ulthdashdd", &RtfParser::onUnderline, static_cast<int>(Underline::DashDotDot)},
        {"ulthldash", &RtfParser::onUnderline, static_cast<int>(Underline::Dash)},
        {"ululdbwave", &RtfParser::onUnderline, static_cast<int>(Underline::Wave)},
        {"ulw", &RtfParser::onUnderline, static_cast<int>(Underline::Words)},
        {"ulwave", &RtfParser::onUnderline, static_cast<int>(Underline::Wave)},
        {"up", &RtfParser::onShift, 1},
        {"upr", &RtfParser::onUnicodePair, 0},
        {"userprops", &RtfParser::onSkipDestination, 0},
        {"v", &RtfParser::onToggle, ToggleHidden},
        {"wgrffmtfilter", &RtfParser::onSkipDestination, 0},
        {"widctlpar", &RtfParser::onKeepParagraph, WidowControlOn},
        {"widowctrl", &RtfParser::onPageSetup, 0},
        {"xe", &RtfParser::onKeep, static_cast<int>(RtfKept::Kind::Marker)},
        {"xmlnstbl", &RtfParser::onSkipDestination, 0},
        {"zwbo", &RtfParser::onCharacter, 0x200B, true},
        {"zwj", &RtfParser::onCharacter, 0x200D, true},
        {"zwnj", &RtfParser::onCharacter, 0x200C, true},
    };
    static_assert(std::is_sorted(std::begin(kEntries), std::end(kEntries),
                                 [](const Entry& a, const Entry& b) { return a.name < b.name; }));
    const auto* it =
        std::lower_bound(std::begin(kEntries), std::end(kEntries), name,
                         [](const Entry& e, std::string_view n) { return e.name < n; });
    return it != std::end(kEntries) && it->name == name ? it : nullptr;
}

RtfParser::RtfParser(QByteArrayView input, RtfSink& sink)
    : m_tokenizer(input)
    , m_input(input)
    , m_body(sink, *this)
    , m_fontTable(m_fonts)
    , m_colorTable(m_colors)
    , m_listTable(m_lists)
    , m_listOverrides(m_listOverrideByNumber)
    , m_fieldInstruction([this](const QString& href) { mutableState().fieldHref = href; })
    , m_pn([this](const RtfParagraphFormat::ListItem& item) { mutableState().para.pn = item; })
    , m_fallback([this](const QString& text) {
        if (state().destination == &m_body)
            m_body.setFallbackText(text);
    })
    , m_tableDefinition(m_colors)
    , m_decoder(m_fonts) {
    m_outside.destination = &m_body;
    m_stack.reserve(64);
}

RtfReadResult RtfParser::parse() {
    if (!startsLikeRtf(m_input)) {
        setError(QStringLiteral("The data is not in Rich Text Format."));
        return m_result;
    }
    bool rootClosed = false;
    while (!rootClosed) {
        const RtfToken token = m_tokenizer.next();
        if (token.type == RtfToken::Type::End)
            break;
        if (m_skipper.active() && m_skipper.swallow(token.type))
            continue;
        if (m_stack.empty() && token.type != RtfToken::Type::GroupOpen)
            continue; // white space before the document
        switch (token.type) {
        case RtfToken::Type::End:
            break;
        case RtfToken::Type::GroupOpen:
            openGroup();
            break;
        case RtfToken::Type::GroupClose:
            rootClosed = closeGroup();
            break;
        case RtfToken::Type::ControlWord:
            controlWord(token);
            break;
        case RtfToken::Type::ControlSymbol:
            controlSymbol(token);
            break;
        case RtfToken::Type::HexByte:
            if (!consumeSkippedUnit())
                m_decoder.appendByte(token.byte, textFont());
            break;
        case RtfToken::Type::Text:
            appendText(token.data);
            break;
        case RtfToken::Type::Binary:
            m_unicodeSkip = 0; // embedded data; nothing of it is text
            break;
        }
    }

    if (!rootClosed) {
        setError(QStringLiteral("The document ends before all its groups are closed."));
        finishText();
        m_body.finish(paragraphFormat());
    } else {
        // Anything after the document is ignored, but a stray closing brace
        // means the braces did not match.
        for (RtfToken token = m_tokenizer.next(); token.type != RtfToken::Type::End;
             token = m_tokenizer.next()) {
            if (token.type == RtfToken::Type::GroupClose) {
                setError(QStringLiteral("The document has more closing braces than opening ones."));
                break;
            }
            if (token.type == RtfToken::Type::GroupOpen)
                break;
        }
    }
    return m_result;
}

const RtfGroupState& RtfParser::state() const {
    return m_stack.empty() ? m_outside : m_stack.back();
}

RtfGroupState& RtfParser::mutableState() {
    return m_stack.empty() ? m_outside : m_stack.back();
}

void RtfParser::setError(const QString& error) {
    if (m_result.ok) {
        m_result.ok = false;
        m_result.error = error;
    }
}

const RtfCharFormat& RtfParser::charFormat() const {
    const RtfCharState& chars = state().chars;
    if (m_resolvedValid && chars == m_resolvedState)
        return m_resolved;
    const auto color = [this](int index) -> std::optional<QRgb> {
        // Entry 0 is the automatic colour whatever the table says.
        return index > 0 && index < m_colors.size() ? m_colors.at(index) : std::nullopt;
    };
    RtfCharFormat format;
    const auto font = m_fonts.constFind(chars.font);
    if (font != m_fonts.constEnd())
        format.fontFamily = font->name;
    format.halfPoints = chars.halfPoints;
    format.bold = chars.bold;
    format.italic = chars.italic;
    format.strike = chars.strike;
    format.underline = chars.underline;
    format.vertical = static_cast<RtfCharFormat::Vertical>(chars.vertical);
    format.foreground = color(chars.foreground);
    format.background = color(chars.background);
    format.href = chars.href;
    format.field = chars.field;
    m_resolved = format;
    m_resolvedState = chars;
    m_resolvedValid = true;
    return m_resolved;
}

RtfParagraphFormat RtfParser::paragraphFormat() const {
    using TextFormat::LineSpacing;
    const RtfParaState& para = state().para;
    RtfParagraphFormat format = para.format;
    const int sl = para.lineSpacing;
    if (sl == 0) {
        format.lineSpacing = LineSpacing::Single;
    } else if (para.lineMultiple) {
        const int lines = std::abs(sl);
        if (lines == 240) {
            format.lineSpacing = LineSpacing::Single;
        } else if (lines == 360) {
            format.lineSpacing = LineSpacing::OneAndHalf;
        } else if (lines == 480) {
            format.lineSpacing = LineSpacing::Double;
        } else {
            format.lineSpacing = LineSpacing::Multiple;
            format.lineSpacingValue = lines;
        }
    } else if (sl > 0) {
        format.lineSpacing = LineSpacing::AtLeast;
        format.lineSpacingValue = sl;
    } else {
        format.lineSpacing = LineSpacing::Exactly;
        format.lineSpacingValue = -sl;
    }
    format.list = listItem();
    format.pageBreakBefore = format.pageBreakBefore || m_pageBreakPending || m_sectionBreakPending;
    return format;
}

bool RtfParser::paragraphInList() const {
    return listItem().source != RtfParagraphFormat::ListItem::Source::None;
}

RtfParagraphFormat::ListItem RtfParser::listItem() const {
    const RtfParaState& para = state().para;
    if (para.listOverride <= 0)
        return para.pn;
    RtfParagraphFormat::ListItem item;
    const auto listOverride = m_listOverrideByNumber.constFind(para.listOverride);
    if (listOverride == m_listOverrideByNumber.constEnd())
        return item; // an unknown list: the fallback text stands in for it
    const auto list = m_lists.constFind(listOverride->listId);
    if (list == m_lists.constEnd() || list->levels.isEmpty())
        return item;
    const RtfListDefinition::Level& level =
        list->levels.at(std::min<qsizetype>(para.listLevel, list->levels.size() - 1));
    if (level.numbering == TextFormat::Numbering::None)
        return item;
    item.source = RtfParagraphFormat::ListItem::Source::ListTable;
    item.id = para.listOverride;
    item.level = para.listLevel;
    item.numbering = level.numbering;
    item.start = listOverride->startByLevel.value(para.listLevel, level.start);
    item.style = level.style;
    item.picture = level.picture;
    return item;
}

void RtfParser::openGroup() {
    flushText();
    m_unicodeSkip = 0;
    m_ignorableNext = false;
    if (std::exchange(m_skipNextGroup, false)) {
        m_skipper.skipGroup();
        return;
    }
    if (m_stack.size() >= static_cast<size_t>(kMaxDepth)) {
        openGroupBeyondLimit();
        return;
    }
    if (m_stack.empty()) {
        m_stack.push_back(m_outside);
    } else {
        m_stack.push_back(m_stack.back());
        m_stack.back().destination->nestedGroupOpened();
    }
    m_stack.back().start = m_tokenizer.position() - 1;
}

bool RtfParser::closeGroup() {
    // Half a character may wait across a group that only sets formats, but
    // not past the end of its destination.
    if (closingLeavesDestination())
        finishText();
    else
        flushText();
    m_skipNextGroup = false;
    m_unicodeSkip = 0;
    m_ignorableNext = false;
    if (m_depthBeyondLimit > 0) {
        closeGroupBeyondLimit();
        return false;
    }
    if (m_stack.size() == 1) {
        m_body.finish(paragraphFormat());
        m_stack.pop_back();
        return true;
    }
    if (m_keeping.depth == m_stack.size()) {
        m_stack.pop_back();
        keepClosedGroup();
        return false;
    }
    RtfDestination* closed = m_stack.back().destination;
    const qsizetype start = m_stack.back().start;
    m_stack.pop_back();
    if (closed == &m_fieldInstruction && m_stack.back().destination != closed) {
        m_stack.back().fieldInstruction =
            m_input.sliced(start, m_tokenizer.position() - start).toByteArray();
    }
    if (closed != m_stack.back().destination)
        finishDestination(closed);
    else
        closed->nestedGroupClosed();
    return false;
}

bool RtfParser::closingLeavesDestination() const {
    if (m_depthBeyondLimit > 0)
        return m_depthBeyondLimit == m_destinationDepthBeyondLimit;
    return m_stack.size() == 1 || m_stack.back().destination != m_stack.rbegin()[1].destination;
}

void RtfParser::openGroupBeyondLimit() {
    // Mail programs among others nest groups far deeper than any document
    // needs. Their text still counts; what is not kept is a state per group,
    // which would let memory grow with the input.
    if (m_depthBeyondLimit++ == 0)
        m_stateBeforeLimit = m_stack.back();
    m_stack.back().destination->nestedGroupOpened();
}

void RtfParser::closeGroupBeyondLimit() {
    RtfGroupState& group = m_stack.back();
    RtfDestination* closed = nullptr;
    if (m_depthBeyondLimit == m_destinationDepthBeyondLimit) {
        m_destinationDepthBeyondLimit = 0;
        closed = std::exchange(group.destination, m_destinationBeforeLimit);
    } else {
        group.destination->nestedGroupClosed();
    }
    if (--m_depthBeyondLimit == 0)
        group = m_stateBeforeLimit;
    // Last, as in closeGroup: what a destination hands its parent group
    // (a link's target, a list's numbering) belongs in the state now in force.
    if (closed)
        finishDestination(closed);
}

void RtfParser::finishDestination(RtfDestination* closed) {
    closed->finished();
    if (closed == &m_fontTable)
        m_decoder.fontsChanged();
}

bool RtfParser::consumeSkippedUnit() {
    if (m_unicodeSkip <= 0)
        return false;
    --m_unicodeSkip;
    return true;
}

void RtfParser::controlWord(const RtfToken& token) {
    if (consumeSkippedUnit())
        return;
    const bool ignorable = std::exchange(m_ignorableNext, false);
    const Entry* entry = findEntry(token.name);
    // Pending text is handed on before anything that changes its state. Words
    // the reader ignores change nothing, so text runs on across them; inside
    // the tables every word may matter to the destination.
    if (state().destination != &m_body || (entry && !entry->text))
        flushText();
    if (state().destination->controlWord(token))
        return;
    if (state().destination == &m_body && m_tableDefinition.controlWord(token, definedLevel()))
        return;
    if (entry)
        (this->*entry->handler)(token, entry->arg);
    else if (isSectionWord(token.name))
        onSectionWord(token, 0);
    else if (ignorable)
        m_skipper.skipRestOfGroup();
}

void RtfParser::controlSymbol(const RtfToken& token) {
    if (consumeSkippedUnit())
        return;
    switch (token.name.front()) {
    case '*':
        flushText();
        m_ignorableNext = true;
        break;
    case '~':
        appendChar(0x00A0);
        break;
    case '-':
        appendChar(0x00AD);
        break;
    case '_':
        appendChar(0x2011);
        break;
    case '\\':
    case '{':
    case '}':
        appendChar(static_cast<char32_t>(token.name.front()));
        break;
    case '\r':
    case '\n':
        onParagraph(token, 0); // a backslash before a line end is a \par
        break;
    default:
        break; // \| \: and broken \' escapes mean nothing here
    }
}

void RtfParser::appendText(std::string_view bytes) {
    if (m_unicodeSkip > 0) {
        const size_t skipped = std::min<size_t>(static_cast<size_t>(m_unicodeSkip), bytes.size());
        bytes.remove_prefix(skipped);
        m_unicodeSkip -= static_cast<int>(skipped);
    }
    if (!bytes.empty())
        m_decoder.appendText(bytes, textFont());
}

void RtfParser::appendChar(char32_t ch) {
    m_decoder.appendChar(static_cast<char16_t>(ch));
}

int RtfParser::textFont() const {
    // Font names are in the document's code page far more often than in
    // that of whatever font the body has reached when the table comes.
    const RtfGroupState& group = state();
    return group.destination == &m_fontTable ? RtfTextDecoder::kNoFont : group.chars.font;
}

void RtfParser::finishText() {
    m_decoder.finish();
    flushText();
}

void RtfParser::flushText() {
    m_decoder.flushBytes();
    if (m_decoder.text().isEmpty())
        return;
    state().destination->text(m_decoder.text());
    m_decoder.clearText();
}

void RtfParser::onDestination(const RtfToken& token, int which) {
    // A field's instruction group is written back as it came: only a group
    // the word opens can be.
    if (which == FieldInstruction && !opensGroup(token))
        return;
    finishText();
    RtfDestination* destination = nullptr;
    switch (static_cast<Destination>(which)) {
    case FontTable:
        destination = &m_fontTable;
        break;
    case ColorTable:
        destination = &m_colorTable;
        break;
    case ListTable:
        destination = &m_listTable;
        break;
    case ListOverrides:
        destination = &m_listOverrides;
        break;
    case FieldInstruction:
        destination = &m_fieldInstruction;
        break;
    case Pn:
        destination = &m_pn;
        break;
    case Fallback:
        destination = &m_fallback;
        break;
    }
    // A destination word outside a group of its own would take over its
    // parent's text; it is not a document we can make sense of there.
    if (m_stack.size() < 2) {
        m_skipper.skipRestOfGroup();
        return;
    }
    if (m_depthBeyondLimit > 0) {
        // Beyond the kept depth only one destination at a time can be given
        // back when its group closes; one inside it is read no further.
        if (m_destinationDepthBeyondLimit != 0) {
            m_skipper.skipRestOfGroup();
            return;
        }
        m_destinationDepthBeyondLimit = m_depthBeyondLimit;
        m_destinationBeforeLimit = state().destination;
    }
    destination->begin();
    mutableState().destination = destination;
}

void RtfParser::onSkipDestination(const RtfToken&, int) {
    if (m_stack.size() < 2)
        return; // never skip the document itself
    m_skipper.skipRestOfGroup();
}

// A group the editor cannot show is passed over as the skipped ones are, and
// its bytes are kept whole when it closes: a footnote, a picture, a comment
// in the text; headers, footers and the information group for the document.
void RtfParser::onKeep(const RtfToken& token, int kind) {
    if (m_stack.size() < 2)
        return; // never the document itself
    finishText();
    m_skipper.skipRestOfGroup();
    // A kept group is written back as it came, so it must be what its word
    // says: a group the word opens. Met further in, the word stands in some
    // other group, damaged or not, which would come back whole, font table
    // and all.
    if (!opensGroup(token))
        return;
    // Past the depth groups keep a state of their own, a group cannot be
    // told from the one it sits in; what is there is passed over.
    if (m_depthBeyondLimit > 0)
        return;
    // Only the text keeps items in place; in a table or a field's
    // instruction they would stand nowhere.
    if (kind != kDocumentGroup && kind != kListPictures && state().destination != &m_body)
        return;
    m_keeping = Keeping{kind, state().start, m_stack.size()};
}

bool RtfParser::opensGroup(const RtfToken& token) const {
    // Past the depth groups keep a state of their own, where a group starts
    // is not known; the word is taken as its group's.
    if (m_depthBeyondLimit > 0)
        return true;
    // Line ends mean nothing in RTF; a space is text, which the group would
    // give the body and then bring back a second time.
    const auto skipLineEnds = [](QByteArrayView bytes) {
        while (!bytes.isEmpty() && (bytes.front() == '\r' || bytes.front() == '\n'))
            bytes = bytes.sliced(1);
        return bytes;
    };
    const qsizetype start = state().start + 1;
    QByteArrayView before = skipLineEnds(m_input.sliced(start, m_tokenizer.position() - start));
    if (before.startsWith("\\*"))
        before = skipLineEnds(before.sliced(2));
    return before.startsWith('\\') && before.sliced(1).startsWith(QByteArrayView(
                                          token.name.data(), qsizetype(token.name.size())));
}

void RtfParser::keepClosedGroup() {
    const Keeping kept = std::exchange(m_keeping, Keeping{});
    const QByteArrayView rtf = m_input.sliced(kept.start, m_tokenizer.position() - kept.start);
    if (kept.kind == kDocumentGroup)
        m_body.keepForDocument(rtf);
    else if (kept.kind == kListPictures)
        m_body.keepListPictures(rtf);
    else
        m_body.keep(RtfKept::Kind(kept.kind), rtf);
}

// A word that stands for text the editor cannot make, a footnote's number,
// is kept as it came, in the format around it.
void RtfParser::onKeptWord(const RtfToken& token, int kind) {
    if (state().destination != &m_body)
        return;
    finishText();
    m_body.keep(RtfKept::Kind(kind), token.asWritten());
}

// Paper size and margins belong to the whole document; they are kept to be
// written back, since nothing else here has them.
void RtfParser::onPageSetup(const RtfToken& token, int) {
    m_body.keepForDocument(token.asWritten());
}

void RtfParser::onField(const RtfToken&, int) {
    mutableState().fieldHref.clear();
    mutableState().fieldInstruction.clear();
}

void RtfParser::onFieldResult(const RtfToken&, int) {
    RtfGroupState& group = mutableState();
    if (!group.fieldHref.isEmpty())
        group.chars.href = group.fieldHref;
    // Any other field keeps its instruction on its result, to be written
    // back around it: a page number stays a page number.
    else if (!group.fieldInstruction.isEmpty())
        group.chars.field = group.fieldInstruction;
}

void RtfParser::onCodePage(const RtfToken& token, int fixed) {
    const int codePage = fixed != 0 ? fixed : token.param;
    m_decoder.setCodePage(codePage);
}

void RtfParser::onDefaultFont(const RtfToken& token, int) {
    m_defaultFont = token.param;
    RtfCharState& chars = mutableState().chars;
    chars.font = token.param;
}

void RtfParser::onToggle(const RtfToken& token, int which) {
    RtfCharState& chars = mutableState().chars;
    const bool on = isOn(token);
    switch (static_cast<Toggle>(which)) {
    case ToggleBold:
        chars.bold = on;
        break;
    case ToggleItalic:
        chars.italic = on;
        break;
    case ToggleStrike:
        chars.strike = on;
        break;
    case ToggleHidden:
        chars.hidden = on;
        break;
    }
}

void RtfParser::onUnderline(const RtfToken& token, int kind) {
    mutableState().chars.underline = isOn(token) ? static_cast<Underline>(kind) : Underline::None;
}

void RtfParser::onVertical(const RtfToken&, int vertical) {
    mutableState().chars.vertical = vertical;
}

void RtfParser::onShift(const RtfToken& token, int vertical) {
    // \up and \dn raise or lower by half points; the editor knows only
    // superscript and subscript, and 0 means back on the line.
    mutableState().chars.vertical = isOn(token) ? vertical : 0;
}

void RtfParser::onFont(const RtfToken& token, int) {
    RtfCharState& chars = mutableState().chars;
    chars.font = token.param;
}

void RtfParser::onFontSize(const RtfToken& token, int) {
    // Half points; Word's own limit is 1638 points.
    mutableState().chars.halfPoints =
        token.hasParam && token.param > 0 ? std::clamp(token.param, 2, 3276) : 24;
}

void RtfParser::onForeground(const RtfToken& token, int) {
    mutableState().chars.foreground = std::max(token.param, 0);
}

void RtfParser::onBackground(const RtfToken& token, int) {
    mutableState().chars.background = std::max(token.param, 0);
}

void RtfParser::onPlain(const RtfToken&, int) {
    RtfCharState& chars = mutableState().chars;
    // A link stays a link: writers reset the look inside a field result.
    RtfCharState plain;
    plain.href = chars.href;
    plain.field = chars.field;
    plain.font = m_defaultFont;
    chars = plain;
}

void RtfParser::onUnicode(const RtfToken& token, int) {
    if (!token.hasParam)
        return;
    m_decoder.appendUnicode(token.param, textFont());
    m_unicodeSkip = state().unicodeSkip;
}

void RtfParser::onUnicodeSkip(const RtfToken& token, int) {
    mutableState().unicodeSkip = std::clamp(token.param, 0, kMaxUnicodeSkip);
}

void RtfParser::onCharacter(const RtfToken&, int ch) {
    appendChar(static_cast<char32_t>(ch));
}

void RtfParser::onPard(const RtfToken&, int) {
    mutableState().para = RtfParaState{};
}

void RtfParser::onIndent(const RtfToken& token, int which) {
    RtfParagraphFormat& format = mutableState().para.format;
    int* const targets[] = {&format.leftIndent, &format.rightIndent, &format.firstIndent};
    *targets[which] = clampTwips(token.param);
}

void RtfParser::onSpacing(const RtfToken& token, int which) {
    RtfParagraphFormat& format = mutableState().para.format;
    (which == 0 ? format.spaceBefore : format.spaceAfter) = std::clamp(token.param, 0, kMaxTwips);
}

void RtfParser::onAlignment(const RtfToken&, int alignment) {
    mutableState().para.format.alignment = static_cast<RtfParagraphFormat::Alignment>(alignment);
}

void RtfParser::onLineSpacing(const RtfToken& token, int) {
    mutableState().para.lineSpacing = clampTwips(token.param);
}

void RtfParser::onLineMultiple(const RtfToken& token, int) {
    mutableState().para.lineMultiple = isOn(token);
}

void RtfParser::onTabStop(const RtfToken& token, int bar) {
    RtfParaState& para = mutableState().para;
    // A bar tab (\tb) is a plain stop to the editor; kind words belong to the next \tx.
    const RtfParagraphFormat::TabKind kind =
        bar ? RtfParagraphFormat::TabKind::Left
            : std::exchange(para.nextTabKind, RtfParagraphFormat::TabKind::Left);
    if (para.format.tabs.size() < kMaxTabStops)
        para.format.tabs.append({std::clamp(token.param, 0, kMaxTwips), kind});
}

void RtfParser::onTabKind(const RtfToken&, int kind) {
    mutableState().para.nextTabKind = static_cast<RtfParagraphFormat::TabKind>(kind);
}

void RtfParser::onListOverride(const RtfToken& token, int) {
    mutableState().para.listOverride = std::max(token.param, 0);
}

void RtfParser::onListLevel(const RtfToken& token, int) {
    mutableState().para.listLevel = std::clamp(token.param, 0, 8);
}

void RtfParser::onPageBreakBefore(const RtfToken& token, int) {
    mutableState().para.format.pageBreakBefore = isOn(token);
}

void RtfParser::onKeepParagraph(const RtfToken& token, int rule) {
    RtfParagraphFormat& format = mutableState().para.format;
    switch (rule) {
    case KeepLinesTogether:
        format.keepTogether = isOn(token);
        break;
    case KeepWithNextParagraph:
        format.keepWithNext = isOn(token);
        break;
    case WidowControlOn:
        format.widowControl = RtfParagraphFormat::WidowControl::On;
        break;
    case WidowControlOff:
        format.widowControl = RtfParagraphFormat::WidowControl::Off;
        break;
    }
}

void RtfParser::onUnicodePair(const RtfToken&, int) {
    // {\upr{8-bit text}{\*\ud{Unicode text}}}: the same text twice; the
    // Unicode version is the one to read.
    m_skipNextGroup = true;
}

void RtfParser::onUnicodeDestination(const RtfToken&, int) {
    // Known, so that it is read rather than skipped as an unknown \* group.
}
