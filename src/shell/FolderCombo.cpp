#include "shell/FolderCombo.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString withSeparator(const QString& folder) {
    QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!path.endsWith(u'/'))
        path += u'/';
    return QDir::toNativeSeparators(path);
}

} // namespace

FolderCombo::FolderCombo(const QString& comboName, const QString& boxName, QWidget* parent)
    : QWidget(parent)
    , m_box(new QLineEdit(this))
    , m_arrow(new QToolButton(this)) {
    setObjectName(comboName);
    m_box->setObjectName(boxName);
    m_box->setReadOnly(true);
    m_arrow->setArrowType(Qt::DownArrow);
    m_arrow->setObjectName(comboName + u"Arrow"_s);
    m_arrow->setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(m_box, 1);
    row->addWidget(m_arrow);
    connect(m_arrow, &QToolButton::clicked, this, &FolderCombo::showDropDown);
    setFocusProxy(m_arrow);
}

void FolderCombo::setPath(const QString& folder) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    const QString path = withSeparator(folder);
    if (path == m_path)
        return;
    m_path = path;
    m_box->setText(path);
    Q_EMIT pathChanged(path);
}

void FolderCombo::pointAtBox() {
    setPath(m_box->text());
}

// The tree is built the first time it drops down: reading the file system
// costs nothing until the writer asks for it.
void FolderCombo::showDropDown() {
    if (!m_dropDown) {
        m_dropDown = new QFrame(this, Qt::Popup);
        m_dropDown->setObjectName(objectName() + u"DropDown"_s);
        m_dropDown->setFrameShape(QFrame::StyledPanel);
        auto* layout = new QVBoxLayout(m_dropDown);
        layout->setContentsMargins(0, 0, 0, 0);
        m_model = new QFileSystemModel(m_dropDown);
        m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
        m_model->setRootPath(QDir::rootPath());
        m_tree = new QTreeView(m_dropDown);
        m_tree->setModel(m_model);
        m_tree->setHeaderHidden(true);
        for (int column = 1; column < m_model->columnCount(); ++column)
            m_tree->hideColumn(column);
        layout->addWidget(m_tree);
        connect(m_tree, &QTreeView::activated, this,
                [this](const QModelIndex& index) { choose(m_model->filePath(index)); });
        connect(m_tree, &QTreeView::clicked, this,
                [this](const QModelIndex& index) { choose(m_model->filePath(index)); });
    }
    const QString current = m_path == NoFolder ? QDir::homePath() : m_path;
    const QModelIndex index = m_model->index(QDir::fromNativeSeparators(current));
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
    m_dropDown->resize(std::max(width(), 240), DropDownHeight);
    m_dropDown->move(mapToGlobal(QPoint(0, height())));
    m_dropDown->show();
    m_tree->setFocus();
}

void FolderCombo::choose(const QString& folder) {
    m_dropDown->hide();
    setPath(folder);
}
