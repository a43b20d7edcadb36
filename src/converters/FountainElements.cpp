#include "converters/FountainElements.h"

#include "converters/FountainEmphasis.h"
#include "converters/FountainLines.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

using FountainElements::Classified;
using FountainElements::Context;
using FountainElements::Kind;
using FountainEmphasis::isEscaped;
using FountainLines::kKeptMark;

const QRegularExpression& titleStartPattern() {
    static const QRegularExpression pattern(
        u"^(title|credit|authors?|source|draft date|date|contact|copyright|notes|revision)\\s*:"_s,
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

bool isHeadingStart(QStringView line) {
    static const QRegularExpression pattern(u"^(INT|EXT|EST|INT\\.?/EXT|I/E)[. ]"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(line.trimmed()).hasMatch();
}

// Letters, and none of them lower case.
bool isAllCaps(QStringView text) {
    bool letter = false;
    for (QChar c : text) {
        if (c.isLower())
            return false;
        letter = letter || c.isLetter();
    }
    return letter;
}

// The name before any extension is in capitals; "(cont'd)" may not be.
bool isCharacterCue(QStringView name) {
    const qsizetype extension = name.indexOf(u'(');
    return isAllCaps(extension < 0 ? name : name.left(extension));
}

// Where an element's text lies in a line: from and to, to being past its end.
struct Span {
    qsizetype from;
    qsizetype to;
};

Span trimmedSpan(QStringView line, Span span) {
    while (span.from < span.to && line.at(span.from).isSpace())
        ++span.from;
    while (span.to > span.from && line.at(span.to - 1).isSpace())
        --span.to;
    return span;
}

struct Decision {
    Kind kind;
    Span span;
};

// The element of a line with no kept marks, and where its text lies.
Decision decide(QStringView line, const Context& context) {
    const Span whole{0, line.size()};
    if (context.atStart && titleStartPattern().match(line).hasMatch())
        return {Kind::TitleKey, whole};
    const Span trimmed = trimmedSpan(line, whole);
    const QStringView trimmedText = line.sliced(trimmed.from, trimmed.to - trimmed.from);
    if (context.inSpeech) {
        if (trimmedText.startsWith(u'(') && trimmedText.endsWith(u')'))
            return {Kind::Parenthetical, trimmed};
        return {Kind::Dialogue, trimmed};
    }
    switch (line.isEmpty() ? u'\0' : line.at(0).unicode()) {
    case u'!':
        return {Kind::Action, {1, line.size()}};
    case u'@':
        return {Kind::Character, trimmedSpan(line, {1, line.size()})};
    case u'~':
        return {Kind::Lyric, whole};
    case u'.':
        if (line.size() > 1 && line.at(1) != u'.')
            return {Kind::Heading, whole};
        break;
    case u'>':
        if (trimmedText.size() >= 2 && trimmedText.endsWith(u'<') &&
            !isEscaped(trimmedText, trimmedText.size() - 1))
            return {Kind::Centred, trimmedSpan(line, {trimmed.from + 1, trimmed.to - 1})};
        return {Kind::Transition, trimmedSpan(line, {trimmed.from + 1, trimmed.to})};
    default:
        break;
    }
    if (context.previousBlank && isHeadingStart(line))
        return {Kind::Heading, whole};
    if (context.previousBlank && context.nextBlank && isAllCaps(trimmedText) &&
        trimmedText.endsWith(u"TO:"))
        return {Kind::Transition, trimmed};
    if (context.previousBlank && !context.nextBlank && isCharacterCue(trimmedText))
        return {Kind::Character, trimmed};
    return {Kind::Action, whole};
}

// The part of line that span gives in the line without its kept marks, with
// every kept mark of the line in its place: what stood among the element's
// marks or around its text stays at its edge, with the white space between
// it and the text. So the text is trimmed as if the kept marks were text.
QString keptTextWithin(QStringView line, Span span) {
    const qsizetype firstMark = line.indexOf(kKeptMark);
    const qsizetype lastMark = line.lastIndexOf(kKeptMark);
    QString text;
    text.reserve(span.to - span.from + (lastMark - firstMark));
    qsizetype keptFrom = -1; // where the stretch being kept starts
    qsizetype at = 0;        // in the line without kept marks
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        const bool mark = c == kKeptMark;
        const bool within = !mark && at >= span.from && at < span.to;
        const bool spaceByMark =
            !mark && c.isSpace() &&
            ((at < span.from && i > firstMark) || (at >= span.to && i < lastMark));
        if (mark || within || spaceByMark) {
            if (keptFrom < 0)
                keptFrom = i;
        } else if (keptFrom >= 0) {
            text += line.sliced(keptFrom, i - keptFrom);
            keptFrom = -1;
        }
        at += mark ? 0 : 1;
    }
    if (keptFrom >= 0)
        text += line.sliced(keptFrom);
    return text;
}

} // namespace

namespace FountainElements {

Classified classify(QStringView line, const Context& context) {
    if (!line.contains(kKeptMark)) {
        const Decision decision = decide(line, context);
        const Span span = decision.span;
        return {decision.kind, line.sliced(span.from, span.to - span.from).toString()};
    }
    const QString plain = withoutKept(line);
    const Decision decision = decide(plain, context);
    return {decision.kind, keptTextWithin(line, decision.span)};
}

QString withoutKept(QStringView text) {
    QString plain = text.toString();
    plain.remove(kKeptMark);
    return plain;
}

bool isHeading(QStringView textWithoutKept) {
    const QStringView text = textWithoutKept;
    return ScriptText::isSceneHeading(text) ||
           (text.size() > 1 && text.at(0) == u'.' && text.at(1) != u'.');
}

bool isLyric(QStringView textWithoutKept) {
    return textWithoutKept.startsWith(u'~');
}

ScriptText::Element elementOf(Kind kind) {
    switch (kind) {
    case Kind::Character:
        return ScriptText::Element::Character;
    case Kind::Parenthetical:
        return ScriptText::Element::Parenthetical;
    case Kind::Dialogue:
        return ScriptText::Element::Dialogue;
    case Kind::Transition:
        return ScriptText::Element::Transition;
    default:
        break;
    }
    return ScriptText::Element::Plain;
}

} // namespace FountainElements
