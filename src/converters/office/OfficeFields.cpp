#include "converters/office/OfficeFields.h"

#include "converters/office/OfficeNotes.h"
#include "richedit/rtf/RtfTokenizer.h"

using namespace Qt::StringLiterals;

namespace OfficeFields {

QByteArray instructionGroup(const QString& instruction) {
    return "{\\*\\fldinst " + OfficeNotes::rtfOfText(instruction) + '}';
}

QString instructionOf(const QByteArray& group) {
    RtfTokenizer tokens(group);
    QString instruction;
    bool standIn = false; // the ASCII stand-in after \u, which is not read
    for (RtfToken token = tokens.next(); token.type != RtfToken::Type::End; token = tokens.next()) {
        if (token.type == RtfToken::Type::Text) {
            const QString text =
                QString::fromLatin1(token.data.data(), qsizetype(token.data.size()));
            instruction += std::exchange(standIn, false) ? text.mid(1) : text;
        } else if (token.type == RtfToken::Type::ControlSymbol && token.name != "*") {
            instruction += QString::fromLatin1(token.name.data(), qsizetype(token.name.size()));
        } else if (token.type == RtfToken::Type::ControlWord && token.name == "u") {
            instruction += QChar(char16_t(token.param));
            standIn = true;
        }
    }
    return instruction;
}

Kind kindOf(const QString& instruction) {
    const QString word = instruction.section(u' ', 0, 0, QString::SectionSkipEmpty).toUpper();
    if (word == u"PAGE"_s)
        return Kind::PageNumber;
    if (word == u"NUMPAGES"_s)
        return Kind::PageCount;
    return Kind::Other;
}

} // namespace OfficeFields
