// Every sum of a time and a length is taken in 64 bits: settings and mute fields come from a file
// and the server, and a wrapped sum would let a line through or block it for ever.
#include "UI/Chat/Screen/ChatLimit.h"

#include <algorithm>
#include <cstring>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Platform/GameHooks.h"
#include "UI/Common/GameStringFormat.h"

namespace Dunmarrow {

std::deque<ChatUnit> s_dequeChatUnits;
int32_t g_iLastChatWorldTime = 0;
int32_t g_iLastChatGuidTime = 0;

namespace {

enum : unsigned {
    kLevelTip = 272,
    kRechargeTip = 273,
    kMutedNowTip = 274,
    kWorldWaitTip = 275,
    kGuildWaitTip = 276,
    kMutedTip = 277,
};
// The guard acts on more than this many kept lines (not on the duplicate-count setting).
constexpr size_t kRepeatUnits = 4;

void tip(unsigned id) { Game::CRootScene::ShowSystemTips(Game::GameString(id)); }
void tipSeconds(unsigned id, int64_t seconds) {
    Game::CRootScene::ShowSystemTips(Game::FormatGameString(id, {static_cast<long long>(seconds)}).c_str());
}

uint32_t clampU32(int64_t value) { return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, UINT32_MAX)); }

// Keeps the line, drops what has aged out, and mutes when the kept lines are all one text.
void guardRepeats(int now, const char* text, int length) {
    ChatUnit unit;
    unit.iTime = now;
    const size_t n = std::min<size_t>(static_cast<size_t>(std::max(length, 0)), strnlen(text, ChatUnit::kTextSize));
    std::memcpy(unit.szText, text, n);
    s_dequeChatUnits.push_back(unit);
    while (!s_dequeChatUnits.empty() &&
           static_cast<int64_t>(now) >=
               static_cast<int64_t>(s_dequeChatUnits.front().iTime) + g_iChatWorldDuplicateInterval) {
        s_dequeChatUnits.pop_front();
    }
    if (s_dequeChatUnits.size() <= kRepeatUnits) return;
    for (size_t i = 1; i < s_dequeChatUnits.size(); ++i) {
        if (std::strncmp(s_dequeChatUnits[i - 1].szText, s_dequeChatUnits[i].szText, ChatUnit::kTextSize) != 0) return;
    }
    GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
    // An offence long after the last mute ended starts afresh; a sooner one lengthens the mute.
    if (static_cast<int64_t>(role.dwChatBanEnd) + g_iChatWorldDuplicatedLimitSlice < now) {
        role.dwChatBanLength = clampU32(g_iChatWorldDuplicatedLimitInterval);
    } else {
        role.dwChatBanLength = clampU32(static_cast<int64_t>(role.dwChatBanLength) + g_iChatWorldDuplicatedLimitInterval);
    }
    role.dwChatBanEnd = clampU32(static_cast<int64_t>(now) + role.dwChatBanLength);
    Logger::LogInfo("chat: muted for %u s by the repeat guard", role.dwChatBanLength);
    tip(kMutedNowTip);
}

int verifyWorld(int now, const char* text, int length) {
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    if (role.wLevel < g_iChatWorldLevelLimit) {
        tip(kLevelTip);
        return 0;
    }
    if (static_cast<int64_t>(role.dwRechargeValue) < g_iChatWorldChargeLimit) {
        tip(kRechargeTip);
        return 0;
    }
    if (static_cast<int64_t>(now) < role.dwChatBanEnd) {
        tipSeconds(kMutedTip, static_cast<int64_t>(role.dwChatBanEnd) - now + 1);
        return 0;
    }
    const int64_t due = static_cast<int64_t>(g_iLastChatWorldTime) + g_iChatWorldInterval;
    if (now < due) {
        tipSeconds(kWorldWaitTip, due - now + 1);
        return 0;
    }
    g_iLastChatWorldTime = now;
    if (g_iChatWorldDuplicateCount <= 0) return 1;
    guardRepeats(now, text ? text : "", length);
    return 1;  // the line that triggered a mute still goes; the next ones meet the mute
}

}  // namespace

int VerifyChatLimit(int channel, int now, const char* text, int length) {
    if (channel == 1) {
        const int64_t due = static_cast<int64_t>(g_iLastChatGuidTime) + g_iChatGuildInterval;
        if (now < due) {
            tipSeconds(kGuildWaitTip, due - now + 1);
            return 0;
        }
        g_iLastChatGuidTime = now;
        return 1;
    }
    if (channel != 0) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "chat type wrong");
        return 1;
    }
    return verifyWorld(now, text, length);
}

void ClearChatLimit() { s_dequeChatUnits.clear(); }

void InstallChatLimitHook() {
    Platform::GameHooks hooks = Platform::gameHooks();
    hooks.clearChatLimit = &ClearChatLimit;
    Platform::setGameHooks(std::move(hooks));
}

}  // namespace Dunmarrow
