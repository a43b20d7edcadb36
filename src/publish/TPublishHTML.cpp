#include "publish/TPublishHTML.h"

#include "shell/DialogButtons.h"
#include "shell/FormStorage.h"
#include "shell/RadioGroup.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TPublishHTML::TPublishHTML(SettingsStore& programIni, QWidget* parent)
    : QDialog(parent)
    , m_rgFont(new RadioGroup(u"rgFont"_s, u"Font Options"_s,
                              {u"Times New Roman"_s, u"Arial"_s, u"Courier New"_s}, this))
    , m_rgPara(new RadioGroup(u"rgPara"_s, u"Paragraph Options"_s,
                              {u"Book style paragraphs (best for fiction and articles)"_s,
                               u"HTML style paragraphs (best for plays and screenplays)"_s},
                              this)) {
    setObjectName(u"PublishHTML"_s);
    setWindowTitle(u"Publish HTML"_s);
    // A fixed dialog: no maximising or minimising, only its title and close.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_rgFont);
    column->addWidget(m_rgPara);
    const DialogButtons buttons(*this, u"&OK"_s, u"btnOk"_s);
    column->addLayout(buttons.row);
    column->setSizeConstraint(QLayout::SetFixedSize);

    m_formStorage = new FormStorage(this, programIni, u"TPublishHTML"_s);
    m_formStorage->addProperty(m_rgPara, "ItemIndex");
    m_formStorage->addProperty(m_rgFont, "ItemIndex");
    m_formStorage->restore();
}

TPublishHTML::~TPublishHTML() = default;

bool TPublishHTML::bookStyle() const {
    return m_rgPara->itemIndex() == 0;
}

bool TPublishHTML::run() {
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    const bool ok = exec() == QDialog::Accepted;
    m_formStorage->store();
    return ok;
}
