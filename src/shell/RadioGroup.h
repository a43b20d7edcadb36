#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

// A framed group of radio buttons, one per item, of which one is chosen.
// ItemIndex is the chosen item's place, so it can be kept among a window's
// stored properties.
class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int ItemIndex READ itemIndex WRITE setItemIndex)

public:
    RadioGroup(const QString& name, const QString& caption, const QStringList& items,
               QWidget* parent);

    int itemIndex() const;
    // An index outside the items is ignored: the choice stays as it was.
    void setItemIndex(int index);

private:
    QButtonGroup* m_buttons;
};
