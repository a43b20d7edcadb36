#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

// The Credits box: thanks to those whose work the program stands on, in
// blocks under their headings, and a word to the writers who use it.
class TCredits : public QDialog {
    Q_OBJECT

public:
    struct Block {
        QString heading; // empty for the closing thanks
        QStringList lines;
        bool operator==(const Block&) const = default;
    };

    explicit TCredits(QWidget* parent);

    // The blocks of a credits text: "[Heading:]" starts a block, "[]" the
    // closing one, and every other line belongs to the block above it.
    static QList<Block> parse(const QString& text);
};

// Both boxes are white with black text, whatever the desktop's colours.
void setWhiteBackground(QWidget& box);
