#include "richedit/UrlHighlighter.h"

#include <QRegularExpression>

QList<UrlHighlighter::Span> UrlHighlighter::findUrls(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"((?:\b(?:https?://|mailto:)|\bwww\.)[^\s<>"]+)"),
        QRegularExpression::CaseInsensitiveOption);
    // A sentence may end right after an address, or put it in brackets.
    static const QString trailing = QStringLiteral(".,;:!?)]}'\u2019\u201d");

    QList<Span> spans;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        int length = int(match.capturedLength());
        const int start = int(match.capturedStart());
        while (length > 0 && trailing.contains(text.at(start + length - 1)))
            --length;
        spans.append({start, length});
    }
    return spans;
}

QString UrlHighlighter::urlAt(const QString& text, int index) {
    for (const Span& span : findUrls(text)) {
        if (index >= span.start && index < span.start + span.length)
            return text.mid(span.start, span.length);
    }
    return {};
}
