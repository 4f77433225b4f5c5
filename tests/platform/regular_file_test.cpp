// The one open every reader goes through: what stands in a file's place, and the size limits.
#include "engine/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/file_utils.h"
#include "test_support/temp_dir.h"

namespace {

using eng::FileStatus;

// The members are public because the case functions below reach them through a RegularFileTest
// reference, which protected access would not allow from the test's derived class.
class RegularFileTest : public ::testing::Test {
public:
    void SetUp() override {
        eng::Console::setSink([this](const std::string& line) { lines += line + "\n"; });
        eng::FileUtils::getInstance()->reset();
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to be removed before the fixture is
        // destroyed.
        eng::Console::setSink(nullptr);
        eng::FileUtils::getInstance()->reset();
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir.file(name), std::ios::binary) << bytes;
    }
    dmtest::TempDir dir;
    std::string lines;
};

TEST_F(RegularFileTest, OnlyARegularFileWithinItsLimitIsRead) {
    struct Case {
        const char* what;
        // Called inside the loop, so a file, folder or FIFO comes into being just before its own
        // read.
        std::function<std::string(RegularFileTest&)> make;  // the path to read
        size_t limit;
        FileStatus status;
        const char* line;  // part of the one console line, or nullptr for none
        // Rows that leave this out expect zero bytes, which is right both for the empty file and
        // for the refused ones.
        size_t size = 0;   // bytes read when Ok
    };
    // The limit is inclusive: hello is 5 bytes and passes a limit of 5, while 123456 is 6 bytes
    // and is refused.
    const Case cases[] = {
        {"regular file", [](RegularFileTest& t) { t.write("a", "hello"); return t.dir.file("a"); }, 5, FileStatus::Ok, nullptr, 5},
        {"empty file", [](RegularFileTest& t) { t.write("e", ""); return t.dir.file("e"); }, 5, FileStatus::Ok, nullptr},
        {"missing", [](RegularFileTest& t) { return t.dir.file("none"); }, 5, FileStatus::Missing, nullptr},
        {"missing folder", [](RegularFileTest& t) { return t.dir.file("none/a"); }, 5, FileStatus::Missing, nullptr},
        {"FIFO (no writer: must not block)",
         [](RegularFileTest& t) {
             ::mkfifo(t.dir.file("fifo").c_str(), 0600);
             return t.dir.file("fifo");
         },
         5, FileStatus::NotRegular, "is a FIFO, not a regular file; refused"},
        {"folder",
         [](RegularFileTest& t) {
             ::mkdir(t.dir.file("folder").c_str(), 0700);
             return t.dir.file("folder");
         },
         5, FileStatus::NotRegular, "is a folder, not a regular file; refused"},
        {"device", [](RegularFileTest&) { return std::string("/dev/zero"); }, 5, FileStatus::NotRegular,
         "is a device, not a regular file; refused"},
        {"one byte past the limit", [](RegularFileTest& t) { t.write("big", "123456"); return t.dir.file("big"); }, 5,
         FileStatus::TooLarge, "holds 6 bytes, more than the 5 its kind may; refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        const std::string path = c.make(*this);
        // Three stale bytes go in first, so a read that fails without emptying the output would
        // show a size of 3 instead of 0.
        std::vector<uint8_t> out{1, 2, 3};
        EXPECT_EQ(eng::readRegularFile(path, c.limit, out), c.status);
        EXPECT_EQ(out.size(), c.size);
        if (c.line) {
            EXPECT_NE(lines.find(path + " " + c.line), std::string::npos) << lines;
            // The sink ends a line with one newline, so this count is the number of messages: a
            // refusal is reported once and not again by another layer.
            EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
        } else {
            EXPECT_EQ(lines, "");
        }
    }
}

TEST_F(RegularFileTest, HeadReadsTheStartOfAFileOfAnySize) {
    write("big", std::string(1000, 'x') + "tail");
    std::vector<uint8_t> head;
    ASSERT_EQ(eng::readRegularFileHead(dir.file("big"), 24, head), FileStatus::Ok);
    EXPECT_EQ(std::string(head.begin(), head.end()), std::string(24, 'x'));
    // Asking for more than the file holds is no error; the result is simply shorter, here 1000 + 4
    // = 1004 bytes.
    ASSERT_EQ(eng::readRegularFileHead(dir.file("big"), 5000, head), FileStatus::Ok);
    EXPECT_EQ(head.size(), 1004u);
}

TEST_F(RegularFileTest, ResourceLookupPassesOverWhatIsNotAFile) {
    // The first search path holds a FIFO by the resource's name, the second the file itself.
    ::mkdir(dir.file("first").c_str(), 0700);
    ::mkdir(dir.file("second").c_str(), 0700);
    // Both folders offer a.json, so the lookup meets the FIFO first and must go on to the second
    // folder without blocking on it.
    ASSERT_EQ(::mkfifo(dir.file("first/a.json").c_str(), 0600), 0);
    write("second/a.json", "{}");
    write("second/big.json", std::string(100, ' '));
    auto* fu = eng::FileUtils::getInstance();
    // Order matters here: with the folders swapped the real file would be found first and the FIFO
    // never looked at.
    fu->setSearchPaths({dir.file("first"), dir.file("second")});
    bool ok = false;
    const std::vector<uint8_t> bytes = fu->getFileData("a.json", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "{}");
    EXPECT_NE(lines.find(dir.file("first/a.json") + " is not a regular file; passed over"), std::string::npos)
        << lines;

    // The file is 100 bytes and the limit 99. The refusal shows as empty data, and the flag, still
    // true from the call before, has to be set to false.
    EXPECT_TRUE(fu->getFileData("big.json", &ok, 99).empty());
    EXPECT_FALSE(ok);
    EXPECT_NE(lines.find("holds 100 bytes, more than the 99"), std::string::npos) << lines;
    // The same file that was just refused as a whole can still give its first 10 bytes, since a
    // head read is bounded by the amount asked for and not by the file's size.
    EXPECT_EQ(fu->getFileHead("big.json", 10, &ok).size(), 10u);
    EXPECT_TRUE(ok);
}

}  // namespace
