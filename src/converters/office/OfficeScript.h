#pragma once

#include <QList>
#include <QString>

class QTextBlock;
class QTextDocument;
struct ScriptElementFormat;

// The script elements as the paragraph styles Word and OpenDocument files
// carry them: a script opened in a word processor keeps its layout, and its
// paragraphs come back here as their elements.
namespace OfficeScript {

struct Style {
    QString id;   // the style's name in the file, without spaces
    QString name; // the name the writer sees
    QString code; // the element's code in the script element table
};
const QList<Style>& styles();

// The element of a paragraph whose style has this name; null for any other.
const ScriptElementFormat* elementOfStyleName(const QString& name);

// Which style each paragraph of a script takes. A document is a script when
// a paragraph has the indents of an element other than the plain one; its
// plain paragraphs are then scene headings and action, or in a play (one
// with the play's character and dialogue) stage directions.
class Naming {
public:
    explicit Naming(const QTextDocument& document);
    // The style of the paragraph; null when it takes none.
    const Style* styleOf(const QTextBlock& block) const;

private:
    bool m_script = false;
    bool m_play = false;
};

} // namespace OfficeScript
