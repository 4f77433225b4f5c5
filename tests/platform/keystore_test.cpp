/*
 * Exercises the device key store on real files in a temporary folder: a key made by the first open
 * has to survive close and reopen, altered or foreign sealed blocks must not open, and a refused
 * key file must leave the store with no key. The store is one process-wide instance, so the
 * fixture closes it before and after a test; otherwise a key opened in one test would still be
 * there for the next.
 */
#include "keystore/device_key_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/console.h"
#include "test_support/temp_dir.h"

namespace {

using keystore::DeviceKeyStore;

std::vector<uint8_t> bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

class KeyStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Console::setSink([](const std::string&) {});
        store.close();
    }
    void TearDown() override {
        store.close();
        eng::Console::setSink(nullptr);
    }
    DeviceKeyStore& store = DeviceKeyStore::instance();
    dmtest::TempDir dir;
};

TEST_F(KeyStoreTest, CreatesAPrivateKeyAndRoundTripsAcrossReopen) {
    const std::string keyFile = dir.file("keys/device.key");
    ASSERT_TRUE(store.open(keyFile));
    struct stat st {};
    ASSERT_EQ(::stat(keyFile.c_str(), &st), 0);
    // The mask drops the file-type bits that st_mode also carries, leaving the permissions to
    // compare.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, static_cast<off_t>(DeviceKeyStore::kKeySize));
    ASSERT_EQ(::stat(dir.file("keys").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const auto aad = bytes("account");
    const auto sealed = store.seal(bytes("hunter2"), aad);
    ASSERT_TRUE(sealed);
    // The plaintext is 7 bytes long, so the block is those 7 plus the fixed overhead.
    EXPECT_EQ(sealed->size(), 7 + DeviceKeyStore::kOverhead);
    EXPECT_EQ(std::string(sealed->begin(), sealed->end()).find("hunter2"), std::string::npos);
    // A fresh nonce every time.
    EXPECT_NE(*sealed, *store.seal(bytes("hunter2"), aad));

    store.close();
    EXPECT_FALSE(store.hasKey());
    // With create off a new key cannot be made here, so unsealing the earlier block shows that the
    // key was read back from the file.
    ASSERT_TRUE(store.open(keyFile, false));  // the same key comes back
    const auto plain = store.unseal(sealed->data(), sealed->size(), aad);
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, bytes("hunter2"));
}

TEST_F(KeyStoreTest, DamagedBlocksOtherDataAndOtherKeysDoNotOpen) {
    ASSERT_TRUE(store.open(dir.file("a.key")));
    const auto aad = bytes("account");
    const auto sealed = *store.seal(bytes("secret"), aad);
    // One bit is flipped in one byte per round, across the whole block, so damage in the added
    // overhead counts as much as damage in the text.
    for (size_t i = 0; i < sealed.size(); ++i) {
        auto bad = sealed;
        bad[i] ^= 0x01;
        EXPECT_FALSE(store.unseal(bad.data(), bad.size(), aad)) << "byte " << i;
    }
    EXPECT_FALSE(store.unseal(sealed.data(), sealed.size(), bytes("other")));
    // One byte short of the overhead cannot hold even an empty plaintext, so the length alone
    // rules the block out.
    EXPECT_FALSE(store.unseal(sealed.data(), DeviceKeyStore::kOverhead - 1, aad));
    EXPECT_FALSE(store.unseal(nullptr, 0, aad));
    // Opening b.key without a close replaces the key in use. The block and its aad are unchanged,
    // so the failure below comes from the key alone.
    ASSERT_TRUE(store.open(dir.file("b.key")));
    EXPECT_FALSE(store.unseal(sealed.data(), sealed.size(), aad));
}

TEST_F(KeyStoreTest, RefusesUnsafeOrMissingKeysAndThenSealsNothing) {
    // The mode is set after the write because the mode of a newly created file is also cut by the
    // process umask.
    auto writeKey = [&](const std::string& name, size_t size, mode_t mode) {
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << std::string(size, 'k');
        ::chmod(path.c_str(), mode);
        return path;
    };
    ::mkdir(dir.file("writable").c_str(), 0700);
    ::mkdir(dir.file("folder.key").c_str(), 0700);
    ::mkfifo(dir.file("fifo.key").c_str(), 0600);
    struct Case {
        const char* name;
        std::string path;
        bool create;
        std::string writableDir;
    };
    const Case cases[] = {
        {"readable by others", writeKey("open.key", 32, 0644), false, ""},
        {"writable by group", writeKey("group.key", 32, 0620), false, ""},
        {"short", writeKey("short.key", 31, 0600), false, ""},
        {"long", writeKey("long.key", 33, 0600), false, ""},
        {"a folder", dir.file("folder.key"), false, ""},
        {"a FIFO (the open must not wait for a writer)", dir.file("fifo.key"), true, ""},
        {"missing, no create", dir.file("none.key"), false, ""},
        {"no path", "", true, ""},
        {"inside the writable folder", dir.file("writable/device.key"), true, dir.file("writable")},
        {"inside it by a detour", dir.file("writable/../writable/x.key"), true,
         dir.file("writable") + "/"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(store.open(c.path, c.create, c.writableDir)) << c.name;
        EXPECT_FALSE(store.hasKey()) << c.name;
        EXPECT_FALSE(store.seal(bytes("pw"))) << c.name;
    }
    struct stat st {};
    // The refusal has to come before a key is written: a file left behind in the writable folder
    // would fail this.
    EXPECT_NE(::stat(dir.file("writable/device.key").c_str(), &st), 0);
    // A key path that cannot be resolved is refused by the placement check itself.
    std::vector<std::string> console;
    eng::Console::setSink([&](const std::string& l) { console.push_back(l); });
    // A 300-character name is past the usual 255-byte limit for one path component, so the lookup
    // ends in an error other than a plain missing file.
    EXPECT_FALSE(store.open(dir.file(std::string(300, 'n') + "/device.key"), true,
                            dir.file("writable")));
    ASSERT_EQ(console.size(), 1u);
    EXPECT_NE(console[0].find("cannot tell whether the key file"), std::string::npos) << console[0];
    // The capturing sink goes before the last open. That folder's name begins with the text of the
    // writable folder's name, so a bare prefix comparison would wrongly refuse it.
    eng::Console::setSink([](const std::string&) {});
    // Next to the writable folder is fine.
    EXPECT_TRUE(store.open(dir.file("writable-keys/device.key"), true, dir.file("writable")));
}

}  // namespace
