#pragma once

#include <functional>
#include <QStringView>

// Counts the words of a text (see WordChars.h for what a word is) in one
// pass, without building any list of words. A long count reports its
// progress every ProgressInterval characters, so a window can move its
// progress bar and let pending events run meanwhile.
class WordCounter {
public:
    // Characters done so far and the whole length; done grows to total.
    using Progress = std::function<void(qsizetype done, qsizetype total)>;
    static constexpr qsizetype ProgressInterval = 16384;

    static int CountWords(QStringView text, const Progress& progress = {});

private:
    void add(QStringView text);
    int count() const { return m_count + (m_inWord ? 1 : 0); }

    int m_count = 0;
    // Inside a run of word characters that has a letter or digit so far;
    // apostrophes alone leave it as it is.
    bool m_inWord = false;
};
