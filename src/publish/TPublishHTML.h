#pragma once

#include <QDialog>

class FormStorage;
class RadioGroup;
class SettingsStore;

// The options of Publish HTML: the font of the page, and book-style or
// HTML-style paragraphs. Both choices are kept for the next time, also
// across runs, in the program's INI file.
class TPublishHTML : public QDialog {
    Q_OBJECT

public:
    TPublishHTML(SettingsStore& programIni, QWidget* parent);
    ~TPublishHTML() override;

    RadioGroup& rgFont() const { return *m_rgFont; }
    RadioGroup& rgPara() const { return *m_rgPara; }
    bool bookStyle() const;

    // Shows the dialog modally; true when it closed with OK.
    bool run();

private:
    RadioGroup* m_rgFont;
    RadioGroup* m_rgPara;
    FormStorage* m_formStorage;
};
