#pragma once

#include <functional>
#include <QString>

class QTextBlock;
class QTextCharFormat;

// Marks an editor draws over the text of a paragraph, as the spelling
// checker's underlines: they belong to the layout only, never to the
// document, so they are not saved and do not count as a change.
class TextMarker {
public:
    using Mark = std::function<void(int start, int length, const QTextCharFormat& format)>;

    virtual ~TextMarker() = default;
    // Calls mark for each range of one paragraph's text to draw.
    virtual void markParagraph(const QTextBlock& block, const QString& text,
                               const Mark& mark) const = 0;
};
