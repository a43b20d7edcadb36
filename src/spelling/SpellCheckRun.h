#pragma once

#include "spelling/SpellChecker.h"

#include <QTextCursor>

class RichEdit;

// One Spellcheck over a document: from where it starts to the end, then round
// from the top back to that place. The places are cursors, so they follow the
// text as replacements go in; a replaced word is checked again before the
// run goes on.
class SpellCheckRun {
public:
    SpellCheckRun(RichEdit& editor, SpellChecker& checker, int start);

    // Moves to the next word to report; false once the run has come round.
    bool findNext();

    // The word reported now, selected in its document.
    const QTextCursor& current() const { return m_current; }
    QString word() const { return m_current.selectedText(); }
    SpellChecker::Issue::Kind kind() const { return m_kind; }
    // What the word could become: for a word given twice, nothing (the
    // second is taken out); for "THe", its sound capitals first.
    QStringList suggestions() const;
    // The sentence around the word, and where the word stands in it.
    struct Context {
        QString sentence;
        int wordStart = 0;
    };
    Context context() const;
    const SpellChecker& checker() const { return m_checker; }
    // Where the run began, moved with the changes made since.
    int startPosition() const { return m_start.position(); }

    void ignore();
    void ignoreAll();
    // False when the writer's dictionary file could not be written; the word
    // is accepted for this run all the same.
    bool add();
    // An empty replacement takes the word out with the spaces before it.
    void change(const QString& replacement);
    // Every place the word stands as a whole word, with case, in one undo
    // step.
    void changeAll(const QString& replacement);

private:
    void goOnAfterCurrent();

    RichEdit& m_editor;
    SpellChecker& m_checker;
    QTextCursor m_start;
    QTextCursor m_next;
    bool m_wrapped = false;
    QTextCursor m_current;
    SpellChecker::Issue::Kind m_kind = SpellChecker::Issue::Kind::Misspelled;
};

// Replaces word everywhere in editor's document as a whole word, with case,
// in one undo step, and teaches the checker the choice.
void ReplaceEverywhere(RichEdit& editor, SpellChecker& checker, const QString& word,
                       const QString& replacement);
