#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "Core/Logger.h"
#include "test_support/temp_dir.h"

using namespace Dunmarrow;

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class LoggerTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(Logger::LogInfo("nobody hears"), -1);
    EXPECT_EQ(Logger::uninitializeLogger(), 0);
    const std::string path = dir.path() + "/no/such/dir/gamelog.txt";
    EXPECT_TRUE(Logger::initializeLogger(path.c_str(), 1));
    EXPECT_EQ(Logger::LogInfo("still dropped"), -1);
}

TEST_F(LoggerTest, TraceLinesAndTheirShapes) {
    const std::string path = dir.path() + "/gamelog.txt";
    Logger::initializeLogger(path.c_str(), 1);
    LOG_TRACE_INFO("Func", 12, "hello %d", 7);
    LOG_TRACE_FATAL("Other", 3, "bad");
    LogAssert("cacheContent: cache not enough!", "cacheContent", 40);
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
    const std::string expected = "\xEF\xBB\xBF[I][TOLVE]: TIPS: Info{" + std::string(2047, 'x') +
                                 "} [func=F,line=1]\n";
    EXPECT_EQ(readAll(path), expected);
}
