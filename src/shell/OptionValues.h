#pragma once

#include "shell/OptionSettings.h"

#include <optional>
#include <QString>

// The options while the program runs. The Options dialog holds them in its
// controls and implements this interface; the rest of the program reads and
// changes them here, so no feature depends on the dialog.
class OptionValues {
public:
    virtual bool autosave() const = 0;
    virtual void setAutosave(bool on) = 0;
    virtual QString autosaveTimeText() const = 0;
    virtual void setAutosaveTimeText(const QString& text) = 0;
    // The minutes between autosaves, when the time holds a usable number.
    virtual std::optional<int> autosaveMinutes() const = 0;
    // Whether straight quotes typed become curly ones.
    virtual bool quotes() const = 0;
    virtual void setQuotes(bool on) = 0;
    // Whether the document tabs take several rows rather than scroll.
    virtual bool multiLine() const = 0;
    virtual void setMultiLine(bool on) = 0;
    // Whether a save keeps the file it replaces as NAME.bak beside it.
    virtual bool keepBackupCopy() const = 0;
    virtual void setKeepBackupCopy(bool on) = 0;
    // The name of style index (0 to 4), as the Apply Style items show it.
    virtual QString styleName(int index) const = 0;
    virtual void setStyleName(int index, const QString& name) = 0;
    virtual QString backupFolder() const = 0;
    virtual void setBackupFolder(const QString& folder) = 0;

    // The default fonts of new documents as typed into the options; the
    // texts may hold a font this computer lacks or no number at all.
    virtual QString rtfFontText() const = 0;
    virtual void setRtfFontText(const QString& name) = 0;
    virtual QString rtfPointText() const = 0;
    virtual void setRtfPointText(const QString& text) = 0;
    virtual QString txtFontText() const = 0;
    virtual void setTxtFontText(const QString& name) = 0;
    virtual QString txtPointText() const = 0;
    virtual void setTxtPointText(const QString& text) = 0;

    // The five styles' fonts (index 0 to 4) and the header font
    // (OptionSettings::HeaderIndex).
    virtual StyleFont styleFont(int index) const = 0;
    virtual void setStyleFont(int index, const StyleFont& style) = 0;
    // Takes the styles' fonts from the settings again, as they were last
    // stored.
    virtual void ReadStyleSettings() = 0;

protected:
    // Never deleted through this interface: the dialog that holds the
    // values owns them.
    ~OptionValues() = default;
};
