#pragma once
// The last login, "LoginInfo.bin" in the writable directory:
//   count (1 byte, 0..2) | account (72, zero-terminated) | protected password (56) |
//   count game-server records of 98 bytes, the most recent first.
// The password is sealed with the device key (AES-256-GCM, bound to the account field);
// without a key the block is left empty and no password is remembered.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Dunmarrow {
namespace Data {

constexpr size_t kServerInfoSize = 98;  // one game-server record as the login server sends it
using ServerInfoBytes = std::array<uint8_t, kServerInfoSize>;

extern uint8_t g_lastLoginServerNum;        // remembered servers, 0..2
extern ServerInfoBytes g_LastLoginInfo[2];  // most recent first

}  // namespace Data

namespace Config {

constexpr size_t kLoginAccountSize = 72;
constexpr size_t kLoginPasswordSize = 24;
constexpr size_t kProtectedPasswordSize = 56;
constexpr size_t kLoginInfoHeaderSize = 1 + kLoginAccountSize + kProtectedPasswordSize;

// Reads the file into the last-login globals and the login's account and password. True
// when the file was read (the caller then marks the last login as read); a missing or
// damaged file changes nothing and gives false.
bool loadLastLoginInfo();

// Puts the chosen server (entry `serverIndex` of the last login-server reply, `servers`
// pointing at its records of 98 bytes) in front of the remembered ones and writes the file.
// An index outside the list leaves the records as they were.
bool saveLoginInfo(const uint8_t* const* servers, size_t serverCount, int serverIndex);

// The same on an explicit directory.
bool loadLastLoginInfoFrom(const char* dir);
bool saveLoginInfoTo(const char* dir, const uint8_t* const* servers, size_t serverCount,
                     int serverIndex);

// Back to nothing remembered (tests, release of a login's data is not one of them).
void resetLastLoginInfo();

// The build's default account and password (empty unless the build sets them) copied into
// the login's buffers; runs before the file is read.
void applyDefaultLogin();

}  // namespace Config
}  // namespace Dunmarrow
