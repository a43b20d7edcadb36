#pragma once

#include <QString>
#include <stdexcept>

// A load, save or insert of an editor's contents that failed. what() holds a
// message for the writer, in UTF-8.
class RichEditError : public std::runtime_error {
public:
    explicit RichEditError(const QString& message)
        : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromUtf8(what()); }
};
