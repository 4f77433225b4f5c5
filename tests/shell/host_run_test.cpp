// The real host binary on the build's sample assets, in real time for a few seconds: the
// start-up states 1 to 4 pass, the logo screen opens and starts them, the login screen opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "test_support/temp_dir.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HostRun, RealTimeRunReachesTheLoginStateWithTheSampleAssets) {
    dmtest::TempDir dir;
    const std::string out = dir.file("console.txt");
    std::filesystem::create_directories(dir.file("res"));
    // The key file stays outside the writable folder (the host refuses it inside).
    const std::string command = std::string("'") + DM_HOST_BINARY + "' --assets '" + DM_ASSETS + "' --writable '" +
                                dir.file("writable") + "/' --local-res '" + dir.file("res") + "' --key-file '" +
                                dir.file("keys/device.key") + "' --console --real-time --seconds 3 > '" + out +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string console = readFile(out);
    ASSERT_EQ(status, 0) << console;

    size_t from = 0;
    for (const char* line : {"[QUILLON]:swith to the statup status[1]", "open the interface[24] CLogoLayer",
                             "[QUILLON]:swith to the statup status[2]", "[QUILLON]:swith to the statup status[3]",
                             "[QUILLON]:swith to the statup status[4]", "open the interface[1] CLoginLayer"}) {
        const size_t at = console.find(line, from);
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line << "\n" << console;
        from = at;
    }
    // The log file lies next to the local resource folder.
    EXPECT_NE(readFile(dir.file("gamelog.txt")).find("initialize Routine successful!"), std::string::npos);
}

}  // namespace
