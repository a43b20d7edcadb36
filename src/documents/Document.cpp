#include "documents/Document.h"

#include "core/DocumentLock.h"
#include "richedit/TextChanges.h"

#include <QTextDocument>

Document::Document(QObject* parent)
    : QObject(parent) {}

Document::~Document() = default;

void Document::adoptText(QTextDocument* text) {
    QTextDocument* old = m_text;
    m_text = text;
    // The editor shows the new text already; the old one is nobody's.
    if (old && old != text && old->parent() == this)
        delete old;
    Q_EMIT textReplaced(text);
}

bool Document::isModified() const {
    return m_text && TextChanges::unsaved(*m_text);
}

void Document::setLock(std::shared_ptr<DocumentLock> lock) {
    m_lock = std::move(lock);
}
