#include "documents/Workspace.h"

#include "core/SettingsStore.h"
#include "richedit/RichEdit.h"
#include "richedit/StreamFormat.h"

#include <algorithm>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kUntitled = u"<Untitled>"_s;
const QString kReadOnlyMark = u" (Read-Only)"_s;
const QString kDefaultFont = u"Times New Roman"_s;
constexpr int kDefaultPoints = 12;
// The largest size the editor's character formats hold.
constexpr int kMaxPoints = 1638;
constexpr int kMinZoom = 50;
constexpr int kMaxZoom = 300;
const QColor kInactiveTabText(176, 176, 176);

// A sheet of paper with lines of text; a document with unsaved changes gets
// a red pen stroke across its corner, which reads at a glance in a long row.
QPixmap drawTabImage(int size, bool modified) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 16.0, size / 16.0);
    const QPolygonF page{QPointF(3.5, 1.5), QPointF(10, 1.5), QPointF(12.5, 4), QPointF(12.5, 14.5),
                         QPointF(3.5, 14.5)};
    painter.setPen(QPen(QColor(96, 96, 96), 1));
    painter.setBrush(Qt::white);
    painter.drawPolygon(page);
    painter.setPen(QPen(QColor(150, 150, 150), 1));
    for (const qreal y : {5.5, 8.0, 10.5, 13.0})
        painter.drawLine(QPointF(5, y), QPointF(11, y));
    if (modified) {
        painter.setPen(QPen(QColor(200, 30, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(8, 11), QPointF(14, 5));
    }
    return pixmap;
}

QIcon makeTabImage(bool modified) {
    QIcon icon;
    for (const int size : {16, 32})
        icon.addPixmap(drawTabImage(size, modified));
    return icon;
}

} // namespace

Workspace::Workspace(QTabWidget* pcDoc, QStackedWidget* panPad, SettingsStore& settings,
                     QObject* parent)
    : QObject(parent)
    , m_pcDoc(pcDoc)
    , m_panPad(panPad)
    , m_settings(settings)
    , m_tabImages{makeTabImage(false), makeTabImage(true)} {
    m_pcDoc->setDocumentMode(true);
    // Slot i is tab i; letting the user drag tabs around would break that.
    m_pcDoc->setMovable(false);
    m_pcDoc->setTabsClosable(false);
    setMultiLineTabs(false);
    connect(m_pcDoc, &QTabWidget::currentChanged, this, &Workspace::onCurrentTabChanged);
    m_pcDoc->tabBar()->installEventFilter(this);
    m_pcDoc->installEventFilter(this);
}

RichEdit* Workspace::currentEditor() const {
    return m_slots.isEmpty() ? nullptr : m_slots.at(m_currentSlot).editor;
}

RichEdit* Workspace::currentPad() const {
    return m_slots.isEmpty() ? nullptr : m_slots.at(m_currentSlot).pad;
}

bool Workspace::currentIsRtf() const {
    return !m_slots.isEmpty() && m_slots.at(m_currentSlot).document->kind() == StreamFormat::Rtf;
}

bool Workspace::currentIsReadOnly() const {
    return !m_slots.isEmpty() && m_slots.at(m_currentSlot).document->readOnly();
}

void Workspace::setFileName(int index, const QString& fileName) {
    m_slots[index].document->setFileName(fileName);
    // A single "&" would mark a shortcut key on the tab and vanish from the name.
    QString shown = fileName.isEmpty() ? kUntitled : QFileInfo(fileName).fileName();
    shown.replace(u'&', u"&&"_s);
    if (m_slots.at(index).document->readOnly())
        shown += kReadOnlyMark;
    m_pcDoc->setTabText(index, shown);
    m_pcDoc->setTabToolTip(index, QDir::toNativeSeparators(fileName));
}

void Workspace::setLock(int index, std::shared_ptr<DocumentLock> lock) {
    m_slots[index].document->setLock(std::move(lock));
}

void Workspace::setDiskState(int index, std::optional<DiskState> state) {
    m_slots[index].document->setOnDisk(std::move(state));
}

void Workspace::setKind(int index, StreamFormat kind) {
    const DocumentSlot& changed = m_slots.at(index);
    changed.document->setKind(kind);
    changed.editor->setInputFormat(kind);
    changed.editor->setOutputFormat(kind);
}

