#include "shell/DualListDialog.h"

#include <algorithm>
#include <QCoreApplication>
#include <QCursor>
#include <QDataStream>
#include <QDrag>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

const QString DualListDialog::MimeType = u"application/x-quillstone-list-rows"_s;

namespace {

// Where an entry stood in the left list as the program gave it. An entry
// sent back with < or << (or a double click) returns to that place among the
// entries still on the left, rather than to the end: the left list then keeps
// reading in the program's order (open documents in tab order), and putting
// something back undoes taking it. Entries that started on the right rank
// after every available one. A drop on the left list ignores the rank and
// puts the entry where it fell.
constexpr int kRankRole = Qt::UserRole;

quint64 nextSerial() {
    static quint64 serial = 0;
    return ++serial;
}

struct DragPayload {
    qint64 process = 0;
    quint64 dialog = 0;
    QString list;
    QList<int> rows;
};

QByteArray encode(const DragPayload& payload) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << payload.process << payload.dialog << payload.list << payload.rows;
    return bytes;
}

std::optional<DragPayload> decode(const QMimeData* mime) {
    if (!mime || !mime->hasFormat(DualListDialog::MimeType))
        return std::nullopt;
    DragPayload payload;
    QDataStream in(mime->data(DualListDialog::MimeType));
    in >> payload.process >> payload.dialog >> payload.list >> payload.rows;
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return payload;
}

QListWidgetItem* newEntry(const QString& text, int rank) {
    auto* item = new QListWidgetItem(text);
    // Not drop-enabled: a drop always lands between two entries, never on one.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
    item->setData(kRankRole, rank);
    return item;
}

QPushButton* newButton(const QString& text, const QString& name, const QString& hint,
                       QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

} // namespace

// One of the two lists. Its drags carry row numbers, not entries, and the drop
// makes the whole move through the dialog: the base view would insert copies
// on the drop and delete the originals when the drag ends, and a drag that
// ends oddly between the two steps loses or repeats entries.
class DualListDialog::EntryList : public QListWidget {
public:
    EntryList(DualListDialog& dialog, const QString& name)
        : QListWidget(&dialog)
        , m_dialog(dialog) {
        setObjectName(name);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setDragDropMode(QAbstractItemView::DragDrop);
        setDefaultDropAction(Qt::MoveAction);
        setDropIndicatorShown(true);
    }

    QList<int> selectedRows() const {
        QList<int> rows;
        for (const QListWidgetItem* item : selectedItems())
            rows << row(item);
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    QStringList entries() const {
        QStringList texts;
        for (int row = 0; row < count(); ++row)
            texts << item(row)->text();
        return texts;
    }

protected:
    QStringList mimeTypes() const override { return {MimeType}; }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }

    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override {
        DragPayload payload{
            QCoreApplication::applicationPid(), m_dialog.m_serial, objectName(), {}};
        for (const QListWidgetItem* item : items)
            payload.rows << row(item);
        std::sort(payload.rows.begin(), payload.rows.end());
        auto* mime = new QMimeData;
        mime->setData(MimeType, encode(payload));
        return mime;
    }

    void startDrag(Qt::DropActions) override {
        const QList<QListWidgetItem*> items = selectedItems();
        if (items.isEmpty())
            return;
        auto* drag = new QDrag(this);
        drag->setMimeData(mimeData(items));
        QRect shown;
        for (const QListWidgetItem* item : items)
            shown |= visualItemRect(item);
        shown &= viewport()->rect();
        if (!shown.isEmpty()) {
            drag->setPixmap(viewport()->grab(shown));
            const QPoint grip = viewport()->mapFromGlobal(QCursor::pos()) - shown.topLeft();
            drag->setHotSpot(QPoint(std::clamp(grip.x(), 0, shown.width() - 1),
                                    std::clamp(grip.y(), 0, shown.height() - 1)));
        }
        // Whatever the drag reports, the drop has already done the move.
        drag->exec(Qt::MoveAction);
    }

