#pragma once

#include "richedit/rtf/RtfDestination.h"

#include <functional>
#include <QString>

// {\*\fldinst ...}: the instruction of a field. Only HYPERLINK matters to
// the editor; its target goes to the field's result text.
class RtfFieldInstructionDestination : public RtfDestination {
public:
    using Done = std::function<void(const QString& href)>;

    // done receives the link target (empty for other fields) at the end.
    explicit RtfFieldInstructionDestination(Done done);

    void begin() override;
    void text(QStringView text) override;
    void finished() override;

    // The target of a HYPERLINK instruction, empty for any other field.
    static QString hyperlinkTarget(QStringView instruction);

private:
    Done m_done;
    QString m_instruction;
};