void Workspace::setReadOnly(int index, bool readOnly) {
    DocumentSlot& changed = m_slots[index];
    changed.document->setReadOnly(readOnly);
    changed.editor->setReadOnly(readOnly);
    // The notes beside the file are that writer's too.
    changed.pad->setReadOnly(readOnly);
    setFileName(index, changed.document->fileName());
}

// Slots ---------------------------------------------------------------------

bool Workspace::newSlot() {
    if (!createSlotControls())
        return false;
    setFileName(m_currentSlot, QString());
    setActiveTab(m_currentSlot);
    // A new document is RTF whatever the previous one was, so its formatting
    // controls must not stay disabled from a plain-text document.
    updateFormatControls();
    announceCaption();
    applyZoom(m_currentSlot);
    Q_EMIT padZoomRequested(m_currentSlot);
    Q_EMIT refreshRequested();
    return true;
}

bool Workspace::createSlotControls() {
    if (slotCount() >= MaxDocuments)
        return false;
    m_currentSlot = slotCount();

    DocumentSlot created;
    created.sheet = new QWidget;
    created.sheet->setObjectName(u"shDoc"_s);
    auto* layout = new QVBoxLayout(created.sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    created.editor = createEditor(created.sheet);
    layout->addWidget(created.editor);
    created.pad = createPad();
    created.document = createDocument(created.sheet, *created.editor, *created.pad);
    m_slots.append(created);

    {
        // The first page added becomes the active one; that is no user's
        // change of tab.
        const QScopedValueRollback guard(m_activatingFromCode, true);
        m_pcDoc->addTab(created.sheet, m_tabImages[ImageSaved], kUntitled);
    }
    greyInactiveTabs();
    m_panPad->addWidget(created.pad);
    m_panPad->setCurrentWidget(created.pad);
    Q_EMIT slotCreated(m_currentSlot);
    return true;
}

QFont Workspace::editorFont() const {
    QString family = m_settings.readString(QString(), u"RTF_Font"_s, kDefaultFont).trimmed();
    if (family.isEmpty())
        family = kDefaultFont;
    int points = m_settings.readInteger(QString(), u"RTF_Point"_s, kDefaultPoints);
    // A hand-edited size no font can have would leave an unusable editor.
    if (points < 1 || points > kMaxPoints)
        points = kDefaultPoints;
    return QFont(family, points);
}

// The document belongs to its tab page, made after the editor so that it
// goes after the editor that shows its text.
Document* Workspace::createDocument(QWidget* sheet, RichEdit& editor, RichEdit& pad) {
    auto* document = new Document(sheet);
    editor.setDocumentOwner(document);
    document->adoptText(editor.document());
    connect(&editor, &RichEdit::documentReplaced, document, &Document::adoptText);
    document->followNotes(pad.document());
    connect(&pad, &RichEdit::documentReplaced, document, &Document::followNotes);
    return document;
}

RichEdit* Workspace::createEditor(QWidget* sheet) {
    auto* editor = new RichEdit(sheet);
    editor->setObjectName(u"reDoc"_s);
    editor->setFont(editorFont());
    editor->setTabChangesFocus(false);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor->setHideSelection(false);
    editor->setAutoUrlDetect(false);
    editor->setInputFormat(StreamFormat::Rtf);
    editor->setOutputFormat(StreamFormat::Rtf);
    if (m_editorMenu)
        editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor, &QWidget::customContextMenuRequested, this,
            [this, editor](const QPoint& position) {
                if (!m_editorMenuOverride || !m_editorMenuOverride(*editor, position))
                    popUp(m_editorMenu, editor, position);
            });
    return editor;
}

RichEdit* Workspace::createPad() {
    auto* pad = new RichEdit;
    pad->setObjectName(u"rePad"_s);
    // Notes are small print of their own, whatever the panel's font.
    pad->setFont(QFont(u"Arial"_s, 8));
    pad->setTabChangesFocus(false);
    pad->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pad->setHideSelection(false);
    pad->setAutoUrlDetect(true);
    // Notes are plain text: what is pasted or dropped in arrives as text.
    pad->setAcceptRichText(false);
    pad->setInputFormat(StreamFormat::Text);
    pad->setOutputFormat(StreamFormat::Text);
    if (m_padMenu)
        pad->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pad, &QWidget::customContextMenuRequested, this,
            [this, pad](const QPoint& position) { popUp(m_padMenu, pad, position); });
    return pad;
}

