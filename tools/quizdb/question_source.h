#pragma once
// Readable quiz sources: one text file per question type, one question per line:
//   id <TAB> question <TAB> right answer <TAB> wrong <TAB> wrong <TAB> wrong
// Blank lines and lines starting with '#' are skipped.
#include <string>
#include <vector>

namespace quizdb {

struct Question {
    long long id = 0;
    std::string text;
    std::string answers[4];  // answers[0] is the right one
};

// Longest answer the quiz screen keeps (it cuts longer ones); the builder refuses them.
constexpr size_t kMaxAnswerBytes = 127;

// Parses one source text. On a bad line returns false and says where in `error`.
bool ParseQuestions(const std::string& text, const std::string& sourceName,
                    std::vector<Question>& out, std::string& error);

// Writes a new keyed database at `path` (replacing a file there) with one table per type;
// `tables[t]` holds the questions of type t + 1. Returns false with a reason.
bool WriteQuizDatabase(const std::string& path, const std::string& passPhrase,
                       const std::vector<std::vector<Question>>& tables, std::string& error);

}  // namespace quizdb
