#pragma once

#include "app/OptionSettings.h"

#include <array>
#include <QDialog>

class CommandState;
class CommandSurface;
class FormStorage;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTimer;
class SettingsStore;
class UiServices;
class Workspace;

// What the options act on in the main window.
struct OptionsTargets {
    Workspace& workspace;
    CommandSurface& commands;
    CommandState& commandState;
    QTimer& autosaveTimer;
};

// The Options dialog. It is created once at start and hidden between uses;
// its controls hold the option values for the whole run, and the rest of the
// program reads the options from it. There is no way to discard changes:
// OK, Esc and the close box all close the dialog, and whatever it shows is
// then stored and applied.
//
// Controls, by objectName: pcOptions (tabs shGeneral, shStyles), chAutosave,
// panAutoSaveTime, cbAutosaveTime, chQuotes, chMultiLine, cbRtfFont,
// cbRtfPoint, cbTxtFont, cbTxtPoint, btnHeader, lblHeader, edStyle1..5,
// btnFont1..5, lblPreview1..5, btnOK, btnReset.
class TOptions : public QDialog {
    Q_OBJECT

public:
    static const QString SampleText;
    static constexpr int StyleNameLength = 15;

    TOptions(SettingsStore& store, UiServices& ui, const OptionsTargets& targets,
             QWidget* parent = nullptr);
    ~TOptions() override;

    // The command "Options...": the dialog starts from the stored values,
    // and what it shows when it closes is stored and applied.
    void ApplyOptions();
    // The options' effects at start, after ReadOptionSettings: tab rows,
    // the autosave timer and the Apply Style captions.
    void applyStartOptions();

    void ReadOptionSettings();
    void WriteOptionSettings();
    void ReadDefaultFonts();
    void WriteDefaultFonts();
    void ReadStyleSettings();
    void WriteStyleSettings();

    bool autosave() const;
    void setAutosave(bool on);
    QString autosaveTimeText() const;
    void setAutosaveTimeText(const QString& text);
    // The minutes between autosaves, when the box holds a usable number.
    std::optional<int> autosaveMinutes() const;
    bool quotes() const;
    void setQuotes(bool on);
    bool multiLine() const;
    void setMultiLine(bool on);
    QString styleName(int index) const;
    void setStyleName(int index, const QString& name);
    // The backup folder; the backup dialog shows and changes it.
    QString backupFolder() const { return m_backupFolder; }
    void setBackupFolder(const QString& folder) { m_backupFolder = folder; }

    QString rtfFontText() const;
    void setRtfFontText(const QString& name);
    QString rtfPointText() const;
    void setRtfPointText(const QString& text);
    QString txtFontText() const;
    void setTxtFontText(const QString& name);
    QString txtPointText() const;
    void setTxtPointText(const QString& text);

    // The five styles' fonts (index 0 to 4) and the header font
    // (OptionSettings::HeaderIndex), as their sample labels show them.
    StyleFont styleFont(int index) const { return m_fonts.at(size_t(index)); }
    void setStyleFont(int index, const StyleFont& style);

    // The Apply Style menu item's caption of style index.
    QString styleCaption(int index) const;

    void btnFontClick(int index);
    void btnResetClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QWidget* buildGeneralPage();
    QWidget* buildStylesPage();
    QWidget* samplePanel(QLabel* label, QWidget* parent);
    void applyAutosaveTimer();
    void applyStyleCaptions();
    void updateAutosaveRow();

    SettingsStore& m_store;
    UiServices& m_ui;
    OptionsTargets m_targets;
    FormStorage* m_formStorage = nullptr;
    bool m_shownBefore = false;

    QTabWidget* m_pcOptions = nullptr;
    QCheckBox* m_chAutosave = nullptr;
    QWidget* m_panAutoSaveTime = nullptr;
    QComboBox* m_cbAutosaveTime = nullptr;
    QCheckBox* m_chQuotes = nullptr;
    QCheckBox* m_chMultiLine = nullptr;
    QFontComboBox* m_cbRtfFont = nullptr;
    QComboBox* m_cbRtfPoint = nullptr;
    QFontComboBox* m_cbTxtFont = nullptr;
    QComboBox* m_cbTxtPoint = nullptr;
    std::array<QLineEdit*, OptionSettings::StyleCount> m_edStyles{};
    // The five previews, then lblHeader.
    std::array<QLabel*, OptionSettings::StyleCount + 1> m_samples{};
    std::array<StyleFont, OptionSettings::StyleCount + 1> m_fonts{};
    QString m_backupFolder;
};
