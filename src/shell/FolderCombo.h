#pragma once

#include <QString>
#include <QWidget>

class QFileSystemModel;
class QFrame;
class QLineEdit;
class QToolButton;
class QTreeView;

// A read-only folder chooser: a box showing the chosen folder, and an arrow
// that drops down the folder tree of the real file system. The box is a
// control of its own (the dialogs store its text between runs), so it can
// hold a folder the tree has not been pointed at yet.
//
// Until a folder is chosen the selected path is NoFolder, the name of the
// tree's top, which is no folder at all.
class FolderCombo : public QWidget {
    Q_OBJECT

public:
    static constexpr int DropDownHeight = 240;
    static inline const QString NoFolder = QStringLiteral("Drives");

    // boxName and comboName are the objectNames of the box and of the combo.
    FolderCombo(const QString& comboName, const QString& boxName, QWidget* parent = nullptr);

    QLineEdit* box() const { return m_box; }
    // The chosen folder, always ending with a separator, or NoFolder.
    QString selectedPath() const { return m_path; }
    // Points the combo at folder when it exists; otherwise keeps its path.
    // pathChanged follows a change.
    void setPath(const QString& folder);
    // What the box shows, as a folder to point at when the dialog opens.
    void pointAtBox();

    void showDropDown();

Q_SIGNALS:
    void pathChanged(const QString& path);

private:
    void choose(const QString& folder);

    QLineEdit* m_box;
    QToolButton* m_arrow;
    QFrame* m_dropDown = nullptr;
    QTreeView* m_tree = nullptr;
    QFileSystemModel* m_model = nullptr;
    QString m_path = NoFolder;
};
