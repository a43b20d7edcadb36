#include "sidepanel/ResultList.h"

#include "documents/DocumentFiles.h"
#include "documents/Workspace.h"
#include "richedit/DocumentStreams.h"
#include "richedit/PlainTextCodec.h"
#include "richedit/RichEdit.h"
#include "richedit/rtf/RtfReader.h"
#include "richedit/TextSearch.h"
#include "shell/BusyScope.h"
#include "shell/Shell.h"
#include "shell/UiServices.h"
#include "sidepanel/FindInFilesDialog.h"
#include "sidepanel/SidePanel.h"

#include <algorithm>
#include <optional>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kNoList = u"[No list]"_s;
const QString kNoCount = u"     "_s;
constexpr int kContextBefore = 20;
constexpr int kContextAfter = 40;
constexpr int kRowHeight = 16;

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

// The names are sorted without regard to case; names that differ only in
// case keep one fixed order.
void sortIgnoringCase(QStringList& names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
}

} // namespace

ResultList::ResultList(const Services& services, QWidget* parent)
    : QWidget(parent)
    , m_workspace(services.workspace)
    , m_documents(services.documents)
    , m_sidePanel(services.sidePanel)
    , m_shell(services.shell)
    , m_ui(services.ui)
    , m_query(services.query)
    , m_findInFiles(new FindInFilesDialog(services.userSettings, &services.shell.parentWindow())) {
    setObjectName(u"ResultList"_s);
    buildControls();
    ClearResultList();
}

void ResultList::buildControls() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    auto label = [this, column](const QString& name) {
        auto* created = new QLabel(this);
        created->setObjectName(name);
        created->setTextFormat(Qt::PlainText);
        column->addWidget(created);
        return created;
    };
    m_lblList1 = label(u"lblList1"_s);
    m_lblList2 = label(u"lblList2"_s);
    // A long path wraps rather than widening the panel.
    m_lblList2->setWordWrap(true);

    m_sgList = new QTableWidget(this);
    m_sgList->setObjectName(u"sgList"_s);
    m_sgList->setFont(QFont(u"Arial"_s));
    m_sgList->setColumnCount(2);
    m_sgList->verticalHeader()->hide();
    m_sgList->verticalHeader()->setMinimumSectionSize(1);
    m_sgList->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_sgList->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_sgList->horizontalHeader()->setStretchLastSection(false);
    m_sgList->horizontalHeader()->setHighlightSections(false);
    m_sgList->setColumnWidth(0, 64);
    m_sgList->setColumnWidth(1, 198);
    m_sgList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_sgList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sgList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sgList->setWordWrap(false);
    m_sgList->setTextElideMode(Qt::ElideNone);
    m_sgList->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(m_sgList, &QTableWidget::cellClicked, this, [this](int row) { sgListClick(row + 1); });
    connect(m_sgList, &QTableWidget::itemActivated, this,
            [this](const QTableWidgetItem* item) { sgListClick(item->row() + 1); });
    column->addWidget(m_sgList, 1);
    column->addStretch(0);

    // The count stands on a line of its own, wrapped when the panel is
    // narrow, so "Only first 1000 matches shown" is read whole beside
    // nothing but the panel's edge.
    m_lblHowMany = new QLabel(this);
    m_lblHowMany->setObjectName(u"lblHowMany"_s);
    m_lblHowMany->setWordWrap(true);
    column->addWidget(m_lblHowMany);
    auto* controls = new QWidget(this);
    controls->setObjectName(u"panListControls"_s);
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    auto button = [controls, row](const QString& name, const QString& caption,
                                  const QString& hint) {
        auto* created = new QPushButton(caption, controls);
        created->setObjectName(name);
        created->setToolTip(hint);
        created->setStatusTip(hint);
        row->addWidget(created);
        return created;
    };
    connect(button(u"btnUpdate"_s, u"&Update"_s, u"Update the List"_s), &QPushButton::clicked, this,
            &ResultList::btnUpdateClick);
    connect(button(u"btnClear"_s, u"&Clear"_s, u"Clear the List"_s), &QPushButton::clicked, this,
            &ResultList::btnClearClick);
    column->addWidget(controls);
}

void ResultList::ClearResultList() {
    m_sgList->clearContents();
    m_sgList->setRowCount(1);
    m_sgList->setHorizontalHeaderLabels({QString(), QString()});
    m_sgList->hide();
    m_matchPosition.clear();
    m_matchFile.clear();
    m_matchLength = 0;
    m_lblList1->setText(kNoList);
    m_lblList2->clear();
    m_lblHowMany->setText(kNoCount);
    m_lblHowMany->setToolTip({});
}

void ResultList::readForSearch(const QByteArray& bytes) {
    // Read as the document opens: RTF, or text when it is not RTF.
    m_searched = DocumentStreams::rawTextOf(bytes);
}

