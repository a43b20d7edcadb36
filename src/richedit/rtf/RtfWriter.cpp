#include "richedit/rtf/RtfWriter.h"

#include "core/CodePage1252.h"
#include "richedit/rtf/ListMarkers.h"
#include "richedit/rtf/RtfCodePages.h"
#include "richedit/rtf/RtfKept.h"

#include <algorithm>
#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace {

// Lines are broken where a reader ignores the break: before a control word or
// after a space of the text, once a line is this long. A run of escapes with
// no space in it is broken at the hard limit so no line grows without bound.
constexpr qsizetype kSoftLineLength = 200;
constexpr qsizetype kHardLineLength = 400;

// Printable ASCII that stands for itself in RTF.
bool isPlain(char16_t u) {
    return u >= 0x20 && u < 0x80 && u != u'\\' && u != u'{' && u != u'}';
}

const char* familyClass(const QString& family) {
    const QString name = family.toLower();
    const auto has = [&name](const char* part) { return name.contains(QLatin1String(part)); };
    if (has("mono") || has("courier") || has("consol") || has("typewriter") || has("fixed"))
        return "\\fmodern";
    if (has("symbol") || has("wingding") || has("webding") || has("dingbat"))
        return "\\ftech";
    if (has("sans") || has("arial") || has("helvetica") || has("verdana") || has("tahoma") ||
        has("calibri") || has("segoe") || has("trebuchet") || has("gill") || has("futura"))
        return "\\fswiss";
    if (has("serif") || has("times") || has("roman") || has("georgia") || has("garamond") ||
        has("palatino") || has("cambria") || has("century") || has("baskerville") || has("book"))
        return "\\froman";
    if (has("script") || has("hand") || has("brush") || has("comic"))
        return "\\fscript";
    return "\\fnil";
}

TextFormat::Underline underlineOf(const QTextCharFormat& format) {
    using TextFormat::Underline;
    if (format.hasProperty(TextFormat::UnderlineKind))
        return static_cast<Underline>(format.intProperty(TextFormat::UnderlineKind));
    switch (format.underlineStyle()) {
    case QTextCharFormat::NoUnderline:
        return Underline::None;
    case QTextCharFormat::DashUnderline:
        return Underline::Dash;
    case QTextCharFormat::DotLine:
        return Underline::Dotted;
    case QTextCharFormat::DashDotLine:
        return Underline::DashDot;
    case QTextCharFormat::DashDotDotLine:
        return Underline::DashDotDot;
    case QTextCharFormat::WaveUnderline:
    case QTextCharFormat::SpellCheckUnderline:
        return Underline::Wave;
    case QTextCharFormat::SingleUnderline:
        break;
    }
    return Underline::Single;
}

const char* underlineWord(TextFormat::Underline kind) {
    using TextFormat::Underline;
    switch (kind) {
    case Underline::None:
        break;
    case Underline::Single:
        return "ul";
    case Underline::Words:
        return "ulw";
    case Underline::Double:
        return "uldb";
    case Underline::Dotted:
        return "uld";
    case Underline::Dash:
        return "uldash";
    case Underline::DashDot:
        return "uldashd";
    case Underline::DashDotDot:
        return "uldashdd";
    case Underline::Wave:
        return "ulwave";
    case Underline::Thick:
        return "ulth";
    }
    return "ulnone";
}

struct ListKind {
    TextFormat::Numbering numbering = TextFormat::Numbering::None;
    int start = 1;
    TextFormat::NumberingStyle style = TextFormat::NumberingStyle::Period;
};

// Lists made by the editor carry the numbering in custom properties; a list
// that came in some other way (pasted HTML) is described by its Qt style.
ListKind listKindOf(const QTextListFormat& format) {
    using TextFormat::Numbering;
    ListKind kind;
    kind.numbering = format.hasProperty(TextFormat::ListNumbering)
                         ? static_cast<Numbering>(format.intProperty(TextFormat::ListNumbering))
                         : TextFormat::numberingOfStyle(format.style());
    if (format.hasProperty(TextFormat::ListNumberingStart))
        kind.start = format.intProperty(TextFormat::ListNumberingStart);
    if (format.hasProperty(TextFormat::ListNumberingStyle))
        kind.style = static_cast<TextFormat::NumberingStyle>(
            format.intProperty(TextFormat::ListNumberingStyle));
    return kind;
}

