#pragma once

#include <QDialog>
#include <QStringList>

class FormStorage;
class QListWidget;
class QMenu;
class SettingsStore;
class UiServices;

// The Recent / Favourite Files dialog. It shows copies of the two lists;
// whoever shows it reads back what was chosen and what the favourites list
// holds now. Only clearing the recent files acts at once, through
// recentCleared: the writer has no way to get them back by cancelling.
//
// Controls, by objectName: lbRecent and lbFav (several entries selectable),
// their popups puRecent (piOpenRecent, piClearRecent) and puFav (piOpenFav,
// piRemove, piClearFav), btnOpen and btnCancel.
class TRecentFav : public QDialog {
    Q_OBJECT

public:
    // The place the dialog was last left in is kept in store.
    TRecentFav(SettingsStore& store, UiServices& ui, QWidget* parent = nullptr);

    // Shows these entries, top first, with nothing selected.
    void fill(const QStringList& recent, const QStringList& favourites);
    // The selected entries of each list, top to bottom whatever order they
    // were picked in.
    QStringList selectedRecent() const;
    QStringList selectedFavourites() const;
    // Every entry the favourites list shows now, top first.
    QStringList favourites() const;

    QListWidget* recentBox() const { return m_lbRecent; }
    QListWidget* favouriteBox() const { return m_lbFav; }
    QMenu* recentMenu() const { return m_puRecent; }
    QMenu* favouriteMenu() const { return m_puFav; }

    void piClearRecentClick();
    void piRemoveClick();
    void piClearFavClick();

Q_SIGNALS:
    // The writer confirmed that the recent files are to go.
    void recentCleared();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QListWidget* addList(const QString& name, const QString& caption, QMenu* popup);
    QMenu* addPopup(const QString& name);
    bool confirmClear();

    UiServices& m_ui;
    FormStorage* m_formStorage = nullptr;
    bool m_shownBefore = false;
    QMenu* m_puRecent = nullptr;
    QMenu* m_puFav = nullptr;
    QListWidget* m_lbRecent = nullptr;
    QListWidget* m_lbFav = nullptr;
};
