#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QLocalServer;
class QWidget;

// One running Quillstone per user. The first start listens on a local socket
// named after the program file and the user; a later start finds it, asks it
// to come to the front and ends without opening anything.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(QString serverName, QObject* parent = nullptr);

    // The name for this program file and user.
    static QString defaultServerName();

    // True when this is the only instance; it then listens for later starts.
    // False when another instance answered: it has been asked to come to the
    // front, and this process should end.
    bool claim();

    // Brings window to the front: restored when minimised, raised and
    // activated, and so is the dialog it has open, if any.
    static void bringToFront(QWidget* window);

Q_SIGNALS:
    // A later start asked this instance to come to the front.
    void activationRequested();

private:
    void onNewConnection();

    QString m_serverName;
    QLocalServer* m_server = nullptr;
    QHash<QObject*, QByteArray> m_pending; // what each later start has sent so far
};