// The number format of a list level (\levelnfc).
int levelNfc(TextFormat::Numbering numbering) {
    using TextFormat::Numbering;
    switch (numbering) {
    case Numbering::UpperRoman:
        return 1;
    case Numbering::LowerRoman:
        return 2;
    case Numbering::UpperLetter:
        return 3;
    case Numbering::LowerLetter:
        return 4;
    case Numbering::Bullet:
        return 23;
    default:
        return 0;
    }
}

const char* numberingWord(TextFormat::Numbering numbering) {
    using TextFormat::Numbering;
    switch (numbering) {
    case Numbering::LowerLetter:
        return "pnlcltr";
    case Numbering::UpperLetter:
        return "pnucltr";
    case Numbering::LowerRoman:
        return "pnlcrm";
    case Numbering::UpperRoman:
        return "pnucrm";
    default:
        return "pndec";
    }
}

std::pair<const char*, const char*> numberAffixes(TextFormat::NumberingStyle style) {
    using TextFormat::NumberingStyle;
    switch (style) {
    case NumberingStyle::Paren:
        return {"", ")"};
    case NumberingStyle::Parens:
        return {"(", ")"};
    case NumberingStyle::Plain:
        return {"", ""};
    case NumberingStyle::Period:
        break;
    }
    return {"", "."};
}

void appendHexEscape(QByteArray& out, int byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\'";
    out += kHex[(byte >> 4) & 0xF];
    out += kHex[byte & 0xF];
}

// Readers need a name for f0; a default font made without one stands for
// the platform's default family.
QString familyOf(const QFont& font) {
    const QString family = font.family();
    return family.isEmpty() ? font.defaultFamily() : family;
}

// Tables of many entries are broken into lines too, between entries.
void breakLongLine(QByteArray& out) {
    if (out.size() - out.lastIndexOf('\n') > kSoftLineLength)
        out += '\n';
}

int defaultHalfPoints(const QTextDocument& document) {
    const qreal points = document.defaultFont().pointSizeF();
    return points > 0 ? qRound(points * 2) : 24;
}

} // namespace

QByteArray RtfWriter::write(const QTextDocument& document) {
    return RtfWriter(document, 0, document.characterCount() - 1, true).run();
}

QByteArray RtfWriter::write(const QTextDocument& document, int from, int to) {
    const int end = document.characterCount() - 1;
    if (from > to)
        std::swap(from, to);
    return RtfWriter(document, std::clamp(from, 0, end), std::clamp(to, 0, end), false).run();
}

RtfWriter::RtfWriter(const QTextDocument& document, int from, int to, bool wholeDocument)
    : m_document(document)
    , m_from(from)
    , m_to(to)
    , m_wholeDocument(wholeDocument)
    , m_defaultFamily(familyOf(document.defaultFont()))
    , m_defaultHalfPoints(defaultHalfPoints(document)) {
    m_fonts.append(m_defaultFamily);
    if (RtfCodePages::isSymbolFontName(m_defaultFamily))
        m_symbolFonts.insert(0);
}

// Every paragraph of a whole document ends in \par, the last one too, as
// WordPad writes it: readers take a final \par as the end of the last
// paragraph, not as the start of another. A range ends its paragraphs only
// where it takes their breaks with it, so a pasted word does not bring a
// paragraph break along.
QByteArray RtfWriter::run() {
    const QList<QTextBlock> blocks = blocksToWrite();
    m_bullets = std::any_of(blocks.cbegin(), blocks.cend(), [](const QTextBlock& block) {
        const QTextList* list = block.textList();
        return list && listKindOf(list->format()).numbering == TextFormat::Numbering::Bullet;
    });
    m_out.reserve(qsizetype(m_to - m_from) * 5 / 4 + 1024);
    m_base = baseState(blocks);
    writeCharState(m_base);
    const QTextFrame& root = *m_document.rootFrame();
    writeFrameItems(root.begin(), root.end(), 0, "par");
    QByteArray rtf = header();
    rtf.reserve(rtf.size() + m_out.size() + 2);
    rtf += m_out;
    rtf += "}\n";
    return rtf;
}

