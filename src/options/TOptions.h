#pragma once

#include "shell/OptionValues.h"

#include <array>
#include <QDialog>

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
    QTimer& autosaveTimer;
};

// The Options dialog. It is created once at start and hidden between uses;
// its controls hold the option values for the whole run, and the rest of the
// program reads them through OptionValues. There is no way to discard changes:
// OK, Esc and the close box all close the dialog, and whatever it shows is
// then stored and applied.
//
// Controls, by objectName: pcOptions (tabs shGeneral, shStyles), chAutosave,
// panAutoSaveTime, cbAutosaveTime, chQuotes, chMultiLine, chKeepBackup, cbRtfFont,
// cbRtfPoint, cbTxtFont, cbTxtPoint, btnHeader, lblHeader, edStyle1..5,
// btnFont1..5, lblPreview1..5, btnOK, btnReset.
class TOptions : public QDialog, public OptionValues {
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
    void ReadStyleSettings() override;
    void WriteStyleSettings();

    bool autosave() const override;
    void setAutosave(bool on) override;
    QString autosaveTimeText() const override;
    void setAutosaveTimeText(const QString& text) override;
    // The minutes between autosaves, when the box holds a usable number.
    std::optional<int> autosaveMinutes() const override;
    bool quotes() const override;
    void setQuotes(bool on) override;
    bool multiLine() const override;
    void setMultiLine(bool on) override;
    bool keepBackupCopy() const override;
    void setKeepBackupCopy(bool on) override;
    QString styleName(int index) const override;
    void setStyleName(int index, const QString& name) override;
    // The backup folder; the backup dialog shows and changes it.
    QString backupFolder() const override { return m_backupFolder; }
    void setBackupFolder(const QString& folder) override { m_backupFolder = folder; }

    QString rtfFontText() const override;
    void setRtfFontText(const QString& name) override;
    QString rtfPointText() const override;
    void setRtfPointText(const QString& text) override;
    QString txtFontText() const override;
    void setTxtFontText(const QString& name) override;
    QString txtPointText() const override;
    void setTxtPointText(const QString& text) override;

    // The five styles' fonts (index 0 to 4) and the header font
    // (OptionSettings::HeaderIndex), as their sample labels show them.
    StyleFont styleFont(int index) const override { return m_fonts.at(size_t(index)); }
    void setStyleFont(int index, const StyleFont& style) override;

    // The Apply Style menu item's caption of style index.
    QString styleCaption(int index) const;

    void btnFontClick(int index);
    void btnResetClick();

Q_SIGNALS:
    // The applied options changed what the command state shows.
    void refreshRequested();
    // The default RTF font the options hold now, as read at the start or
    // applied from the dialog.
    void rtfFontApplied(const QFont& font);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QWidget* buildGeneralPage();
    QWidget* buildStylesPage();
    QWidget* samplePanel(QLabel* label, QWidget* parent);
    void fitStyleNameBoxes();
    void fitDialogSize();
    void fitWhenShown();
    void applyAutosaveTimer();
    void applyStyleCaptions();
    void updateAutosaveRow();

    SettingsStore& m_store;
    UiServices& m_ui;
    OptionsTargets m_targets;
    FormStorage* m_formStorage = nullptr;
    bool m_shownBefore = false;
    // The dialog's size waits for its next showing.
    bool m_fitPending = true;

    QTabWidget* m_pcOptions = nullptr;
    QCheckBox* m_chAutosave = nullptr;
    QWidget* m_panAutoSaveTime = nullptr;
    QComboBox* m_cbAutosaveTime = nullptr;
    QCheckBox* m_chQuotes = nullptr;
    QCheckBox* m_chMultiLine = nullptr;
    QCheckBox* m_chKeepBackup = nullptr;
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
