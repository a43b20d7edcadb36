#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class DocumentFiles;
class FindInFilesDialog;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class RichEdit;
class SettingsStore;
class Shell;
class SidePanel;
class UiServices;
class Workspace;

// The List tab (shList) of the side panel: every match of the Find text in
// the current document (Find All) or in the RTF files of one folder (Find In
// Files), each with a line of context. A click on a row opens its file if
// need be and selects the match.
//
// Both searches read the files from disk as documents that are never shown,
// so positions are counted as the document's editor counts them once opened.
// Matches may overlap: the next search starts one character after the start
// of the last match. The list stops at MaxResultRows.
//
// Controls, by objectName: lblList1, lblList2, sgList, panListControls,
// lblHowMany, btnUpdate, btnClear.
class ResultList : public QWidget {
    Q_OBJECT

public:
    static constexpr int MaxResultRows = 1000;

    // The find bar's boxes the searches read.
    struct FindQuery {
        QLineEdit& findBox;
        QCheckBox& wholeWords;
        QCheckBox& caseSensitive;
    };
    struct Services {
        Workspace& workspace;
        DocumentFiles& documents;
        SidePanel& sidePanel;
        Shell& shell;
        UiServices& ui;
        SettingsStore& userSettings;
        FindQuery query;
    };

    ResultList(const Services& services, QWidget* parent);

    FindInFilesDialog& findInFilesDialog() const { return *m_findInFiles; }
    QTableWidget* grid() const { return m_sgList; }

    // What row (1-based, as the labels count) of the list holds.
    int matchPosition(int row) const { return m_matchPosition.value(row - 1, 0); }
    QString matchFile(int row) const { return m_matchFile.value(row - 1); }
    int matchLength() const { return m_matchLength; }
    int matchCount() const { return int(m_matchFile.size()); }

    // Handlers.
    void FindAll();
    void btnFindinFilesClick();
    void btnUpdateClick();
    void btnClearClick();
    void sgListClick(int row);

    void FindAllInFiles();
    // Lists the matches in the text read last as rows from row on,
    // column 0 reading label (or the row's number when label is empty).
    // Returns the next free row.
    int CollectMatches(const QString& path, const QString& label, int row);
    void ClearResultList();
    void SizeResultColumns();

Q_SIGNALS:
    void refreshRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void fitRowHeight();
    // Reads a file's bytes as its document opens them, for searching.
    void readForSearch(const QByteArray& bytes);
    QString contextAt(int position) const;
    void addRow(const QString& column0, const QString& context, const QString& path);
    void showList(const QString& header0);
    void setLabels(const QString& searchLine, const QString& placeLine, int rows);
    void showSkipped(const QStringList& skipped);
    void focusMainEditor();

    Workspace& m_workspace;
    DocumentFiles& m_documents;
    SidePanel& m_sidePanel;
    Shell& m_shell;
    UiServices& m_ui;
    FindQuery m_query;
    // The text of the file being searched.
    QString m_searched;
    FindInFilesDialog* m_findInFiles;

    QLabel* m_lblList1 = nullptr;
    QLabel* m_lblList2 = nullptr;
    QTableWidget* m_sgList = nullptr;
    QLabel* m_lblHowMany = nullptr;

    // Indexed by row - 1.
    QList<int> m_matchPosition;
    QStringList m_matchFile;
    int m_matchLength = 0;
    bool m_rowHeightFitted = false;
};