// The font and size most of the text is in. Every paragraph starts in them
// and ends back in them, so text in one size gets it written once however
// its document's default differs, and no paragraph mark is larger than the
// text it ends, which Word would make room for on the paragraph's last line.
RtfWriter::CharState RtfWriter::baseState(const QList<QTextBlock>& blocks) {
    QList<std::pair<CharState, qsizetype>> used; // in the order of first use, for ties
    QHash<qint64, qsizetype> usedIndex;
    for (const QTextBlock& block : blocks) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = std::max(fragment.position(), m_from);
            const int end = std::min(fragment.position() + fragment.length(), m_to);
            if (start >= end)
                continue;
            const CharState& run = runFormat(fragment).state;
            CharState state;
            state.font = run.font;
            state.halfPoints = run.halfPoints;
            const qint64 key = (qint64(state.font) << 32) | quint32(state.halfPoints);
            const auto found = usedIndex.constFind(key);
            if (found == usedIndex.cend()) {
                usedIndex.insert(key, used.size());
                used.append({state, end - start});
            } else {
                used[*found].second += end - start;
            }
        }
    }
    CharState base;
    base.halfPoints = m_defaultHalfPoints;
    qsizetype most = 0;
    for (const auto& [state, characters] : std::as_const(used)) {
        if (characters > most) {
            base = state;
            most = characters;
        }
    }
    return base;
}

QList<QTextBlock> RtfWriter::blocksToWrite() const {
    QList<QTextBlock> blocks;
    if (m_wholeDocument) {
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next())
            blocks.append(block);
    } else if (m_from < m_to) {
        for (QTextBlock block = m_document.findBlock(m_from);
             block.isValid() && (block.position() < m_to || block.position() <= m_from);
             block = block.next())
            blocks.append(block);
    }
    return blocks;
}

QByteArray RtfWriter::header() const {
    QByteArray h = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    const auto fontEntry = [&h](int index, const char* family, int charset, const QString& name) {
        h += "{\\f" + QByteArray::number(index) + family + "\\fcharset" +
             QByteArray::number(charset) + ' ';
        // The name ends at ';', so a name cannot hold one; everything else is
        // escaped like text.
        for (const QChar ch : name) {
            const char16_t u = ch.unicode();
            if (u == u';' || u < 0x20)
                continue;
            if (u == u'\\' || u == u'{' || u == u'}') {
                h += '\\';
                h += static_cast<char>(u);
            } else if (u < 0x80) {
                h += static_cast<char>(u);
            } else if (const int byte = CodePage1252::fromUnicode(ch); byte >= 0) {
                appendHexEscape(h, byte);
            } else {
                h += "\\u" + QByteArray::number(static_cast<qint16>(u)) + '?';
            }
        }
        h += ";}";
    };
    fontEntry(0, familyClass(m_fonts.first()), 0, m_fonts.first());
    if (m_bullets)
        fontEntry(1, "\\ftech", 2, QStringLiteral("Symbol"));
    for (qsizetype i = 1; i < m_fonts.size(); ++i)
        fontEntry(m_fontIndex.value(m_fonts[i]), familyClass(m_fonts[i]), 0, m_fonts[i]);
    h += "}\n{\\colortbl ;";
    for (const QRgb rgb : m_colors) {
        breakLongLine(h);
        h += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb)) +
             "\\blue" + QByteArray::number(qBlue(rgb)) + ';';
    }
    h += "}\n";
    appendListTables(h);
    // Headers, footers, the information group and the page setup the
    // document was read with.
    if (m_wholeDocument) {
        if (const QByteArray kept = m_document.property(RtfKept::DocumentRtf).toByteArray();
            !kept.isEmpty())
            h += kept + '\n';
    }
    return h;
}

