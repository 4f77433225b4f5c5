#pragma once
// What the client knows of the current login outside the role record.
// Main thread only. All buffers start empty: there is no built-in account or password.
#include <cstdint>

namespace Dunmarrow {
namespace Data {

extern char g_szLoginAccount[72];
extern char g_szLoginPassword[24];
extern char g_szLoginJson[1024];
extern char g_szUserId[72];
extern uint16_t g_SelectedServerId;
extern char g_szSelectedServerName[28];

// Story progress of the current login (21 bytes on the wire).
struct SPassMissionInfo {
    static constexpr unsigned kSize = 21;
    uint32_t dwStoryId = 0;         // chapter id of the progress mission (mission id / 100)
    uint32_t dwMissionId = 0;       // furthest ordinary mission open
    uint32_t dwPlotId = 0;          // last story dialogue reported, 0 none
    uint32_t dwMissionNum = 0;      // index of the progress mission in its chapter row
    uint32_t dwEliteMissionId = 0;
    uint8_t byChallenged = 0;       // 1 when the progress mission has been won
    template <class V> void Visit(V& v) {
        v(dwStoryId); v(dwMissionId); v(dwPlotId); v(dwMissionNum); v(dwEliteMissionId); v(byChallenged);
    }
};
extern SPassMissionInfo g_PassMissionInfo;

// Written by the role-creation screen and the hero picker; ReloadAllData resets the first two.
extern uint8_t g_PlayerGender;  // the gender chosen for a new role
extern int g_iSelectFilter;     // the hero lists' filter, 0 none
extern uint8_t g_bCreateRole;   // 1 once a role was created in this run

// Copies a non-empty account and a non-empty password (each cut to fit); an empty or null
// argument keeps its buffer.
void initializeLoginInfo(const char* account, const char* password);
// Copies a non-empty channel login text (at most 1023 bytes); the arrival is logged, the text not.
void initializeLoginJsonInfo(const char* text);
// Overwrites the held password with zeros. Called once the login request carrying it has been
// built, and at every release of a login's data.
void WipeLoginPassword();

const char* getUserId();
// Milliseconds since the epoch.
uint64_t getCurrentTime();

// The role's own values for payment read the player: Data/role/PayValues.h.
uint16_t GetSelectedServerIdForPay();
// The server name, or "server_%d" with the server id when it has none.
const char* GetSelectedServerNameForPay();

}  // namespace Data
}  // namespace Dunmarrow
