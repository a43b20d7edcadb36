#include "spelling/SpellCheckRun.h"

#include "richedit/RichEdit.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// How much of a very long sentence the dialog shows on each side of the word.
constexpr int kContextReach = 150;

QString soundCapitals(const QString& word) {
    return word.left(1) + word.mid(1).toLower();
}

} // namespace

SpellCheckRun::SpellCheckRun(RichEdit& editor, SpellChecker& checker, int start)
    : m_editor(editor)
    , m_checker(checker)
    , m_start(editor.document())
    , m_next(editor.document()) {
    m_start.setPosition(start);
    m_next.setPosition(start);
}

bool SpellCheckRun::findNext() {
    QTextDocument& document = *m_editor.document();
    for (;;) {
        const int from = m_next.position();
        const int limit = m_wrapped ? m_start.position() : document.characterCount();
        for (QTextBlock block = document.findBlock(from);
             block.isValid() && block.position() < limit; block = block.next()) {
            for (const SpellChecker::Issue& issue : m_checker.check(block.text())) {
                const int at = block.position() + issue.start;
                if (at < from || m_checker.ignoredAt(block, issue.start, issue.length))
                    continue;
                if (at >= limit)
                    return false;
                m_current = QTextCursor(&document);
                m_current.setPosition(at);
                m_current.setPosition(at + issue.length, QTextCursor::KeepAnchor);
                m_kind = issue.kind;
                m_next.setPosition(at);
                return true;
            }
        }
        if (m_wrapped)
            return false;
        m_wrapped = true;
        m_next.setPosition(0);
    }
}

QStringList SpellCheckRun::suggestions() const {
    switch (m_kind) {
    case SpellChecker::Issue::Kind::Repeated:
        return {};
    case SpellChecker::Issue::Kind::DualCaps: {
        QStringList found{soundCapitals(word())};
        for (const QString& other : m_checker.suggestions(word()))
            if (!found.contains(other))
                found << other;
        return found;
    }
    case SpellChecker::Issue::Kind::Misspelled:
        break;
    }
    return m_checker.suggestions(word());
}

SpellCheckRun::Context SpellCheckRun::context() const {
    const QTextBlock block = m_current.block();
    const QString text = block.text();
    const int wordStart = m_current.selectionStart() - block.position();
    const int wordEnd = m_current.selectionEnd() - block.position();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, text);
    finder.setPosition(wordStart);
    int begin = finder.isAtBoundary() ? wordStart : int(finder.toPreviousBoundary());
    finder.setPosition(wordEnd);
    int end =
        finder.isAtBoundary() && wordEnd == text.size() ? wordEnd : int(finder.toNextBoundary());
    if (begin < 0)
        begin = 0;
    if (end < 0)
        end = int(text.size());
    begin = std::max(begin, wordStart - kContextReach);
    end = std::min(end, wordEnd + kContextReach);
    return {text.mid(begin, end - begin).trimmed().isEmpty() ? word()
                                                             : text.mid(begin, end - begin),
            wordStart - begin};
}

void SpellCheckRun::goOnAfterCurrent() {
    m_next.setPosition(m_current.selectionEnd());
}

// Ignored here for good, so the live underlines agree with the run.
void SpellCheckRun::ignore() {
    m_checker.ignorePlace(m_current);
    goOnAfterCurrent();
}

void SpellCheckRun::ignoreAll() {
    m_checker.ignoreAll(word());
    goOnAfterCurrent();
}

bool SpellCheckRun::add() {
    const bool kept = m_checker.addWord(word());
    goOnAfterCurrent();
    return kept;
}

void SpellCheckRun::change(const QString& replacement) {
    const QString original = word();
    if (replacement == original) {
        ignore();
        return;
    }
    QTextCursor edit = m_current;
    if (replacement.isEmpty()) {
        // The spaces before a word taken out go with it.
        const QString text = edit.block().text();
        int from = edit.selectionStart() - edit.block().position();
        while (from > 0 && text.at(from - 1).isSpace())
            --from;
        edit.setPosition(edit.block().position() + from);
        edit.setPosition(m_current.selectionEnd(), QTextCursor::KeepAnchor);
    }
    const int at = edit.selectionStart();
    edit.insertText(replacement);
    m_checker.learn(original, replacement);
    // The replacement is checked again before the run goes on.
    m_next.setPosition(at);
}

void SpellCheckRun::changeAll(const QString& replacement) {
    if (replacement.isEmpty() || replacement == word()) {
        change(replacement);
        return;
    }
    // Replacements before the word move it; this mark moves with them.
    QTextCursor mark(m_current.document());
    mark.setPosition(m_current.selectionStart());
    mark.setKeepPositionOnInsert(true);
    ReplaceEverywhere(m_editor, m_checker, word(), replacement);
    m_next.setPosition(mark.position());
}

void ReplaceEverywhere(RichEdit& editor, SpellChecker& checker, const QString& word,
                       const QString& replacement) {
    QTextDocument& document = *editor.document();
    const RichEdit::UndoGroup group(editor);
    QTextCursor found(&document);
    for (;;) {
        found = document.find(word, found,
                              QTextDocument::FindCaseSensitively | QTextDocument::FindWholeWords);
        if (found.isNull())
            break;
        found.insertText(replacement);
    }
    checker.learn(word, replacement);
}