// One single-level list per list of the document, numbered from 1 in the
// order they appear; list n is override n, so \lsN names list N.
void RtfWriter::appendListTables(QByteArray& h) const {
    if (m_lists.isEmpty())
        return;
    h += "{\\*\\listtable";
    h += m_document.property(RtfKept::ListPictures).toByteArray();
    for (qsizetype i = 0; i < m_lists.size(); ++i) {
        const ListKind kind = listKindOf(m_lists[i]->format());
        const QByteArray nfc = QByteArray::number(levelNfc(kind.numbering));
        h += "\n{\\list\\listsimple1{\\listlevel\\levelnfc" + nfc + "\\levelnfcn" + nfc +
             "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat" + QByteArray::number(kind.start);
        if (const QVariant picture = m_lists[i]->format().property(TextFormat::ListPicture);
            picture.isValid())
            h += "\\levelpicture" + QByteArray::number(picture.toInt());
        if (kind.numbering == TextFormat::Numbering::Bullet) {
            // \'95 is the bullet of code page 1252, so any text font shows it.
            h += "{\\leveltext\\'01\\'95;}{\\levelnumbers;}";
        } else {
            // The level text starts with its length; \'00 stands for the number,
            // and levelnumbers says where it is.
            const auto [prefix, suffix] = numberAffixes(kind.style);
            const qsizetype length = qstrlen(prefix) + 1 + qstrlen(suffix);
            h += "{\\leveltext";
            appendHexEscape(h, int(length));
            h += prefix;
            h += "\\'00";
            h += suffix;
            h += ";}{\\levelnumbers";
            appendHexEscape(h, int(qstrlen(prefix)) + 1);
            h += ";}";
        }
        h += "}{\\listname ;}\\listid" + QByteArray::number(i + 1) + '}';
    }
    h += "}\n{\\*\\listoverridetable";
    for (qsizetype i = 1; i <= m_lists.size(); ++i) {
        const QByteArray n = QByteArray::number(i);
        breakLongLine(h);
        h += "{\\listoverride\\listid" + n + "\\listoverridecount0\\ls" + n + '}';
    }
    h += "}\n";
}

void RtfWriter::writeBlock(const QTextBlock& block, bool writeBreak, int tableLevel,
                           const char* endWord) {
    const bool wholeStart = block.position() >= m_from;
    const QTextBlockFormat format = block.blockFormat();
    const QByteArray section = format.property(TextFormat::SectionRtf).toByteArray();
    if (wholeStart && tableLevel == 0 && !section.isEmpty()) {
        writeKeptWords(section);
        newline();
    } else if (wholeStart && tableLevel == 0 &&
               format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
        controlWord("page");
    }
    writeParagraphProperties(block, tableLevel);
    writeRuns(block);
    closeLink();
    closeField();
    endParagraph(block, writeBreak, endWord);
}

// Readers carry character properties on across \par, and the paragraph mark
// takes those in effect: Word and LibreOffice draw a list number in its
// mark's format, and a paragraph that ended in superscript would otherwise
// pass it to the next paragraph's \pntext, to an empty paragraph after it and
// to what is typed there; LibreOffice even drops superscript text still on at
// \par, and the break with it. So every paragraph, and a range that ends
// without its break, ends back in the base state. Text shows a paragraph's
// size, but an empty paragraph has only its mark to show it, so the mark
// carries the empty paragraph's own format, in a group that ends with it.
void RtfWriter::endParagraph(const QTextBlock& block, bool writeBreak, const char* endWord) {
    writeCharState(m_base);
    if (!writeBreak)
        return;
    const CharState mark = block.length() > 1 ? m_base : markState(block);
    if (mark == m_base) {
        controlWord(endWord);
    } else {
        raw("{");
        writeCharState(mark);
        controlWord(endWord);
        closeGroup();
        m_written = m_base;
    }
    newline();
}

