#include "about/TAboutBox.h"

#include "about/TCredits.h"
#include "shell/CommandSurface.h"
#include "shell/ProgramSite.h"
#include "shell/Shell.h"

#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize kLogoSize(259, 53);
constexpr QSize kClientSize(313, 329);

QStringList readQuotations() {
    QFile file(u":/about/quotations.txt"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QLabel* centred(QLabel* label) {
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TAboutBox::TAboutBox(Shell& shell, CommandSurface& commands)
    : QDialog(&shell.parentWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowCloseButtonHint)
    , m_shell(shell)
    , m_commands(commands)
    , m_pick(&TAboutBox::randomPick) {
    Q_INIT_RESOURCE(about);
    setObjectName(u"AboutBox"_s);
    setWindowTitle(u"About Quillstone"_s);
    m_quotations = readQuotations();
}

void TAboutBox::setVisible(bool visible) {
    if (visible)
        ensureBuilt();
    QDialog::setVisible(visible);
}

// The controls and the Credits box are made when the box is first shown:
// a start that never opens it does not wait for its logo and texts.
void TAboutBox::ensureBuilt() {
    if (m_quote)
        return;
    m_credits = new TCredits(this);
    buildControls();
}

void TAboutBox::buildControls() {
    setWhiteBackground(*this);
    auto* column = new QVBoxLayout(this);

    auto* logo = new QLabel(this);
    logo->setObjectName(u"imLogo"_s);
    // Drawn from its outline at the screen's scale, so it is sharp at 200 %.
    logo->setPixmap(QIcon(u":/about/logo.svg"_s).pixmap(kLogoSize, devicePixelRatioF()));
    logo->setFixedSize(kLogoSize);
    column->addWidget(logo, 0, Qt::AlignHCenter);

    auto* version = centred(new QLabel(u"Version 3.0"_s, this));
    version->setObjectName(u"lblVersion"_s);
    column->addWidget(version);

    auto* info = centred(new QLabel(this));
    info->setObjectName(u"reInfo"_s);
    info->setTextFormat(Qt::RichText);
    info->setText(u"The Word Processor for Creative Writers<br><br>"
                  "Made by the Quillstone developers, 2026<br>"
                  "<a href=\"%1\" style=\"color: blue;\">%1</a>"_s.arg(kProgramSite));
    info->setTextInteractionFlags(Qt::TextBrowserInteraction);
    info->setOpenExternalLinks(false);
    connect(info, &QLabel::linkActivated, this, &TAboutBox::reInfoURLClick);
    column->addWidget(info);

    auto* quoteLabel = new QLabel(u"Quote of the day:"_s, this);
    quoteLabel->setObjectName(u"lblQuote"_s);
    column->addSpacing(6);
    column->addWidget(quoteLabel);
    m_quote = new QLabel(this);
    m_quote->setObjectName(u"Quote"_s);
    m_quote->setWordWrap(true);
    m_quote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_quote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for the longest quotation, so the box keeps its size from one
    // showing to the next.
    m_quote->setMinimumHeight(m_quote->fontMetrics().lineSpacing() * 6);
    column->addWidget(m_quote, 1);

    auto* credits = new QPushButton(u"&Credits"_s, this);
    credits->setObjectName(u"btnCredits"_s);
    connect(credits, &QPushButton::clicked, this, &TAboutBox::btnCreditsClick);
    auto* ok = new QPushButton(u"&OK"_s, this);
    ok->setObjectName(u"btnOK"_s);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(credits);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    column->addLayout(buttons);

    // The designed client area, larger only when the desktop's fonts need it.
    m_quote->setFixedWidth(kClientSize.width() - column->contentsMargins().left() -
                           column->contentsMargins().right());
    setFixedSize(sizeHint().expandedTo(kClientSize));
}

void TAboutBox::wireCommands() {
    m_commands.connectHandler(u"miAboutClick", [this] { miAboutClick(); });
}

int TAboutBox::randomPick(int count) {
    return int(QRandomGenerator::global()->bounded(count));
}

TCredits& TAboutBox::credits() {
    ensureBuilt();
    return *m_credits;
}

QString TAboutBox::quote() const {
    return m_quote ? m_quote->text() : QString();
}

void TAboutBox::miAboutClick() {
    exec();
}

void TAboutBox::showEvent(QShowEvent* event) {
    if (!m_quotations.isEmpty())
        m_quote->setText(m_quotations.at(m_pick(int(m_quotations.size()))));
    QDialog::showEvent(event);
}

void TAboutBox::btnCreditsClick() {
    credits().exec();
}

void TAboutBox::reInfoURLClick(const QString& address) {
    m_shell.OpenInBrowser(address);
}
