#include "app/TMainWindow.h"

#include "richedit/RichEdit.h"
#include "richedit/RichEditError.h"

#include <QMessageBox>

using namespace Qt::StringLiterals;

TMainWindow::TMainWindow(QWidget* parent)
    : QMainWindow(parent)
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
        QMessageBox::warning(this, u"Error"_s, QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}
