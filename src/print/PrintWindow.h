#pragma once

#include "core/SettingsStore.h"
#include "print/PrintJob.h"
#include "print/PrintSettings.h"

#include <array>
#include <functional>
#include <memory>
#include <QDialog>
#include <QFont>
#include <QPrinter>

class Clock;
class FormStorage;
class PagePreview;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;
class QTextDocument;
class RichEdit;
class UiServices;

// The Print window (frmPrint): the print copy laid out on the printer's
// pages in a preview, with the header and footer texts, the margins, a line
// spacing for the print alone and a cover page; it prints through the print
// dialog.
//
// It prints ScratchEditor2, the print copy, and reads the words and the
// document's own line spacing from ScratchEditor1, the source copy, which it
// never changes. The callers fill both before they run it.
class PrintWindow : public QDialog {
    Q_OBJECT

public:
    struct Services {
        UiServices& ui;
        const Clock& clock;
        // The header and footer style as the options have it now.
        std::function<QFont()> headerFont;
        // The "Print" section keeps the four list choices.
        SettingsStore& userSettings;
        // The INI file that keeps the typed texts, section TfrmPrint.
        QString programIni;
        const QTextDocument& sourceCopy;
        const QTextDocument& printCopy;
    };

    PrintWindow(const Services& services, QWidget* parent);
    ~PrintWindow() override;

    // Shows the window modally for the print copies as they stand.
    void run();
    // The file the print copies were taken from: the print is named after
    // it and a PDF is suggested beside it. Empty for an untitled document.
    void setDocumentPath(const QString& path);
    // The settings as the window's boxes show them now.
    PrintSettings settings() const;

    PrintJob& documentJob() { return m_documentJob; }
    PrintJob& coverJob() { return m_coverJob; }
    PagePreview& preview() const { return *m_preview; }
    QPrinter& printer() { return m_printer; }
    int printPageCount() const { return m_printPageCount; }
    int printWordCount() const { return m_printWordCount; }
    RichEdit* coverEditor() const { return m_coverEditor; }

    // What showing the window does first, for a print made without showing
    // it: the stored choices and texts, and the first layout.
    void prepare();
    void UpdatePreview();
    void UpdateCover();
    void ChangePage();
    void btnSetupClick();
    void btnPrintClick();
    void btnCoverClick();
    void btnClearHeadFootClick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildPagePanel();
    QWidget* buildSidePanel();
    QWidget* buildHeaderSheet();
    QWidget* buildMarginsSheet();
    QWidget* buildCoverSheet();
    QWidget* buildNavigation(QWidget* parent);
    QComboBox* buildZoomBox(QWidget* parent);
    void applyZoomText(const QString& text);
    void showZoom();
    QComboBox* listBox(const QString& name, const QStringList& items, QWidget* parent);
    QLineEdit* coverField(const QString& name, QWidget* parent);
    void storeTexts();

    void FormShow();
    void FormResize();
    void showSettings(const PrintSettings& settings);
    void choosePaper();
    void applyAreas();
    void applyMargins();
    QString coverFileName();
    void suggestOutputFile();
    void pcPrintChange(int sheet);
    void showPageNumber();
    void refreshCover();
    void drawArea(QPainter& painter, int page, const QRectF& area, PrintJob::Area kind) const;

    UiServices& m_ui;
    const Clock& m_clock;
    std::function<QFont()> m_headerFont;
    SettingsStore& m_userSettings;
    SettingsStore m_programIni;
    const QTextDocument& m_sourceCopy;
    const QTextDocument& m_printCopy;
    FormStorage* m_formStorage = nullptr;

    QPrinter m_printer{QPrinter::HighResolution};
    PrintJob m_documentJob;
    PrintJob m_coverJob;
    int m_printPageCount = 1;
    int m_printWordCount = 0;
    bool m_shown = false;
    QString m_documentPath;
    // A paper chosen in Printer Setup stays for the rest of the run.
    bool m_paperChosen = false;
    int m_sheet = 0;

    PagePreview* m_preview = nullptr;
    QWidget* m_panPage = nullptr;
    QWidget* m_panSpacer = nullptr;
    QWidget* m_panNavigation = nullptr;
    QComboBox* m_cbPreview = nullptr;
    QLineEdit* m_edCurrentPage = nullptr;
    QLabel* m_lblPages = nullptr;
    QTabWidget* m_pcPrint = nullptr;
    QComboBox* m_cbLineSpacing = nullptr;
    QComboBox* m_cbHeadFootOn = nullptr;
    std::array<QComboBox*, 3> m_header{};
    std::array<QComboBox*, 3> m_footer{};
    QLineEdit* m_meTop = nullptr;
    QLineEdit* m_meLeft = nullptr;
    QLineEdit* m_meRight = nullptr;
    QLineEdit* m_meBottom = nullptr;
    QList<QLineEdit*> m_coverFields;
    QComboBox* m_cbCount = nullptr;
    QComboBox* m_cbFont = nullptr;
    RichEdit* m_coverEditor = nullptr;
};
