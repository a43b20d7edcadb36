#include "app/TMainWindow.h"

#include "app/UiServices.h"
#include "richedit/RichEdit.h"
#include "richedit/RichEditError.h"

using namespace Qt::StringLiterals;

TMainWindow::TMainWindow(UiServices& ui, QWidget* parent)
    : QMainWindow(parent)
    , m_ui(ui)
    , m_editor(new RichEdit(this)) {
    setObjectName(u"MainWindow"_s);
    setWindowTitle(u"Quillstone 3.0"_s);
    m_editor->setObjectName(u"reMain"_s);
    setCentralWidget(m_editor);
    resize(900, 650);
}

bool TMainWindow::openFile(const QString& path) {
    const StreamFormat format =
        path.endsWith(u".rtf"_s, Qt::CaseInsensitive) ? StreamFormat::Rtf : StreamFormat::Text;
    m_editor->setInputFormat(format);
    m_editor->setOutputFormat(format);
    try {
        m_editor->loadFromFile(path);
    } catch (const RichEditError& e) {
        m_ui.messageBox(this, u"Error"_s, QString::fromUtf8(e.what()),
                        UiServices::Icon::Information, UiServices::Buttons::Ok);
        return false;
    }
    return true;
}
