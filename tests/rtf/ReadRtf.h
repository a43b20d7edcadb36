#pragma once

#include "richedit/rtf/RtfReadResult.h"

#include <memory>
#include <QByteArray>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

// What the reader tests share: a document read from RTF and ways to find
// the paragraph and the format of a piece of its text.
struct ReadDocument {
    std::unique_ptr<QTextDocument> document = std::make_unique<QTextDocument>();
    RtfReadResult result;
};

ReadDocument readRtf(const QByteArray& rtf);

QStringList paragraphs(const QTextDocument& document);

// The block holding the first occurrence of text.
QTextBlock blockWith(const QTextDocument& document, const QString& text);

// The character format in effect at the first occurrence of text.
QTextCharFormat formatAt(const QTextDocument& document, const QString& text);

// inner in depth groups, each inside the one before.
QByteArray nestedGroups(int depth, const QByteArray& inner);