void RtfWriter::writeParagraphProperties(const QTextBlock& block, int tableLevel) {
    controlWord("pard");
    if (tableLevel > 0)
        controlWord("intbl");
    if (tableLevel > 1)
        controlWord("itap", tableLevel);
    if (const QTextList* list = block.textList())
        writeListItem(block, *list);

    const QTextBlockFormat format = block.blockFormat();
    const TextFormat::Indents indents = TextFormat::indentsOf(format);
    const int left = indents.firstIndent + indents.offset;
    if (left != 0)
        controlWord("li", left);
    if (indents.rightIndent != 0)
        controlWord("ri", indents.rightIndent);
    if (indents.offset != 0)
        controlWord("fi", -indents.offset);

    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignJustify)
        controlWord("qj");
    else if (alignment & Qt::AlignHCenter)
        controlWord("qc");
    else if (alignment & Qt::AlignRight)
        controlWord("qr");

    if (const int before = TextFormat::pixelsToTwips(format.topMargin()); before != 0)
        controlWord("sb", before);
    if (const int after = TextFormat::pixelsToTwips(format.bottomMargin()); after != 0)
        controlWord("sa", after);
    writeLineSpacing(block);
    writeTabStops(block);
    writeKeepRules(format);
}

void RtfWriter::writeKeepRules(const QTextBlockFormat& format) {
    if (format.boolProperty(TextFormat::KeepTogether))
        controlWord("keep");
    if (format.boolProperty(TextFormat::KeepWithNext))
        controlWord("keepn");
    if (format.hasProperty(TextFormat::WidowControl))
        controlWord(format.boolProperty(TextFormat::WidowControl) ? "widctlpar" : "nowidctlpar");
}

// Bullets and numbers are written as WordPad writes them: a \pn group for
// readers that know lists and a \pntext with the item's real marker for
// those that do not. LibreOffice reads only the bullet or number and not its
// kind from \pn, and \pn cannot tell two adjacent lists apart, so each list
// is also in the list table (\ls), which Word and LibreOffice prefer.
void RtfWriter::writeListItem(const QTextBlock& block, const QTextList& list) {
    const ListKind kind = listKindOf(list.format());
    if (kind.numbering == TextFormat::Numbering::None)
        return;
    if (kind.numbering == TextFormat::Numbering::Bullet) {
        // B7 is the bullet of the Symbol font, f1.
        raw("{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}");
    } else {
        const auto [prefix, suffix] = numberAffixes(kind.style);
        const QByteArray marker =
            TextFormat::listItemMarker(list.format(), list.itemNumber(block)).toLatin1();
        raw("{\\pntext\\f0 ");
        raw(marker.constData());
        raw("\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0");
        controlWord("pnstart", kind.start);
        controlWord(numberingWord(kind.numbering));
        if (*prefix) {
            raw("{\\pntxtb");
            raw(prefix);
            closeGroup();
        }
        if (*suffix) {
            raw("{\\pntxta");
            raw(suffix);
            closeGroup();
        }
        closeGroup();
    }
    const auto it = m_listIndex.constFind(&list);
    if (it != m_listIndex.cend()) {
        controlWord("ls", *it);
        return;
    }
    m_lists.append(&list);
    m_listIndex.insert(&list, int(m_lists.size()));
    controlWord("ls", int(m_lists.size()));
}

void RtfWriter::writeTabStops(const QTextBlock& block) {
    for (const QTextOption::Tab& tab : block.blockFormat().tabPositions()) {
        switch (tab.type) {
        case QTextOption::RightTab:
            controlWord("tqr");
            break;
        case QTextOption::CenterTab:
            controlWord("tqc");
            break;
        case QTextOption::DelimiterTab:
            controlWord("tqdec");
            break;
        case QTextOption::LeftTab:
            break;
        }
        controlWord("tx", TextFormat::pixelsToTwips(tab.position));
    }
}

