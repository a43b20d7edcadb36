#include "insert/Clips.h"

#include "core/AtomicFile.h"
#include "richedit/RichEdit.h"
#include "richedit/RichEditError.h"
#include "shell/Shell.h"
#include "shell/TightTabs.h"
#include "shell/UiServices.h"

#include <QDir>
#include <QFileInfo>
#include <QTabBar>
#include <QTextDocument>

using namespace Qt::StringLiterals;

Clips::Clips(Shell& shell, UiServices& ui, QWidget* parent)
    : QTabWidget(parent)
    , m_shell(shell)
    , m_ui(ui) {
    setObjectName(u"pcClip"_s);
    fitTabsTightly(*tabBar());
    static constexpr const char16_t* keys[Count] = {u"F9", u"F10", u"F11", u"F12"};
    for (int n = 1; n <= Count; ++n) {
        auto* clip = new RichEdit(this);
        clip->setObjectName(u"reClip%1"_s.arg(n));
        clip->setFont(QFont(u"Times New Roman"_s));
        clip->setTabChangesFocus(false);
        clip->setAutoUrlDetect(false);
        clip->setContextMenuPolicy(Qt::NoContextMenu);
        m_editors[n - 1] = clip;
        addTab(clip, u"%1  (%2)"_s.arg(n).arg(QString::fromUtf16(keys[n - 1])));
    }
}

void Clips::setTypingFont(const QFont& font) {
    for (RichEdit* clip : m_editors) {
        clip->setFont(font);
        clip->document()->setDefaultFont(font);
    }
}

QString Clips::filePath(int n) const {
    return QDir(m_folder).filePath(u"Clip%1.rtf"_s.arg(n));
}

QString Clips::activePage() const {
    return u"shClip%1"_s.arg(currentIndex() + 1);
}

void Clips::setActivePage(const QString& page) {
    for (int n = 1; n <= Count; ++n) {
        if (page.compare(u"shClip%1"_s.arg(n), Qt::CaseInsensitive) == 0)
            setCurrentIndex(n - 1);
    }
}

void Clips::reportFailure(const QString& message) {
    m_ui.messageBox(&m_shell.parentWindow(), u"Quillstone"_s, message, UiServices::Icon::Warning,
                    UiServices::Buttons::Ok);
}

// A clip whose file could not be read is not written over with what little
// the clip holds, unless the writer has typed into it since: the file may
// still be saved by other means.
bool Clips::writeClip(int n) {
    if (m_unreadable.at(n - 1) && !editor(n)->modified())
        return true;
    try {
        QDir().mkpath(m_folder);
        editor(n)->saveToFile(filePath(n));
        m_unreadable[n - 1] = false;
        return true;
    } catch (const RichEditError& error) {
        reportFailure(error.message());
        return false;
    }
}

bool Clips::readClip(int n) {
    try {
        editor(n)->loadFromFile(filePath(n));
        m_unreadable[n - 1] = false;
        return true;
    } catch (const RichEditError& error) {
        m_unreadable[n - 1] = true;
        reportFailure(error.message());
        return false;
    }
}

// Each clip that has a file is shown as it is filled, so the last one
// filled is the clip tab in front after the start.
void Clips::LoadClips(const QString& folder) {
    m_folder = folder;
    for (int n = 1; n <= Count; ++n) {
        if (!QFileInfo::exists(filePath(n)))
            continue;
        setCurrentIndex(n - 1);
        readClip(n);
    }
}

void Clips::SaveClips() {
    // Clips never loaded (a window closed before its start ended) have no
    // folder to go to, and nothing in them to keep.
    if (m_folder.isEmpty())
        return;
    for (int n = 1; n <= Count; ++n)
        writeClip(n);
}

void Clips::CopyToClip(int n, RichEdit& editor) {
    QString reason;
    QDir().mkpath(m_folder);
    if (!AtomicFile::write(filePath(n), editor.selectionAsRtf(), &reason)) {
        reportFailure(u"Cannot write %1: %2"_s.arg(QDir::toNativeSeparators(filePath(n)), reason));
        return;
    }
    readClip(n);
}

void Clips::PasteClip(int n, RichEdit& editor) {
    // Edits made in the clip itself reach its file first.
    if (!writeClip(n))
        return;
    RichEdit& clip = *this->editor(n);
    if (editor.inputFormat() == StreamFormat::Text) {
        editor.setSelText(clip.text());
        return;
    }
    int caret = 0;
    {
        const RichEdit::UndoGroup oneStep(editor);
        const int before = editor.textLength() - editor.selLength();
        try {
            editor.insertFile(filePath(n));
        } catch (const RichEditError& error) {
            reportFailure(error.message());
            return;
        }
        // A clip read as a document ends its last paragraph; that break would
        // split the paragraph the clip goes into, so it goes again.
        caret = editor.selStart();
        const int inserted = editor.textLength() - before;
        if (inserted == clip.textLength() + 1 && caret > 0 &&
            editor.document()->characterAt(caret - 1) == QChar::ParagraphSeparator) {
            editor.replaceRange(caret - 1, 1, QString());
            --caret;
        }
    }
    editor.setSelection(caret, 0);
}

void Clips::piClearClick() {
    editor(currentIndex() + 1)->clear();
}
