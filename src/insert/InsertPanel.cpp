#include "insert/InsertPanel.h"

#include "documents/Workspace.h"
#include "insert/AutoWordsPanel.h"
#include "insert/CharacterList.h"
#include "insert/Clips.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"

#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

InsertPanel::InsertPanel(const Services& services, QWidget* parent)
    : QWidget(parent)
    , m_workspace(services.workspace)
    , m_commands(services.commands)
    , m_shell(services.shell)
    , m_ui(services.ui) {
    setObjectName(u"panInsert"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(u"Splitter2"_s);
    splitter->setChildrenCollapsible(false);
    column->addWidget(splitter);

    m_autoWords = new AutoWordsPanel(
        {services.workspace, services.commands, services.shell, services.ui, services.autoWords},
        splitter);
    splitter->addWidget(m_autoWords);
    splitter->addWidget(buildCharsPanel());
    splitter->handle(1)->setStatusTip(u"Drag this to resize the panels"_s);
    connect(m_autoWords, &AutoWordsPanel::refreshRequested, this, &InsertPanel::refreshRequested);
}

QWidget* InsertPanel::buildCharsPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(u"panChars"_s);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    column->addWidget(new QLabel(u"Special Characters:"_s, panel));
    m_lbChars = new CharacterList(panel);
    connect(m_lbChars, &QListWidget::itemClicked, this, &InsertPanel::lbCharsClick);
    connect(m_lbChars, &QListWidget::itemDoubleClicked, this, &InsertPanel::lbCharsDblClick);
    column->addWidget(m_lbChars, 1);
    column->addWidget(new QLabel(u"Clips:"_s, panel));
    m_clips = new Clips(m_shell, m_ui, panel);
    m_clips->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_clips, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        if (QMenu* menu = m_commands.menu(u"puClips"))
            menu->popup(m_clips->mapToGlobal(position));
    });
    column->addWidget(m_clips, 1);
    return panel;
}

void InsertPanel::wireCommands() {
    m_autoWords->wireCommands();
    m_commands.connectHandler(u"miSpecCharClick", [this] { lbCharsDblClick(); });
    m_commands.connectHandler(u"piClearClick", [this] { m_clips->piClearClick(); });
    for (int n = 1; n <= Clips::Count; ++n) {
        m_commands.connectHandler(CommandName::fromRuntime(u"miCopyToClip%1Click"_s.arg(n)),
                                  [this, n] { CopyToClip(n); });
        m_commands.connectHandler(CommandName::fromRuntime(u"miPasteClip%1Click"_s.arg(n)),
                                  [this, n] { PasteClip(n); });
    }
}

void InsertPanel::setCharacterFace(const QString& face) {
    m_lbChars->setCharacterFace(face);
}

void InsertPanel::lbCharsDblClick() {
    const QChar character = m_lbChars->selectedCharacter();
    RichEdit* editor = m_workspace.currentEditor();
    if (character.isNull() || !editor)
        return;
    editor->setSelText(character);
    Q_EMIT refreshRequested();
    editor->setFocus();
}

void InsertPanel::lbCharsClick() {
    if (RichEdit* editor = m_workspace.currentEditor())
        editor->setFocus();
}

void InsertPanel::CopyToClip(int n) {
    if (RichEdit* editor = m_workspace.currentEditor())
        m_clips->CopyToClip(n, *editor);
}

void InsertPanel::PasteClip(int n) {
    if (RichEdit* editor = m_workspace.currentEditor()) {
        m_clips->PasteClip(n, *editor);
        Q_EMIT refreshRequested();
    }
}
