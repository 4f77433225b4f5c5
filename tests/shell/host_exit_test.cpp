// The real host ending after a few fixed-step frames while the resource thread is still loading:
// the tables are made far larger than the sample's so the load is always under way at exit.
// Run many times on the sample and on the large set, the process never dies of a signal, and on
// the large set it says that it stopped the load.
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
    const fs::path large = fs::path(dir.path()) / "assets";
    writeLargeAssets(large);
    fs::create_directories(dir.file("res"));
    const std::string out = dir.file("console.txt");
    const struct {
        const char* name;
        std::string assets;
        bool surelyLoading;  // the sample's load may end first on a fast machine
    } sets[] = {{"sample", DM_ASSETS, false}, {"large", large.string(), true}};
    constexpr int kRuns = 12;
    for (const auto& set : sets) {
        const std::string command = std::string("'") + DM_HOST_BINARY + "' --assets '" + set.assets +
                                    "' --writable '" + dir.file("writable") + "/' --local-res '" + dir.file("res") +
                                    "' --key-file '" + dir.file("keys/device.key") + "' --console --frames 8 > '" +
                                    out + "' 2>&1";
        for (int run = 0; run < kRuns; ++run) {
            const int status = std::system(command.c_str());
            const std::string console = readFile(out);
            const std::string where = std::string(set.name) + " run " + std::to_string(run);
            ASSERT_TRUE(WIFEXITED(status)) << where << " ended by signal " << WTERMSIG(status) << "\n" << console;
            // The shell reports a child killed by a signal as 128 + its number.
            ASSERT_EQ(WEXITSTATUS(status), 0) << where << "\n" << console;
            if (!set.surelyLoading) continue;
            EXPECT_NE(console.find("Initialize all data here!"), std::string::npos) << where << ": no load\n" << console;
            EXPECT_EQ(console.find("Initialize all data successful!"), std::string::npos)
                << where << ": the load finished before the end; the tables are too small\n" << console;
            EXPECT_NE(console.find("the table load stopped at exit"), std::string::npos) << where << "\n" << console;
        }
    }
}

}  // namespace
