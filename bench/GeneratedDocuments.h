#pragma once

// The documents the benchmarks time: a 200,000-word novel in chapters and a
// 120-page screenplay, generated from a fixed seed so every run sees the same
// text.

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>

class QTextDocument;

namespace GeneratedDocuments {

constexpr int kNovelWords = 200000;

// A fixed-seed generator.
class Random {
public:
    int below(int n) {
        m_state = m_state * 1103515245u + 12345u;
        return static_cast<int>((m_state >> 8) % static_cast<unsigned>(n));
    }

private:
    unsigned m_state = 20261215u;
};

// The words the documents are made of, accented ones among them.
const QStringList& vocabulary();

// A generated document as paragraphs of formatted runs, so that building it
// through a cursor is timed apart from making up its words.
struct Run {
    QString text;
    int format = 0; // index into Script::charFormats
};

struct Paragraph {
    int format = 0; // index into Script::blockFormats
    QList<Run> runs;
};

struct Script {
    QList<QTextBlockFormat> blockFormats;
    QList<QTextCharFormat> charFormats;
    QList<Paragraph> paragraphs;
};

// Replaces the document's content with the script, as one edit block.
void build(const Script& script, QTextDocument& document);

// Chapters of body paragraphs with hanging indents, a few bold and italic
// words each, and a few words outside code page 1252.
Script novelScript();
// Scene headings, action, characters, parentheticals, dialogue and
// transitions at the usual element indents, in Courier.
Script screenplayScript();
// The characters who speak in the screenplay, as their cues read.
const QStringList& screenplayNames();

} // namespace GeneratedDocuments
