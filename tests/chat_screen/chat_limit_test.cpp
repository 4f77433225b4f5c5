// The chat limits over one table: settings, role and earlier sends in, each send's result and tip
// and the mute fields out; then the account switch's hook emptying the repeat guard.
#include <gtest/gtest.h>

#include <vector>

#include "Config/GameString.h"
#include "Platform/GameHooks.h"
#include "UI/Common/GameStringFormat.h"
#include "chat_fixture.h"

namespace chatscreentest {
namespace {

// Times in the tables are seconds added to this base. It is large enough that a mute ending long
// before the first send, such as 40 - 1801, still gives a positive unsigned clock value.
constexpr int T = 1000000;

struct SSend {
    int channel;
    int at;
    const char* text;
    int result;
    unsigned tip;           // 0: none
    long long seconds = -1;  // the tip's number, -1: a plain tip
};

struct SLimitCase {
    const char* what;
    uint16_t level;
    uint32_t recharge;
    // Because 0 means never muted, a row cannot describe a mute that ends exactly at T.
    int64_t banEnd;  // relative to T; 0: never muted
    uint32_t banLength;
    int duplicateCount;
    std::vector<SSend> sends;
    int64_t wantBanEnd;  // relative to T; 0: the mute fields stay as they were
    // Compared only when wantBanEnd is nonzero; otherwise banLength is expected back.
    uint32_t wantBanLength;
};

std::vector<SSend> sameLines(int from, int count, const char* text, int step = 10) {
    std::vector<SSend> sends;
    for (int i = 0; i < count; ++i) sends.push_back({0, from + i * step, text, 1, 0});
    return sends;
}

// Appends the further lists in argument order through a fold over the comma operator; first is a
// copy, so the caller's list stays unchanged.
template <class... More>
std::vector<SSend> joined(std::vector<SSend> first, const More&... more) {
    (first.insert(first.end(), more.begin(), more.end()), ...);
    return first;
}

// The fifth identical line still returns 1: it passes and starts the mute at once, which is why it
// carries tip 274. Sends given in last meet that mute.
std::vector<SSend> fiveThen(std::vector<SSend> last) {
    std::vector<SSend> sends = sameLines(0, 4, "again");
    sends.push_back({0, 40, "again", 1, 274});
    sends.insert(sends.end(), last.begin(), last.end());
    return sends;
}

// The mute numbers: a fifth line at 40 mutes for 60 s, so until 100, and a send at 50 is told 100
// - 50 + 1 = 51. After an earlier mute of 240 s that ended 1800 s before, the new one lasts 240 +
// 60 = 300; one second older and it is 60 again. In the mixed row "other" from 40 still holds the
// guard off at 90, and the mute falls at 100.
TEST_F(ChatTest, ChatLimitsDecideEachLineInOrder) {
    const SLimitCase cases[] = {
        {"level 19", 19, 1000, 0, 0, 5, {{0, 0, "hi", 0, 272}}, 0, 0},
        {"recharge 199", 20, 199, 0, 0, 5, {{0, 0, "hi", 0, 273}}, 0, 0},
        {"two lines 9 s apart", 20, 200, 0, 0, 5, {{0, 0, "a", 1, 0}, {0, 9, "b", 0, 275, 2}}, 0, 0},
        {"five identical lines mute on the fifth, a sixth meets the mute", 20, 200, 0, 0, 5,
         fiveThen({{0, 50, "again", 0, 277, 51}}), 100, 60},
        {"a mute that ended more than 1800 s before starts afresh", 20, 200, 40 - 1801, 240, 5, fiveThen({}), 100, 60},
        {"a mute that ended sooner lengthens", 20, 200, 40 - 1800, 240, 5, fiveThen({}), 40 + 300, 300},
        {"one different line keeps the guard off until five identical lines remain within 60 s", 20, 200, 0, 0, 5,
         joined(sameLines(0, 4, "same"), std::vector<SSend>{{0, 40, "other", 1, 0}}, sameLines(50, 5, "same"),
                std::vector<SSend>{{0, 100, "same", 1, 274}}),
         160, 60},
        {"duplicate count 0 turns the guard off", 20, 200, 0, 0, 0, sameLines(0, 7, "again"), 0, 0},
        {"guild lines 29 s apart", 1, 0, 0, 0, 5, {{1, 0, "g", 1, 0}, {1, 29, "g", 0, 276, 2}, {1, 30, "g", 1, 0}}, 0, 0},
        {"another channel passes", 1, 0, 0, 0, 5, {{2, 0, "n", 1, 0}}, 0, 0},
    };
    for (const SLimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetChat();
        g_iChatWorldDuplicateCount = c.duplicateCount;
        // A reference to the live role: VerifyChatLimit writes a new mute into the same fields
        // that are compared after the sends.
        GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
        role.wLevel = c.level;
        role.dwRechargeValue = c.recharge;
        role.dwChatBanEnd = c.banEnd ? static_cast<uint32_t>(T + c.banEnd) : 0;
        role.dwChatBanLength = c.banLength;
        for (const SSend& s : c.sends) {
            SCOPED_TRACE(s.at);
            // Without this a tip left by the previous send could pass for the tip of this one.
            clearTip();
            const int length = static_cast<int>(std::strlen(s.text));
            EXPECT_EQ(VerifyChatLimit(s.channel, T + s.at, s.text, length), s.result);
            const std::string want = s.tip == 0 ? std::string()
                                     : s.seconds < 0 ? std::string(Game::GameString(s.tip))
                                                     : Game::FormatGameString(s.tip, {s.seconds});
            EXPECT_EQ(lastTip(), want);
        }
        const uint32_t startEnd = c.banEnd ? static_cast<uint32_t>(T + c.banEnd) : 0u;
        EXPECT_EQ(role.dwChatBanEnd, c.wantBanEnd ? static_cast<uint32_t>(T + c.wantBanEnd) : startEnd);
        EXPECT_EQ(role.dwChatBanLength, c.wantBanEnd ? c.wantBanLength : c.banLength);
    }
}

TEST_F(ChatTest, LimitSumsNearTheTopOfTheRangeNeitherWrapNorBlockForEver) {
    // 2147483632 + 2147483647 is 4294967279, which reads as -17 in 32 signed bits, a moment
    // already past.
    g_iChatWorldInterval = 0x7FFFFFFF;
    g_iLastChatWorldTime = 0x7FFFFFF0;
    clearTip();
    // 32-bit sums would wrap negative and let the line through.
    EXPECT_EQ(VerifyChatLimit(0, 0x7FFFFFF5, "x", 1), 0);
    EXPECT_NE(lastTip(), "");
    // With the last send far back and the interval at 10, only the mute can refuse the next line.
    g_iLastChatWorldTime = 0;
    g_iChatWorldInterval = 10;
    GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
    // 4294967280 - 2147483632 + 1 gives the 2147483649 seconds expected in the tip.
    role.dwChatBanEnd = 0xFFFFFFF0u;
    role.dwChatBanLength = 0xFFFFFFF0u;
    // Muted until the end of the 32-bit clock: the number of seconds shown is exact.
    clearTip();
    EXPECT_EQ(VerifyChatLimit(0, 0x7FFFFFF0, "x", 1), 0);
    EXPECT_EQ(lastTip(), "你已被禁言，2147483649秒后才能发言");
}

TEST_F(ChatTest, TheAccountSwitchHookEmptiesTheRepeatGuard) {
    // Four lines are one short of the repeat that mutes, so the guard is full enough for the next
    // one to matter.
    for (int i = 0; i < 4; ++i) ASSERT_EQ(VerifyChatLimit(0, T + 10 * i, "again", 5), 1);
    ASSERT_EQ(s_dequeChatUnits.size(), 4u);
    ASSERT_TRUE(Platform::gameHooks().clearChatLimit);
    Platform::gameHooks().clearChatLimit();
    EXPECT_TRUE(s_dequeChatUnits.empty());
    clearTip();
    // Had the four lines stayed, this would be the fifth and would also return 1; only the empty
    // tip and the zero mute length tell the two outcomes apart.
    EXPECT_EQ(VerifyChatLimit(0, T + 40, "again", 5), 1);
    EXPECT_EQ(lastTip(), "") << "a fifth line after the switch is the first one kept";
    EXPECT_EQ(Data::g_player.GetPlayerData().dwChatBanLength, 0u);
}

}  // namespace
}  // namespace chatscreentest
