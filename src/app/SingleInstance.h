#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QLocalServer;
class QWidget;

// One running Quillstone per user. The first start listens on a local socket
// named after the program file and the user; a later start finds it, hands
// over the file it was given (a file double-clicked in a file manager), asks
// it to come to the front and ends.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(QString serverName, QObject* parent = nullptr);

    // The name for this program file and user.
    static QString defaultServerName();

    // True when this is the only instance; it then listens for later starts.
    // False when another instance answered: it has been asked to open files
    // and to come to the front, and this process should end.
    bool claim(const QStringList& files = {});

    // Brings window to the front: restored when minimised, raised and
    // activated, and so is the dialog it has open, if any.
    static void bringToFront(QWidget* window);

Q_SIGNALS:
    // A later start was given this file (an absolute path).
    void openRequested(const QString& path);
    // A later start asked this instance to come to the front.
    void activationRequested();

private:
    void onNewConnection();

    QString m_serverName;
    QLocalServer* m_server = nullptr;
    QHash<QObject*, QByteArray> m_pending; // what each later start has sent so far
};
