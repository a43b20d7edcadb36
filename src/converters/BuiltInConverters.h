#pragma once

#include "converters/TextConverter.h"

#include <functional>
#include <memory>
#include <QList>

// The converters Quillstone brings along, listed before those the settings
// name and found by the same names: web pages, the script formats
// screenwriters exchange, Word documents, and, when LibreOffice is installed,
// older Word files. Each one reads and writes its format.
struct BuiltInConverter {
    QString name;
    QString extensions; // separated by single spaces
    std::function<std::unique_ptr<TextConverter>()> make;
};

QList<BuiltInConverter> builtInConverters();
