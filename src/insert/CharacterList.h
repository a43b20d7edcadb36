#pragma once

#include <QListWidget>

// The special-character list (lbChars) of the Ins. tab: the characters 127
// to 255 of the Windows code page 1252, in code order, in as many columns as
// the list is wide in steps of 20 pixels, drawn in the font of the text at
// the caret so the writer sees what will be inserted.
class CharacterList : public QListWidget {
    Q_OBJECT

public:
    static constexpr int ColumnWidth = 20;
    static constexpr int RowHeight = 19;
    static constexpr int FirstCode = 127;
    static constexpr int LastCode = 255;

    explicit CharacterList(QWidget* parent);

    int columns() const { return m_columns; }
    // The character of the selected item; null when none is selected.
    QChar selectedCharacter() const;
    // The face of the text at the main editor's caret.
    void setCharacterFace(const QString& face);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void layOutColumns();

    int m_columns = 1;
};
