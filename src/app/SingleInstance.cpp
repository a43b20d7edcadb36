#include "app/SingleInstance.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

constexpr int kConnectTimeoutMs = 1000;
const QByteArray kActivate = "activate\n";

QString userName() {
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    return name;
}

} // namespace

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent)
    , m_serverName(std::move(serverName)) {}

QString SingleInstance::defaultServerName() {
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QString name = program + u'-' + userName();
    // A portable or test setup with its own config folder is its own user.
    const QByteArray configHome = qgetenv("QUILLSTONE_CONFIG_HOME");
    if (!configHome.isEmpty())
        name += u'-' + QString::number(qHash(configHome), 16);
    return name;
}

bool SingleInstance::claim() {
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (socket.waitForConnected(kConnectTimeoutMs)) {
        socket.write(kActivate);
        socket.waitForBytesWritten(kConnectTimeoutMs);
        socket.disconnectFromServer();
        return false;
    }

    m_server = new QLocalServer(this);
    // Only this user may ask the running instance anything.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    if (!m_server->listen(m_serverName)) {
        // Nobody answered, so a socket left over by a crashed run is in the way.
        QLocalServer::removeServer(m_serverName);
        m_server->listen(m_serverName);
    }
    return true;
}

void SingleInstance::onNewConnection() {
    while (QLocalSocket* client = m_server->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        auto readRequest = [this, client] {
            m_pending[client] += client->readAll();
            if (m_pending[client].contains(kActivate)) {
                m_pending.remove(client);
                client->disconnectFromServer();
                Q_EMIT activationRequested();
            }
        };
        connect(client, &QLocalSocket::readyRead, this, readRequest);
        connect(client, &QObject::destroyed, this, [this, client] { m_pending.remove(client); });
        if (client->bytesAvailable() > 0)
            readRequest();
    }
}

void SingleInstance::bringToFront(QWidget* window) {
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
    if (QWidget* dialog = QApplication::activeModalWidget(); dialog && dialog != window) {
        dialog->raise();
        dialog->activateWindow();
    }
}
