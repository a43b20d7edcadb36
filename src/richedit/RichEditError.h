#pragma once

#include <QString>
#include <stdexcept>

// A load, save or insert of an editor's contents that failed. what() holds a
// message for the writer, in UTF-8.
class RichEditError : public std::runtime_error {
public:
    // Unverified: the file was not written because what would have been
    // written does not read back as the document's text.
    enum class Kind { Failed, Unverified };

    explicit RichEditError(const QString& message, Kind kind = Kind::Failed)
        : std::runtime_error(message.toStdString())
        , m_kind(kind) {}

    QString message() const { return QString::fromUtf8(what()); }
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};
