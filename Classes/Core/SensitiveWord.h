#pragma once
// The list of forbidden words that role names, guild names and chat lines are tested against.
// Loaded once on the resource thread with the tables, read-only afterwards.
#include <string>
#include <vector>

namespace Dunmarrow {

class GetRidOfSensenitiveWord {
public:
    using WordList = std::vector<std::string>;

    // Loads a UTF-8 text file of comma-separated words, line by line (empty words are
    // skipped, blanks belong to the word). Answers false for a missing or empty file and for a
    // file with an empty line inside it; the words of every other line are kept either way.
    bool InitSensitiveData(const char* path);

    // The words in file order, one entry per non-empty word (a word given twice is listed twice).
    const WordList& GetWords() const { return words_; }
    WordList::const_iterator begin() const { return words_.begin(); }
    WordList::const_iterator end() const { return words_.end(); }
    size_t size() const { return words_.size(); }

private:
    WordList words_;
};

}  // namespace Dunmarrow
