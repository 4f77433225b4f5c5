// The end of the process and the resource thread: a stop asked for while a long table loads is
// waited for at most the bound given, with a console line either way, and a stopped load never
// reports the tables as loaded. Its own process: the resource thread runs once per process.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "Engine/GameEngine.h"
#include "dat_writer.h"
#include "engine/console.h"
#include "engine/file_utils.h"
#include "test_support/temp_dir.h"

namespace {

using namespace Dunmarrow;

TEST(ResourceThreadStop, WaitsWithinItsBoundAndLeavesTheTablesUnloaded) {
    // The first table of the load, grown large: the thread is inside it when the stop comes.
    dmtest::TempDir dir;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    ASSERT_TRUE(files->createDirectory(dir.file("data")));
    tablec::DatWriter heroes(44);
    for (int r = 0; r < 200000; ++r)
        heroes.i32(100000 + r).str("hero").str("text").repeatI32(0, 12).repeatF32(0, 16).repeatI32(0, 13).endRow();
    ASSERT_TRUE(heroes.writeFile(dir.file("data/HeroBaseData.dat")));
    files->setSearchPaths({dir.path() + "/"});

    std::mutex mutex;
    std::string console;
    eng::Console::setSink([&](const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex);
        console += line + "\n";
    });
    const auto seen = [&](const char* text) {
        std::lock_guard<std::mutex> lock(mutex);
        return console.find(text) != std::string::npos;
    };

    EXPECT_TRUE(Engine::stopResourceThread(0)) << "no thread: nothing to wait for";
    ASSERT_EQ(Engine::loadResourceThreadStart(), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!seen("Initialize all data here!") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(seen("Initialize all data here!"));

    EXPECT_FALSE(Engine::stopResourceThread(0)) << "still inside the first table";
    EXPECT_TRUE(seen("[QUILLON]:the resource thread did not finish within 0 ms; exiting while it runs"));
    EXPECT_TRUE(Engine::stopResourceThread(20000));
    EXPECT_TRUE(seen("[QUILLON]:the table load stopped at exit"));
    EXPECT_TRUE(seen("Initialize all data stopped before the end!"));
    EXPECT_FALSE(seen("Initialize all data successful!"));
    EXPECT_EQ(g_iThreadLoadResourceStatus.load(), 0) << "the tables are not whole";

    eng::Console::setSink(nullptr);
    files->setSearchPaths({});
}

}  // namespace
