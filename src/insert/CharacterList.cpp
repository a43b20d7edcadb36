#include "insert/CharacterList.h"

#include "core/CodePage1252.h"

#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace {

// DEL has no glyph of its own; the list shows the symbol that stands for it.
constexpr QChar kDeleteSymbol{0x2421};

} // namespace

CharacterList::CharacterList(QWidget* parent)
    : QListWidget(parent) {
    setObjectName(u"lbChars"_s);
    setStatusTip(
        u"Double click on the special character to insert it at the current cursor position"_s);
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setUniformItemSizes(true);
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int code = FirstCode; code <= LastCode; ++code) {
        const QChar character = CodePage1252::toUnicode(static_cast<unsigned char>(code));
        auto* item = new QListWidgetItem(code == FirstCode ? kDeleteSymbol : character, this);
        item->setData(Qt::UserRole, character);
        item->setTextAlignment(Qt::AlignCenter);
        item->setToolTip(QString::number(code));
    }
    setCurrentRow(0);
    setCharacterFace(u"Times New Roman"_s);
}

QChar CharacterList::selectedCharacter() const {
    const QListWidgetItem* item = currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toChar() : QChar();
}

void CharacterList::setCharacterFace(const QString& face) {
    if (face.isEmpty() || font().family() == face)
        return;
    QFont shown = font();
    shown.setFamily(face);
    setFont(shown);
}

void CharacterList::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    layOutColumns();
}

// The scroll bar comes after the first layout and takes part of the width
// the columns were shared out in; they are shared out again then.
bool CharacterList::viewportEvent(QEvent* event) {
    const bool handled = QListWidget::viewportEvent(event);
    if (event->type() == QEvent::Resize)
        layOutColumns();
    return handled;
}

// As many columns as the list holds whole steps of 20 pixels, sharing its
// width between them.
void CharacterList::layOutColumns() {
    m_columns = std::max(width() / ColumnWidth, 1);
    // The view wraps a row once its cells reach the viewport's last pixel,
    // so together they stay a pixel short of it.
    const QSize grid(std::max((viewport()->width() - 1) / m_columns, 1), RowHeight);
    if (grid != gridSize())
        setGridSize(grid);
}
