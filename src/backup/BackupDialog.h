#pragma once

#include <QDialog>

class FolderCombo;

// The Instant Backup dialog: the folder the copies go to, and OK or Cancel.
class BackupDialog : public QDialog {
    Q_OBJECT

public:
    explicit BackupDialog(QWidget* parent);

    FolderCombo& folderCombo() const { return *m_lsBackup; }
    // The folder the box shows: the one the dialog opened with, or the one
    // chosen in it since.
    QString folder() const;
    void setFolder(const QString& folder);

protected:
    void showEvent(QShowEvent* event) override;

private:
    FolderCombo* m_lsBackup;
};
