/*
 * Loads comma-separated word lists from files written by the test and checks the returned flag,
 * the collected words and the exact log record. The list file and the log share the temporary
 * directory of one LogCapture. A failed load is not always an empty one: words around a faulty
 * line are kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/SensitiveWord.h"
#include "log_capture.h"

using namespace Dunmarrow;

namespace {

const std::string kMark = "\xEF\xBB\xBF";
using Words = std::vector<std::string>;

}  // namespace

TEST(SensitiveWordTest, LoadsWordsInFileOrder) {
    struct Case {
        const char* name;
        std::string content;
        bool ok;
        Words words;
        std::string failure;  // the record after "failed! ", empty when none
    };
    // Empty pieces between commas vanish, while spaces and repeated words stay: "GM, x" gives "GM"
    // and " x". An empty line inside the file fails the load, and the number recorded counts from
    // zero, so the second line is Line=(1).
    const Case cases[] = {
        {"well-formed", kMark + "a,,b\r\nGM, x\r\n,\r\na\r\n", true, {"a", "b", "GM", " x", "a"}, ""},
        {"no final line break", kMark + "c,d", true, {"c", "d"}, ""},
        {"three-byte words", kMark + "\xE4\xBD\xA0\xE5\xA5\xBD,-\r\n", true,
         {"\xE4\xBD\xA0\xE5\xA5\xBD", "-"}, ""},
        {"empty line inside", kMark + "a\r\n\r\nb\r\n", false, {"a", "b"}, "Line=(1)"},
        {"mark only", kMark, false, {}, "Line=(0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case, so the log compared below holds this case's record and no
        // other.
        coretest::LogCapture log;
        const std::string path = log.dir().file("SensitiveWord.txt");
        coretest::writeFile(path, c.content);
        GetRidOfSensenitiveWord list;
        EXPECT_EQ(list.InitSensitiveData(path.c_str()), c.ok);
        EXPECT_EQ(list.GetWords(), c.words);
        const std::string expected =
            c.ok ? "[I][TOLVE]: TIPS: LoadFromFile(" + path + ") successful!\n"
                 : "[I][TOLVE]: ERROR: InitSensitiveData(" + path + ") failed! " + c.failure + "\n";
        EXPECT_EQ(log.records(), expected);
    }
}

TEST(SensitiveWordTest, MissingOrEmptyFileLeavesTheListEmpty) {
    coretest::LogCapture log;
    const std::string empty = log.dir().file("empty.txt");
    coretest::writeFile(empty, "");
    const std::string missing = log.dir().file("missing.txt");
    // One list goes through all three failures and must stay empty. A null path is logged as an
    // empty name.
    GetRidOfSensenitiveWord list;
    EXPECT_FALSE(list.InitSensitiveData(missing.c_str()));
    EXPECT_FALSE(list.InitSensitiveData(empty.c_str()));
    EXPECT_FALSE(list.InitSensitiveData(nullptr));
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(log.records(),
              "[I][TOLVE]: ERROR: InitSensitiveData(" + missing + ") failed! DataNum=0\n"
              "[I][TOLVE]: ERROR: InitSensitiveData(" + empty + ") failed! DataNum=0\n"
              "[I][TOLVE]: ERROR: InitSensitiveData() failed! DataNum=0\n");
}
