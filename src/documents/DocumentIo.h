#pragma once

#include "richedit/StreamFormat.h"

#include <memory>
#include <optional>
#include <QByteArray>
#include <QString>

class QFont;
class QTextDocument;
class TextConverters;

// Files into documents and documents into files, as the window opens and
// saves them, with no widget: RTF and plain text are read and written here,
// every other format through the converter for its extension. The command
// line, printing and the window share it, so a file reads the same wherever
// it is read.
class DocumentIo {
public:
    // A write that did not happen, and whether it stopped because the RTF
    // would not have read back as the same text (the file is untouched).
    struct WriteFailure {
        QString message;
        bool unverified = false;
    };

    explicit DocumentIo(TextConverters& converters);

    // The format Quillstone itself writes under a name: RTF for ".rtf" in
    // any letter case, plain text for anything else.
    static StreamFormat formatForName(const QString& path);
    // The kind a document takes when it is saved under a name: formatted
    // (RTF) for ".rtf" and for Word and OpenDocument, plain text for ".txt"
    // and names no converter writes. Under a name of a text-based format a
    // converter writes (a web page, Fountain, Final Draft) a formatted
    // document stays formatted and a plain one plain: a page's or a script's
    // source edited as text is saved as the text it is.
    StreamFormat kindForName(const QString& path, StreamFormat current) const;

    // The file's content as RTF or text: through the converter for its
    // extension, else its own bytes. Nothing, with "PATH: why" in reason,
    // when it cannot be read, or is binary and no converter here reads it.
    std::optional<QByteArray> readContent(const QString& path, QString* reason);
    // A new document holding the file's text, plain text in textFont; null,
    // with the reason, when the file cannot be read.
    std::unique_ptr<QTextDocument> read(const QString& path, const QFont& textFont,
                                        QString* reason);

    // Why no file of this name can be written on this machine: its format
    // needs a converter that is missing. Empty when it can be; known before
    // anything is read or written.
    QString cannotWrite(const QString& path) const;
    // The document of a kind written under the name: through the converter
    // for its format, unless a plain-text document stands under the name of
    // a text-based format (see kindForName); else as RTF or text, as its kind
    // says. Nothing when written; what the format cannot hold the converter
    // tells first.
    std::optional<WriteFailure> write(const QTextDocument& document, StreamFormat kind,
                                      const QString& path);

private:
    // Whether only its converter writes a name's format: Word and
    // OpenDocument packages are never text.
    static bool isPackageName(const QString& path);
    // The converter for a foreign extension; empty for RTF and text.
    QString foreignConverter(const QString& path, bool import) const;

    TextConverters& m_converters;
};
