#include "shell/OptionSettings.h"

#include "core/SettingsStore.h"
#include "shell/OptionValues.h"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>

using namespace Qt::StringLiterals;

const QString OptionSettings::StyleSection = u"TOptions"_s;
const QString OptionSettings::DefaultRtfFont = u"Times New Roman"_s;
const QString OptionSettings::DefaultTxtFont = u"Courier New"_s;
const std::array<QString, OptionSettings::StyleCount> OptionSettings::DefaultStyleNames = {
    u"Title"_s, u"Header"_s, u"Sub Header"_s, u"Body Text"_s, u"Typewriter"_s};

namespace {

const QString kAutosave = u"Autosave"_s;
const QString kAutosaveTime = u"AutosaveTime"_s;
const QString kQuotes = u"Quotes"_s;
const QString kMultiLine = u"MultiLine"_s;
const QString kKeepBackup = u"KeepBackup"_s;
const QString kBackupDir = u"BackupDir"_s;
const QString kRtfFont = u"RTF_Font"_s;
const QString kRtfPoint = u"RTF_Point"_s;
const QString kTxtFont = u"TXT_Font"_s;
const QString kTxtPoint = u"TXT_Point"_s;

// Qt accepts point sizes up to this.
constexpr int kMaxPoints = 1638;
constexpr quint32 kSystemColourFlag = 0x80000000u;

struct DesignedFont {
    const char16_t* family;
    int points;
    bool bold;
    bool underline;
};

constexpr std::array<DesignedFont, OptionSettings::StyleCount + 1> kDesignedFonts = {{
    {u"Arial", 18, true, true},
    {u"Arial", 16, true, true},
    {u"Arial", 14, true, false},
    {u"Times New Roman", 12, false, false},
    {u"Courier New", 12, false, false},
    {u"Times New Roman", 10, false, false},
}};

QPalette::ColorRole systemColourRole(quint32 index) {
    switch (index) {
    case 5: // window background
        return QPalette::Base;
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 15: // button face
        return QPalette::Button;
    case 18:
        return QPalette::ButtonText;
    default: // 8, window text, and anything unknown
        return QPalette::WindowText;
    }
}

QString styleName(int index) {
    return u"Style%1"_s.arg(index + 1);
}

// The whole number a settings box holds, or nothing when it holds none that
// makes a usable value of its kind.
std::optional<int> pointsIn(const QString& text) {
    const std::optional<int> points = OptionSettings::wholeNumber(text);
    if (!points || *points < 1 || *points > kMaxPoints)
        return std::nullopt;
    return points;
}

} // namespace

QString OptionSettings::fontPrefix(int index) {
    return index == HeaderIndex ? u"Header"_s : styleName(index);
}

StyleFont OptionSettings::defaultStyleFont(int index) {
    const DesignedFont& designed = kDesignedFonts.at(size_t(index));
    QFont font(QString::fromUtf16(designed.family), designed.points);
    font.setBold(designed.bold);
    font.setUnderline(designed.underline);
    return StyleFont{font, WindowTextColour};
}

StyleFont OptionSettings::resetHeaderFont() {
    StyleFont header = defaultStyleFont(HeaderIndex);
    header.font.setItalic(true);
    return header;
}

QColor OptionSettings::colourFromNumber(quint32 number) {
    if (number & kSystemColourFlag)
        return QGuiApplication::palette().color(QPalette::Active, systemColourRole(number & 0xFFu));
    return QColor(int(number & 0xFFu), int((number >> 8) & 0xFFu), int((number >> 16) & 0xFFu));
}

std::optional<int> OptionSettings::wholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

int OptionSettings::usablePoints(int points, int fallback) {
    return points >= 1 && points <= kMaxPoints ? points : fallback;
}

StyleFont OptionSettings::readStyleFont(const SettingsStore& store, int index) {
    const StyleFont designed = defaultStyleFont(index);
    const QString prefix = fontPrefix(index) + u'_';
    const QFont& font = designed.font;
    QString family = store.readString(StyleSection, prefix + u"Font"_s, font.family());
    if (family.trimmed().isEmpty())
        family = font.family();
    QFont read(family,
               usablePoints(store.readInteger(StyleSection, prefix + u"Size"_s, font.pointSize()),
                            font.pointSize()));
    read.setBold(store.readBool(StyleSection, prefix + u"Bold"_s, font.bold()));
    read.setItalic(store.readBool(StyleSection, prefix + u"Italic"_s, font.italic()));
    read.setUnderline(store.readBool(StyleSection, prefix + u"Underline"_s, font.underline()));
    read.setStrikeOut(store.readBool(StyleSection, prefix + u"StrikeOut"_s, font.strikeOut()));
    const auto colour =
        quint32(store.readInteger(StyleSection, prefix + u"Colour"_s, qint32(designed.colour)));
    return StyleFont{read, colour};
}

