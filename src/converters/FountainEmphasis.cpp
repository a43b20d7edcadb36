#include "converters/FountainEmphasis.h"

#include "converters/FountainLines.h"

using namespace Qt::StringLiterals;

namespace {

using FountainEmphasis::isAsciiPunctuation;
using ScriptText::Paragraph;
using ScriptText::Run;

enum class Mark { Bold, Italic, Underline };

struct MarkChange {
    Mark mark;
    bool open;
    bool literal = false; // never matched: it is text after all
};

// A line cut into text and runs of emphasis marks. A run of more than three
// asterisks or of two underscores or more is text (a rule, a blank to fill).
struct Piece {
    QString text;
    QChar delimiter; // '*' or '_' for marks; null for text
    qsizetype count = 0;
    QList<MarkChange> changes;
};

QList<Piece> piecesOf(QStringView line) {
    QList<Piece> pieces;
    QString text;
    const auto flushText = [&] {
        if (!text.isEmpty())
            pieces.append(Piece{text, {}, 0, {}});
        text.clear();
    };
    qsizetype i = 0;
    while (i < line.size()) {
        const QChar c = line.at(i);
        if (c == u'\\' && i + 1 < line.size() && isAsciiPunctuation(line.at(i + 1))) {
            text += line.at(i + 1);
            i += 2;
            continue;
        }
        if (c == u'*' || c == u'_') {
            qsizetype end = i;
            while (end < line.size() && line.at(end) == c)
                ++end;
            const qsizetype count = end - i;
            if ((c == u'*' && count <= 3) || (c == u'_' && count == 1)) {
                flushText();
                pieces.append(Piece{{}, c, count, {}});
            } else {
                text += line.mid(i, count);
            }
            i = end;
            continue;
        }
        text += c;
        ++i;
    }
    flushText();
    return pieces;
}

// What a run of count asterisks does, given the bold and italic left open.
// Closing comes before opening, and no mark closes and opens in one run, so
// each case has one reading: "***" after bold closes it and opens italics.
QList<MarkChange> asteriskChanges(qsizetype count, bool boldOpen, bool italicOpen) {
    const MarkChange openBold{Mark::Bold, true}, closeBold{Mark::Bold, false};
    const MarkChange openItalic{Mark::Italic, true}, closeItalic{Mark::Italic, false};
    const MarkChange italic = italicOpen ? closeItalic : openItalic;
    const MarkChange bold = boldOpen ? closeBold : openBold;
    switch (count) {
    case 1:
        return {italic};
    case 2:
        return {bold};
    default:
        if (!boldOpen && !italicOpen)
            return {openBold, openItalic};
        if (boldOpen && !italicOpen)
            return {closeBold, openItalic};
        return {closeItalic, bold};
    }
}

// Pairs the marks of a line; a mark left open at the end is text.
void matchMarks(QList<Piece>& pieces) {
    struct Open {
        qsizetype piece = -1;
        qsizetype change = -1;
    };
    Open open[3];
    const auto isOpen = [&open](Mark mark) { return open[int(mark)].piece >= 0; };
    for (qsizetype p = 0; p < pieces.size(); ++p) {
        Piece& piece = pieces[p];
        if (piece.delimiter.isNull())
            continue;
        piece.changes =
            piece.delimiter == u'_'
                ? QList<MarkChange>{{Mark::Underline, !isOpen(Mark::Underline)}}
                : asteriskChanges(piece.count, isOpen(Mark::Bold), isOpen(Mark::Italic));
        for (qsizetype c = 0; c < piece.changes.size(); ++c) {
            const MarkChange& change = piece.changes.at(c);
            open[int(change.mark)] = change.open ? Open{p, c} : Open{};
        }
    }
    for (const Open& left : open) {
        if (left.piece >= 0)
            pieces[left.piece].changes[left.change].literal = true;
    }
}

QString markText(Mark mark) {
    switch (mark) {
    case Mark::Bold:
        return u"**"_s;
    case Mark::Italic:
        return u"*"_s;
    case Mark::Underline:
        break;
    }
    return u"_"_s;
}

bool& flagOf(Run& look, Mark mark) {
    switch (mark) {
    case Mark::Bold:
        return look.bold;
    case Mark::Italic:
        return look.italic;
    case Mark::Underline:
        break;
    }
    return look.underline;
}

} // namespace

namespace FountainEmphasis {

bool isAsciiPunctuation(QChar c) {
    return c.unicode() < 128 && (c.isPunct() || c.isSymbol());
}

bool isEscaped(QStringView text, qsizetype index) {
    qsizetype backslashes = 0;
    while (index - backslashes > 0 && text.at(index - backslashes - 1) == u'\\')
        ++backslashes;
    return backslashes % 2 == 1;
}

void appendEmphasised(QStringView line, Paragraph& paragraph) {
    QList<Piece> pieces = piecesOf(line);
    matchMarks(pieces);
    Run look;
    for (const Piece& piece : pieces) {
        paragraph.append(piece.text, look);
        for (const MarkChange& change : piece.changes) {
            if (change.literal)
                paragraph.append(markText(change.mark), look);
            else
                flagOf(look, change.mark) = change.open;
        }
    }
}

QString emphasisedLine(const QList<Run>& runs) {
    struct Token {
        QChar c;
        bool literal;
    };
    QList<Token> tokens;
    QList<Mark> open; // in the order opened
    const auto wanted = [](const Run& look, Mark mark) {
        return mark == Mark::Bold ? look.bold : mark == Mark::Italic ? look.italic : look.underline;
    };
    const auto addMark = [&tokens](Mark mark) {
        for (QChar c : markText(mark))
            tokens.append(Token{c, false});
    };
    // Marks close innermost first, so nesting stays proper wherever the
    // looks nest; a mark is never closed and reopened in one place.
    const auto changeTo = [&](const Run& look) {
        for (qsizetype i = open.size() - 1; i >= 0; --i) {
            if (!wanted(look, open.at(i))) {
                addMark(open.at(i));
                open.removeAt(i);
            }
        }
        for (Mark mark : {Mark::Underline, Mark::Bold, Mark::Italic}) {
            if (wanted(look, mark) && !open.contains(mark)) {
                addMark(mark);
                open.append(mark);
            }
        }
    };
    for (const Run& run : runs) {
        changeTo(run);
        for (QChar c : run.text)
            tokens.append(Token{c, true});
    }
    changeTo(Run{});

    QString line;
    line.reserve(tokens.size() + tokens.size() / 8);
    // Asterisks that are text are escaped, so only a mark can follow a slash
    // as the start of the boneyard. A kept item's Fountain goes where its
    // mark stands and starts with punctuation ("[[", "/*", "#"), so what
    // would join it or escape it is escaped.
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens.at(i);
        const Token next = i + 1 < tokens.size() ? tokens.at(i + 1) : Token{QChar(), true};
        const bool beforeKept = next.c == FountainLines::kKeptMark;
        if (token.literal && (token.c == u'*' || token.c == u'_' ||
                              (token.c == u'\\' && (isAsciiPunctuation(next.c) || beforeKept)) ||
                              (token.c == u'[' && (next.c == u'[' || beforeKept)) ||
                              (token.c == u'/' && next.c == u'*' && !next.literal)))
            line += u'\\';
        line += token.c;
    }
    return line;
}

} // namespace FountainEmphasis
