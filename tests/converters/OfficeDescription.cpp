#include "OfficeDescription.h"

#include "richedit/rtf/RtfKept.h"
#include "richedit/rtf/RtfReader.h"
#include "richedit/rtf/TextFormatConventions.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

using namespace Qt::StringLiterals;

namespace OfficeDescription {
namespace {

QString looksOf(const QTextCharFormat& format) {
    QStringList looks;
    if (format.fontWeight() >= QFont::DemiBold)
        looks << u"b"_s;
    if (format.fontItalic())
        looks << u"i"_s;
    const int underline = format.intProperty(TextFormat::UnderlineKind);
    if (underline != 0)
        looks << u"u%1"_s.arg(underline);
    if (format.fontStrikeOut())
        looks << u"s"_s;
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        looks << u"sup"_s;
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        looks << u"sub"_s;
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        looks << families.first();
    if (format.fontPointSize() > 0)
        looks << QString::number(format.fontPointSize()) + u"pt"_s;
    if (format.foreground().style() != Qt::NoBrush)
        looks << u"fg"_s + format.foreground().color().name();
    if (format.background().style() != Qt::NoBrush)
        looks << u"bg"_s + format.background().color().name();
    return looks.join(u',');
}

QString layoutOf(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    const TextFormat::Indents indents = TextFormat::indentsOf(format);
    QString line = u"align=%1 ind=%2/%3/%4 space=%5/%6 line=%7:%8"_s
                       .arg(int(format.alignment() & Qt::AlignHorizontal_Mask))
                       .arg(indents.firstIndent)
                       .arg(indents.offset)
                       .arg(indents.rightIndent)
                       .arg(TextFormat::pixelsToTwips(format.topMargin()))
                       .arg(TextFormat::pixelsToTwips(format.bottomMargin()))
                       .arg(format.intProperty(TextFormat::LineSpacingRule))
                       .arg(format.intProperty(TextFormat::LineSpacingValue));
    for (const QTextOption::Tab& tab : format.tabPositions())
        line += u" tab%1@%2"_s.arg(int(tab.type)).arg(TextFormat::pixelsToTwips(tab.position));
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        line += u" break"_s;
    if (const QTextList* list = block.textList()) {
        const QTextListFormat listFormat = list->format();
        line += u" list=%1/%2/%3#%4"_s.arg(listFormat.intProperty(TextFormat::ListNumbering))
                    .arg(listFormat.intProperty(TextFormat::ListNumberingStyle))
                    .arg(listFormat.hasProperty(TextFormat::ListNumberingStart)
                             ? listFormat.intProperty(TextFormat::ListNumberingStart)
                             : 1)
                    .arg(list->itemNumber(block) + 1);
    }
    return line;
}

QString paragraphOf(const QTextBlock& block) {
    QString line = layoutOf(block) + u" |"_s;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        line += u" ["_s + looksOf(fragment.charFormat()) + u"]"_s + fragment.text();
    }
    return line;
}

void describeFrame(const QTextFrame& frame, QStringList& lines);

void describeTable(const QTextTable& table, QStringList& lines) {
    const QList<QTextLength> widths = table.format().columnWidthConstraints();
    QStringList columns;
    for (const QTextLength& width : widths)
        columns << QString::number(TextFormat::pixelsToTwips(width.rawValue()));
    lines << u"table %1x%2 columns %3"_s.arg(table.rows())
                 .arg(table.columns())
                 .arg(columns.join(u' '));
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            if (cell.row() != row || cell.column() != column)
                continue;
            lines << u"cell %1,%2 span %3x%4"_s.arg(row)
                         .arg(column)
                         .arg(cell.rowSpan())
                         .arg(cell.columnSpan());
            for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                if (const auto* inner = qobject_cast<QTextTable*>(it.currentFrame()))
                    describeTable(*inner, lines);
                else if (!it.currentFrame())
                    lines << u"  "_s + paragraphOf(it.currentBlock());
            }
        }
    }
}

void describeFrame(const QTextFrame& frame, QStringList& lines) {
    for (QTextFrame::iterator it = frame.begin(); !it.atEnd(); ++it) {
        if (const auto* table = qobject_cast<QTextTable*>(it.currentFrame()))
            describeTable(*table, lines);
        else if (!it.currentFrame())
            lines << paragraphOf(it.currentBlock());
    }
}

} // namespace

QStringList describe(const QTextDocument& document) {
    QStringList lines;
    describeFrame(*document.rootFrame(), lines);
    QString page = u"page"_s;
    for (const char* word : {"paperw", "paperh", "margl", "margr", "margt", "margb"}) {
        if (const std::optional<int> value = RtfKept::documentWord(document, word))
            page += u" "_s + QString::fromLatin1(word) + QString::number(*value);
    }
    lines << page;
    return lines;
}

void readRtf(const QByteArray& rtf, QTextDocument& document) {
    QTextCursor cursor(&document);
    RtfReader::read(rtf, cursor);
}

} // namespace OfficeDescription
