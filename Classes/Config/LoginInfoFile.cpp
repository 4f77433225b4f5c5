/*
 * Remembers the last login between runs: the account, a sealed password and up to two server
 * records, held in globals and packed into one file. Saving puts the chosen server in front, seals
 * the password through the device key store, wipes the plain copy and writes. Loading takes the
 * same layout apart: count byte, account field, protected block, records. The account field is
 * bound into the seal, so both directions have to present the same bytes.
 */
#include "Config/LoginInfoFile.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Config/SavedFile.h"
#include "Core/Logger.h"
#include "Data/login/LoginValues.h"
#include "Paths/PlatformPaths.h"
#include "engine/console.h"
#include "keystore/device_key_store.h"

#ifndef DM_DEFAULT_LOGIN_ACCOUNT
#define DM_DEFAULT_LOGIN_ACCOUNT ""
#endif
#ifndef DM_DEFAULT_LOGIN_PASSWORD
#define DM_DEFAULT_LOGIN_PASSWORD ""
#endif

namespace Dunmarrow {
namespace Data {

uint8_t g_lastLoginServerNum = 0;
ServerInfoBytes g_LastLoginInfo[2] = {};

}  // namespace Data

namespace Config {

namespace {

static_assert(sizeof(Data::g_szLoginAccount) == kLoginAccountSize, "account field");
static_assert(sizeof(Data::g_szLoginPassword) == kLoginPasswordSize, "password field");

const char kLoginFile[] = "LoginInfo.bin";
// The header and two server records, with room to spare; anything larger is not this file.
constexpr size_t kMaxLoginFile = 4 * (kLoginInfoHeaderSize + 2 * Data::kServerInfoSize);

// Forms of the protected block.
constexpr uint8_t kNoPassword = 0;
constexpr uint8_t kSealedPassword = 1;
constexpr size_t kSealedOffset = 4;  // form, three reserved bytes, then nonce|cipher|tag
// Form byte, reserved bytes, password field and seal overhead must add up to the block exactly;
// protectPassword copies the sealed bytes by their own size and relies on this.
static_assert(kSealedOffset + kLoginPasswordSize + keystore::DeviceKeyStore::kOverhead ==
                  kProtectedPasswordSize,
              "protected block layout");

// Little-endian: bytes 0x34 and 0x12 at 88 and 89 give 0x1234, or 4660.
uint16_t serverIdOf(const Data::ServerInfoBytes& r) {
    return static_cast<uint16_t>(r[88] | (r[89] << 8));
}

// Data that the seal authenticates without storing it: the file name without its terminator, then
// the whole account field. A block placed beside a different account therefore does not open.
std::vector<uint8_t> associatedData(const uint8_t* accountField) {
    std::vector<uint8_t> aad;
    aad.reserve(sizeof kLoginFile + kLoginAccountSize);
    for (const char* p = kLoginFile; *p; ++p) aad.push_back(static_cast<uint8_t>(*p));
    for (size_t i = 0; i < kLoginAccountSize; ++i) aad.push_back(accountField[i]);
    return aad;
}

// Volatile keeps the compiler from dropping writes to memory that is not read again.
void wipe(void* p, size_t n) {
    volatile uint8_t* v = static_cast<volatile uint8_t*>(p);
    while (n--) *v++ = 0;
}

// The protected block for the password now held; empty (form 0) without a key.
void protectPassword(const uint8_t* accountField, uint8_t* block) {
    std::memset(block, 0, kProtectedPasswordSize);
    if (Data::g_szLoginPassword[0] == '\0') return;
    const auto& store = keystore::DeviceKeyStore::instance();
    // The full field is sealed whatever the password's length, so openPassword can insist on one
    // size; the last byte stays zero.
    std::vector<uint8_t> plain(kLoginPasswordSize, 0);
    std::memcpy(plain.data(), Data::g_szLoginPassword, kLoginPasswordSize - 1);
    const auto sealed = store.seal(plain, associatedData(accountField));
    wipe(plain.data(), plain.size());
    if (!sealed) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no device key; the password is not remembered");
        return;
    }
    // Set only after sealing worked; until then the block is all zero and reads back as no
    // password.
    block[0] = kSealedPassword;
    std::memcpy(block + kSealedOffset, sealed->data(), sealed->size());
}

void openPassword(const uint8_t* accountField, const uint8_t* block) {
    // With nothing to open, the password already held, such as a default, stays.
    if (block[0] == kNoPassword) return;
    const auto& store = keystore::DeviceKeyStore::instance();
    auto plain = block[0] == kSealedPassword
                     ? store.unseal(block + kSealedOffset, kProtectedPasswordSize - kSealedOffset,
                                    associatedData(accountField))
                     : std::nullopt;
    if (!plain || plain->size() != kLoginPasswordSize) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__,
                       "the remembered password cannot be opened here; it is not used");
        return;
    }
    std::memcpy(Data::g_szLoginPassword, plain->data(), kLoginPasswordSize);
    Data::g_szLoginPassword[kLoginPasswordSize - 1] = '\0';
    wipe(plain->data(), plain->size());
}

}  // namespace

