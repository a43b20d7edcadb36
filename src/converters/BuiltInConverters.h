#pragma once

#include "converters/TextConverter.h"

#include <functional>
#include <memory>
#include <QList>

// The converters Quillstone brings along, listed before those the settings
// name and found by the same names: web pages, the script formats
// screenwriters exchange, Word and OpenDocument texts, and, when LibreOffice
// is installed, older Word files. Each one reads and writes its format.
struct BuiltInConverter {
    QString name;
    QString extensions; // separated by single spaces
    std::function<std::unique_ptr<TextConverter>()> make;
};

QList<BuiltInConverter> builtInConverters();

// The name of the foreign format files of this extension are in, when it is
// one Quillstone converts, whether or not its converter is on this machine
// (Word 97-2003 needs LibreOffice); empty for any other extension.
QString foreignFormatName(const QString& extension);
// Whether the content begins as a Word or OpenDocument file does (a zip
// package or a compound file), which no text ever does.
bool looksLikeForeignPackage(QByteArrayView head);
