// After the returning road against the test server, the game server pushes a batch of chat,
// friend, guild, rank and shop messages; the real network thread, front and handler lists
// deliver them and the model changes with every screen pointer null.
#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "Config/GameConfig.h"
#include "Core/Logger.h"
#include "Data/role/AllianceMember.h"
#include "Data/role/Friend.h"
#include "GameLogic/Net/ChatHandlers.h"
#include "GameLogic/Net/ChatMessages.h"
#include "NetWork/NetKeySetting.h"
#include "NetWork/Network.h"
#include "UI/Activity/RankListData.h"
#include "loginroad/pushed_replies_fixture.h"
#include "test_server.h"

namespace socialtest {
namespace {

using namespace Dunmarrow;
using roadtest::Bytes;

const char kKey[] = "S0C1ALK";

// Plain concatenation in argument order; the list headers in the batch below state the number of
// records that follow.
std::vector<uint8_t> cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// The same 114 bytes as the fixture's friend record, with the 77 bytes of slots left zero. The 1
// near the end marks a new friend, which the test later reads back as an application.
std::vector<uint8_t> friendRecord(uint64_t id) {
    return Bytes().u64(id).text("Friend" + std::to_string(id), 24).u8(0).u16(9).zeros(77).u8(1).u8(0).out;
}
std::vector<uint8_t> member(uint64_t id) {
    return Bytes().u64(id).text("Member" + std::to_string(id), 24).u8(0).u16(9).zeros(119).u8(0).u32(0).u32(5).out;
}
// One part of a rank list: the last-part flag, the row count, then n rows with ids rising from
// first. The player's own rank follows the rows only when own is set. The count travels in one
// byte, so n must stay below 256.
std::vector<uint8_t> rankPart(uint8_t last, uint64_t first, int n, bool own) {
    Bytes b;
    b.u8(last).u8(static_cast<uint8_t>(n));
    for (int i = 0; i < n; ++i) b.u64(first + i).text("R", 24).u8(0).u16(1).u64(1).u32(static_cast<uint32_t>(first + i)).zeros(940);
    if (own) b.u32(33);
    return b.out;
}
std::vector<uint8_t> chatLine(uint64_t id, const std::string& text) {
    return Bytes().u64(id).text("Ana", 24).u8(1).u16(3).u32(0).u32(1700000000).text(text, 120).out;
}

class SocialOnTheWire : public roadtest::PushedRepliesTest {
protected:
    SocialOnTheWire() : PushedRepliesTest(kKey) {}
    // The rank list is a shared object that outlives the test, so its purpose is put back to 0.
    void clearModel() override {
        CRankListData::ShareData()->setRankListPurpose(0);
    }
};

TEST_F(SocialOnTheWire, APushedBatchChangesTheModelWithEveryScreenClosed) {
    playReturningRoad();
    // Taken from the model after the road has been played, since the echo line and the second
    // guild member must carry the id the player really has.
    const uint64_t self = Data::g_player.GetPlayerData().qwRoleID;
    CRankListData* ranks = CRankListData::ShareData();
    ranks->setRankType(1);
    ranks->setRankListPurpose(1);
    // The count of 10 checked at the end relies on list 1 starting empty.
    ranks->clearRankData(1);
    // The recharge is checked as a difference, so the total the role already had does not matter.
    const uint32_t chargeBefore = Data::g_player.GetPlayerData().dwCumulativeCharge;

    testserver::TestServer& game = *servers_["game"];
    // Sent in this order. The guild members come in two parts and the rank rows in three, the
    // leading byte being 1 on the closing part; only the closing rank part carries the own rank.
    // The charge stands last because the wait below uses it as the end mark.
    const std::vector<std::pair<std::pair<uint8_t, uint8_t>, std::vector<uint8_t>>> batch = {
        {{GameNet::NMT_GS_CHAT, GameNet::NET_GS_CHAT_WORLD}, chatLine(7, "first line")},
        {{GameNet::NMT_GS_CHAT, GameNet::NET_GS_CHAT_WORLD}, chatLine(self, "my own echo")},
        {{GameNet::NMT_GS_CHAT, GameNet::NET_GS_CHAT_WORLD}, chatLine(8, "second line")},
        {{GameNet::NMT_GS_CHAT, GameNet::NET_GS_WORLD_NOTICE}, Bytes().u8(2).text("Bram", 24).u16(5).out},
        {{GameNet::NMT_GS_FRIEND, GameNet::NET_GS_FRIEND_LIST}, cat({Bytes().u8(1).u16(2).out, friendRecord(501), friendRecord(502)})},
        {{GameNet::NMT_GS_ALLIANCE, GameNet::NET_GS_GUILD_INFO}, Bytes().u32(77).zeros(343).out},
        {{GameNet::NMT_GS_ALLIANCE, GameNet::NET_GS_GUILD_MemberList}, cat({Bytes().u8(0).u16(1).out, member(601)})},
        {{GameNet::NMT_GS_ALLIANCE, GameNet::NET_GS_GUILD_MemberList}, cat({Bytes().u8(1).u16(1).out, member(self)})},
        {{GameNet::NMT_GS_RANK, GameNet::NET_GS_RANK_WIZARD}, rankPart(0, 1, 4, false)},
        {{GameNet::NMT_GS_RANK, GameNet::NET_GS_RANK_WIZARD}, rankPart(0, 5, 4, false)},
        {{GameNet::NMT_GS_RANK, GameNet::NET_GS_RANK_WIZARD}, rankPart(1, 9, 2, true)},
        {{GameNet::NMT_GS_SHOP, GameNet::NET_GS_SHOP_LOTTERY}, Bytes().u8(1).u8(2).u16(60003).u32(2).u64(880001).out},
        {{GameNet::NMT_GS_SHOP, GameNet::NET_GS_SHOP_CHARGE}, Bytes().u8(2).u32(60).u32(600).u32(888).u16(1).u16(1).u8(0).out},
    };
    for (const auto& m : batch) ASSERT_TRUE(game.pushFrame(m.first.first, m.first.second, m.second));
    // The network thread delivers while frames run, so the model is read only after the total has
    // risen by the 60 of the last message.
    ASSERT_TRUE(framesUntil([&] { return Data::g_player.GetPlayerData().dwCumulativeCharge == chargeBefore + 60; }))
        << "the recharge, the batch's last message, arrived";

    const GameNet::SAllChatWorlMsg& world = GameNet::g_AllChatMsg[GameNet::CHAT_WORLD];
    // At least two rather than exactly two: the lines are read from the end, so earlier ones do no
    // harm, and the check keeps byCount - 2 from going negative.
    ASSERT_GE(world.byCount, 2);
    EXPECT_STREQ(world.sLines[world.byCount - 2].szText, "first line");
    EXPECT_STREQ(world.sLines[world.byCount - 1].szText, "second line") << "the echo is not stored";
    EXPECT_EQ(GameNet::g_WholeWorldNoticeMsg.byCount, 1);
    // Both friend records carry the new-friend mark.
    EXPECT_EQ(Data::g_player.GetApplicationCount(), 2);
    EXPECT_EQ(Data::g_player.GetFriend(502)->GetApplication(), 1);
    EXPECT_EQ(Data::g_player.GetPlayerData().dwGuildId, 77u);
    // One member from each part: the second part adds to the first instead of replacing it.
    EXPECT_EQ(Data::g_player.GetObjectCount(Data::ET_ALLIANCE_MEMBER), 2u);
    // Found because the second member was built with the player's own id.
    ASSERT_NE(Data::g_player.GetOwnAllianceMember(), nullptr);
    // 4 + 4 + 2 rows from the three parts.
    EXPECT_EQ(ranks->getRankCount(1), 10);
    EXPECT_EQ(ranks->getSelfRank(1), 33);
    ASSERT_NE(Data::g_player.GetBag().getItemInBagById(60003), nullptr) << "the summoned award";
    EXPECT_EQ(Data::g_player.GetPlayerData().dwVipChargeTotal, 600u);
    EXPECT_EQ(Data::g_player.GetPlayerData().dwRechargeValue, 888u);
}

}  // namespace
}  // namespace socialtest
