/*
 * Checks the two files the game keeps between runs: Music.bin with the audio settings and
 * LoginInfo.bin with the account, the sealed password and the last servers. A save writes globals
 * out and a load fills them again, so the tests clear or change the globals in between to see what
 * really came from the file. The password passes through the device key store, which must be open
 * both when it is saved and when it is loaded. Damaged files are read as far as they make sense,
 * and things that are not saved files at all leave the defaults in place.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>

#include "Config/AudioConfig.h"
#include "Config/LoginInfoFile.h"
#include "Config/SavedFile.h"
#include "Data/login/LoginValues.h"
#include "core/log_capture.h"
#include "engine/console.h"
#include "keystore/device_key_store.h"
#include "test_support/temp_dir.h"

namespace {

using namespace Dunmarrow;

std::vector<uint8_t> slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void spit(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// Writes fail past `limit` bytes, as a full disk or a crash mid-write would leave them.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        // Passing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write fail with an error the code can handle.
        old_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit l = saved_;
        // Only the soft limit is lowered, since an ordinary process could not raise the hard one
        // again.
        l.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~FileSizeLimit() {
        // The limit goes back first: with the old handler restored earlier, a write in between
        // could still end the process.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_);
    }

private:
    rlimit saved_{};
    void (*old_)(int);
};

class SavedFiles : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Console::setSink([this](const std::string& l) { console.push_back(l); });
        Config::resetAudioConfig();
        Config::resetLastLoginInfo();
        std::memset(Data::g_szLoginAccount, 0, sizeof Data::g_szLoginAccount);
        std::memset(Data::g_szLoginPassword, 0, sizeof Data::g_szLoginPassword);
        // The key store is one object for the whole process, so a key left open by an earlier test
        // would otherwise still seal passwords here.
        keystore::DeviceKeyStore::instance().close();
    }
    void TearDown() override {
        keystore::DeviceKeyStore::instance().close();
        Config::resetAudioConfig();
        Config::resetLastLoginInfo();
        eng::Console::setSink(nullptr);
    }
    const char* dir() const { return writable.path().c_str(); }
    // Both texts must fit the global arrays, closing zero included.
    void login(const char* account, const char* password) {
        std::strcpy(Data::g_szLoginAccount, account);
        std::strcpy(Data::g_szLoginPassword, password);
    }
    // Builds a record with just a name and an id. The name field runs from byte 60 up to the id at
    // 88, which is stored low byte first: id 258 would give 2 and 1. idOf reads it back the same
    // way.
    static Data::ServerInfoBytes server(uint16_t id) {
        Data::ServerInfoBytes r{};
        std::snprintf(reinterpret_cast<char*>(r.data() + 60), 28, "server %u", id);
        r[88] = static_cast<uint8_t>(id);
        r[89] = static_cast<uint8_t>(id >> 8);
        return r;
    }
    static uint16_t idOf(const Data::ServerInfoBytes& r) { return static_cast<uint16_t>(r[88] | (r[89] << 8)); }

    dmtest::TempDir writable;
    dmtest::TempDir keys;
    std::vector<std::string> console;
};

TEST_F(SavedFiles, MusicFileDefaultsRoundTripAndOutsideValues) {
    Config::loadAudioConfigFrom(dir());  // no file: defaults
    EXPECT_EQ(Config::g_iMusicEnabled, 1);
    EXPECT_EQ(Config::g_iMusicVolume, 50);
    ASSERT_TRUE(Config::saveAudioConfigTo(dir()));
    const std::string path = writable.file("Music.bin");
    EXPECT_EQ(slurp(path).size(), 16u);

    struct Case {
        const char* name;
        std::vector<int32_t> values;  // what the file holds
        int32_t music, effects, musicVolume, effectVolume;
    };
    // The file is four 32-bit values: the two switches, then the two volumes. Each is judged by
    // itself: with {5, -1, 101, -3} none fits 0..1 or 0..100 and all keep their defaults, while
    // {0, 0} sets the switches and leaves both volumes at 50.
    const Case cases[] = {
        {"whole file", {0, 1, 7, 100}, 0, 1, 7, 100},
        {"short file changes what it holds", {0, 0}, 0, 0, 50, 50},
        {"out of range kept at default", {5, -1, 101, -3}, 1, 1, 50, 50},
        {"a torn last value is ignored", {0, 0, 30}, 0, 0, 30, 50},
    };
    for (const Case& c : cases) {
        Config::resetAudioConfig();
        std::vector<uint8_t> bytes;
        for (int32_t v : c.values) Config::putI32(bytes, v);
        // One byte after three whole values makes 13, too few for a fourth value.
        if (std::string(c.name).find("torn") != std::string::npos) bytes.push_back(0x7F);
        spit(path, bytes);
        Config::loadAudioConfigFrom(dir());
        EXPECT_EQ(Config::g_iMusicEnabled, c.music) << c.name;
        EXPECT_EQ(Config::g_iEffectsEnabled, c.effects) << c.name;
        EXPECT_EQ(Config::g_iMusicVolume, c.musicVolume) << c.name;
        EXPECT_EQ(Config::g_iEffectsVolume, c.effectVolume) << c.name;
    }
    Config::g_iMusicVolume = 77;
    ASSERT_TRUE(Config::saveAudioConfigTo(dir()));
    Config::resetAudioConfig();
    Config::loadAudioConfigFrom(dir());
    EXPECT_EQ(Config::g_iMusicVolume, 77);
}

TEST_F(SavedFiles, AFailedWriteKeepsTheOldFileWhole) {
    Config::g_iMusicVolume = 10;
    ASSERT_TRUE(Config::saveAudioConfigTo(dir()));
    login("alice", "");
    const auto a = server(1), b = server(2);
    const uint8_t* list[] = {a.data(), b.data()};
    ASSERT_TRUE(Config::saveLoginInfoTo(dir(), list, 2, 0));
    const auto musicBefore = slurp(writable.file("Music.bin"));
    const auto loginBefore = slurp(writable.file("LoginInfo.bin"));
    {
        FileSizeLimit limit(8);  // every write stops half-way
        // The volume is 90 now and the login below uses index 1, so a file that had been replaced
        // would differ from its copy.
        Config::g_iMusicVolume = 90;
        EXPECT_FALSE(Config::saveAudioConfigTo(dir()));
        EXPECT_FALSE(Config::saveLoginInfoTo(dir(), list, 2, 1));
    }
    EXPECT_EQ(slurp(writable.file("Music.bin")), musicBefore);
    EXPECT_EQ(slurp(writable.file("LoginInfo.bin")), loginBefore);
    // A save that stopped must not leave its partial .tmp file beside the old one.
    EXPECT_FALSE(std::filesystem::exists(writable.file("Music.bin.tmp")));
    EXPECT_FALSE(std::filesystem::exists(writable.file("LoginInfo.bin.tmp")));
}

TEST_F(SavedFiles, RememberedServersFollowTheLogins) {
    const auto a = server(11), b = server(22), c = server(33);
    const uint8_t* list[] = {a.data(), b.data(), c.data()};
    // count, first and second describe the globals after the save; writtenCount is what the file's
    // first byte and length must say.
    struct Step {
        int index;
        size_t listSize;
        uint8_t count;
        uint16_t first, second;
        uint8_t writtenCount;
    };
    // The server logged in to goes first and the former first moves second, without looking for
    // duplicates: 11, then 22 11, then 11 22, then 11 11. In the last step the list has one
    // server, so one record is written although two stay in memory.
    const Step steps[] = {
        {0, 3, 1, 11, 0, 1},   // first login, no file
        {1, 3, 2, 22, 11, 2},  // another server: new then old
        {0, 3, 2, 11, 22, 2},  // the first again
        {0, 3, 2, 11, 11, 2},  // the same server twice: the old first still moves back
        {7, 3, 2, 11, 11, 2},  // an index outside the list changes nothing
        {0, 1, 2, 11, 11, 1},  // records stop at the size of the current list
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(Config::saveLoginInfoTo(dir(), list, s.listSize, s.index));
        EXPECT_EQ(Data::g_lastLoginServerNum, s.count);
        EXPECT_EQ(idOf(Data::g_LastLoginInfo[0]), s.first);
        if (s.count == 2) {
            EXPECT_EQ(idOf(Data::g_LastLoginInfo[1]), s.second);
        }
        const auto file = slurp(writable.file("LoginInfo.bin"));
        ASSERT_EQ(file.size(), Config::kLoginInfoHeaderSize + s.writtenCount * Data::kServerInfoSize);
        EXPECT_EQ(file[0], s.writtenCount);
    }
    bool shown = false;
    for (const auto& l : console) shown = shown || l == "W>ServerInfo 11";
    EXPECT_TRUE(shown);

    Config::resetLastLoginInfo();
    ASSERT_TRUE(Config::loadLastLoginInfoFrom(dir()));
    EXPECT_EQ(Data::g_lastLoginServerNum, 1);
    EXPECT_EQ(idOf(Data::g_LastLoginInfo[0]), 11);
}

TEST_F(SavedFiles, ThePasswordIsSealedWithTheDeviceKeyOrNotStoredAtAll) {
    coretest::LogCapture log;
    const auto a = server(5);
    const uint8_t* list[] = {a.data()};
    const std::string path = writable.file("LoginInfo.bin");
    auto fileHasClearPassword = [&] {
        const auto f = slurp(path);
        return std::string(f.begin(), f.end()).find("s3cr3t-pw") != std::string::npos;
    };

    // With a key: the password comes back, and the file never holds it in clear.
    ASSERT_TRUE(keystore::DeviceKeyStore::instance().open(keys.file("device.key"), true, dir()));
    login("alice", "s3cr3t-pw");
    ASSERT_TRUE(Config::saveLoginInfoTo(dir(), list, 1, 0));
    EXPECT_FALSE(fileHasClearPassword());
    // Clear both, or the checks would only see what login put there.
    std::memset(Data::g_szLoginAccount, 0, sizeof Data::g_szLoginAccount);
    std::memset(Data::g_szLoginPassword, 0, sizeof Data::g_szLoginPassword);
    ASSERT_TRUE(Config::loadLastLoginInfoFrom(dir()));
    EXPECT_STREQ(Data::g_szLoginAccount, "alice");
    EXPECT_STREQ(Data::g_szLoginPassword, "s3cr3t-pw");

    // The block is bound to its account: edited account, no password.
    auto edited = slurp(path);
    // Byte 0 is the server count and the account starts at byte 1, so this turns "alice" into
    // "Alice" and leaves the sealed block untouched.
    edited[1] = 'A';
    spit(path, edited);
    // A block that does not open leaves the password global as it was, so it must be emptied first
    // for the check to mean anything.
    std::memset(Data::g_szLoginPassword, 0, sizeof Data::g_szLoginPassword);
    ASSERT_TRUE(Config::loadLastLoginInfoFrom(dir()));
    EXPECT_STREQ(Data::g_szLoginAccount, "Alice");
    EXPECT_STREQ(Data::g_szLoginPassword, "");

    // Another device (no key): nothing to open.
    login("alice", "s3cr3t-pw");
    ASSERT_TRUE(Config::saveLoginInfoTo(dir(), list, 1, 0));
    // The key is closed only after the save, so the file does hold a sealed block that now cannot
    // be opened.
    keystore::DeviceKeyStore::instance().close();
    std::memset(Data::g_szLoginPassword, 0, sizeof Data::g_szLoginPassword);
    ASSERT_TRUE(Config::loadLastLoginInfoFrom(dir()));
    EXPECT_STREQ(Data::g_szLoginPassword, "");

    // No key when saving: the protected block stays empty.
    login("bob", "s3cr3t-pw");
    ASSERT_TRUE(Config::saveLoginInfoTo(dir(), list, 1, 0));
    EXPECT_FALSE(fileHasClearPassword());
    const auto f = slurp(path);
    // The block fills the header from the end of the account field to the first record; zeros
    // there mean that nothing was stored, not even in another form.
    for (size_t i = 1 + Config::kLoginAccountSize; i < Config::kLoginInfoHeaderSize; ++i)
        ASSERT_EQ(f[i], 0) << i;
    for (const auto& l : console) EXPECT_EQ(l.find("s3cr3t-pw"), std::string::npos) << l;
    const std::string records = log.records();
    EXPECT_NE(records.find("save LastInfo File done!"), std::string::npos);  // the log is seen
    EXPECT_EQ(records.find("s3cr3t-pw"), std::string::npos);
}

TEST_F(SavedFiles, DamagedLoginFilesAreReadOnlyAsFarAsTheyHold) {
    const std::string path = writable.file("LoginInfo.bin");
    struct Case {
        const char* name;
        uint8_t count;
        size_t records;    // records present after the header
        size_t cutHeader;  // bytes cut from the header (0: whole)
        bool read;
        uint8_t expectCount;
    };
    // The count is held to two and to the records really present: 9 with three records gives 2,
    // and 2 with one record gives 1. A header that is not whole makes the load return false with
    // no servers.
    const Case cases[] = {
        {"count above two", 9, 3, 0, true, 2},
        {"count larger than the records held", 2, 1, 0, true, 1},
        {"count zero", 0, 2, 0, true, 0},
        {"header cut short", 1, 0, 10, false, 0},
        {"empty file", 0, 0, Config::kLoginInfoHeaderSize, false, 0},
    };
    for (const Case& c : cases) {
        Config::resetLastLoginInfo();
        std::vector<uint8_t> bytes(Config::kLoginInfoHeaderSize, 0);
        bytes[0] = c.count;
        // An account without its terminating zero: the read must stop inside the field.
        std::memset(bytes.data() + 1, 'x', Config::kLoginAccountSize);
        bytes[1 + Config::kLoginAccountSize] = 1;  // a "sealed" block that cannot open
        for (size_t i = 0; i < c.records; ++i) {
            const auto r = server(static_cast<uint16_t>(100 + i));
            bytes.insert(bytes.end(), r.begin(), r.end());
        }
        bytes.resize(bytes.size() - c.cutHeader);
        spit(path, bytes);
        // Survives the load only if a block that cannot open leaves the password alone.
        std::strcpy(Data::g_szLoginPassword, "keep");
        EXPECT_EQ(Config::loadLastLoginInfoFrom(dir()), c.read) << c.name;
        EXPECT_EQ(Data::g_lastLoginServerNum, c.expectCount) << c.name;
        if (c.read) {
            // The field came without a zero of its own, so its last byte gives way to one.
            EXPECT_EQ(std::strlen(Data::g_szLoginAccount), Config::kLoginAccountSize - 1) << c.name;
            EXPECT_STREQ(Data::g_szLoginPassword, "keep") << c.name;
        }
        if (c.expectCount >= 1) {
            EXPECT_EQ(idOf(Data::g_LastLoginInfo[0]), 100) << c.name;
        }
    }
}

TEST_F(SavedFiles, SomethingElseInASavedFilesPlaceKeepsTheDefaultsWithALine) {
    struct Case {
        const char* name;
        const char* file;
        const char* line;  // in the console line that names the file
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        // A FIFO with no writer used to block start-up for ever in the open.
        {"FIFO as Music.bin", "Music.bin", "is a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }},
        {"FIFO as LoginInfo.bin", "LoginInfo.bin", "is a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }},
        // A folder used to read silently as an empty file.
        {"folder as LoginInfo.bin", "LoginInfo.bin", "is a folder", [](const std::string& p) { ::mkdir(p.c_str(), 0700); }},
        {"folder as Music.bin", "Music.bin", "is a folder", [](const std::string& p) { ::mkdir(p.c_str(), 0700); }},
        {"Music.bin far larger than four words", "Music.bin", "more than the 256",
         [](const std::string& p) { spit(p, std::vector<uint8_t>(4096, 0)); }},
        {"LoginInfo.bin of a gibibyte", "LoginInfo.bin", "more than the",
         [](const std::string& p) {
             spit(p, {1});
             // Growing the file with truncate reaches 1 GiB without writing that much data where
             // the file system supports holes.
             ASSERT_EQ(::truncate(p.c_str(), off_t(1) << 30), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dmtest::TempDir place;
        const std::string path = place.file(c.file);
        c.make(path);
        console.clear();
        coretest::LogCapture log;
        Config::resetAudioConfig();
        Config::resetLastLoginInfo();
        // Both loaders run in each case. The one whose file is absent uses another path, so
        // exactly one console line must name this one.
        Config::loadAudioConfigFrom(place.path().c_str());
        EXPECT_FALSE(Config::loadLastLoginInfoFrom(place.path().c_str()));
        // The 4096 zero bytes would be valid settings, music off and volume 0, so 1 and 50 show
        // that none of them were used.
        EXPECT_EQ(Config::g_iMusicEnabled, 1);
        EXPECT_EQ(Config::g_iMusicVolume, 50);
        EXPECT_EQ(Data::g_lastLoginServerNum, 0);
        size_t named = 0;
        for (const auto& l : console)
            if (l.find(path) != std::string::npos) {
                ++named;
                EXPECT_NE(l.find(c.line), std::string::npos) << l;
            }
        EXPECT_EQ(named, 1u);
        EXPECT_NE(log.records().find("saved file " + path), std::string::npos) << log.records();
    }
}

TEST_F(SavedFiles, PathsThatDoNotFitAreRefused) {
    std::string out;
    const std::string longDir(Config::kMaxSavedPath, 'd');
    // A folder name as long as the limit leaves no room for the file name; the output must stay
    // empty, not hold a cut path.
    EXPECT_FALSE(Config::formatSavedPath(out, longDir.c_str(), "Music.bin"));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(Config::formatSavedPath(out, "", "Music.bin"));
    EXPECT_FALSE(Config::saveAudioConfigTo(longDir.c_str()));
    Config::loadAudioConfigFrom(longDir.c_str());
    EXPECT_EQ(Config::g_iMusicVolume, 50);
    ASSERT_TRUE(Config::formatSavedPath(out, "/w/", "Music.bin"));
    // The slash is added without looking at the folder's end; a doubled one names the same file on
    // POSIX.
    EXPECT_EQ(out, "/w//Music.bin");
}

}  // namespace
