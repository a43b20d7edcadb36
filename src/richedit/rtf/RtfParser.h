#pragma once

#include "richedit/rtf/RtfBodyDestination.h"
#include "richedit/rtf/RtfCharFormat.h"
#include "richedit/rtf/RtfColorTableDestination.h"
#include "richedit/rtf/RtfFallbackTextDestination.h"
#include "richedit/rtf/RtfFieldInstructionDestination.h"
#include "richedit/rtf/RtfFontTableDestination.h"
#include "richedit/rtf/RtfGroupSkipper.h"
#include "richedit/rtf/RtfGroupState.h"
#include "richedit/rtf/RtfKept.h"
#include "richedit/rtf/RtfListDefinition.h"
#include "richedit/rtf/RtfListOverrideDestination.h"
#include "richedit/rtf/RtfListTableDestination.h"
#include "richedit/rtf/RtfParserState.h"
#include "richedit/rtf/RtfPnDestination.h"
#include "richedit/rtf/RtfReadResult.h"
#include "richedit/rtf/RtfTableDefinition.h"
#include "richedit/rtf/RtfTextDecoder.h"
#include "richedit/rtf/RtfTokenizer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <string_view>
#include <vector>

class RtfSink;

// Reads an RTF stream into an RtfSink: keeps the stack of group states,
// dispatches control words through a table and routes text to the current
// destination. Knows nothing of Qt's text document.
class RtfParser final : public RtfParserState {
public:
    // Groups the parser keeps a state for; real documents nest a few dozen
    // deep. Deeper ones still count, but share the deepest state.
    static constexpr int kMaxDepth = 1000;

    RtfParser(QByteArrayView input, RtfSink& sink);

    RtfReadResult parse();

    const RtfGroupState& state() const override;
    const RtfCharFormat& charFormat() const override;
    // The attributes a paragraph ended now would get.
    RtfParagraphFormat paragraphFormat() const;
    bool paragraphInList() const override;

private:
    using Handler = void (RtfParser::*)(const RtfToken&, int);
    struct Entry {
        std::string_view name;
        Handler handler;
        int arg = 0;
        bool text = false; // the word stands for text, so pending text stays pending
    };
    // What \keep, \keepn, \widctlpar and \nowidctlpar say of a paragraph.
    enum KeepRule { KeepLinesTogether, KeepWithNextParagraph, WidowControlOn, WidowControlOff };
    enum Destination {
        FontTable,
        ColorTable,
        ListTable,
        ListOverrides,
        FieldInstruction,
        Pn,
        Fallback
    };

    static const Entry* findEntry(std::string_view name);

    RtfGroupState& mutableState();
    void setError(const QString& error);

    void openGroup();
    bool closeGroup();
    void openGroupBeyondLimit();
    void closeGroupBeyondLimit();
    bool closingLeavesDestination() const;
    void finishDestination(RtfDestination* closed);
    void controlWord(const RtfToken& token);
    void controlSymbol(const RtfToken& token);
    bool consumeSkippedUnit();

    void appendText(std::string_view bytes);
    void appendChar(char32_t ch);
    int textFont() const;
    // Hands pending text to the destination. A high surrogate stays pending:
    // writers put words that make no text (\uc above all) between the two
    // halves of a character.
    void flushText();
    // As flushText, but nothing may follow any more: a high surrogate still
    // waiting for its low half goes in as U+FFFD.
    void finishText();
    RtfParagraphFormat::ListItem listItem() const;

