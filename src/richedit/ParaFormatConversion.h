#pragma once

#include "richedit/ParaAttributes.h"

#include <QTextBlockFormat>

class QTextBlock;

// Between the paragraphs of a QTextDocument and the ParaAttributes the
// formatting commands work in, following TextFormatConventions. Reading takes
// the block, not only its format: numbering belongs to the list the block is
// in. Writing leaves numbering alone, since lists change the document beyond
// one block's format.
namespace ParaFormatConversion {

ParaAttributes paraAttributesOf(const QTextBlock& block);

// inList: a list item keeps its indents differently (see setIndents).
void changeBlockFormat(QTextBlockFormat& format, const ParaAttributes& attributes,
                       ParaAttributes::Fields which, bool inList);

} // namespace ParaFormatConversion