void RtfWriter::writeLineSpacing(const QTextBlock& block) {
    using TextFormat::LineSpacing;
    const QTextBlockFormat format = block.blockFormat();
    LineSpacing rule = LineSpacing::Single;
    int value = 0;
    if (format.hasProperty(TextFormat::LineSpacingRule)) {
        rule = static_cast<LineSpacing>(format.intProperty(TextFormat::LineSpacingRule));
        value = format.intProperty(TextFormat::LineSpacingValue);
    } else {
        // Spacing that did not come from the editor (pasted HTML) is kept in
        // Qt's own line-height terms.
        switch (format.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            rule = LineSpacing::Multiple;
            value = qRound(format.lineHeight() * 240 / 100);
            break;
        case QTextBlockFormat::FixedHeight:
            rule = LineSpacing::Exactly;
            value = TextFormat::pixelsToTwips(format.lineHeight());
            break;
        case QTextBlockFormat::MinimumHeight:
            rule = LineSpacing::AtLeast;
            value = TextFormat::pixelsToTwips(format.lineHeight());
            break;
        default:
            break;
        }
    }
    int sl = 0;
    bool multiple = true;
    switch (rule) {
    case LineSpacing::Single:
        return;
    case LineSpacing::OneAndHalf:
        sl = 360;
        break;
    case LineSpacing::Double:
        sl = 480;
        break;
    case LineSpacing::Multiple:
        sl = value;
        break;
    case LineSpacing::AtLeast:
        sl = value;
        multiple = false;
        break;
    case LineSpacing::Exactly:
        sl = -value;
        multiple = false;
        break;
    }
    // \sl0 is "automatic", the same as single spacing.
    if (sl == 0 || (multiple && sl < 0))
        return;
    controlWord("sl", sl);
    controlWord("slmult", multiple ? 1 : 0);
}

void RtfWriter::writeRuns(const QTextBlock& block) {
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int start = fragment.position();
        const int end = start + fragment.length();
        if (end <= m_from)
            continue;
        if (start >= m_to)
            break;
        const RunFormat& format = runFormat(fragment);
        if (format.href != m_linkHref || format.field != m_field) {
            closeLink();
            closeField();
            if (!format.field.isEmpty())
                openField(format.field);
            if (!format.href.isEmpty())
                openLink(format.href);
        }
        writeCharState(format.state);
        m_symbolRun = m_symbolFonts.contains(format.state.font);
        QString text = fragment.text();
        if (start < m_from || end > m_to)
            text = text.mid(std::max(0, m_from - start),
                            std::min(end, m_to) - std::max(start, m_from));
        if (RtfKept::isKept(fragment.charFormat()))
            writeKept(fragment.charFormat(), text);
        else
            writeText(text);
    }
}

// What the editor kept but cannot show goes back as it came, once for each
// of its characters; hidden text in a group of its own, so that \v ends with
// it.
void RtfWriter::writeKept(const QTextCharFormat& format, QStringView characters) {
    for (const QChar ch : characters) {
        if (ch != QChar::ObjectReplacementCharacter)
            continue;
        if (RtfKept::kindOf(format) == RtfKept::Kind::Hidden) {
            raw("{\\v ");
            m_needDelimiter = false;
            writeText(format.stringProperty(RtfKept::TextProperty));
            raw("}");
        } else {
            m_out += format.property(RtfKept::RtfProperty).toByteArray();
        }
        m_needDelimiter = false;
    }
}

void RtfWriter::openLink(const QString& href) {
    raw("{\\field{\\*\\fldinst{HYPERLINK \"");
    // A quotation mark would end the address early; %22 is its URL form.
    QString address = href;
    address.replace(u'"', QLatin1String("%22"));
    writeText(address);
    raw("\"}}{\\fldrslt{");
    m_inLink = true;
    m_linkHref = href;
    m_stateOutsideLink = m_written;
}

// A field the editor shows by its result (a page number, a date) goes back
// with the instruction it was read with.
void RtfWriter::openField(const QByteArray& instruction) {
    raw("{\\field");
    m_out += instruction;
    raw("{\\fldrslt{");
    m_field = instruction;
    m_stateOutsideField = m_written;
}

void RtfWriter::closeField() {
    if (m_field.isEmpty())
        return;
    raw("}}}");
    m_field.clear();
    m_written = m_stateOutsideField;
}

void RtfWriter::closeLink() {
    if (!m_inLink)
        return;
    raw("}}}");
    m_inLink = false;
    m_linkHref.clear();
    m_written = m_stateOutsideLink;
}

