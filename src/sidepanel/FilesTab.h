#pragma once

#include <QStringList>
#include <QWidget>

class CommandSurface;
class DocumentFiles;
class EnterNameDialog;
class QButtonGroup;
class QFileSystemModel;
class QListView;
class QModelIndex;
class QSplitter;
class QTimer;
class QTreeView;
class RecentList;
class UiServices;

// The side panel's Files tab: a folder tree (DirBox) above the list of the
// chosen folder's documents (FileBox), and the file-type filter (rgFilter).
// Both lists read the disk in Qt's file-system thread, so a large folder fills
// in while the window keeps working.
//
// The list's commands: open, add to favourites, new folder, delete (popup
// puFile), Enter and double click to open, F2 to rename in place and
// Shift+Del to delete.
class FilesTab : public QWidget {
    Q_OBJECT
    // Kept between runs with the main window's stored properties.
    Q_PROPERTY(int DirBoxHeight READ dirBoxHeight WRITE setDirBoxHeight)
    Q_PROPERTY(QString DirBoxSelectedPath READ dirBoxSelectedPath WRITE selectDirBoxPath)
    Q_PROPERTY(QString FileBoxDirectory READ folder WRITE setFolder)
    Q_PROPERTY(int FilterIndex READ filterIndex WRITE setFilterIndex)

public:
    static constexpr int InitialDirBoxHeight = 170;

    // The selected entries of the file list, in list order, and the folder
    // the list shows; Word Count File(s) and the other commands work on it.
    struct FileSelection {
        QString folder;
        QStringList names;
        QStringList paths() const;
    };

    FilesTab(CommandSurface& commands, UiServices& ui, DocumentFiles& documents,
             RecentList& favourites, QWidget* parent = nullptr);

    void wireCommands();

    FileSelection selectedFiles() const;
    QTreeView* dirBox() const { return m_dirBox; }
    QListView* fileBox() const { return m_fileBox; }
    EnterNameDialog& enterNameDialog() const { return *m_enterName; }

    // The folder the file list shows.
    QString folder() const { return m_folder; }
    // Lists folder; a folder that does not exist leaves the list as it was.
    void setFolder(const QString& folder);
    QString dirBoxSelectedPath() const;
    // Selects path in the folder tree (which lists it), when it still exists.
    void selectDirBoxPath(const QString& path);
    int dirBoxHeight() const;
    void setDirBoxHeight(int height);
    // 0 "RTF Only", 1 "RTF and Text".
    int filterIndex() const;
    void setFilterIndex(int index);

    // Handlers.
    void rgFilterClick();
    void FileBoxDblClick();
    void piOpenClick();
    void puAddtoFavClick();
    void piNewFolderClick();
    void piDeleteFileClick();

Q_SIGNALS:
    // The file list shows another folder.
    void folderChanged(const QString& folder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDirBox();
    void buildFileBox();
    QWidget* buildFilter();
    void DirBoxChange(const QModelIndex& current);
    void keepChosenFolderInView();
    void stopFollowingTheChosenFolder(QObject* watched, const QEvent& event);
    bool FileBoxKeyPress(int key, Qt::KeyboardModifiers modifiers);
    bool claimsListKey(QObject* receiver, int key, Qt::KeyboardModifiers modifiers) const;
    void openSelected();
    void deleteSelected();
    void showFilePopup(const QPoint& position);

    CommandSurface& m_commands;
    UiServices& m_ui;
    DocumentFiles& m_documents;
    RecentList& m_favourites;
    QString m_folder;
    QSplitter* m_splFile = nullptr;
    QTreeView* m_dirBox = nullptr;
    QFileSystemModel* m_dirModel = nullptr;
    // The folder chosen in code is kept in view while the tree fills and
    // sorts itself, until the writer takes the tree in hand.
    bool m_followChosenFolder = false;
    QTimer* m_followTimer = nullptr;
    QListView* m_fileBox = nullptr;
    QFileSystemModel* m_fileModel = nullptr;
    QButtonGroup* m_rgFilter = nullptr;
    EnterNameDialog* m_enterName = nullptr;
};
