#include "publish/PublishPage.h"

#include "richedit/rtf/TextFormatConventions.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// First-line indents of a screenplay's elements and what they become, in
// twips.
struct ScaledIndent {
    int from;
    int to;
};
constexpr ScaledIndent kScreenplayIndents[] = {
    {3220, 1620}, // character
    {2300, 1360}, // parenthetical
    {1420, 720},  // dialogue
    {7020, 3520}, // transitional
};
// A play's character/dialogue paragraph hangs by this much; on the page
// it starts with a small first-line indent instead.
constexpr int kPlayOffset = 1020;
constexpr int kPlayFirstIndent = 420;

bool scaled(TextFormat::Indents& indents) {
    for (const ScaledIndent& row : kScreenplayIndents) {
        if (indents.firstIndent == row.from) {
            indents.firstIndent = row.to;
            return true;
        }
    }
    if (indents.offset != kPlayOffset)
        return false;
    indents.offset = 0;
    indents.firstIndent = kPlayFirstIndent;
    return true;
}

void removeAll(QString& page, QStringView what) {
    page.remove(what.toString(), Qt::CaseInsensitive);
}

// Each <p align="center"> up to its first </p> becomes a centred block
// between line breaks; one that no </p> follows stays as it is.
QString centred(const QString& page) {
    const QString open = u"<p align=\"center\">"_s;
    const QString close = u"</p>"_s;
    QString result;
    result.reserve(page.size() + page.size() / 8);
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = page.indexOf(open, from, Qt::CaseInsensitive);
        if (start < 0)
            break;
        const qsizetype end = page.indexOf(close, start + open.size(), Qt::CaseInsensitive);
        if (end < 0)
            break;
        result += QStringView(page).sliced(from, start - from);
        result += u"<br><div style=\"text-align:center\">"_s;
        result += QStringView(page).sliced(start + open.size(), end - start - open.size());
        result += u"</div><br>"_s;
        from = end + close.size();
    }
    result += QStringView(page).sliced(from);
    return result;
}

// The families a browser tries in order, as a CSS value; the same lists
// the pages have always named.
QString fontFamilies(PublishPage::Font font) {
    switch (font) {
    case PublishPage::Font::Arial:
        return u"Arial, Helvetica, sans-serif"_s;
    case PublishPage::Font::CourierNew:
        return u"'Courier New', Courier, mono"_s;
    case PublishPage::Font::TimesNewRoman:
        break;
    }
    return u"'Times New Roman', Times, serif"_s;
}

// The body's content inside a block in the chosen font, which every
// paragraph, line break and centred block inherits: a block may hold them
// all, where an inline <font> could hold none of the blocks. After the
// first <body> tag, whatever its attributes, and before the first </body>
// after it; a page without them is wrapped whole.
QString inFont(QString page, PublishPage::Font font) {
    static const QRegularExpression bodyOpen(u"<body(\\s[^>]*)?>"_s,
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch opening = bodyOpen.match(page);
    const qsizetype openAt = opening.hasMatch() ? opening.capturedEnd() : 0;
    const qsizetype closing = page.indexOf(u"</BODY>"_s, openAt, Qt::CaseInsensitive);
    page.insert(closing < 0 ? page.size() : closing, u"</div>"_s);
    page.insert(openAt, u"<div style=\"font-family:"_s + fontFamilies(font) + u"\">"_s);
    return page;
}

// The page is written in UTF-8 whatever the converter chose, so a charset
// it declared is made UTF-8 too; a browser would otherwise read every
// letter outside ASCII wrongly.
QString declaredUtf8(QString page) {
    static const QRegularExpression charset(
        u"(<meta\\s[^>]*charset\\s*=\\s*[\"']?)([^\"'\\s;>/]+)"_s,
        QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype from = 0;
    for (auto it = charset.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(page).sliced(from, match.capturedStart(2) - from);
        result += u"utf-8"_s;
        from = match.capturedEnd(2);
    }
    if (from == 0)
        return page;
    result += QStringView(page).sliced(from);
    return result;
}

} // namespace

namespace PublishPage {

QString suggestedName(const QString& documentPath) {
    const QString name = QFileInfo(documentPath).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return documentPath + u".htm"_s;
    return documentPath.chopped(name.size() - dot) + u".htm"_s;
}

void scaleScriptIndents(QTextDocument& copy) {
    QTextCursor cursor(&copy);
    for (QTextBlock block = copy.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        TextFormat::Indents indents = TextFormat::indentsOf(format);
        if (!scaled(indents))
            continue;
        TextFormat::setIndents(format, indents, block.textList() != nullptr);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
}

void markTabs(QTextDocument& copy) {
    const QString marker = QString::fromUtf16(kTabMarker);
    for (QTextBlock block = copy.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        // From the end, so the positions still to come stay where they were.
        for (qsizetype at = text.lastIndexOf(u'\t'); at >= 0;
             at = at == 0 ? -1 : text.lastIndexOf(u'\t', at - 1)) {
            QTextCursor cursor(&copy);
            cursor.setPosition(block.position() + static_cast<int>(at));
            cursor.setPosition(block.position() + static_cast<int>(at) + 1,
                               QTextCursor::KeepAnchor);
            cursor.insertText(marker);
        }
    }
}

QString edited(QString page, bool bookStyle, Font font) {
    removeAll(page, u"&nbsp;");
    removeAll(page, u"<p align=\"center\"></p>");
    // Right alignment goes; its paragraph stays, opened as plainly as it
    // is closed.
    page.replace(u"<p align=\"right\">"_s, u"<p>"_s, Qt::CaseInsensitive);
    page = centred(page);
    if (bookStyle) {
        // Every paragraph's opening tag goes, with whatever attributes the
        // exporter gave it (an indent, a class), as its closing tag becomes
        // a line break: no paragraph is left open.
        static const QRegularExpression opening(u"<p(\\s[^>]*)?>"_s,
                                                QRegularExpression::CaseInsensitiveOption);
        page.remove(opening);
        page.replace(u"</p>"_s, u"<br>"_s, Qt::CaseInsensitive);
        page.replace(QString::fromUtf16(kTabMarker), u"&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"_s,
                     Qt::CaseInsensitive);
    }
    return inFont(declaredUtf8(std::move(page)), font);
}

} // namespace PublishPage