void RtfWriter::writeCharState(const CharState& target) {
    if (target == m_written)
        return;
    CharState& w = m_written;
    if (target.font != w.font)
        controlWord("f", target.font);
    if (target.halfPoints != w.halfPoints)
        controlWord("fs", target.halfPoints);
    if (target.bold != w.bold)
        controlWord(target.bold ? "b" : "b0");
    if (target.italic != w.italic)
        controlWord(target.italic ? "i" : "i0");
    if (target.underline != w.underline)
        controlWord(underlineWord(target.underline));
    if (target.strike != w.strike)
        controlWord(target.strike ? "strike" : "strike0");
    if (target.vertical != w.vertical)
        controlWord(target.vertical == 1 ? "super" : target.vertical == 2 ? "sub" : "nosupersub");
    if (target.color != w.color)
        controlWord("cf", target.color);
    // \highlight would be simpler, but Word maps it to its sixteen highlighter
    // colours, and a writer's background may be any colour. Character shading
    // (\chcbpat) keeps it exactly in Word and LibreOffice; \cb, the older
    // word for the same thing, carries it to readers that predate shading.
    if (target.background != w.background) {
        controlWord("chcbpat", target.background);
        controlWord("cb", target.background);
    }
    w = target;
}

void RtfWriter::writeText(QStringView text) {
    const QChar* p = text.data();
    const QChar* const end = p + text.size();
    while (p != end) {
        const QChar* run = p;
        while (p != end && !m_symbolRun && isPlain(p->unicode()))
            ++p;
        if (p != run)
            writePlain(run, p - run);
        if (p == end)
            break;
        const char16_t u = (p++)->unicode();
        if (m_symbolRun && u > 0x20 && u != 0x2028 && u != 0x2029 && u < 0xFDD0) {
            // Readers turn a Symbol font's bytes into the Greek and signs it
            // shows; as Unicode, its characters read back as themselves.
            writeUnicode(u);
            continue;
        }
        if (u == u'\\' || u == u'{' || u == u'}') {
            m_out += '\\';
            m_out += static_cast<char>(u);
            m_needDelimiter = false;
            continue;
        }
        switch (u) {
        case u'\t':
            controlWord("tab");
            continue;
        case 0x2028: // a manual line break
            controlWord("line");
            continue;
        case 0x00A0:
            raw("\\~");
            continue;
        case 0x00AD:
            raw("\\-");
            continue;
        case 0x2011:
            raw("\\_");
            continue;
        case 0x2029: // paragraph and frame markers are structure, not text
        case 0xFDD0:
        case 0xFDD1:
        case 0xFFFC: // an embedded object's placeholder
            continue;
        default:
            break;
        }
        if (u < 0x20)
            continue; // other control characters have no meaning in a document
        if (m_out.size() - m_lineStart > kHardLineLength)
            newline();
        if (const int byte = CodePage1252::fromUnicode(QChar(u)); byte >= 0) {
            appendHexEscape(m_out, byte);
            m_needDelimiter = false;
        } else {
            writeUnicode(u);
        }
    }
}

// Copies characters that need no escape in one go, breaking the line after
// the first space that ends past the soft limit.
void RtfWriter::writePlain(const QChar* text, qsizetype count) {
    if (m_needDelimiter) {
        m_out += ' ';
        m_needDelimiter = false;
    }
    while (count > 0) {
        qsizetype take = count;
        bool lineFull = false;
        for (qsizetype i = std::max<qsizetype>(0, kSoftLineLength - (m_out.size() - m_lineStart));
             i < count; ++i) {
            if (text[i] == u' ') {
                take = i + 1;
                lineFull = true;
                break;
            }
        }
        const qsizetype at = m_out.size();
        m_out.resize(at + take);
        char* out = m_out.data() + at;
        for (qsizetype i = 0; i < take; ++i)
            out[i] = static_cast<char>(text[i].unicode());
        if (lineFull)
            newline();
        text += take;
        count -= take;
    }
}

