// dunmarrow-quizdb: builds the keyed quiz database from the readable question sources.
//
//   dunmarrow-quizdb <source folder> <output file>
//
// The folder holds one file per question type, named after the type word ("Science.txt" ..).
// The pass phrase comes from the environment variable DM_QUIZ_PASS_PHRASE or, when that is not
// set, from the owner-only file named by DM_QUIZ_PASS_PHRASE_FILE (the build writes one at
// configure time); never from the command line, where every process listing would show it.
#include "question_source.h"

#include "Data/db/QuizSchema.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kPassPhraseFileVariable = "DM_QUIZ_PASS_PHRASE_FILE";

// The first line of the file, or "" when it cannot be read.
std::string ReadPhraseFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Dunmarrow::DB;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <source folder> <output file>\n", argv[0]);
        return 2;
    }
    std::string phraseText;
    if (const char* fromEnvironment = std::getenv(kPassPhraseVariable)) {
        phraseText = fromEnvironment;
    } else if (const char* file = std::getenv(kPassPhraseFileVariable)) {
        phraseText = ReadPhraseFile(file);
    }
    const char* phrase = phraseText.c_str();
    if (!IsValidPassPhrase(phrase)) {
        std::fprintf(stderr, "dunmarrow-quizdb: set %s to 32 lower-case hex characters, or %s to a file holding them\n",
                     kPassPhraseVariable, kPassPhraseFileVariable);
        return 2;
    }
    std::vector<std::vector<quizdb::Question>> tables(kQuestionTypeLast);
    for (int type = kQuestionTypeFirst; type <= kQuestionTypeLast; ++type) {
        const std::string name = std::string(QuestionTypeWord(type)) + ".txt";
        const std::string path = std::string(argv[1]) + "/" + name;
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "dunmarrow-quizdb: cannot read %s\n", path.c_str());
            return 1;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        if (!quizdb::ParseQuestions(text.str(), name, tables[type - 1], error)) {
            std::fprintf(stderr, "dunmarrow-quizdb: %s\n", error.c_str());
            return 1;
        }
        if (tables[type - 1].empty()) {
            std::fprintf(stderr, "dunmarrow-quizdb: %s holds no question\n", path.c_str());
            return 1;
        }
    }
    std::string error;
    if (!quizdb::WriteQuizDatabase(argv[2], phrase, tables, error)) {
        std::fprintf(stderr, "dunmarrow-quizdb: %s\n", error.c_str());
        return 1;
    }
    size_t total = 0;
    for (const auto& t : tables) total += t.size();
    std::printf("dunmarrow-quizdb: %zu questions written to %s\n", total, argv[2]);
    return 0;
}
