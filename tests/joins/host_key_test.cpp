// The host opens the device key before the game launches: where the key file may lie, what the
// option and its default are.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "host.h"
#include "options.h"
#include "test_support/temp_dir.h"

namespace {

// Runs the host over a table of key file places, judging each by the file left behind, its
// permission bits and the captured console, then parses option lists with the user's config folder
// pointed at a temporary one. Both tests change state shared by the whole process, the console
// sink, the file utilities and an environment variable, and put it back by hand before they end.
bool fileMode(const std::string& path, mode_t* mode) {
    struct stat st;
    // An empty path fails here as well, so the row with no key file configured reads as a file
    // that does not exist.
    if (::stat(path.c_str(), &st) != 0) return false;
    *mode = st.st_mode & 0777;
    return true;
}

TEST(HostDeviceKey, KeyFileOutsideTheWritableFolderIsCreatedForTheSession) {
    dmtest::TempDir tmp;
    const struct {
        const char* name;
        std::string keyFile;
        bool keyed;
    } cases[] = {
        {"own folder", tmp.file("keys/device.key"), true},
        {"inside the writable folder", tmp.file("writable/device.key"), false},
        {"none configured", "", false},
    };
    for (const auto& c : cases) {
        host::Options o;
        o.assets = tmp.path();
        o.writable = tmp.file("writable");
        o.frames = 1;
        o.keyFile = c.keyFile;
        std::string console;
        // The sink holds a reference to this row's string, so it has to be removed before the
        // string goes out of scope.
        eng::Console::setSink([&](const std::string& line) { console += line + "\n"; });
        EXPECT_EQ(host::Host(o).run(), 0) << c.name << ": a missing key never stops the game";
        eng::Console::setSink(nullptr);

        mode_t mode = 0;
        EXPECT_EQ(fileMode(c.keyFile, &mode), c.keyed) << c.name;
        if (c.keyed) {
            EXPECT_EQ(mode, 0600u) << c.name;
        }
        // The message must be absent exactly when a key was made, so one comparison covers both
        // outcomes.
        EXPECT_EQ(console.find("dunmarrow-host: no device key; passwords are not remembered") == std::string::npos,
                  c.keyed)
            << c.name << ": " << console;
        eng::FileUtils::getInstance()->reset();
    }
}

TEST(HostDeviceKey, OptionDefaultsToTheUsersConfigFolder) {
    dmtest::TempDir tmp;
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied before the first setenv, which may invalidate the text getenv returned; afterwards
    // the old pointer only tells whether the variable was set.
    const std::string restore = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", tmp.path().c_str(), 1);

    const struct {
        std::vector<std::string> args;
        bool ok;
        std::string keyFile;
    } cases[] = {
        {{"--assets", tmp.path()}, true, tmp.path() + "/dunmarrow/device.key"},
        {{"--assets", tmp.path(), "--key-file", "/elsewhere/k"}, true, "/elsewhere/k"},
        {{"--assets", tmp.path(), "--key-file=/elsewhere/k2"}, true, "/elsewhere/k2"},
        {{"--assets", tmp.path(), "--key-file"}, false, ""},
        {{"--assets", tmp.path(), "--key-file="}, false, ""},
    };
    for (const auto& c : cases) {
        const host::ParseResult r = host::parseOptions(c.args);
        EXPECT_EQ(r.ok, c.ok) << c.args.back();
        if (c.ok) {
            EXPECT_EQ(r.options.keyFile, c.keyFile);
        } else {
            EXPECT_NE(r.error.find("--key-file"), std::string::npos) << r.error;
        }
    }
    EXPECT_NE(host::usage().find("--key-file FILE"), std::string::npos);

    // A variable that was unset is removed again, since setting it to an empty string would be a
    // different state.
    if (saved) setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