QString ResultList::contextAt(int position) const {
    const int from = std::max(0, position - kContextBefore);
    const int to = std::min(int(m_searched.size()), from + m_matchLength + kContextAfter);
    QString context = m_searched.mid(from, to - from);
    for (QChar& c : context) {
        // Breaks of every kind show as spaces, so each row stays one line.
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    }
    // Notes and pictures stand in the text as one placeholder each.
    context.remove(QChar::ObjectReplacementCharacter);
    return context;
}

// The rows are as tall as the list's font needs. Measuring loads that font,
// which nothing else shows at the start: it waits until the list is first
// shown or filled.
void ResultList::fitRowHeight() {
    if (m_rowHeightFitted)
        return;
    m_rowHeightFitted = true;
    m_sgList->verticalHeader()->setDefaultSectionSize(
        std::max(kRowHeight, m_sgList->fontMetrics().height() + 2));
}

void ResultList::showEvent(QShowEvent* event) {
    fitRowHeight();
    QWidget::showEvent(event);
}

void ResultList::addRow(const QString& column0, const QString& context, const QString& path) {
    fitRowHeight();
    const int row = int(m_matchFile.size());
    if (row >= m_sgList->rowCount())
        m_sgList->setRowCount(row + 1);
    auto* first = new QTableWidgetItem(column0);
    // A name cut short by a narrow column can be read whole, with its folder.
    first->setToolTip(QDir::toNativeSeparators(path));
    m_sgList->setItem(row, 0, first);
    m_sgList->setItem(row, 1, new QTableWidgetItem(u"..."_s + context + u"..."_s));
}

int ResultList::CollectMatches(const QString& path, const QString& label, int row) {
    const QString what = m_query.findBox.text();
    // An empty Find text has nothing to match.
    if (what.isEmpty())
        return row;
    TextSearch::FindOptions options = TextSearch::FindOption::Down;
    if (m_query.caseSensitive.isChecked())
        options |= TextSearch::FindOption::MatchCase;
    if (m_query.wholeWords.isChecked())
        options |= TextSearch::FindOption::WholeWord;

    const int length = int(m_searched.size());
    int start = 0;
    while (row - 1 < MaxResultRows && start < length) {
        const int found = TextSearch::find(m_searched, what, start, length - start, options);
        if (found < 0)
            break;
        addRow(label.isEmpty() ? QString::number(row) : label, contextAt(found), path);
        m_matchPosition.append(found);
        m_matchFile.append(path);
        ++row;
        start = found + 1;
    }
    return row;
}

void ResultList::showList(const QString& header0) {
    m_sidePanel.ShowSidePanel();
    m_sidePanel.setActiveTab(SidePanel::Tab::List);
    m_sgList->show();
    m_sgList->setHorizontalHeaderLabels({header0, u"Context"_s});
    SizeResultColumns();
}

void ResultList::setLabels(const QString& searchLine, const QString& placeLine, int rows) {
    m_lblList1->setText(searchLine);
    m_lblList2->setText(placeLine);
    if (rows >= MaxResultRows)
        m_lblHowMany->setText(u"Only first 1000 matches shown"_s);
    else
        m_lblHowMany->setText(QString::number(rows) + (rows == 1 ? u" match"_s : u" matches"_s));
}

void ResultList::focusMainEditor() {
    if (RichEdit* editor = m_workspace.currentEditor())
        editor->setFocus();
}

void ResultList::FindAll() {
    const QString path = m_workspace.slot(m_workspace.currentSlot()).document->fileName();
    if (path.isEmpty()) {
        m_ui.messageBox(&m_shell.parentWindow(), u"Save the File First"_s,
                        u"You cannot perform this operation until the file has been saved"_s,
                        UiServices::Icon::Information, UiServices::Buttons::Ok);
        return;
    }
    // The file on disk is searched, so it must hold the document as it
    // stands; one that could not be saved would give matches at places the
    // editor does not have. The save has said why.
    if (!m_documents.SaveCurrent())
        return;
    {
        const BusyRun busy(m_shell, BusyRun::Progress::Hidden);
        m_ui.processPendingEvents();
        QString reason;
        const std::optional<QByteArray> bytes = DocumentStreams::readFile(path, &reason);
        if (!bytes) {
            // The save failed and the file is gone; the list stays as it was.
            m_ui.messageBox(&m_shell.parentWindow(), u"Error"_s, reason,
                            UiServices::Icon::Information, UiServices::Buttons::Ok);
            return;
        }
        ClearResultList();
        m_matchLength = int(m_query.findBox.text().size());
        readForSearch(*bytes);
        const int rows = CollectMatches(QDir::cleanPath(path), {}, 1);
        m_searched.clear();
        showList(u"Match"_s);
        setLabels(u"Search for: "_s + quoted(m_query.findBox.text()),
                  u"in file: "_s + quoted(QDir::toNativeSeparators(path)), rows - 1);
    }
    focusMainEditor();
}

void ResultList::btnFindinFilesClick() {
    if (m_findInFiles->exec() != QDialog::Accepted)
        return;
    FindAllInFiles();
}