void Workspace::popUp(QMenu* menu, RichEdit* editor, const QPoint& position) const {
    if (menu != nullptr)
        menu->popup(editor->viewport()->mapToGlobal(position));
}

void Workspace::closeSlot() {
    if (m_slots.isEmpty())
        return;
    const int closing = std::clamp(m_currentSlot, 0, slotCount() - 1);
    const DocumentSlot closed = m_slots.takeAt(closing);
    {
        const QScopedValueRollback guard(m_activatingFromCode, true);
        m_pcDoc->removeTab(closing);
    }
    m_panPad->removeWidget(closed.pad);
    // The file is free for other Quillstones as soon as its tab is gone.
    closed.document->setLock(nullptr);
    // Later, not now: the close may come from a handler of these very editors.
    for (QWidget* widget : {closed.sheet, static_cast<QWidget*>(closed.pad)}) {
        widget->hide();
        widget->deleteLater();
    }

    if (m_slots.isEmpty())
        newSlot();
    m_currentSlot = std::min(closing, slotCount() - 1);
    setActiveTab(m_currentSlot);
    m_panPad->setCurrentWidget(m_slots.at(m_currentSlot).pad);
    announceCaption();
    m_slots.at(m_currentSlot).editor->setFocus();
    updateFormatControls();
    Q_EMIT refreshRequested();
}

void Workspace::activateSlot(int index) {
    if (index < 0 || index >= slotCount())
        return;
    m_currentSlot = index;
    setActiveTab(index);
    m_panPad->setCurrentWidget(m_slots.at(index).pad);
}

void Workspace::destroyAllSlots() {
    {
        const QScopedValueRollback guard(m_activatingFromCode, true);
        m_pcDoc->clear();
    }
    for (const DocumentSlot& destroyed : std::as_const(m_slots)) {
        m_panPad->removeWidget(destroyed.pad);
        delete destroyed.sheet;
        delete destroyed.pad;
    }
    m_slots.clear();
    m_currentSlot = 0;
}

// Switching -------------------------------------------------------------------

void Workspace::setActiveTab(int index) {
    const QScopedValueRollback guard(m_activatingFromCode, true);
    m_pcDoc->setCurrentIndex(index);
}

void Workspace::onCurrentTabChanged(int /*index*/) {
    greyInactiveTabs();
    if (!m_activatingFromCode)
        pcDocChange();
}

void Workspace::greyInactiveTabs() {
    QTabBar* bar = m_pcDoc->tabBar();
    const int active = bar->currentIndex();
    for (int tab = 0; tab < bar->count(); ++tab)
        bar->setTabTextColor(tab, tab == active ? QColor() : kInactiveTabText);
}

void Workspace::syncCurrentSlotWithTab() {
    const int active = m_pcDoc->currentIndex();
    if (active >= 0 && active < slotCount())
        m_currentSlot = active;
}

void Workspace::pcDocChange() {
    const int active = m_pcDoc->currentIndex();
    if (active < 0 || active >= slotCount())
        return;
    m_currentSlot = active;
    const DocumentSlot& current = m_slots.at(active);
    announceCaption();
    updateFormatControls();
    m_panPad->setCurrentWidget(current.pad);
    Q_EMIT refreshRequested();
    current.editor->setFocus();
    m_pcDoc->tabBar()->update();
}

void Workspace::miNextFileClick() {
    if (m_slots.isEmpty())
        return;
    setActiveTab((m_pcDoc->currentIndex() + 1) % slotCount());
    pcDocChange();
}

void Workspace::miPrevFileClick() {
    if (m_slots.isEmpty())
        return;
    setActiveTab((m_pcDoc->currentIndex() + slotCount() - 1) % slotCount());
    pcDocChange();
}

void Workspace::updateFormatControls() {
    if (!m_slots.isEmpty())
        Q_EMIT formatControlsEnabled(currentIsRtf());
}

