#pragma once

#include "converters/LibreOfficeConverter.h"
#include "converters/TextConverter.h"

#include <QMap>

// Word and OpenDocument files read and written here, without LibreOffice.
// A file the reader here refuses goes to LibreOffice when it is installed,
// which may still make sense of it.
class OfficeConverter : public TextConverter {
public:
    struct Codec {
        bool (*read)(const QByteArray& bytes, QTextDocument& document, QString* error,
                     QStringList* leftOut);
        std::optional<QByteArray> (*write)(const QTextDocument& document, QString* error);
        bool writesNotes; // footnotes and endnotes
        // Whether a field of this instruction goes out as a field, not as
        // its text alone.
        bool (*writesField)(const QString& instruction);
    };
    static const Codec& docx();
    static const Codec& odt();

    OfficeConverter(const Codec& codec, const LibreOfficeConverter::Format& fallback);

    bool initialise(QString* error) override;
    bool isFormatCorrect(const QString& fileName) override;
    std::optional<QByteArray> foreignToRtf(const QString& fileName, QString* error) override;
    bool foreignToDocument(const QString& fileName, QTextDocument& document,
                           QString* error) override;
    bool rtfToForeign(const QTextDocument& document, const QString& fileName,
                      QString* error) override;
    // The items kept from RTF that the editor cannot show and the writers
    // here leave out: comments, hidden text, bookmarks, pictures other than
    // PNG and JPEG (metafiles), and notes where the format's writer has none.
    QString whatWillBeLost(const QTextDocument& document) const override;
    QString whatWasLeftOut(const QString& fileName) const override;

private:
    // Adds what writing the document's text leaves out to lost, by kind.
    void countLost(const QTextDocument& document, bool notesWritten,
                   QMap<QString, int>& lost) const;

    Codec m_codec;
    // What the file read last held that its document does not keep.
    QStringList m_leftOut;
    LibreOfficeConverter::Format m_fallback;
};