void ResultList::FindAllInFiles() {
    const QString folder = m_findInFiles->selectedPath();
    if (!QFileInfo(folder).isDir()) {
        m_ui.messageBox(&m_shell.parentWindow(), u"Error"_s, u"The folder cannot be found."_s,
                        UiServices::Icon::Information, UiServices::Buttons::Ok);
        focusMainEditor();
        return;
    }
    {
        const BusyRun busy(m_shell, BusyRun::Progress::Shown);
        // Open documents are searched as they stand; one that could not be
        // saved stops the search, as its file would give wrong places.
        if (!m_documents.miSaveAllClick())
            return;
        m_ui.processPendingEvents();

        QStringList names = QDir(folder).entryList(
            {u"*.rtf"_s}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (names.isEmpty()) {
            m_ui.messageBox(&m_shell.parentWindow(), u"Error"_s,
                            u"There are no RTF files in this folder."_s,
                            UiServices::Icon::Information, UiServices::Buttons::Ok);
            return;
        }
        ClearResultList();
        m_matchLength = int(m_query.findBox.text().size());
        sortIgnoringCase(names);

        QStringList skipped;
        int row = 1;
        for (int done = 0; done < names.size() && row - 1 < MaxResultRows; ++done) {
            const QString& name = names.at(done);
            const QString path = QDir(folder).filePath(name);
            QString reason;
            const std::optional<QByteArray> bytes = DocumentStreams::readFile(path, &reason);
            if (!bytes) {
                skipped.append(reason);
            } else if (!RtfReader::isRtf(*bytes) && PlainTextCodec::looksBinary(*bytes)) {
                // Not RTF, it is searched as text, as it opens; only bytes
                // no document holds are passed over.
                skipped.append(u"%1 is not a document"_s.arg(name));
            } else {
                readForSearch(*bytes);
                row = CollectMatches(QDir::cleanPath(path), name, row);
                m_searched.clear();
            }
            m_shell.SetProgress(int((done + 1) * 100 / names.size()));
        }
        showList(u"File"_s);
        setLabels(u"Search for "_s + quoted(m_query.findBox.text()),
                  u"in folder: "_s + quoted(folder), row - 1);
        showSkipped(skipped);
    }
    focusMainEditor();
}

// Files that could not be searched are counted in the count's tooltip, so
// a match missing from the list has an explanation.
void ResultList::showSkipped(const QStringList& skipped) {
    if (skipped.isEmpty()) {
        m_lblHowMany->setToolTip({});
        return;
    }
    const QString head = skipped.size() == 1
                             ? u"1 file could not be searched:"_s
                             : u"%1 files could not be searched:"_s.arg(skipped.size());
    m_lblHowMany->setToolTip(head + u'\n' + skipped.join(u'\n'));
}

void ResultList::sgListClick(int row) {
    const QString path = matchFile(row);
    // The empty row of a list without matches leads nowhere.
    if (path.isEmpty())
        return;
    m_documents.OpenFile(path);
    // A file that could not be opened has had its message; the document
    // in front is not the match's.
    if (QDir::cleanPath(m_workspace.slot(m_workspace.currentSlot()).document->fileName()) != path)
        return;
    RichEdit* editor = m_workspace.currentEditor();
    editor->setSelection(matchPosition(row), m_matchLength);
    editor->setFocus();
    Q_EMIT refreshRequested();
}

void ResultList::btnUpdateClick() {
    const QString searchLine = m_lblList1->text();
    if (!searchLine.startsWith(u"Search"_s))
        return;
    const FrozenDrawing frozen(m_shell.parentWindow());
    const QString typed = m_query.findBox.text();
    // The label quotes the term whole, so it ends at the label's last quote
    // even when the term itself holds one.
    const qsizetype open = searchLine.indexOf(u'"');
    const qsizetype close = searchLine.lastIndexOf(u'"');
    m_query.findBox.setText(searchLine.mid(open + 1, close - open - 1));
    if (m_lblList2->text().startsWith(u"in folder"_s)) {
        FindAllInFiles();
        m_shell.FlashMessage(u"List Updated"_s);
    } else if (m_lblList2->text().startsWith(u"in file"_s)) {
        FindAll();
        m_shell.FlashMessage(u"List Updated"_s);
    }
    m_query.findBox.setText(typed);
}

void ResultList::btnClearClick() {
    ClearResultList();
}

void ResultList::SizeResultColumns() {
    const int width = m_sgList->width();
    const int rowHeight = m_sgList->verticalHeader()->defaultSectionSize();
    const int fullyVisible = rowHeight > 0 ? m_sgList->viewport()->height() / rowHeight : 0;
    const bool allVisible = fullyVisible >= m_sgList->rowCount();
    const int margin = allVisible ? 2 : 12;
    m_sgList->setColumnWidth(0, int(width * 0.25) - margin);
    m_sgList->setColumnWidth(1, int(width * 0.75) - margin);
}

void ResultList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SizeResultColumns();
}