// RTF's \u takes a signed 16-bit number; characters beyond the BMP are
// written as their two surrogates. '?' is the one fallback character \uc1
// announces for readers without Unicode.
void RtfWriter::writeUnicode(char16_t unit) {
    m_out += "\\u";
    m_out += QByteArray::number(static_cast<qint16>(unit));
    m_out += '?';
    m_needDelimiter = false;
}

void RtfWriter::controlWord(const char* word) {
    if (m_out.size() - m_lineStart > kSoftLineLength)
        newline();
    m_out += '\\';
    m_out += word;
    m_needDelimiter = true;
}

void RtfWriter::controlWord(const char* word, int parameter) {
    controlWord(word);
    m_out += QByteArray::number(parameter);
}

void RtfWriter::raw(const char* bytes) {
    m_out += bytes;
    m_needDelimiter = false;
}

void RtfWriter::closeGroup() {
    raw("}");
}

// Only ever called where the next byte is not text, so a break never stands
// between a control word and the space that ends it.
void RtfWriter::newline() {
    m_out += '\n';
    m_lineStart = m_out.size();
    m_needDelimiter = false; // a line end ends a control word as a space does
}

const RtfWriter::RunFormat& RtfWriter::runFormat(const QTextFragment& fragment) {
    const int formatIndex = fragment.charFormatIndex();
    if (const auto it = m_runFormats.constFind(formatIndex); it != m_runFormats.cend())
        return *it;
    return *m_runFormats.insert(formatIndex, runFormatOf(fragment.charFormat()));
}

// A block's character format is that of its paragraph mark; it shares the
// document's format indices with the text.
const RtfWriter::CharState& RtfWriter::markState(const QTextBlock& block) {
    const int formatIndex = block.charFormatIndex();
    if (const auto it = m_runFormats.constFind(formatIndex); it != m_runFormats.cend())
        return it->state;
    return m_runFormats.insert(formatIndex, runFormatOf(block.charFormat()))->state;
}

RtfWriter::RunFormat RtfWriter::runFormatOf(const QTextCharFormat& format) {
    RunFormat run;
    CharState& s = run.state;
    s.font = fontIndex(format);
    const qreal points = format.fontPointSize();
    s.halfPoints = points > 0 ? qRound(points * 2) : m_defaultHalfPoints;
    s.bold = format.fontWeight() >= QFont::DemiBold;
    s.italic = format.fontItalic();
    s.strike = format.fontStrikeOut();
    s.underline = underlineOf(format);
    switch (format.verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript:
        s.vertical = 1;
        break;
    case QTextCharFormat::AlignSubScript:
        s.vertical = 2;
        break;
    default:
        break;
    }
    if (format.foreground().style() != Qt::NoBrush)
        s.color = colorIndex(format.foreground().color());
    if (format.background().style() != Qt::NoBrush)
        s.background = colorIndex(format.background().color());
    if (format.isAnchor())
        run.href = format.anchorHref();
    run.field = format.property(RtfKept::FieldProperty).toByteArray();
    return run;
}

int RtfWriter::fontIndex(const QTextCharFormat& format) {
    const QStringList families = format.fontFamilies().toStringList();
    const QString family =
        families.isEmpty() ? format.stringProperty(QTextFormat::FontFamily) : families.first();
    if (family.isEmpty() || family == m_defaultFamily)
        return 0;
    if (const auto it = m_fontIndex.constFind(family); it != m_fontIndex.cend())
        return *it;
    const int index = static_cast<int>(m_fonts.size()) + (m_bullets ? 1 : 0);
    m_fonts.append(family);
    m_fontIndex.insert(family, index);
    if (RtfCodePages::isSymbolFontName(family))
        m_symbolFonts.insert(index);
    return index;
}

int RtfWriter::colorIndex(const QColor& color) {
    const QRgb rgb = color.rgb() | 0xFF000000u;
    if (const auto it = m_colorIndex.constFind(rgb); it != m_colorIndex.cend())
        return *it;
    m_colors.append(rgb);
    const int index = static_cast<int>(m_colors.size());
    m_colorIndex.insert(rgb, index);
    return index;
}