    void dragEnterEvent(QDragEnterEvent* event) override {
        if (!source(event->mimeData())) {
            event->ignore();
            return;
        }
        QListWidget::dragEnterEvent(event);
    }

    void dragMoveEvent(QDragMoveEvent* event) override {
        if (!source(event->mimeData())) {
            event->ignore();
            return;
        }
        QListWidget::dragMoveEvent(event);
    }

    void dropEvent(QDropEvent* event) override {
        stopAutoScroll();
        setState(QAbstractItemView::NoState);
        viewport()->update();
        EntryList* from = source(event->mimeData());
        if (!from || !(event->possibleActions() & Qt::MoveAction) ||
            !m_dialog.moveEntries(from, decode(event->mimeData())->rows, this,
                                  dropRow(event->position().toPoint()))) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }

private:
    // The list of this dialog the dragged rows come from, if they do.
    EntryList* source(const QMimeData* mime) const {
        const std::optional<DragPayload> payload = decode(mime);
        if (!payload || payload->process != QCoreApplication::applicationPid() ||
            payload->dialog != m_dialog.m_serial)
            return nullptr;
        for (EntryList* list : {m_dialog.m_available, m_dialog.m_chosen}) {
            if (list->objectName() == payload->list)
                return list;
        }
        return nullptr;
    }

    // The row a drop at pos inserts before: the upper half of an entry means
    // before it, the lower half after it, and below the last entry the end;
    // the drop indicator shows the same place.
    int dropRow(QPoint pos) const {
        const QModelIndex index = indexAt(pos);
        if (!index.isValid())
            return count();
        return pos.y() < visualRect(index).center().y() ? index.row() : index.row() + 1;
    }

    DualListDialog& m_dialog;
};

DualListDialog::DualListDialog(const QString& title, const QString& availableCaption,
                               const QString& chosenCaption, QWidget* parent)
    : QDialog(parent)
    , m_serial(nextSerial())
    , m_availableCaption(new QLabel(availableCaption, this))
    , m_chosenCaption(new QLabel(chosenCaption, this))
    , m_available(new EntryList(*this, u"lbAvailable"_s))
    , m_chosen(new EntryList(*this, u"lbChosen"_s))
    , m_add(newButton(u">"_s, u"btnAdd"_s, u"Move the selected entries to the right"_s, this))
    , m_addAll(newButton(u">>"_s, u"btnAddAll"_s, u"Move every entry to the right"_s, this))
    , m_remove(newButton(u"<"_s, u"btnRemove"_s, u"Move the selected entries back"_s, this))
    , m_removeAll(newButton(u"<<"_s, u"btnRemoveAll"_s, u"Move every entry back"_s, this)) {
    setObjectName(u"DualListDialog"_s);
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    m_availableCaption->setObjectName(u"lblAvailable"_s);
    m_availableCaption->setBuddy(m_available);
    m_chosenCaption->setObjectName(u"lblChosen"_s);
    m_chosenCaption->setBuddy(m_chosen);

    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    for (QPushButton* button : {m_add, m_addAll, m_remove, m_removeAll})
        moves->addWidget(button);
    moves->addStretch(1);
    connect(m_add, &QPushButton::clicked, this, [this] { moveSelected(m_available); });
    connect(m_addAll, &QPushButton::clicked, this, [this] { moveAll(m_available); });
    connect(m_remove, &QPushButton::clicked, this, [this] { moveSelected(m_chosen); });
    connect(m_removeAll, &QPushButton::clicked, this, [this] { moveAll(m_chosen); });

    for (EntryList* list : {m_available, m_chosen}) {
        list->setMinimumWidth(160);
        connect(list, &QListWidget::itemSelectionChanged, this, &DualListDialog::updateButtons);
        connect(list, &QListWidget::itemDoubleClicked, this, [this, list](QListWidgetItem* item) {
            moveEntries(list, {list->row(item)}, otherList(list));
        });
    }

    auto* btnOk = new QPushButton(u"&OK"_s, this);
    btnOk->setObjectName(u"btnOk"_s);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    auto* btnCancel = new QPushButton(u"&Cancel"_s, this);
    btnCancel->setObjectName(u"btnCancel"_s);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* closing = new QHBoxLayout;
    closing->addStretch(1);
    closing->addWidget(btnOk);
    closing->addWidget(btnCancel);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_availableCaption, 0, 0);
    layout->addWidget(m_chosenCaption, 0, 2);
    layout->addWidget(m_available, 1, 0);
    layout->addLayout(moves, 1, 1);
    layout->addWidget(m_chosen, 1, 2);
    layout->addLayout(closing, 2, 0, 1, 3);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(1, 1);

    m_available->setFocus();
    updateButtons();
}