    // Handlers of the control-word table.
    void onDestination(const RtfToken&, int which);
    void onSkipDestination(const RtfToken&, int);
    void onKeep(const RtfToken&, int kind);
    void onKeptWord(const RtfToken& token, int kind);
    void onPageSetup(const RtfToken& token, int);
    void keepClosedGroup();
    // Whether the word, just read, is the first of its group but for \*.
    bool opensGroup(const RtfToken& token) const;
    void onField(const RtfToken&, int);
    void onFieldResult(const RtfToken&, int);
    void onCodePage(const RtfToken& token, int fixed);
    void onDefaultFont(const RtfToken& token, int);
    void onToggle(const RtfToken& token, int which);
    void onUnderline(const RtfToken& token, int kind);
    void onVertical(const RtfToken& token, int vertical);
    void onShift(const RtfToken& token, int vertical);
    void onFont(const RtfToken& token, int);
    void onFontSize(const RtfToken& token, int);
    void onForeground(const RtfToken& token, int);
    void onBackground(const RtfToken& token, int);
    void onPlain(const RtfToken&, int);
    void onUnicode(const RtfToken& token, int);
    void onUnicodeSkip(const RtfToken& token, int);
    void onCharacter(const RtfToken&, int ch);
    void onPard(const RtfToken&, int);
    void onIndent(const RtfToken& token, int which);
    void onSpacing(const RtfToken& token, int which);
    void onAlignment(const RtfToken&, int alignment);
    void onLineSpacing(const RtfToken& token, int);
    void onLineMultiple(const RtfToken& token, int);
    void onTabStop(const RtfToken& token, int);
    void onTabKind(const RtfToken&, int kind);
    void onListOverride(const RtfToken& token, int);
    void onListLevel(const RtfToken& token, int);
    void onPageBreakBefore(const RtfToken&, int);
    void onKeepParagraph(const RtfToken& token, int rule);
    void onParagraph(const RtfToken&, int);
    void onPage(const RtfToken&, int);
    void onSection(const RtfToken& token, int);
    void onSectionBreakKind(const RtfToken& token, int newPage);
    void onSectionWord(const RtfToken& token, int);
    static bool isSectionWord(std::string_view name);
    void onUnicodePair(const RtfToken&, int);
    void onUnicodeDestination(const RtfToken&, int);
    void onTableLevel(const RtfToken& token, int inTable);
    void onNestedTableProperties(const RtfToken&, int);
    void onCell(const RtfToken&, int nested);
    void onRow(const RtfToken&, int nested);
    int definedLevel() const;
    int cellLevel(bool nested) const;

    RtfTokenizer m_tokenizer;
    QByteArrayView m_input;
    std::vector<RtfGroupState> m_stack;
    RtfGroupState m_outside; // the state before the first and after the last brace
    RtfGroupSkipper m_skipper;
    RtfReadResult m_result;

    QHash<int, RtfFont> m_fonts;
    QList<std::optional<QRgb>> m_colors;
    QHash<int, RtfListDefinition> m_lists;
    QHash<int, RtfListOverride> m_listOverrideByNumber;
    int m_defaultFont = -1;

    RtfBodyDestination m_body;
    RtfFontTableDestination m_fontTable;
    RtfColorTableDestination m_colorTable;
    RtfListTableDestination m_listTable;
    RtfListOverrideDestination m_listOverrides;
    RtfFieldInstructionDestination m_fieldInstruction;
    RtfPnDestination m_pn;
    RtfFallbackTextDestination m_fallback;
    RtfTableDefinition m_tableDefinition;

    RtfTextDecoder m_decoder;     // holds the text not yet given to the destination
    int m_unicodeSkip = 0;        // characters still to skip after a \u
    bool m_ignorableNext = false; // \* seen: an unknown destination is skipped
    bool m_pageBreakPending = false;
    bool m_sectionBreakPending = false;
    bool m_skipNextGroup = false; // after \upr: its 8-bit half
    // A group read as it came, to be kept whole when it closes.
    struct Keeping {
        int kind = 0; // an RtfKept::Kind, or kDocumentGroup
        qsizetype start = 0;
        size_t depth = 0; // the stack size while the group is open; 0 when keeping nothing
    } m_keeping;

    // Groups open beyond kMaxDepth. The deepest kept state gets back what it
    // had before them when the last closes; one destination may start among
    // them, and its group gives the one before back when it closes.
    qint64 m_depthBeyondLimit = 0;
    RtfGroupState m_stateBeforeLimit;
    qint64 m_destinationDepthBeyondLimit = 0; // 0: no destination started there
    RtfDestination* m_destinationBeforeLimit = nullptr;

    mutable RtfCharState m_resolvedState;
    mutable RtfCharFormat m_resolved;
    mutable bool m_resolvedValid = false;
};
