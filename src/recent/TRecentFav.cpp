#include "recent/TRecentFav.h"

#include "shell/CommandTable.h"
#include "shell/DialogButtons.h"
#include "shell/FormStorage.h"
#include "shell/UiServices.h"

#include <algorithm>
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize kDialogSize(411, 442);

const QString kListHint =
    u"|Double-click on a file to open it (or use Shift / Ctrl to open more than one)"_s;

// A hint as "tooltip|status text", the way the command table writes them.
void setHint(QWidget* widget, QStringView hint) {
    widget->setToolTip(CommandTable::toolTipOf(hint));
    widget->setStatusTip(CommandTable::statusTipOf(hint));
}

QStringList selectedOf(const QListWidget* list) {
    QList<QListWidgetItem*> selected = list->selectedItems();
    // Qt lists them in the order they were picked.
    std::ranges::sort(selected, {}, [list](QListWidgetItem* item) { return list->row(item); });
    QStringList paths;
    for (const QListWidgetItem* item : std::as_const(selected))
        paths.append(item->text());
    return paths;
}

} // namespace

TRecentFav::TRecentFav(SettingsStore& store, UiServices& ui, QWidget* parent)
    : QDialog(parent)
    , m_ui(ui) {
    setObjectName(u"RecentFav"_s);
    setWindowTitle(u"Recent / Favourite Files"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    m_puRecent = addPopup(u"puRecent"_s);
    m_lbRecent = addList(u"lbRecent"_s, u"  Recent Files:"_s, m_puRecent);
    m_puFav = addPopup(u"puFav"_s);
    m_lbFav = addList(u"lbFav"_s, u"  Favourite Files:"_s, m_puFav);

    auto addItem = [this](QMenu* popup, const QString& name, const QString& caption,
                          const QString& hint, auto handler) {
        QAction* item = popup->addAction(caption);
        item->setObjectName(name);
        item->setStatusTip(hint);
        connect(item, &QAction::triggered, this, handler);
    };
    addItem(m_puRecent, u"piOpenRecent"_s, u"&Open File(s)"_s, u"Open all selected files"_s,
            &QDialog::accept);
    addItem(m_puRecent, u"piClearRecent"_s, u"&Clear Recent Files List"_s,
            u"Clear all files from the Recent Files list"_s, &TRecentFav::piClearRecentClick);
    addItem(m_puFav, u"piOpenFav"_s, u"&Open File(s)"_s, u"Open all selected files"_s,
            &QDialog::accept);
    addItem(m_puFav, u"piRemove"_s, u"&Remove from Favourites"_s,
            u"Remove this item from the \"Favourites\" list"_s, &TRecentFav::piRemoveClick);
    addItem(m_puFav, u"piClearFav"_s, u"&Clear Favourites List"_s,
            u"Empty the \"Favourites\" list completely"_s, &TRecentFav::piClearFavClick);

    const DialogButtons buttons(*this, u"&Open"_s, u"btnOpen"_s);
    setHint(buttons.ok, u"|Open ALL selected files");
    layout->addLayout(buttons.row);

    resize(kDialogSize);
    m_formStorage = new FormStorage(this, store, u"TRecentFav"_s);
}

QMenu* TRecentFav::addPopup(const QString& name) {
    auto* popup = new QMenu(this);
    popup->setObjectName(name);
    return popup;
}

QListWidget* TRecentFav::addList(const QString& name, const QString& caption, QMenu* popup) {
    auto* label = new QLabel(caption, this);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    auto* list = new QListWidget(this);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHint(list, kListHint);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, popup,
            [list, popup](const QPoint& at) { popup->popup(list->viewport()->mapToGlobal(at)); });
    // Both lists' selections open, whichever list was double-clicked.
    connect(list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* column = qobject_cast<QVBoxLayout*>(layout());
    column->addWidget(label);
    column->addWidget(list, 1);
    return list;
}

void TRecentFav::fill(const QStringList& recent, const QStringList& favourites) {
    m_lbRecent->clear();
    m_lbRecent->addItems(recent);
    m_lbFav->clear();
    m_lbFav->addItems(favourites);
}

QStringList TRecentFav::selectedRecent() const {
    return selectedOf(m_lbRecent);
}

QStringList TRecentFav::selectedFavourites() const {
    return selectedOf(m_lbFav);
}

QStringList TRecentFav::favourites() const {
    QStringList paths;
    for (int row = 0; row < m_lbFav->count(); ++row)
        paths.append(m_lbFav->item(row)->text());
    return paths;
}

bool TRecentFav::confirmClear() {
    return m_ui.messageBox(this, u"Confirm"_s, u"Are you sure you want to clear the whole list?"_s,
                           UiServices::Icon::Warning,
                           UiServices::Buttons::YesNo) == UiServices::Answer::Yes;
}

void TRecentFav::piClearRecentClick() {
    if (m_lbRecent->count() == 0 || !confirmClear())
        return;
    m_lbRecent->clear();
    Q_EMIT recentCleared();
}

void TRecentFav::piRemoveClick() {
    const QList<QListWidgetItem*> selected = m_lbFav->selectedItems();
    for (QListWidgetItem* item : selected)
        delete item;
}

void TRecentFav::piClearFavClick() {
    if (m_lbFav->count() == 0 || !confirmClear())
        return;
    m_lbFav->clear();
}

void TRecentFav::showEvent(QShowEvent* event) {
    if (!m_shownBefore) {
        m_shownBefore = true;
        if (const QScreen* shownOn = screen())
            move(shownOn->availableGeometry().center() - rect().center());
    }
    // A place the writer left it in before wins over the centre.
    m_formStorage->restore();
    m_lbRecent->setFocus();
    QDialog::showEvent(event);
}

void TRecentFav::done(int result) {
    m_formStorage->store();
    QDialog::done(result);
}
