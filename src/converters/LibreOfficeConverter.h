#pragma once

#include "converters/TextConverter.h"

#include <QStringList>

// Word and OpenDocument files through LibreOffice, run headless with a
// profile folder of our own, so that it never touches or waits for a
// LibreOffice the writer has open.
class LibreOfficeConverter : public TextConverter {
public:
    struct Format {
        const char16_t* name;       // the converter's name in the Open dialog
        const char16_t* extensions; // separated by single spaces
        const char16_t* filter;     // LibreOffice's export filter for the format
        QByteArrayView signature;   // how the format's files begin
    };
    static const QList<Format>& formats();

    // The soffice program on the PATH; empty when LibreOffice is not installed.
    static QString program();

    explicit LibreOfficeConverter(const Format& format);

    bool initialise(QString* error) override;
    bool isFormatCorrect(const QString& fileName) override;
    std::optional<QByteArray> foreignToRtf(const QString& fileName, QString* error) override;
    bool rtfToForeign(const QTextDocument& document, const QString& fileName,
                      QString* error) override;

private:
    // Converts source into outFolder with LibreOffice's conversion target
    // (an extension, or extension:filter).
    bool convert(const QString& source, const QString& target, const QString& outFolder,
                 QString* error) const;

    Format m_format;
};
