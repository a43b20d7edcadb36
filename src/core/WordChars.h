#pragma once

#include <QChar>

// The program's notion of a word, shared by the word counts, the word at the
// caret, find and AutoWords. A word is a maximal run of word characters that
// holds at least one letter or digit: "don't" and "rock'n'roll" are one word,
// "well-known" and "3.14" are two, a lone apostrophe is none.

// Letters of every script and decimal digits. Other numbers (², ½, Roman
// numerals) and symbols such as × and ÷ are not.
bool IsLetterOrDigit(char32_t codePoint);
bool IsLetterOrDigit(QChar c);

// Letters and digits, the apostrophe and the right single quotation mark, so
// "don’t" stays one word after quote conversion; also the combining marks and
// joiners that belong to the letter before them, without which a word in
// Devanagari or a decomposed "naïve" would fall apart.
bool IsWordChar(char32_t codePoint);
// A lone surrogate is never a word character; callers that meet surrogate
// pairs combine them and ask about the code point.
bool IsWordChar(QChar c);
