#pragma once

#include <optional>
#include <QByteArray>
#include <QString>

class QTextDocument;

// One converter between a foreign file format and documents: a built-in
// one, or an outside program the settings name. Its four steps follow the
// text converters writers' programs have long shared: a start-up check, a
// question whether a file is in its format, the file as RTF, and a document
// written out as a file. Each failing step says why in *error.
class TextConverter {
public:
    virtual ~TextConverter() = default;

    // Whether the converter is ready to work.
    virtual bool initialise(QString* error) = 0;
    // Whether the file is in the converter's format.
    virtual bool isFormatCorrect(const QString& fileName) = 0;
    // The file as RTF.
    virtual std::optional<QByteArray> foreignToRtf(const QString& fileName, QString* error) = 0;
    // The file read into an empty document: by default the RTF foreignToRtf
    // makes, read as a document opens it. A converter that builds documents
    // itself reads straight into it, sparing the RTF in between.
    virtual bool foreignToDocument(const QString& fileName, QTextDocument& document,
                                   QString* error);
    // Writes the whole document as the file, replacing it only once the new
    // content is complete.
    virtual bool rtfToForeign(const QTextDocument& document, const QString& fileName,
                              QString* error) = 0;
    // What writing the document in the format would leave out, said so the
    // writer can be told before anything is written; empty when nothing.
    virtual QString whatWillBeLost(const QTextDocument&) const { return {}; }
    // What the file read last held that the document does not keep, said so
    // the writer knows before saving it; empty when nothing.
    virtual QString whatWasLeftOut(const QString& /*fileName*/) const { return {}; }

protected:
    // The steps' callers may pass no place for the reason.
    static void setError(QString* error, const QString& text) {
        if (error)
            *error = text;
    }
};
