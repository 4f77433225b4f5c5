// Activity (14) and present (8) replies: growth fund, world-boss entry, treasure boxes and
// their logs, the extra-charge steps, presents and pushed mail.
#include "replies_fixture.h"

#include "Data/role/RecordIO.h"
#include "GameLogic/NetMsg/NetMsgId.h"

using namespace replytest;
using namespace Dunmarrow::GameNet;

namespace {

// Feeds activity and present replies through Dispatch and checks the game data they change and the
// screen calls they cause. Payloads are put together field by field, so their sizes and order must
// match what the handlers read. Calls to the screens are logged in seams.calls, and comparing the
// whole list checks their order and that nothing extra was called. Tests that loop over cases call
// Fresh first, so no case sees the state of the one before.
class ActivityRepliesTest : public RepliesTest {};

// One 15-byte treasure box record.
std::vector<uint8_t> Box(uint8_t id, uint8_t state) { return Bytes().u8(id).u8(state).fill(0, 13); }

TEST_F(ActivityRepliesTest, SixTreasureBoxesLogTheAssertionAndStoreBoxesOneToFive) {
    RecordInterfaces({39});
    Bytes payload;
    // The count byte comes first, then six 15-byte records, 91 bytes in all. The sixth trips the
    // assertion, yet the first five are still stored and the interface still opens.
    payload.u8(6);
    for (uint8_t id = 1; id <= 5; ++id) payload.append(Box(id, 2));
    payload.append(Box(6, 2));
    Dispatch(NMT_GS_ACTIVITY, NET_GS_ACTIVITY_TREASURY_INFO, payload);
    EXPECT_TRUE(ConsoleHas("Assert failed:  (Recv_NET_GS_ACTIVITY_TREASURY_INFO:"));
    CMyseriousTreasureUIData* treasure = CMyseriousTreasureUIData::getInstance();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(treasure->getBox(i)->cBoxId, i + 1) << i;
    EXPECT_TRUE(treasure->isBoxInfoReceived());
    EXPECT_EQ(seams.calls, std::vector<std::string>{"interface 39"});
}

TEST_F(ActivityRepliesTest, ABoxIdZeroOrSixChangesNoBox) {
    // Box ids run from 1 to 5 and are stored at id - 1, so 0 would land at -1 and 6 at 5, both
    // outside the array.
    for (uint8_t id : {0, 6}) {
        Fresh();
        Dispatch(NMT_GS_ACTIVITY, NET_GS_ACTIVITY_TREASURY_INFO, Bytes().u8(1).append(Box(id, 2)));
        CMyseriousTreasureUIData* treasure = CMyseriousTreasureUIData::getInstance();
        for (int i = 0; i < 5; ++i) EXPECT_NE(treasure->getBox(i)->cState, 2) << int(id) << " box " << i;
        EXPECT_FALSE(ConsoleHas("Assert failed")) << "five or fewer is no assertion";
    }
}

TEST_F(ActivityRepliesTest, EventLogsGoToTheirBoxNewestFirst) {
    const auto log = [](uint32_t time) { return Bytes().u32(time).u8(1).fill(0, 28); };
    // The payload starts with the box id and the number of logs, both 2 here; each log is 33
    // bytes.
    Dispatch(NMT_GS_ACTIVITY, NET_GS_ACTIVITY_TREASURY_EVENTLOG, Bytes().u8(2).u8(2).append(log(10)).append(log(20)));
    CMyseriousTreasureUIData* treasure = CMyseriousTreasureUIData::getInstance();
    // The selection counts from zero, so 1 picks the box with id 2.
    treasure->setSelectBox(1);
    const auto logs = treasure->getSelectTreasuryEventLog();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].dwTime, 20u);
    EXPECT_EQ(logs[1].dwTime, 10u);
}

TEST_F(ActivityRepliesTest, TheExtraChargeStepsLandOnTheRoleRecordByteForByte) {
    std::vector<uint8_t> steps(SSExtraChargeData::kSize);
    // The step of 7 gives neighbouring bytes different values, so a shifted or swapped field would
    // show.
    for (size_t i = 0; i < steps.size(); ++i) steps[i] = static_cast<uint8_t>(i * 7 + 3);
    Dispatch(NMT_GS_ACTIVITY, NET_GS_ACTIVITY_EXTRA_CHARGE, steps);
    uint8_t record[_SSCPlayerData::kSize] = {};
    ASSERT_TRUE(Data::WriteRecord(role(), record, sizeof record));
    // The steps fill bytes 241 to 736 of the written record, 496 in all.
    EXPECT_EQ(std::vector<uint8_t>(record + 241, record + 737), steps);
}

TEST_F(ActivityRepliesTest, GrowthFundAndWorldBossEntry) {
    seams.Install();
    RecordInterfaces({32});
    Dispatch(NMT_GS_ACTIVITY, NET_GS_ACTIVITY_GROWTHPLAN_OPEN, {});
    EXPECT_TRUE(Data::g_player.GetGameFlag(7));
    std::vector<uint8_t> standing(_SKillBossSelfInfo::kSize);
    // Values from 1 to 68 leave no zero byte, so a byte that was not copied can't pass for one
    // that was.
    for (size_t i = 0; i < standing.size(); ++i) standing[i] = static_cast<uint8_t>(i + 1);
    Dispatch(NMT_GS_ACTIVITY, NET_GS_ACTIVITY_WORLDBOSS_ENTER, standing);
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"InitRechargeInfo", "RefreshTableView", "initializeSelfInfo",
                                                      "interface 32"}));
    EXPECT_EQ(std::vector<uint8_t>(seams.bossRecord.byData, seams.bossRecord.byData + 68), standing);
}

TEST_F(ActivityRepliesTest, OpenedPresentsApplyTheirAwardsAndReloadTheGiftBox) {
    seams.Install();
    seams.RecordPopups();
    Dispatch(NMT_GS_PRESENT, NET_GS_PRESNET_OPEN, AwardList({Award(2, 60001, 4, 5)}));
    // The reward pop-up comes before the gift box reload.
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"popup CRewardAnimationLayer 0", "RecvGiftBagMsgFromServer"}));
    EXPECT_EQ(ItemPile(60001), 4);
}

TEST_F(ActivityRepliesTest, ANewMailReloadsTheGiftBoxOnlyWhileItRuns) {
    struct Case {
        bool running;
        std::vector<std::string> calls;
    } const cases[] = {
        {true, {"addGiftData 77 1", "RecvGiftBagMsgFromServer", "updateSetRedLabel"}},
        {false, {"addGiftData 77 1", "updateSetRedLabel"}},
    };
    // Only the reload depends on the gift box running; the mail is stored and the red label
    // updated either way.
    for (const Case& c : cases) {
        Fresh();
        seams.Install();
        seams.giftRunning = c.running;
        Dispatch(NMT_GS_PRESENT, NET_GS_MAIL_RECEIVE, pdtest::Present(77, "hello"));
        EXPECT_EQ(seams.calls, c.calls) << c.running;
    }
}

}  // namespace
