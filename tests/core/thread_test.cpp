// Core behaviour across threads (runs in the thread-sanitizer build too).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Core/Logger.h"
#include "Core/TextUtil.h"
#include "log_capture.h"

using namespace Dunmarrow;

TEST(LoggerThreadTest, RecordsFromManyThreadsNeverMix) {
    dmtest::TempDir dir;
    const std::string path = dir.path() + "/gamelog.txt";
    Logger::initializeLogger(path.c_str(), 1);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            const std::string line(200, static_cast<char>('a' + t));
            for (int i = 0; i < 200; ++i) Logger::LogInfo("%s", line.c_str());
        });
    }
    // Joining first means no thread can still be logging when the logger shuts down and the file
    // is read.
    for (auto& th : threads) th.join();
    Logger::uninitializeLogger();
    // The first three bytes of the file are dropped so that the first record measures like the
    // rest.
    std::istringstream in(coretest::readFile(path).substr(3));
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        // A whole record is the 3-byte tag plus 200 letters. Stopping here also guarantees that
        // line[3] exists below.
        ASSERT_EQ(line.size(), 203u);
        EXPECT_EQ(line.substr(0, 3), "[I]");
        EXPECT_EQ(line.find_first_not_of(line[3], 3), std::string::npos);
        ++count;
    }
    EXPECT_EQ(count, 800);
}

TEST(FormatThreadTest, EachThreadHasItsOwnRing) {
    // Keeps the pointer, not a copy, so calls writing to the same storage would show.
    const char* mine = sprintf_sp("main %d", 1);
    std::thread other([] {
        for (int i = 0; i < 64; ++i) sprintf_sp("network %d", i);
    });
    other.join();
    EXPECT_STREQ(mine, "main 1");
}
