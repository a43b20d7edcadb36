#pragma once

#include <QList>
#include <QSyntaxHighlighter>

// Shows the web and mail addresses in an editor as links. The link look
// lives in the layout only, never in the document, so it is not saved and
// does not count as a change.
class UrlHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    struct Span {
        int start = 0;
        int length = 0;
    };

    // Attaches to the document of parent when it is a text editor.
    explicit UrlHighlighter(QObject* parent);

    // The addresses in one paragraph: http://, https://, www. and mailto:,
    // without trailing punctuation that belongs to the sentence.
    static QList<Span> findUrls(const QString& text);

    // The address that covers index in text, or an empty string.
    static QString urlAt(const QString& text, int index);

protected:
    void highlightBlock(const QString& text) override;
};
