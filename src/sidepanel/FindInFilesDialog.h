#pragma once

#include <QDialog>

class FolderCombo;
class FormStorage;
class SettingsStore;

// The Find In Files dialog: the folder whose RTF files are searched. The
// dialog's place and the folder last chosen come back at the next run.
class FindInFilesDialog : public QDialog {
    Q_OBJECT

public:
    FindInFilesDialog(SettingsStore& userSettings, QWidget* parent);

    FolderCombo& folderCombo() const { return *m_lsSearchDir; }
    // The chosen folder, ending with a separator, or FolderCombo::NoFolder.
    QString selectedPath() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    FolderCombo* m_lsSearchDir;
    FormStorage* m_formStorage;
};
