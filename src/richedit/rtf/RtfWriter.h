#pragma once

#include "richedit/rtf/TextFormatConventions.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRgb>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextFrame>

class QColor;
class QStringView;
class QTextBlock;
class QTextCharFormat;
class QTextDocument;
class QTextFragment;
class QTextList;
class QTextTable;
class QTextTableCell;
class QTextTableCellFormat;
class QBrush;

// Writes RTF that Word, LibreOffice and WordPad read with the same text and
// formatting. Deterministic: the same document always gives the same bytes.
class RtfWriter {
public:
    // The whole document.
    static QByteArray write(const QTextDocument& document);

    // The characters from position from up to (not including) to; used for
    // the selection as RTF. Paragraphs cut by the range keep their paragraph
    // properties; a paragraph break is written only when it lies inside the
    // range, so a range within one paragraph pastes as text into another.
    static QByteArray write(const QTextDocument& document, int from, int to);

private:
    // The character properties RTF carries, with fonts and colours as table
    // indices. Runs are written as the differences from the previous state;
    // every paragraph starts in m_base (see endParagraph).
    struct CharState {
        int font = 0;
        int halfPoints = 24;
        bool bold = false;
        bool italic = false;
        bool strike = false;
        TextFormat::Underline underline = TextFormat::Underline::None;
        int vertical = 0; // 0 baseline, 1 superscript, 2 subscript
        int color = 0;
        int background = 0;
        bool operator==(const CharState&) const = default;
    };

    struct RunFormat {
        CharState state;
        QString href;
        QByteArray field; // another field's instruction group, as it was read
    };

    RtfWriter(const QTextDocument& document, int from, int to, bool wholeDocument);

    QByteArray run();
    QByteArray header() const;
    void appendListTables(QByteArray& h) const;
    QList<QTextBlock> blocksToWrite() const;
    CharState baseState(const QList<QTextBlock>& blocks);
    // tableLevel: how deep in tables the block stands, 0 outside any;
    // endWord: what ends its paragraph (par, or cell for a cell's last).
    void writeBlock(const QTextBlock& block, bool writeBreak, int tableLevel = 0,
                    const char* endWord = "par");
    void endParagraph(const QTextBlock& block, bool writeBreak, const char* endWord);
    void writeParagraphProperties(const QTextBlock& block, int tableLevel);

    // Tables (RtfWriterTables.cpp). A frame's blocks and tables from it to
    // end, which stand in tableLevel tables; the last block's paragraph
    // ends in lastEnd.
    void writeFrameItems(QTextFrame::iterator it, const QTextFrame::iterator& end, int tableLevel,
                         const char* lastEnd);
    bool inRange(const QTextBlock& block) const;
    bool wholeInRange(const QTextTable& table) const;
    void writeTable(const QTextTable& table, int level);
    void writeRowDefinition(const QTextTable& table, int row, const QList<int>& edges);
    void writeCellDefinition(const QTextTableCellFormat& format, bool mergedAbove, bool spansDown,
                             int right);
    void writeCellBorder(const char* side, qreal width, QTextFrameFormat::BorderStyle style,
                         const QBrush& brush);
    void writeKeptWords(const QByteArray& words);
    static bool skipped(const QTextTableCell& cell);
    static QList<int> columnEdges(const QTextTable& table);
    void writeListItem(const QTextBlock& block, const QTextList& list);
    void writeTabStops(const QTextBlock& block);
    void writeKeepRules(const QTextBlockFormat& format);
    void writeLineSpacing(const QTextBlock& block);
    void writeRuns(const QTextBlock& block);
    void openLink(const QString& href);
    void closeLink();
    void openField(const QByteArray& instruction);
    void closeField();
    void writeCharState(const CharState& target);
    void writeText(QStringView text);
    void writeKept(const QTextCharFormat& format, QStringView characters);
    void writePlain(const QChar* text, qsizetype count);
    void writeUnicode(char16_t unit);

    void controlWord(const char* word);
    void controlWord(const char* word, int parameter);
    void raw(const char* bytes);
    void closeGroup();
    void newline();

    const RunFormat& runFormat(const QTextFragment& fragment);
    const CharState& markState(const QTextBlock& block);
    RunFormat runFormatOf(const QTextCharFormat& format);
    int fontIndex(const QTextCharFormat& format);
    int colorIndex(const QColor& color);

    const QTextDocument& m_document;
    const int m_from;
    const int m_to;
    const bool m_wholeDocument;
    const QString m_defaultFamily;
    const int m_defaultHalfPoints;
    // The font and size every paragraph starts and ends in; no other
    // property is on in it.
    CharState m_base;

    QByteArray m_out;
    qsizetype m_lineStart = 0;
    bool m_needDelimiter = false;

    // Bullets need the Symbol font, which then stands at f1 where readers of
    // list-less RTF expect it; so they are looked for before any text font
    // is numbered.
    bool m_bullets = false;
    QStringList m_fonts; // families of the text fonts, f0 first
    QHash<QString, int> m_fontIndex;
    QSet<int> m_symbolFonts;  // fonts readers decode as the Symbol font
    bool m_symbolRun = false; // the text being written is in one
    QList<QRgb> m_colors;     // colour table entries after the automatic one
    QHash<QRgb, int> m_colorIndex;
    QHash<int, RunFormat> m_runFormats; // by the document's format index
    QList<const QTextList*> m_lists;    // in the list table, in order of appearance
    QHash<const QTextList*, int> m_listIndex;

    CharState m_written;
    bool m_inLink = false;
    QString m_linkHref;
    QByteArray m_field; // the field being written, empty outside one
    CharState m_stateOutsideField;
    CharState m_stateOutsideLink;
};
