#pragma once

#include "richedit/rtf/RtfDestination.h"

#include <functional>
#include <QString>

// {\pntext ...} and {\listtext ...}: the bullet or number a writer put in
// front of a list paragraph for readers without list support. The body
// decides whether it is needed once it knows whether the paragraph is a list.
class RtfFallbackTextDestination : public RtfDestination {
public:
    using Done = std::function<void(const QString& text)>;

    explicit RtfFallbackTextDestination(Done done);

    void begin() override;
    void text(QStringView text) override;
    void finished() override;

private:
    Done m_done;
    QString m_text;
};
