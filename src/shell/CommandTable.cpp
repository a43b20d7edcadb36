/*
 * Gives access to the command rows and translates their texts into Qt terms. A shortcut text is
 * split at "+", its modifiers are collected and its last part is turned into a key; a hint is cut
 * at its first bar. Text that cannot be read as a shortcut yields an empty list, not an error, so
 * a misspelt key leaves its command without a shortcut.
 */
#include "shell/CommandTable.h"

#include "shell/CommandRows.h"

#include <array>
#include <QHash>

namespace {

// A punctuation key by its Windows virtual key: the character it gives on a US
// keyboard, and with Shift.
struct UsKey {
    QStringView virtualKey;
    Qt::Key plain;
    Qt::Key shifted;
};

// A punctuation key missing here is unknown to parseKey, and its shortcut then binds nothing.
constexpr std::array kUsPunctuation{
    UsKey{u"VK_OEM_1", Qt::Key_Semicolon, Qt::Key_Colon},
    UsKey{u"VK_OEM_2", Qt::Key_Slash, Qt::Key_Question},
    UsKey{u"VK_OEM_3", Qt::Key_QuoteLeft, Qt::Key_AsciiTilde},
    UsKey{u"VK_OEM_4", Qt::Key_BracketLeft, Qt::Key_BraceLeft},
    UsKey{u"VK_OEM_6", Qt::Key_BracketRight, Qt::Key_BraceRight},
    UsKey{u"VK_OEM_7", Qt::Key_Apostrophe, Qt::Key_QuoteDbl},
    UsKey{u"VK_OEM_PLUS", Qt::Key_Equal, Qt::Key_Plus},
    UsKey{u"VK_OEM_MINUS", Qt::Key_Minus, Qt::Key_Underscore},
    UsKey{u"VK_OEM_PERIOD", Qt::Key_Period, Qt::Key_Greater},
    UsKey{u"VK_OEM_COMMA", Qt::Key_Comma, Qt::Key_Less},
};

// Shifted digits on a US keyboard, for Ctrl+Shift+1 and its kin.
constexpr std::array kUsShiftedDigits{
    Qt::Key_ParenRight, Qt::Key_Exclam,    Qt::Key_At,          Qt::Key_NumberSign,
    Qt::Key_Dollar,     Qt::Key_Percent,   Qt::Key_AsciiCircum, Qt::Key_Ampersand,
    Qt::Key_Asterisk,   Qt::Key_ParenLeft,
};

struct ParsedKey {
    Qt::Key plain = Qt::Key_unknown;
    Qt::Key shifted = Qt::Key_unknown; // Key_unknown when Shift gives no other character
};

ParsedKey parseKey(QStringView name) {
    for (const UsKey& key : kUsPunctuation) {
        if (name == key.virtualKey) {
            return {key.plain, key.shifted};
        }
    }
    if (name.size() == 1) {
        const QChar c = name.front().toUpper();
        if (c.isDigit()) {
            // Qt's codes for digits and capital letters equal their character codes, so a cast is
            // enough. "5" gives Key_5, and entry 5 of the shifted digits is the percent sign.
            return {Qt::Key(c.unicode()), kUsShiftedDigits[std::size_t(c.digitValue())]};
        }
        if (c >= u'A' && c <= u'Z') {
            return {Qt::Key(c.unicode())};
        }
        return {};
    }
    if (name == u"Esc") {
        return {Qt::Key_Escape};
    }
    if (name == u"PgDn") {
        return {Qt::Key_PageDown};
    }
    if (name == u"PgUp") {
        return {Qt::Key_PageUp};
    }
    if (name.startsWith(u'F')) {
        bool ok = false;
        const int n = name.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 24) {
            // "F5" gives Key_F1 + 4, which is Key_F5. A lone "F" was already taken as a letter
            // above, and "F25" falls through to unknown.
            return {Qt::Key(Qt::Key_F1 + n - 1)};
        }
    }
    return {};
}

} // namespace

namespace CommandTable {

std::span<const CommandRow> rows() {
    // The rows are constant data that lasts as long as the program, so callers may keep pointers
    // to them.
    return CommandRows::kCommandRows;
}

const CommandRow* find(QStringView name) {
    // The index is built on the first call and reused. If two rows had the same name, the later
    // one would be found.
    static const QHash<QString, const CommandRow*> byName = [] {
        QHash<QString, const CommandRow*> index;
        for (const CommandRow& row : CommandRows::kCommandRows) {
            if (!row.name.isEmpty()) {
                index.insert(row.name.toString(), &row);
            }
        }
        return index;
    }();
    return byName.value(name.toString());
}

QList<QKeySequence> keySequences(QStringView shortcut) {
    if (shortcut.isEmpty()) {
        return {};
    }
    Qt::KeyboardModifiers modifiers;
    ParsedKey key;
    // Since "+" separates the parts, the plus key itself must be written VK_OEM_PLUS; "Ctrl++"
    // splits into empty parts and is rejected.
    const auto parts = shortcut.split(u'+');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QStringView part = parts[i];
        if (i + 1 < parts.size()) {
            if (part == u"Ctrl") {
                modifiers |= Qt::ControlModifier;
            } else if (part == u"Shift") {
                modifiers |= Qt::ShiftModifier;
            } else if (part == u"Alt") {
                modifiers |= Qt::AltModifier;
            } else {
                // Everything before the last part must be a modifier spelt exactly like this,
                // including case.
                return {};
            }
        } else {
            key = parseKey(part);
        }
    }
    if (key.plain == Qt::Key_unknown) {
        return {};
    }
    // The plain key comes first because menus display the first sequence. "Ctrl+Shift+1" gives
    // Ctrl+Shift+1 and then Ctrl+Shift+!, while "Ctrl+Shift+S" gives one, as letters have no
    // shifted form here.
    QList<QKeySequence> sequences{QKeySequence(QKeyCombination(modifiers, key.plain))};
    if (modifiers.testFlag(Qt::ShiftModifier) && key.shifted != Qt::Key_unknown) {
        sequences.append(QKeySequence(QKeyCombination(modifiers, key.shifted)));
    }
    return sequences;
}

QString toolTipOf(QStringView hint) {
    const qsizetype bar = hint.indexOf(u'|');
    // In "Bold|Make text bold" the bar is at 4, so the first four characters are returned. Without
    // a bar, tooltip and status text are both the whole hint.
    return bar < 0 ? hint.toString() : hint.left(bar).toString();
}

QString statusTipOf(QStringView hint) {
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint.toString() : hint.mid(bar + 1).toString();
}

} // namespace CommandTable
