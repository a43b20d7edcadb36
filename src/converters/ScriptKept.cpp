#include "converters/ScriptKept.h"

#include "core/CodePage1252.h"
#include "richedit/rtf/RtfTokenizer.h"

#include <string_view>
#include <utility>

namespace {

// The words that say what a group is, in a comment's own group and in the
// mark of a title-page paragraph.
constexpr std::string_view kFountainWord = "fountain";
constexpr QStringView kTitlePageName = u"QuillstoneTitlePage";

// Text as RTF that reads back character for character: line ends and tabs
// as control words, the three RTF marks escaped, anything outside ASCII as
// its UTF-16 code.
QByteArray rtfText(QStringView text) {
    QByteArray rtf;
    rtf.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            rtf += '\\';
            rtf += char(u);
        } else if (u == u'\n') {
            rtf += "\\par ";
        } else if (u == u'\t') {
            rtf += "\\tab ";
        } else if (u >= 0x20 && u < 0x7F) {
            rtf += char(u);
        } else {
            rtf += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return rtf;
}

// The outermost group of rtf: its own control word, the words of the
// groups inside it that a reader may pass over ("{\*\word ...}"), whose text
// is no part of its own, and its text.
struct Group {
    std::string_view word;
    QList<std::string_view> passedOver;
    QString text;
};

class GroupReader {
public:
    explicit GroupReader(QByteArrayView rtf)
        : m_tokens(rtf) {}

    Group read() {
        for (RtfToken token = m_tokens.next(); token.type != RtfToken::Type::End;
             token = m_tokens.next()) {
            if (token.type == RtfToken::Type::GroupOpen) {
                ++m_depth;
                m_groupStart = true;
                m_ignorable = false;
                continue;
            }
            if (token.type == RtfToken::Type::GroupClose) {
                if (m_passOverFrom == m_depth)
                    m_passOverFrom = 0;
                if (--m_depth <= 0)
                    break;
                continue;
            }
            take(token);
        }
        return std::move(m_group);
    }

private:
    void take(const RtfToken& token) {
        const bool first = std::exchange(m_groupStart, false);
        if (m_passOverFrom != 0)
            return;
        switch (token.type) {
        case RtfToken::Type::ControlSymbol:
            takeSymbol(token.name.front(), first);
            break;
        case RtfToken::Type::ControlWord:
            takeWord(token, first);
            break;
        case RtfToken::Type::HexByte:
            if (!skipUnicodeFallback())
                m_group.text += CodePage1252::toUnicode(token.byte);
            break;
        case RtfToken::Type::Text:
            takeText(token.data);
            break;
        default:
            break;
        }
    }

    void takeSymbol(char symbol, bool first) {
        if (symbol == '*' && first) {
            // The group's word comes next.
            m_ignorable = true;
            m_groupStart = true;
        } else if (symbol == '\\' || symbol == '{' || symbol == '}') {
            m_group.text += QLatin1Char(symbol);
        } else if (symbol == '~') {
            m_group.text += QChar(0xA0);
        }
    }

    void takeWord(const RtfToken& token, bool first) {
        if (first && m_depth == 1) {
            m_group.word = token.name;
        } else if (first && m_ignorable) {
            m_group.passedOver.append(token.name);
            m_passOverFrom = m_depth;
        } else if (token.name == "par" || token.name == "line") {
            m_group.text += u'\n';
        } else if (token.name == "tab") {
            m_group.text += u'\t';
        } else if (token.name == "u") {
            m_group.text += QChar(char16_t(token.param));
            m_unicodeSkip = 1;
        }
    }

    void takeText(std::string_view data) {
        if (!data.empty() && skipUnicodeFallback())
            data.remove_prefix(1);
        m_group.text += CodePage1252::decode(QByteArrayView(data.data(), qsizetype(data.size())));
    }

    // The one character after \u that stands for it where Unicode is not read.
    bool skipUnicodeFallback() { return std::exchange(m_unicodeSkip, 0) > 0; }

    RtfTokenizer m_tokens;
    Group m_group;
    int m_depth = 0;
    int m_passOverFrom = 0; // the depth of a group passed over, 0 for none
    bool m_groupStart = false;
    bool m_ignorable = false;
    int m_unicodeSkip = 0;
};

} // namespace

namespace ScriptKept {

QByteArray fountainComment(QStringView fountain) {
    return "{\\*\\annotation{\\*\\" + QByteArray(kFountainWord.data(), kFountainWord.size()) + "}" +
           rtfText(fountain) + "}";
}

std::optional<QString> fountainOf(QByteArrayView commentRtf) {
    Group group = GroupReader(commentRtf).read();
    if (group.word != "annotation" || !group.passedOver.contains(kFountainWord))
        return std::nullopt;
    return std::move(group.text);
}

QByteArray titlePageMark(QStringView key) {
    QString name = kTitlePageName.toString();
    if (!key.isEmpty())
        name += u':' + key.toString();
    return "{\\*\\bkmkstart " + rtfText(name) + "}";
}

std::optional<QString> titlePageKeyOf(QByteArrayView markRtf) {
    const Group group = GroupReader(markRtf).read();
    if (group.word != "bkmkstart" || !group.text.startsWith(kTitlePageName))
        return std::nullopt;
    const QStringView rest = QStringView(group.text).sliced(kTitlePageName.size());
    if (rest.isEmpty())
        return QString();
    if (!rest.startsWith(u':'))
        return std::nullopt;
    return rest.sliced(1).toString();
}

} // namespace ScriptKept
