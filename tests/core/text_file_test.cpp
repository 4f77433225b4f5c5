/*
 * Loads small files with a loader that returns pointers to lines, and checks the lines, the count,
 * the console messages and the log. The pointers refer to a character buffer that the loader hands
 * over to the caller, so each test has to keep that buffer alive while it reads the lines.
 * Malformed input, such as a bare line feed, an absent mark or bad UTF-8, is reported but its text
 * is still delivered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/TextFile.h"
#include "engine/console.h"
#include "log_capture.h"

using namespace Dunmarrow;

namespace {

const std::string kMark = "\xEF\xBB\xBF";

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown must detach it before the object goes away.
        eng::Console::setSink([this](const std::string& line) { console.push_back(line); });
    }
    void TearDown() override { eng::Console::setSink(nullptr); }

    bool consoleHas(const std::string& fragment) const {
        for (const auto& line : console) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    // Loads a file with these bytes; the lines as strings.
    std::vector<std::string> load(const std::string& content, int* count = nullptr) {
        const std::string path = log.dir().file("words.txt");
        coretest::writeFile(path, content);
        std::vector<char*> lines;
        char* raw = nullptr;
        const int n = LoadFileToLinesAndriod(lines, path.c_str(), raw);
        // The fixture takes ownership of the new buffer and frees the one from the previous call.
        // The lines point into it, so they are copied to strings only while it is held.
        data.reset(raw);
        if (count) *count = n;
        return std::vector<std::string>(lines.begin(), lines.end());
    }

    coretest::LogCapture log;
    std::vector<std::string> console;
    std::unique_ptr<char[]> data;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(TextFileTest, LinesOfWellFormedFiles) {
    struct Case {
        std::string content;
        Lines lines;
    };
    // CR LF separates lines rather than ending them. "a\r\nb\r\n" therefore has three lines, the
    // last one empty, and a file with nothing but the mark has one empty line.
    const Case cases[] = {
        {kMark + "a\r\nb\r\n", {"a", "b", ""}},  // a final CR LF leaves an empty last line
        {kMark + "a\r\nb", {"a", "b"}},
        {kMark + "\r\n\r\n", {"", "", ""}},
        {kMark + "only", {"only"}},
        {kMark, {""}},
        {kMark + "\xE4\xBD\xA0,x\r\n", {"\xE4\xBD\xA0,x", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        int count = 0;
        EXPECT_EQ(load(c.content, &count), c.lines);
        EXPECT_EQ(count, static_cast<int>(c.lines.size()));
    }
    EXPECT_FALSE(consoleHas("Assert failed"));
    // records() leaves out the log's own mark, so an empty string means that nothing was recorded.
    EXPECT_EQ(log.records(), "");
}

TEST_F(TextFileTest, BareLineFeedStillEndsALineAndIsReported) {
    const std::string path = log.dir().file("words.txt");
    EXPECT_EQ(load(kMark + "a\nb\r\n"), (Lines{"a", "b", ""}));
    EXPECT_TRUE(consoleHas("Read data error!"));
    // The record names the file and quotes the line that ended without a carriage return.
    EXPECT_EQ(log.records(), "[E]Filename = [" + path + "],[a]\n");
}

TEST_F(TextFileTest, ShortAndUnmarkedFilesAreReadSafely) {
    struct Case {
        std::string content;
        Lines lines;
    };
    // In "\n" the line feed has no byte before it, so a check for a preceding carriage return must
    // not look in front of the buffer.
    const Case cases[] = {
        {"x", {"x"}},
        {"\xEF\xBB", {"\xEF\xBB"}},  // two bytes: no room for a mark
        {"\n", {"", ""}},            // a line feed at the very first byte
        {"ab\r\ncd", {"ab", "cd"}},  // no mark: the first line keeps its first bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // Without this, a message from an earlier case would satisfy the check below.
        console.clear();
        EXPECT_EQ(load(c.content), c.lines);
        EXPECT_TRUE(consoleHas("LoadFileToLinesAndriod UTF-8 BOM[0xEF,0xBB,0xBF]"));
    }
}

TEST_F(TextFileTest, MissingOrEmptyFileGivesNothing) {
    std::vector<char*> lines;
    // The address serves only as a non-null value and is never read through. The loader has to
    // overwrite it with null even when the file is missing, or the caller would later free a
    // pointer it does not own.
    char* raw = reinterpret_cast<char*>(&lines);  // any stale value is replaced
    EXPECT_EQ(LoadFileToLinesAndriod(lines, log.dir().file("absent.txt").c_str(), raw), 0);
    EXPECT_EQ(raw, nullptr);

    const std::string empty = log.dir().file("empty.txt");
    coretest::writeFile(empty, "");
    EXPECT_EQ(LoadFileToLinesAndriod(lines, empty.c_str(), raw), 0);
    EXPECT_EQ(raw, nullptr);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(consoleHas("nothing read from [" + empty + "]"));
}

TEST_F(TextFileTest, LinesOfAnEarlierLoadStayValid) {
    const std::string first = log.dir().file("first.txt");
    const std::string second = log.dir().file("second.txt");
    coretest::writeFile(first, kMark + "a\r\ntail");
    coretest::writeFile(second, kMark + "other");
    std::vector<char*> lines;
    char* raw1 = nullptr;
    char* raw2 = nullptr;
    ASSERT_EQ(LoadFileToLinesAndriod(lines, first.c_str(), raw1), 2);
    // The result is the size of the whole vector, 2 + 1 = 3, not the number of lines in the second
    // file.
    ASSERT_EQ(LoadFileToLinesAndriod(lines, second.c_str(), raw2), 3);  // appended
    // Both buffers must outlive the comparison, as the first two lines point into one and the
    // third into the other.
    std::unique_ptr<char[]> keep1(raw1), keep2(raw2);
    EXPECT_EQ((Lines(lines.begin(), lines.end())), (Lines{"a", "tail", "other"}));
}

TEST_F(TextFileTest, BadUtf8LinesAreKeptRecordedAndCounted) {
    struct Case {
        std::string content;
        Lines lines;
        int bad;
    };
    // The literal is split after "\xFF" because a hex escape takes every hex digit that follows,
    // and the letter a is one.
    const Case cases[] = {
        {kMark + "ok\r\n\xE4\xBD\r\n", {"ok", "\xE4\xBD", ""}, 1},           // cut inside a character
        {kMark + "\xFF" "a\r\nb\r\n\x80", {"\xFF" "a", "b", "\x80"}, 2},    // foreign bytes, last line too
        {kMark + "\xE4\xBD\xA0\r\n", {"\xE4\xBD\xA0", ""}, 0},
    };
    size_t recorded = 0;  // the log keeps the records of earlier cases
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        const std::string path = log.dir().file("words.txt");
        coretest::writeFile(path, c.content);
        std::vector<char*> lines;
        char* raw = nullptr;
        // Starts at -1 so that the third case proves a 0 is really written.
        int bad = -1;
        LoadFileToLinesAndriod(lines, path.c_str(), raw, &bad);
        data.reset(raw);
        EXPECT_EQ(Lines(lines.begin(), lines.end()), c.lines);
        EXPECT_EQ(bad, c.bad);
        const std::string records = log.records();
        size_t errors = 0;
        for (size_t at = records.find("not UTF-8"); at != std::string::npos;
             at = records.find("not UTF-8", at + 1)) {
            ++errors;
        }
        // The log keeps growing, so only the increase belongs to this case. The totals run 1, 3,
        // 3, which gives 1, 2 and 0 new records.
        EXPECT_EQ(errors - recorded, static_cast<size_t>(c.bad));
        recorded = errors;
    }
}