void applyDefaultLogin() {
    static const char kAccount[] = DM_DEFAULT_LOGIN_ACCOUNT;
    static const char kPassword[] = DM_DEFAULT_LOGIN_PASSWORD;
    // A field is replaced only when its macro is not empty. strncpy writes no terminator when the
    // text reaches the limit, so the last byte is set by hand.
    if (kAccount[0]) {
        std::strncpy(Data::g_szLoginAccount, kAccount, kLoginAccountSize - 1);
        Data::g_szLoginAccount[kLoginAccountSize - 1] = '\0';
    }
    if (kPassword[0]) {
        std::strncpy(Data::g_szLoginPassword, kPassword, kLoginPasswordSize - 1);
        Data::g_szLoginPassword[kLoginPasswordSize - 1] = '\0';
    }
}

void resetLastLoginInfo() {
    Data::g_lastLoginServerNum = 0;
    for (auto& r : Data::g_LastLoginInfo) r.fill(0);
}

bool loadLastLoginInfoFrom(const char* dir) {
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "read last login info.");
    std::string path;
    std::vector<uint8_t> bytes;
    if (!formatSavedPath(path, dir, kLoginFile) || !readSavedFile(path, bytes, kMaxLoginFile)) return false;
    if (bytes.size() < kLoginInfoHeaderSize) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "LoginInfo.bin is damaged (%zu bytes); ignored",
                        bytes.size());
        return false;
    }
    const uint8_t* account = bytes.data() + 1;
    std::memcpy(Data::g_szLoginAccount, account, kLoginAccountSize);
    Data::g_szLoginAccount[kLoginAccountSize - 1] = '\0';
    // Takes the account bytes from the file and not from the global, because the seal covers the
    // field exactly as stored.
    openPassword(account, bytes.data() + 1 + kLoginAccountSize);

    // The count is outside input: never more than two, never more than the file holds.
    const size_t held = (bytes.size() - kLoginInfoHeaderSize) / Data::kServerInfoSize;
    // A file naming 5 servers but holding one whole record gives 1; the division drops a partial
    // record at the end.
    const size_t count = std::min<size_t>({bytes[0], 2, held});
    if (bytes[0] > count)
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "LoginInfo.bin names %d servers and holds %zu",
                       bytes[0], count);
    for (size_t i = 0; i < count; ++i)
        std::memcpy(Data::g_LastLoginInfo[i].data(),
                    bytes.data() + kLoginInfoHeaderSize + i * Data::kServerInfoSize,
                    Data::kServerInfoSize);
    Data::g_lastLoginServerNum = static_cast<uint8_t>(count);
    wipe(bytes.data(), bytes.size());
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "Read LastInfo File done!");
    return true;
}

bool saveLoginInfoTo(const char* dir, const uint8_t* const* servers, size_t serverCount,
                     int serverIndex) {
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "write login info.");
    // With an index out of range or a null entry, the remembered records stay as they are and are
    // only written again.
    if (serverIndex >= 0 && static_cast<size_t>(serverIndex) < serverCount && servers &&
        servers[serverIndex]) {
        uint8_t& count = Data::g_lastLoginServerNum;
        if (count > 2) count = 2;
        // From 0 the count becomes 1 and nothing moves back; from 1 it becomes 2 and the old first
        // record goes second; at 2 the old second record is lost.
        if (count < 2) ++count;
        // The previous first record moves back even when it is the same server.
        if (count == 2) Data::g_LastLoginInfo[1] = Data::g_LastLoginInfo[0];
        std::memcpy(Data::g_LastLoginInfo[0].data(), servers[serverIndex], Data::kServerInfoSize);
    }
    std::string path;
    if (!formatSavedPath(path, dir, kLoginFile)) return false;

    // Records are written up to the count, and no further than the current server list.
    const size_t written = std::min<size_t>(Data::g_lastLoginServerNum, serverCount);
    std::vector<uint8_t> bytes(kLoginInfoHeaderSize, 0);
    bytes[0] = static_cast<uint8_t>(written);
    uint8_t* account = bytes.data() + 1;
    std::memcpy(account, Data::g_szLoginAccount, kLoginAccountSize - 1);
    // Has to run before records are appended, since growing the vector may move its storage and
    // leave account dangling, and before the wipe below, since it reads the password.
    protectPassword(account, bytes.data() + 1 + kLoginAccountSize);
    Data::WipeLoginPassword();  // the sealed copy is the only one kept from here on
    for (size_t i = 0; i < written; ++i) {
        if (i == 0) eng::Console::writef("W>ServerInfo %d", serverIdOf(Data::g_LastLoginInfo[0]));
        bytes.insert(bytes.end(), Data::g_LastLoginInfo[i].begin(), Data::g_LastLoginInfo[i].end());
    }
    const bool ok = writeSavedFile(path, bytes);
    if (ok) LOG_TRACE_INFO(__FUNCTION__, __LINE__, "save LastInfo File done!");
    return ok;
}

bool loadLastLoginInfo() {
    // Comes first so that what the file holds wins over the defaults; without a usable file the
    // defaults remain and the result is false.
    applyDefaultLogin();
    return loadLastLoginInfoFrom(Platform::g_RootWritePath);
}

bool saveLoginInfo(const uint8_t* const* servers, size_t serverCount, int serverIndex) {
    return saveLoginInfoTo(Platform::g_RootWritePath, servers, serverCount, serverIndex);
}

}  // namespace Config
}  // namespace Dunmarrow
