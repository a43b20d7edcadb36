#pragma once

#include <QList>
#include <QString>

// Finds the web and mail addresses in a paragraph, which an editor shows as
// links (EditorHighlighter) and opens on a click.
class UrlHighlighter {
public:
    struct Span {
        int start = 0;
        int length = 0;
    };

    // The addresses in one paragraph: http://, https://, www. and mailto:,
    // without trailing punctuation that belongs to the sentence.
    static QList<Span> findUrls(const QString& text);

    // The address that covers index in text, or an empty string.
    static QString urlAt(const QString& text, int index);
};
