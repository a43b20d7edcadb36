#pragma once

#include <array>
#include <QTabWidget>

class RichEdit;
class Shell;
class UiServices;

// The four clips (pcClip): extra clipboards the writer can type and format
// in, each kept as an RTF file, Clip1.rtf to Clip4.rtf, in the clips' folder
// so it survives between runs. Ctrl+F9 to Ctrl+F12 copy the selection of
// the main editor into a clip, F9 to F12 paste one.
//
// A clip file that cannot be read or written is reported with the system's
// reason, and the command stops there without changing anything else.
class Clips : public QTabWidget {
    Q_OBJECT
    // The clip tab shown, by its page's objectName (shClip1 ... shClip4).
    Q_PROPERTY(QString ActivePage READ activePage WRITE setActivePage)

public:
    static constexpr int Count = 4;

    Clips(Shell& shell, UiServices& ui, QWidget* parent);

    // Clip n's editor and file, n from 1 to 4.
    RichEdit* editor(int n) const { return m_editors.at(n - 1); }
    QString filePath(int n) const;

    QString activePage() const;
    void setActivePage(const QString& page);
    // What is typed straight into a clip takes this font: the document
    // default of the options, so a clip pastes in at the document's size.
    void setTypingFont(const QFont& font);

    // Fills the clips from their files in folder, which they are written to
    // from then on; a clip without a file stays empty.
    void LoadClips(const QString& folder);
    // Writes every clip, empty ones too.
    void SaveClips();
    // Copies the selection of editor into clip n, with its formatting; with
    // nothing selected the clip becomes empty.
    void CopyToClip(int n, RichEdit& editor);
    // Puts clip n in place of the selection of editor, flowing into its
    // paragraph; a plain-text document takes the clip's text alone.
    void PasteClip(int n, RichEdit& editor);
    void piClearClick();

private:
    bool writeClip(int n);
    bool readClip(int n);
    void reportFailure(const QString& message);

    Shell& m_shell;
    UiServices& m_ui;
    std::array<RichEdit*, Count> m_editors{};
    std::array<bool, Count> m_unreadable{};
    QString m_folder;
};
