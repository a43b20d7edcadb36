#pragma once

#include "documents/DocumentSlot.h"
#include "richedit/StreamFormat.h"

#include <functional>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>

class QContextMenuEvent;
class QFont;
class QMenu;
class QPoint;
class QStackedWidget;
class QTabWidget;
class RichEdit;
class SettingsStore;

// The open documents of the main window: one slot per tab of the document tab
// widget, packed from index 0 in tab order, and the index of the current one.
//
// The workspace creates, switches, cycles and closes slots; whatever belongs
// to other parts of the program (the window caption, the command-state
// refresh, the formatting controls, the Pad zoom, the editors' events) it
// reaches through its signals, which the main window connects.
//
// Every change of the tab widget's active page that the workspace does not
// make itself counts as the user's (a click, the keyboard, the tab menu) and
// runs pcDocChange; code switches documents through activateSlot or the
// commands below, never through the tab widget directly.
//
// Controls it creates, by objectName:
//   shDoc   a document's page of the tab widget
//   reDoc   a document's main editor, on its page
//   rePad   a document's Pad, on the Pad panel
class Workspace : public QObject {
    Q_OBJECT

public:
    static constexpr int MaxDocuments = 100;
    // The tab images: a document without and with unsaved changes.
    enum TabImage { ImageSaved = 0, ImageModified = 1 };

    // pcDoc holds the document pages, panPad the Pads on top of each other;
    // both stay owned by the caller. Font settings are read from settings
    // each time a slot is created.
    Workspace(QTabWidget* pcDoc, QStackedWidget* panPad, SettingsStore& settings,
              QObject* parent = nullptr);

    int slotCount() const { return int(m_slots.size()); }
    int currentSlot() const { return m_currentSlot; }
    const DocumentSlot& slot(int index) const { return m_slots.at(index); }
    RichEdit* currentEditor() const;
    RichEdit* currentPad() const;
    // Whether the current document reads RTF; the formatting controls are
    // enabled exactly for such documents.
    bool currentIsRtf() const;
    bool currentIsReadOnly() const;

    // Names a slot's document: the full path is kept, the tab shows the file
    // name without its folder, or "<Untitled>" for an empty path, followed by
    // "(Read-Only)" for a read-only document.
    void setFileName(int index, const QString& fileName);
    // Tells the window the current document's file, or that it is untitled.
    void announceCaption();
    // The lock a slot's document holds from now on; the one it held before
    // is let go unless another slot shares it.
    void setLock(int index, std::shared_ptr<DocumentLock> lock);
    // The kind of a slot's document, which its editor reads and writes.
    void setKind(int index, StreamFormat kind);
    // A read-only document's editor and Pad take no typing.
    void setReadOnly(int index, bool readOnly);
    void setDiskState(int index, std::optional<DiskState> state);

    // The font of new RTF documents, read from the settings now; a blank or
    // unusable stored value gives the designed default.
    QFont editorFont() const;

    // An untitled RTF document, made current. False, with nothing changed,
    // when MaxDocuments documents are open already.
    bool newSlot();
    // The page, main editor and Pad of a new last slot, which becomes
    // current (its tab is not activated). False, with nothing created, when
    // MaxDocuments documents are open already.
    bool createSlotControls();
    // Destroys the current slot without any question and moves the slots
    // after it down one position; the one moving into its place becomes
    // current (the new last one when the last was closed). Closing the only
    // slot leaves a new untitled one.
    void closeSlot();
    // Makes a slot current, activates its tab and brings its Pad to the
    // front, without the rest of a user's change of tab (see pcDocChange).
    void activateSlot(int index);
    // Takes the current slot from the active tab again, after anything that
    // may have moved the tab without telling the workspace.
    void syncCurrentSlotWithTab();
    // Destroys every slot without packing, for the end of the program.
    void destroyAllSlots();

    // What follows a change of tab by the user: the caption, formatting
    // controls, Pad, command state and focus follow the active tab.
    void pcDocChange();
    void miNextFileClick();
    void miPrevFileClick();
    // Announces whether the formatting controls apply to the current document.
    void updateFormatControls();

    // The zoom of every main editor, in percent (50 to 300).
    void setZoomPercent(int percent);
    int zoomPercent() const { return m_zoomPercent; }
    void applyZoom(int index);

    void setModifiedMarker(int index, bool modified);
    bool modifiedMarker(int index) const;
    const QIcon& tabImage(TabImage image) const { return m_tabImages[image]; }

    // The popup menus of the main editors, the Pads and the tab row; null
    // leaves an editor's own standard menu and the tab row without one.
    void setEditorMenu(QMenu* puContext);
    // Asked first when a main editor's menu is wanted at a point; true when
    // it showed a menu of its own there (the spelling menu on a misspelled
    // word).
    void setEditorMenuOverride(std::function<bool(RichEdit&, const QPoint&)> override);
    void setPadMenu(QMenu* puPad);
    void setTabMenu(QMenu* puContextTab);

    // A tab bar cannot wrap its tabs into rows. With several rows asked for,
    // the tabs stay in view together instead: they share the row and their
    // names are shortened as far as needed; only when even that is too wide
    // does the row scroll. With one row, the names show whole and the row
    // scrolls.
    void setMultiLineTabs(bool multiLine);
    bool multiLineTabs() const { return m_multiLineTabs; }

Q_SIGNALS:
    // The window caption's file part: the full path, or "<Untitled>".
    void captionFileChanged(const QString& captionFile);
    void refreshRequested();
    // True for an RTF document; when false the formatting controls are
    // disabled and the writing mode goes back to Normal.
    void formatControlsEnabled(bool rtf);
    // A slot's controls exist; its editors' events can be connected now.
    // Connect to the editors themselves: a slot's index changes when a slot
    // before it closes.
    void slotCreated(int index);
    void padZoomRequested(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Document* createDocument(QWidget* sheet, RichEdit& editor, RichEdit& pad);
    RichEdit* createEditor(QWidget* sheet);
    RichEdit* createPad();
    void popUp(QMenu* menu, RichEdit* editor, const QPoint& position) const;
    void setActiveTab(int index);
    void onCurrentTabChanged(int index);
    void greyInactiveTabs();
    bool isOnTabRow(QWidget* widget, const QPoint& position) const;
    void showTabMenu(QWidget* widget, const QContextMenuEvent& event);

    QTabWidget* m_pcDoc;
    QStackedWidget* m_panPad;
    SettingsStore& m_settings;
    QList<DocumentSlot> m_slots;
    int m_currentSlot = 0;
    int m_zoomPercent = 100;
    int m_activeTabShown = -1;
    bool m_activatingFromCode = false;
    bool m_multiLineTabs = false;
    QPointer<QMenu> m_editorMenu;
    std::function<bool(RichEdit&, const QPoint&)> m_editorMenuOverride;
    QPointer<QMenu> m_padMenu;
    QPointer<QMenu> m_tabMenu;
    QIcon m_tabImages[2];
};