void Workspace::announceCaption() {
    const QString& fileName = m_slots.at(m_currentSlot).document->fileName();
    Q_EMIT captionFileChanged(fileName.isEmpty() ? kUntitled : fileName);
}

// Zoom and markers --------------------------------------------------------------

void Workspace::setZoomPercent(int percent) {
    const int zoom = std::clamp(percent, kMinZoom, kMaxZoom);
    if (zoom == m_zoomPercent)
        return;
    m_zoomPercent = zoom;
    for (int index = 0; index < slotCount(); ++index)
        applyZoom(index);
}

void Workspace::applyZoom(int index) {
    m_slots.at(index).editor->setZoom(m_zoomPercent);
}

void Workspace::setModifiedMarker(int index, bool modified) {
    // Asked for after every key; setting the same image again would repaint
    // the whole tab row each time.
    const QIcon& image = m_tabImages[modified ? ImageModified : ImageSaved];
    if (m_pcDoc->tabIcon(index).cacheKey() != image.cacheKey())
        m_pcDoc->setTabIcon(index, image);
}

bool Workspace::modifiedMarker(int index) const {
    return m_pcDoc->tabIcon(index).cacheKey() == m_tabImages[ImageModified].cacheKey();
}

// Menus and the tab row -------------------------------------------------------

void Workspace::setEditorMenuOverride(std::function<bool(RichEdit&, const QPoint&)> override) {
    m_editorMenuOverride = std::move(override);
}

void Workspace::setEditorMenu(QMenu* puContext) {
    m_editorMenu = puContext;
    const Qt::ContextMenuPolicy policy =
        puContext != nullptr ? Qt::CustomContextMenu : Qt::DefaultContextMenu;
    for (const DocumentSlot& each : std::as_const(m_slots))
        each.editor->setContextMenuPolicy(policy);
}

void Workspace::setPadMenu(QMenu* puPad) {
    m_padMenu = puPad;
    const Qt::ContextMenuPolicy policy =
        puPad != nullptr ? Qt::CustomContextMenu : Qt::DefaultContextMenu;
    for (const DocumentSlot& each : std::as_const(m_slots))
        each.pad->setContextMenuPolicy(policy);
}

void Workspace::setTabMenu(QMenu* puContextTab) {
    m_tabMenu = puContextTab;
}

void Workspace::setMultiLineTabs(bool multiLine) {
    m_multiLineTabs = multiLine;
    m_pcDoc->setUsesScrollButtons(true);
    m_pcDoc->setElideMode(multiLine ? Qt::ElideRight : Qt::ElideNone);
}

bool Workspace::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu && m_tabMenu) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto& request = *static_cast<QContextMenuEvent*>(event);
        if ((widget == m_pcDoc->tabBar() || widget == m_pcDoc) &&
            isOnTabRow(widget, request.pos())) {
            showTabMenu(widget, request);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The tab widget also sees the requests its pages leave unanswered; only
// those on the row of tabs are the tab menu's.
bool Workspace::isOnTabRow(QWidget* widget, const QPoint& position) const {
    const QTabBar* bar = m_pcDoc->tabBar();
    if (widget == bar)
        return true;
    const QRect row(0, bar->geometry().top(), m_pcDoc->width(), bar->height());
    return row.contains(position);
}

void Workspace::showTabMenu(QWidget* widget, const QContextMenuEvent& event) {
    QTabBar* bar = m_pcDoc->tabBar();
    QPoint where = widget->mapToGlobal(event.pos());
    if (event.reason() == QContextMenuEvent::Mouse) {
        // The tab under the pointer becomes active as if clicked, so the
        // menu's commands act on the tab the user pointed at.
        const int tab = bar->tabAt(bar->mapFrom(widget, event.pos()));
        if (tab >= 0 && tab != bar->currentIndex())
            bar->setCurrentIndex(tab);
    } else if (bar->currentIndex() >= 0) {
        // From the keyboard the pointer may be anywhere: the menu opens on
        // the active tab and acts on it.
        where = bar->mapToGlobal(bar->tabRect(bar->currentIndex()).center());
    }
    m_tabMenu->popup(where);
}