void DualListDialog::setAvailableCaption(const QString& caption) {
    m_availableCaption->setText(caption);
}

void DualListDialog::setChosenCaption(const QString& caption) {
    m_chosenCaption->setText(caption);
}

void DualListDialog::setEntries(const QStringList& available, const QStringList& chosen) {
    m_available->clear();
    m_chosen->clear();
    int rank = 0;
    for (const QString& entry : available)
        m_available->addItem(newEntry(entry, rank++));
    for (const QString& entry : chosen)
        m_chosen->addItem(newEntry(entry, rank++));
    updateButtons();
}

QStringList DualListDialog::available() const {
    return m_available->entries();
}

QStringList DualListDialog::chosen() const {
    return m_chosen->entries();
}

std::optional<QStringList> DualListDialog::answer() const {
    return result() == QDialog::Accepted ? std::optional<QStringList>(chosen()) : std::nullopt;
}

std::optional<QStringList> DualListDialog::choose() {
    exec();
    return answer();
}

DualListDialog::EntryList* DualListDialog::otherList(const EntryList* list) const {
    return list == m_available ? m_chosen : m_available;
}

bool DualListDialog::moveEntries(EntryList* from, QList<int> rows, EntryList* to,
                                 std::optional<int> dropRow) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Rows that are not there come from a drag the lists have changed under;
    // moving only some of them would not be what was dragged.
    if (rows.isEmpty() || rows.constFirst() < 0 || rows.constLast() >= from->count())
        return false;

    int insertAt = 0;
    if (dropRow) {
        insertAt = std::clamp(*dropRow, 0, to->count());
        // Within one list the rows above the drop close up first.
        if (from == to) {
            const int limit = insertAt;
            insertAt -= static_cast<int>(std::count_if(rows.cbegin(), rows.cend(),
                                                       [limit](int row) { return row < limit; }));
        }
    }

    QList<QListWidgetItem*> moved;
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        moved << from->takeItem(*row);
    std::reverse(moved.begin(), moved.end());
    for (QListWidgetItem* item : moved) {
        int row = insertAt;
        if (dropRow)
            ++insertAt;
        else
            row = to == m_chosen ? to->count() : homeRow(item);
        to->insertItem(row, item);
    }

    from->clearSelection();
    to->clearSelection();
    for (QListWidgetItem* item : moved)
        item->setSelected(true);
    to->setCurrentItem(moved.constFirst(), QItemSelectionModel::NoUpdate);
    to->scrollToItem(moved.constFirst());
    updateButtons();
    return true;
}

int DualListDialog::homeRow(const QListWidgetItem* item) const {
    const int rank = item->data(kRankRole).toInt();
    for (int row = 0; row < m_available->count(); ++row) {
        if (m_available->item(row)->data(kRankRole).toInt() > rank)
            return row;
    }
    return m_available->count();
}

void DualListDialog::moveSelected(EntryList* from) {
    moveEntries(from, from->selectedRows(), otherList(from));
}

void DualListDialog::moveAll(EntryList* from) {
    QList<int> rows;
    for (int row = 0; row < from->count(); ++row)
        rows << row;
    moveEntries(from, rows, otherList(from));
}

void DualListDialog::updateButtons() {
    m_add->setEnabled(!m_available->selectedItems().isEmpty());
    m_addAll->setEnabled(m_available->count() > 0);
    m_remove->setEnabled(!m_chosen->selectedItems().isEmpty());
    m_removeAll->setEnabled(m_chosen->count() > 0);
}
