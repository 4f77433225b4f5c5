#pragma once
// The road's requests as payload bytes, and the main thread's send.
#include <cstdint>
#include <vector>

namespace Dunmarrow {
namespace GameNet {

constexpr uint8_t kLoginMergeId = 6;       // (1,6)
constexpr uint8_t kCreateRoleId = 4;       // (2,4)
constexpr uint8_t kTimeLapseId = 7;        // (2,7)
constexpr uint8_t kGameLoginId = 29;       // (2,29)
constexpr uint8_t kLoginReConnectId = 31;  // (2,31)
constexpr uint8_t kPhoneInfoId = 1;        // (17,1)

struct SClientVersions {
    int32_t platformId = 0;
    uint16_t app[3] = {};
    uint16_t res[3] = {};
};

std::vector<uint8_t> BuildLoginMergeAccount(const SClientVersions& v, const char* account, const char* password);
std::vector<uint8_t> BuildLoginMergeChannel(const SClientVersions& v, const char* loginText);
std::vector<uint8_t> BuildGameLogin(const SClientVersions& v, const char* account, uint64_t key, uint16_t serverId);
std::vector<uint8_t> BuildCreateRole(const char* name, uint8_t gender);
std::vector<uint8_t> BuildPhoneInfo(const char* text);

// Lends a packet of the payload's length, writes and queues it; a null packet ends the request.
void SendRequest(uint8_t type, uint8_t id, const std::vector<uint8_t>& payload, bool awaitReply);

}  // namespace GameNet
}  // namespace Dunmarrow
