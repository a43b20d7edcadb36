#pragma once

#include <array>
#include <optional>
#include <QColor>
#include <QFont>
#include <QString>

class SettingsStore;
class OptionValues;

// A style's font as the settings keep it: the font itself and its colour
// number, 0x00BBGGRR for a colour of its own or 0x80000000 plus n for the
// desktop's colour n, so "window text" follows the desktop's theme.
struct StyleFont {
    QFont font;
    quint32 colour = 0;
};

// Every option value the program keeps in the user's settings, with its
// name, default and encoding, and the moves between the settings and the
// option values the program runs with.
class OptionSettings {
public:
    static constexpr int StyleCount = 5;
    // The header and footer font follows the five styles in every list of six.
    static constexpr int HeaderIndex = StyleCount;
    static constexpr quint32 WindowTextColour = 0x80000008u;
    static constexpr int DefaultAutosaveMinutes = 10;
    static constexpr int DefaultPoints = 12;

    static const QString StyleSection; // "TOptions"
    static const QString DefaultRtfFont;
    static const QString DefaultTxtFont;
    static const std::array<QString, StyleCount> DefaultStyleNames;
    // "Keep a backup copy" as last stored; off at first.
    static bool storedKeepBackupCopy(const SettingsStore& store);
    // Where Instant Backup writes until the writer picks another folder.
    static QString defaultBackupFolder();

    // "Style1" .. "Style5", then "Header".
    static QString fontPrefix(int index);
    // The designed font of style index (0-based) or of the header.
    static StyleFont defaultStyleFont(int index);
    // The header font Reset to Defaults gives: the designed one in italics.
    static StyleFont resetHeaderFont();

    static QColor colourFromNumber(quint32 number);

    // A whole decimal number, optionally signed and surrounded by spaces;
    // nothing for any other text.
    static std::optional<int> wholeNumber(const QString& text);
    // A point size a font can have; out-of-range sizes take the fallback.
    static int usablePoints(int points, int fallback = DefaultPoints);

    static StyleFont readStyleFont(const SettingsStore& store, int index);
    static void writeStyleFont(SettingsStore& store, int index, const StyleFont& style);

    // The font of plain-text documents as stored now.
    static QFont storedTxtFont(const SettingsStore& store);
    // The default font of RTF text as stored now.
    static QFont storedRtfFont(const SettingsStore& store);

    static void ReadOptionSettings(const SettingsStore& store, OptionValues& options);
    static void WriteOptionSettings(SettingsStore& store, const OptionValues& options);
    static void ReadDefaultFonts(const SettingsStore& store, OptionValues& options);
    static void WriteDefaultFonts(SettingsStore& store, const OptionValues& options);
    static void ReadStyleSettings(const SettingsStore& store, OptionValues& options);
    static void WriteStyleSettings(SettingsStore& store, const OptionValues& options);
};
