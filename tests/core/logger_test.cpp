/*
 * Drives the static logger against files in a temporary directory and compares the resulting
 * bytes. Each test opens the log, writes records and closes it before reading the file back,
 * except where the refusal of records is the subject. The cases cover the byte-order mark, level
 * tags, paths that cannot be opened, the shapes of trace lines, and the rollover to one old file.
 * Because the logger's state is shared by the whole process, tests close it and put the file limit
 * back when they finish.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "Core/Logger.h"
#include "test_support/temp_dir.h"

using namespace Dunmarrow;

namespace {

// Reads in binary mode so that the mark and the line ends are compared exactly as written. A file
// that cannot be opened gives an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class LoggerTest : public ::testing::Test {
protected:
    // Closes the log even when an assertion ended the test early, and does so before dir is
    // destroyed. Closing twice is harmless: a closed logger returns 0.
    void TearDown() override { Logger::uninitializeLogger(); }
    dmtest::TempDir dir;
};

}  // namespace

TEST_F(LoggerTest, NewFileStartsWithMarkThenRecord) {
    const std::string path = dir.path() + "/gamelog.txt";
    ASSERT_TRUE(Logger::initializeLogger(path.c_str(), 1));
    Logger::LogTrace("Gamelog Path {%s}", path.c_str());
    Logger::uninitializeLogger();
    EXPECT_EQ(readAll(path), "\xEF\xBB\xBF[T]Gamelog Path {" + path + "}\n");
}

TEST_F(LoggerTest, SecondStartEmptiesTheFileWithoutNewMark) {
    const std::string path = dir.path() + "/gamelog.txt";
    Logger::initializeLogger(path.c_str(), 1);
    Logger::LogInfo("first run");
    // Starts again without closing first. The earlier record must be gone, and since the file
    // already existed, no mark is written this time.
    Logger::initializeLogger(path.c_str(), 1);
    Logger::LogWarn("CharBuffer: String too large: %d", 5);
    Logger::uninitializeLogger();
    EXPECT_EQ(readAll(path), "[W]CharBuffer: String too large: 5\n");
}

TEST_F(LoggerTest, EveryLevelHasItsTag) {
    const std::string path = dir.path() + "/gamelog.txt";
    Logger::initializeLogger(path.c_str(), 1);
    Logger::LogTrace("a");
    Logger::LogDebug("b");
    Logger::LogInfo("c");
    Logger::LogWarn("d");
    Logger::LogError("e");
    Logger::LogFatal("f");
    Logger::uninitializeLogger();
    EXPECT_EQ(readAll(path), "\xEF\xBB\xBF[T]a\n[D]b\n[I]c\n[W]d\n[E]e\n[F]f\n");
}

TEST_F(LoggerTest, RecordsAreDroppedWhileClosed) {
    // -1 is the answer to a record that was not written, here because no log has been opened yet.
    EXPECT_EQ(Logger::LogInfo("nobody hears"), -1);
    EXPECT_EQ(Logger::uninitializeLogger(), 0);
    const std::string path = dir.path() + "/no/such/dir/gamelog.txt";
    // Initialization reports true although the directory does not exist. A caller who needs to
    // know whether records are kept must ask isLoggerOpen() or look at the result of a log call.
    EXPECT_TRUE(Logger::initializeLogger(path.c_str(), 1));
    EXPECT_EQ(Logger::LogInfo("still dropped"), -1);
}

// A FIFO or folder in the log's place is refused at once (a FIFO used to block start-up).
TEST_F(LoggerTest, AnythingButARegularFileIsRefusedWithoutWaiting) {
    const std::string fifo = dir.path() + "/fifo.txt";
    // Opening a FIFO for writing normally waits for a reader, and none ever comes in this test, so
    // a plain blocking open would hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = dir.path() + "/folder.txt";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    for (const std::string& path : {fifo, folder}) {
        EXPECT_TRUE(Logger::initializeLogger(path.c_str(), 1));
        EXPECT_FALSE(Logger::isLoggerOpen()) << path;
        EXPECT_EQ(Logger::LogInfo("dropped"), -1);
    }
}

TEST_F(LoggerTest, TraceLinesAndTheirShapes) {
    const std::string path = dir.path() + "/gamelog.txt";
    Logger::initializeLogger(path.c_str(), 1);
    LOG_TRACE_INFO("Func", 12, "hello %d", 7);
    LOG_TRACE_FATAL("Other", 3, "bad");
    LogAssert("cacheContent: cache not enough!", "cacheContent", 40);
    // Without a message the "Info{...}" part is left out entirely, rather than printed empty.
    LogAssert(nullptr, "Lookup", 9);
    LogLookupError(1001, "GetRow", 77);
    Logger::uninitializeLogger();
    EXPECT_EQ(readAll(path),
              "\xEF\xBB\xBF"
              "[I][TOLVE]: TIPS: Info{hello 7} [func=Func,line=12]\n"
              "[F][TOLVE]: ERROR: Info{bad} [func=Other,line=3]\n"
              "[E][TOLVE]: ASSERT: Info{cacheContent: cache not enough!} {cacheContent, 40}\n"
              "[E][TOLVE]: ASSERT: {Lookup, 9}\n"
              "[E][TOLVE]: ERROR: [1001] {GetRow, 77}\n");
}

TEST_F(LoggerTest, TraceTextIsCutAt2047Characters) {
    const std::string path = dir.path() + "/gamelog.txt";
    Logger::initializeLogger(path.c_str(), 1);
    const std::string longText(3000, 'x');
    LOG_TRACE_INFO("F", 1, "%s", longText.c_str());
    Logger::uninitializeLogger();
    // Only the message is cut. The closing brace, the function and the line number still follow
    // the 2047 characters, so a long text cannot swallow the end of its record.
    const std::string expected = "\xEF\xBB\xBF[I][TOLVE]: TIPS: Info{" + std::string(2047, 'x') +
                                 "} [func=F,line=1]\n";
    EXPECT_EQ(readAll(path), expected);
}

// A flood rolls the file over at its limit, again and again: the full file moves to ".old"
// (replacing the one before), a new file starts with the mark and a note, and together the
// two files hold the latest records in order.
TEST_F(LoggerTest, FileRollsOverAtItsLimitKeepingOneOldFile) {
    const std::string path = dir.path() + "/gamelog.txt";
    const std::string old = path + Logger::oldFileSuffix();
    // The limit is static and would outlast this test, hence the reset to 0 after the log is
    // closed.
    Logger::setFileLimit(400);
    Logger::initializeLogger(path.c_str(), 1);
    const int total = 100;
    // Each record is 21 bytes: 3 for the tag, 14 for the text, 3 digits and a line feed. 100 of
    // them make 2100 bytes, more than two files of 400 can hold, so several rollovers take place.
    for (int i = 0; i < total; ++i) Logger::LogError("repeated line %03d", i);
    Logger::uninitializeLogger();
    Logger::setFileLimit(0);

    const std::string current = readAll(path), previous = readAll(old);
    EXPECT_LE(current.size(), 400u);
    EXPECT_LE(previous.size(), 400u);
    const std::string note = "[W]Logger: the log file reached its limit of 400 bytes; earlier records are in " + old + "\n";
    ASSERT_EQ(current.compare(0, 3, "\xEF\xBB\xBF"), 0);
    ASSERT_EQ(current.compare(3, note.size(), note), 0) << current;
    ASSERT_EQ(previous.compare(0, 3, "\xEF\xBB\xBF"), 0);
    // Strip marks and notes: what is left is an unbroken run of records ending with the last.
    auto records = [&](const std::string& text) {
        std::string body = text.substr(3);
        // The note is stripped only where present, since a file that did not come from a rollover
        // begins with the mark alone.
        if (body.compare(0, note.size(), note) == 0) body = body.substr(note.size());
        return body;
    };
    const std::string joined = records(previous) + records(current);
    std::string expected;
    // Rebuilds the expected text backwards from the last record until it is as long as what was
    // found. A gap, a repeated record or one split between the files makes the comparison fail.
    for (int i = total - 1; i >= 0 && expected.size() < joined.size(); --i) {
        char line[64];
        std::snprintf(line, sizeof line, "[E]repeated line %03d\n", i);
        expected = line + expected;
    }
    EXPECT_EQ(joined, expected);
    // More than 100 bytes means at least five whole records of 21 bytes.
    EXPECT_GT(records(previous).size(), 100u) << "the old file keeps the records before the new one";
    EXPECT_FALSE(std::ifstream(old + Logger::oldFileSuffix()).good()) << "only one old file";
}

// The limit counts what the file already holds: a file just under it takes no more records.
TEST_F(LoggerTest, ARecordThatWouldPassTheLimitGoesToTheNewFile) {
    const std::string path = dir.path() + "/gamelog.txt";
    Logger::setFileLimit(3 + 10);  // the mark and exactly one "[I]abcdef\n"
    Logger::initializeLogger(path.c_str(), 1);
    Logger::LogInfo("abcdef");
    // 3 + 10 = 13 bytes reach the limit exactly, which is still allowed. The next record would
    // make 23 and triggers the rollover.
    EXPECT_FALSE(std::ifstream(path + Logger::oldFileSuffix()).good());
    Logger::LogInfo("ghijkl");
    Logger::uninitializeLogger();
    Logger::setFileLimit(0);
    EXPECT_EQ(readAll(path + Logger::oldFileSuffix()), "\xEF\xBB\xBF[I]abcdef\n");
    const std::string current = readAll(path);
    // Only the tail is compared, because the mark and the rollover note come first. Those already
    // exceed the 13-byte limit, yet the record is written and does not cause another rollover.
    EXPECT_EQ(current.substr(current.size() - 10), "[I]ghijkl\n");
}
