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
// "open " and the file's absolute path, percent-encoded UTF-8, on a line of
// its own before the request to come forward.
const QByteArray kOpen = "open ";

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

bool SingleInstance::claim(const QStringList& files) {
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (socket.waitForConnected(kConnectTimeoutMs)) {
        for (const QString& file : files)
            socket.write(kOpen + QFileInfo(file).absoluteFilePath().toUtf8().toPercentEncoding() +
                         '\n');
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
            QByteArray& pending = m_pending[client];
            pending += client->readAll();
            // Whole lines only; the rest waits for more.
            for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
                const QByteArray line = pending.left(end + 1);
                pending.remove(0, end + 1);
                if (line.startsWith(kOpen)) {
                    Q_EMIT openRequested(QString::fromUtf8(
                        QByteArray::fromPercentEncoding(line.sliced(kOpen.size()).chopped(1))));
                } else if (line == kActivate) {
                    m_pending.remove(client);
                    client->disconnectFromServer();
                    Q_EMIT activationRequested();
                    return;
                }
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
