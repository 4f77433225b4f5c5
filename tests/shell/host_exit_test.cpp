// The real host ending after a few fixed-step frames while the resource thread is still loading:
// the tables are made far larger than the sample's so the load is always under way at exit.
// Run many times, the process never dies of a signal and says that it stopped the load.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "dat_writer.h"
#include "test_support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sample assets with the name parts and the notice lines (two tables early in the load)
// grown to many rows of text each, so the load runs well past the last frame.
void writeLargeAssets(const fs::path& assets) {
    fs::copy(DM_ASSETS, assets, fs::copy_options::recursive);
    constexpr int kRows = 50000;
    tablec::DatWriter names(2);
    for (int r = 0; r < kRows; ++r) names.i32(1 + r % 3).str("part" + std::to_string(r)).endRow();
    ASSERT_TRUE(names.writeFile((assets / "data" / "PlayerName.dat").string()));
    tablec::DatWriter notices(2);
    for (int r = 0; r < kRows; ++r) notices.i32(r + 1).str("notice line " + std::to_string(r)).endRow();
    ASSERT_TRUE(notices.writeFile((assets / "data" / "gonggao.dat").string()));
}

TEST(HostExit, EndingWhileTheTablesLoadNeverDiesOfASignal) {
    dmtest::TempDir dir;
    const fs::path assets = fs::path(dir.path()) / "assets";
    writeLargeAssets(assets);
    fs::create_directories(dir.file("res"));
    const std::string out = dir.file("console.txt");
    const std::string command = std::string("'") + DM_HOST_BINARY + "' --assets '" + assets.string() +
                                "' --writable '" + dir.file("writable") + "/' --local-res '" + dir.file("res") +
                                "' --key-file '" + dir.file("keys/device.key") + "' --console --frames 8 > '" + out +
                                "' 2>&1";
    constexpr int kRuns = 12;
    for (int run = 0; run < kRuns; ++run) {
        const int status = std::system(command.c_str());
        const std::string console = readFile(out);
        ASSERT_TRUE(WIFEXITED(status)) << "run " << run << " ended by signal " << WTERMSIG(status) << "\n" << console;
        // The shell reports a child killed by a signal as 128 + its number.
        ASSERT_EQ(WEXITSTATUS(status), 0) << "run " << run << "\n" << console;
        EXPECT_NE(console.find("Initialize all data here!"), std::string::npos) << "run " << run << ": no load\n"
                                                                                 << console;
        EXPECT_EQ(console.find("Initialize all data successful!"), std::string::npos)
            << "run " << run << ": the load finished before the end; the tables are too small\n"
            << console;
        EXPECT_NE(console.find("the table load stopped at exit"), std::string::npos) << "run " << run << "\n"
                                                                                    << console;
    }
}

}  // namespace
