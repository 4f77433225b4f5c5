/*
 * Holds the login flow's shared variables and one reset that puts them back to their start values,
 * together with the created-role mark and the gender, whose storage is elsewhere.
 */
#include "Data/login/LoginState.h"

#include "Data/login/LoginValues.h"

namespace Dunmarrow {
namespace Data {

int32_t g_iLoginServerIdx = 0;
uint64_t g_qwRandKey = 0;
std::vector<GameNet::_SGameServerInfo> g_gsServerList;
int32_t g_ServerIndex = 0;
int32_t g_iPlayerAction = 0;
char g_szCreateName[24] = {};

void ResetLoginState() {
    g_iLoginServerIdx = 0;
    g_qwRandKey = 0;
    g_gsServerList.clear();
    g_ServerIndex = 0;
    g_iPlayerAction = 0;
    // Ends the text at its first byte; the other 23 bytes keep what they held.
    g_szCreateName[0] = '\0';
    g_bCreateRole = 0;
    g_iConnectType.store(0);
    g_PlayerGender = 0;
    g_iPlayStartAnumationState = 2;
    g_wOpenFuncLvl = 0;
    g_iOpenPay = 0;
    g_iCollectFlag = 0;
}

}  // namespace Data

std::atomic<int> g_iConnectType{0};
int32_t g_iPlayStartAnumationState = 2;
uint16_t g_wOpenFuncLvl = 0;
int32_t g_iOpenPay = 0;
int32_t g_iCollectFlag = 0;

}  // namespace Dunmarrow