void OptionSettings::writeStyleFont(SettingsStore& store, int index, const StyleFont& style) {
    const QString prefix = fontPrefix(index) + u'_';
    // Colour numbers are kept as signed 32-bit numbers: window text is -2147483640.
    store.writeInteger(StyleSection, prefix + u"Colour"_s, qint32(style.colour));
    store.writeString(StyleSection, prefix + u"Font"_s, style.font.family());
    store.writeInteger(StyleSection, prefix + u"Size"_s, style.font.pointSize());
    store.writeBool(StyleSection, prefix + u"Bold"_s, style.font.bold());
    store.writeBool(StyleSection, prefix + u"Italic"_s, style.font.italic());
    store.writeBool(StyleSection, prefix + u"Underline"_s, style.font.underline());
    store.writeBool(StyleSection, prefix + u"StrikeOut"_s, style.font.strikeOut());
}

namespace {

QFont storedFont(const SettingsStore& store, const QString& fontKey, const QString& pointKey,
                 const QString& defaultFamily) {
    QString family = store.readString({}, fontKey, defaultFamily).trimmed();
    if (family.isEmpty())
        family = defaultFamily;
    return QFont(family, OptionSettings::usablePoints(
                             store.readInteger({}, pointKey, OptionSettings::DefaultPoints)));
}

} // namespace

QFont OptionSettings::storedTxtFont(const SettingsStore& store) {
    return storedFont(store, kTxtFont, kTxtPoint, DefaultTxtFont);
}

QFont OptionSettings::storedRtfFont(const SettingsStore& store) {
    return storedFont(store, kRtfFont, kRtfPoint, DefaultRtfFont);
}

void OptionSettings::ReadOptionSettings(const SettingsStore& store, OptionValues& options) {
    // A value that is there but not a number reads as no.
    if (store.contains({}, kAutosave))
        options.setAutosave(store.readBool({}, kAutosave, false));
    if (store.contains({}, kAutosaveTime)) {
        options.setAutosaveTimeText(
            QString::number(store.readInteger({}, kAutosaveTime, DefaultAutosaveMinutes)));
    }
    if (store.contains({}, kQuotes))
        options.setQuotes(store.readBool({}, kQuotes, false));
    if (store.contains({}, kMultiLine))
        options.setMultiLine(store.readBool({}, kMultiLine, false));
    options.setKeepBackupCopy(storedKeepBackupCopy(store));
    for (int index = 0; index < StyleCount; ++index) {
        if (store.contains({}, styleName(index)))
            options.setStyleName(index, store.readString({}, styleName(index)));
    }
    if (store.contains({}, kBackupDir))
        options.setBackupFolder(store.readString({}, kBackupDir));
}

bool OptionSettings::storedKeepBackupCopy(const SettingsStore& store) {
    return store.readBool({}, kKeepBackup, false);
}

// Windows keeps the floppy drive the program was designed for; elsewhere,
// where there are no drive letters, a folder in the home is the safe start.
QString OptionSettings::defaultBackupFolder() {
#ifdef Q_OS_WIN
    return u"A:\\"_s;
#else
    return QDir::toNativeSeparators(QDir::home().filePath(u"Quillstone Backups"_s) + u'/');
#endif
}

void OptionSettings::WriteOptionSettings(SettingsStore& store, const OptionValues& options) {
    store.writeBool({}, kAutosave, options.autosave());
    if (const std::optional<int> minutes = options.autosaveMinutes())
        store.writeInteger({}, kAutosaveTime, *minutes);
    store.writeBool({}, kQuotes, options.quotes());
    store.writeBool({}, kMultiLine, options.multiLine());
    store.writeBool({}, kKeepBackup, options.keepBackupCopy());
    for (int index = 0; index < StyleCount; ++index)
        store.writeString({}, styleName(index), options.styleName(index));
    store.writeString({}, kBackupDir, options.backupFolder());
}

void OptionSettings::ReadDefaultFonts(const SettingsStore& store, OptionValues& options) {
    options.setRtfFontText(store.readString({}, kRtfFont, DefaultRtfFont));
    options.setRtfPointText(QString::number(store.readInteger({}, kRtfPoint, DefaultPoints)));
    options.setTxtFontText(store.readString({}, kTxtFont, DefaultTxtFont));
    options.setTxtPointText(QString::number(store.readInteger({}, kTxtPoint, DefaultPoints)));
}

void OptionSettings::WriteDefaultFonts(SettingsStore& store, const OptionValues& options) {
    if (const QString name = options.rtfFontText().trimmed(); !name.isEmpty())
        store.writeString({}, kRtfFont, name);
    if (const std::optional<int> points = pointsIn(options.rtfPointText()))
        store.writeInteger({}, kRtfPoint, *points);
    if (const QString name = options.txtFontText().trimmed(); !name.isEmpty())
        store.writeString({}, kTxtFont, name);
    if (const std::optional<int> points = pointsIn(options.txtPointText()))
        store.writeInteger({}, kTxtPoint, *points);
}

void OptionSettings::ReadStyleSettings(const SettingsStore& store, OptionValues& options) {
    for (int index = 0; index <= HeaderIndex; ++index)
        options.setStyleFont(index, readStyleFont(store, index));
}

void OptionSettings::WriteStyleSettings(SettingsStore& store, const OptionValues& options) {
    for (int index = 0; index <= HeaderIndex; ++index)
        writeStyleFont(store, index, options.styleFont(index));
}
