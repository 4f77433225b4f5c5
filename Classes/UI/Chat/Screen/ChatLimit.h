#pragma once
// The chat limits: whether a line may go, decided before it is sent (level, recharge total, mute,
// minimum intervals and a guard against repeating the same world line). They run in the client as
// a courtesy; the server applies its own and sends the mute (10,6).
#include <cstdint>
#include <deque>

namespace Dunmarrow {

// One recent world line kept by the repeat guard.
struct ChatUnit {
    static constexpr int kTextSize = 120;
    int32_t iTime = 0;
    char szText[kTextSize] = {};
};

// The repeat guard's queue, oldest first; lives for the whole run.
extern std::deque<ChatUnit> s_dequeChatUnits;
// Seconds since 1970 of the player's last sent world and guild lines (0 at start).
extern int32_t g_iLastChatWorldTime;
extern int32_t g_iLastChatGuidTime;

// 1 when the line (channel 0 world, 1 guild) may be sent, 0 when not, after showing the reason as
// a tip. A world line that completes a run of repeats mutes the player (tip 274) and is still sent.
int VerifyChatLimit(int channel, int now, const char* text, int length);

// Empties the repeat guard (the channel SDK's account switch).
void ClearChatLimit();

// Installs ClearChatLimit as the shell's clearChatLimit hook.
void InstallChatLimitHook();

}  // namespace Dunmarrow
