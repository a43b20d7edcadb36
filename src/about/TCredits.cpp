#include "about/TCredits.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QFont blockFont() {
    QFont font(u"MS Sans Serif"_s, 8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// One block: its heading in bold over its lines, or the closing thanks.
QLabel* blockLabel(const TCredits::Block& block, QWidget* parent) {
    QString html;
    if (!block.heading.isEmpty())
        html += u"<b>"_s + block.heading.toHtmlEscaped() + u"</b><br>"_s;
    QStringList lines;
    for (const QString& line : block.lines)
        lines.append(line.toHtmlEscaped());
    html += lines.join(block.heading.isEmpty() ? u" "_s : u"<br>"_s);
    auto* label = new QLabel(html, parent);
    label->setFont(blockFont());
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

void setWhiteBackground(QWidget& box) {
    QPalette palette = box.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    box.setPalette(palette);
    box.setAutoFillBackground(true);
}

TCredits::TCredits(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(u"Credits"_s);
    setWindowTitle(u"Quillstone Credits"_s);
    setWhiteBackground(*this);

    auto* title = new QLabel(u"Thanks and Acknowledgements:"_s, this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    title->setFont(titleFont);

    QFile file(u":/about/credits.txt"_s);
    const QString text =
        file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    const QList<Block> blocks = parse(text);
    // Two columns of blocks; the closing thanks runs across the foot.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    int placed = 0;
    QLabel* thanks = nullptr;
    for (const Block& block : blocks) {
        QLabel* label = blockLabel(block, this);
        if (block.heading.isEmpty()) {
            thanks = label;
            continue;
        }
        grid->addWidget(label, placed / 2, placed % 2);
        ++placed;
    }
    if (thanks)
        grid->addWidget(thanks, (placed + 1) / 2, 0, 1, 2);

    auto* ok = new QPushButton(u"&OK"_s, this);
    ok->setObjectName(u"btnOK"_s);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* column = new QVBoxLayout(this);
    column->addWidget(title);
    column->addLayout(grid);
    column->addStretch(1);
    column->addWidget(ok, 0, Qt::AlignHCenter);
    // The designed size, larger when the desktop's fonts need the room.
    setFixedSize(sizeHint().expandedTo(QSize(425, 353)));
}

QList<TCredits::Block> TCredits::parse(const QString& text) {
    QList<Block> blocks;
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            blocks.append({line.mid(1, line.size() - 2), {}});
            continue;
        }
        if (!line.isEmpty() && !blocks.isEmpty())
            blocks.last().lines.append(line);
    }
    return blocks;
}
