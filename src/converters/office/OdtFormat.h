#pragma once

#include <optional>
#include <QByteArray>
#include <QString>
#include <QStringList>

class QTextDocument;

// OpenDocument text files (.odt) read and written here, with the same reach
// as DocxFormat: paragraphs and runs, lists, tables, page breaks, page
// setup, and the script elements as paragraph styles of their names.
namespace OdtFormat {

// Replaces the document's content with the file's. False, with *error
// saying what is wrong, for a file that is no OpenDocument text or is
// damaged; the document is then left as it was.
// What the file held that the document does not keep goes into leftOut.
bool read(const QByteArray& bytes, QTextDocument& document, QString* error,
          QStringList* leftOut = nullptr);

std::optional<QByteArray> write(const QTextDocument& document, QString* error);

} // namespace OdtFormat
