// The real host on the sample assets with one damaged file in place each run: every run keeps
// going to its end, and says what it refused in one clear line. The damaged resources lie in the
// local download folder, which the search paths try before the packaged assets.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "test_support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file of `size` bytes that starts with `head` and takes no room on the disk.
void sparseFile(const std::string& path, const std::string& head, off_t size) {
    writeFile(path, head);
    ASSERT_EQ(::truncate(path.c_str(), size), 0);
}

void fifo(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
}

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

struct Place {
    std::string writable, download, keyFile;
};

struct Case {
    const char* what;
    std::function<void(const Place&)> damage;
    const char* line;    // the one line, in the console or the log file
    bool inLogFile;      // false: the console
};

struct HostRun {
    int status = -1;
    std::string console, log;
};

HostRun runHost(const Case& c) {
    dmtest::TempDir dir;
    const Place place{dir.file("writable"), dir.file("res/assets"), dir.file("keys/device.key")};
    fs::create_directories(place.writable);
    fs::create_directories(place.download);
    c.damage(place);
    const std::string out = dir.file("console.txt");
    // The key-block key must come from netkey.txt, so a damaged one is what the run meets.
    const std::string command = std::string("env -u DM_NET_KEY '") + DM_HOST_BINARY + "' --assets '" + DM_ASSETS +
                                "' --writable '" + place.writable + "/' --local-res '" + dir.file("res") +
                                "' --key-file '" + place.keyFile + "' --console --real-time --seconds 2.5 > '" + out +
                                "' 2>&1";
    HostRun run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.console = readFile(out);
    run.log = readFile(dir.file("gamelog.txt"));
    return run;
}

TEST(HostDamagedFiles, EachDamagedFileIsRefusedWithOneLineAndTheRunGoesOn) {
    const Case cases[] = {
        {"FIFO as Music.bin", [](const Place& p) { fifo(p.writable + "/Music.bin"); },
         "Music.bin is a FIFO, not a regular file; refused", false},
        {"folder as LoginInfo.bin", [](const Place& p) { fs::create_directories(p.writable + "/LoginInfo.bin"); },
         "LoginInfo.bin is a folder, not a regular file; refused", false},
        {"FIFO as the device key", [](const Place& p) { fifo(p.keyFile); },
         "device.key is a FIFO, not a regular file; refused", false},
        {"Platform.json nested 200000 deep",
         [](const Place& p) { writeFile(p.download + "/Platform.json", std::string(200000, '[')); },
         "read json file[Platform.json] error: nested deeper than 32 levels; refused", true},
        {"config.json nested 200000 deep",
         [](const Place& p) {
             writeFile(p.download + "/localization/config.json",
                       "{\"x\":" + std::string(200000, '[') + std::string(200000, ']') + "}");
         },
         "read json file[localization/config.json] error: nested deeper than 32 levels; refused", true},
        {"netkey.txt of a gibibyte with no line", [](const Place& p) { sparseFile(p.download + "/netkey.txt", "", off_t(1) << 30); },
         "netkey.txt: no line end in its first 256 bytes; not a key file", false},
        {"FIFO as app_internal.json", [](const Place& p) { fifo(p.download + "/app_internal.json"); },
         "app_internal.json is not a regular file; passed over", false},
        {"table with 64 MiB of junk after its rows",
         [](const Place& p) {
             const std::string table = readFile(std::string(DM_ASSETS) + "/data/gonggao.dat");
             sparseFile(p.download + "/data/gonggao.dat", table, off_t(table.size()) + (off_t(64) << 20));
         },
         "data/gonggao.dat]: 67109004 bytes, more than 3 rows of 2 columns can take; refused", false},
        {"table with a few bytes after its rows",
         [](const Place& p) {
             writeFile(p.download + "/data/gonggao.dat",
                       readFile(std::string(DM_ASSETS) + "/data/gonggao.dat") + "junk");
         },
         "data/gonggao.dat]: 4 bytes after the last row", false},
        {"FIFO as a table", [](const Place& p) { fifo(p.download + "/data/gonggao.dat"); },
         "data/gonggao.dat is not a regular file; passed over", false},
    };
    // The runs are mostly waiting on the frame clock: side by side they take the time of one.
    std::vector<std::future<HostRun>> runs;
    for (const Case& c : cases) runs.push_back(std::async(std::launch::async, [&c] { return runHost(c); }));
    for (size_t i = 0; i < runs.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const HostRun run = runs[i].get();
        EXPECT_EQ(run.status, 0) << run.console;
        // The run went on to the login state all the same.
        EXPECT_NE(run.console.find("open the interface[1] CLoginLayer"), std::string::npos) << run.console;
        const std::string& where = c.inLogFile ? run.log : run.console;
        EXPECT_EQ(count(where, c.line), 1u) << (c.inLogFile ? "log file" : "console") << ":\n" << where;
    }
}

}  // namespace
