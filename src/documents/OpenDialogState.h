#pragma once

#include <QObject>
#include <QString>

// What the open dialog was left on: the last file chosen, the filter it
// showed and the file type picked. Kept as properties named after the dialog
// ("OpenDialog"), so the main window's stored properties bring the last
// choice of file type back after a restart.
class OpenDialogState : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString FileName READ fileName WRITE setFileName)
    Q_PROPERTY(QString Filter READ filter WRITE setFilter)
    Q_PROPERTY(int FilterIndex READ filterIndex WRITE setFilterIndex)

public:
    explicit OpenDialogState(QObject* parent = nullptr)
        : QObject(parent) {
        setObjectName(QStringLiteral("OpenDialog"));
    }

    QString fileName() const { return m_fileName; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }
    QString filter() const { return m_filter; }
    void setFilter(const QString& filter) { m_filter = filter; }
    // 1-based; anything below 1 reads as the first file type.
    int filterIndex() const { return m_filterIndex; }
    void setFilterIndex(int index) { m_filterIndex = index < 1 ? 1 : index; }

private:
    QString m_fileName;
    QString m_filter;
    int m_filterIndex = 1;
};
