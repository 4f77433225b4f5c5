// The award replies (11): each applies its list, marks the row its screen asked for and calls
// what is open, in order; with every seam null the model still changes.
#include "replies_fixture.h"

#include <functional>

#include "Data/doc/GameDataManager.h"
#include "Data/role/RecordIO.h"
#include "GameLogic/NetMsg/NetMsgId.h"
#include "System/BattleLayerData.h"

using namespace replytest;
using namespace Dunmarrow::GameNet;

namespace {

// The lists below carry this id, so ItemPile(kItem) tells how much of a list was applied.
constexpr uint16_t kItem = 60001;

// One row per reply. Both table tests walk the same rows: the first compares everything, the
// second leaves out the calls because no seam is set there.
struct AwardCase {
    const char* what;
    uint8_t id;
    // Compared as a whole, so a missing, extra or swapped call fails the row. An empty list means
    // that the reply makes no recorded call.
    std::vector<std::string> calls;
    // 3 where the reply applies the list; 0 for wizard level, growth fund, prayer and code, whose
    // replies leave the item pile alone.
    int itemsAdded;  // of the one-item list every case sends
    // Sets the global id that tells the reply which row was asked for, since the payload carries
    // only the list. Null where the row needs no such id.
    std::function<void()> setup;
    // Reads the mark back after the dispatch, through the fixture when it needs tables(). Null
    // where the row has no mark to check; calling an empty std::function would throw, so the tests
    // look first.
    std::function<bool(RepliesTest&)> changed;
};

class AwardRepliesTest : public RepliesTest {
protected:
    // The limited activity row looks up its id and kind while the vector is built, which happens
    // before the loop's first Fresh(). The data tables must therefore be loaded when this is
    // called.
    std::vector<AwardCase> Cases() {
        return {
            {"opening award", NET_GS_AWARD_LOGIN,
             {"popup CRewardAnimationLayer 0", "ReceiveFromServerForOpenServerAward"}, 3, nullptr, nullptr},
            {"sign-in", NET_GS_AWARD_SIGN, {"popup CRewardAnimationLayer 0", "RefreshBtnState", "CheckAddRedFlag"}, 3,
             nullptr, nullptr},
            {"achievement", NET_GS_AWARD_ACHIEVEMENT,
             {"ReceiveFromServer 16", "CheckAddRedFlag", "popup CDropItemFlyLayer 1"}, 3, nullptr, nullptr},
            {"wizard level", NET_GS_AWARD_WIZARDLEVEL, {}, 0, nullptr, nullptr},
            {"growth fund", NET_GS_AWARD_GROWTHPLAN,
             {"RefreshGroupItem", "EnableGrowUpRedImage", "popup CRewardAnimationLayer 0"}, 0, nullptr, nullptr},
            {"prayer", NET_GS_AWARD_TILI, {"ReceivePrayMsg 16", "CheckAddRedFlag"}, 0, nullptr, nullptr},
            {"month card", NET_GS_AWARD_MONTHCARD,
             {"popup CRewardAnimationLayer 0", "updateEventLayer 4", "CheckAddRedFlag"}, 3, nullptr,
             [](RepliesTest&) { return Data::g_player.GetGameFlag(4); }},
            {"chapter stars", NET_GS_AWARD_MISSION, {"popup CRewardAnimationLayer 0", "ReceiveFromServerRefresh"}, 3,
             nullptr, nullptr},
            {"daily task", NET_GS_AWARD_DAILYTASK, {"popup CRewardAnimationLayer 0"}, 3, nullptr, nullptr},
            {"daily box", NET_GS_AWARD_DAILYBOX, {"popup CDropItemFlyLayer 1"}, 3, nullptr, nullptr},
            {"code", NET_GS_AWARD_CDKEY, {}, 0, nullptr, nullptr},
            {"charge succession", NET_GS_AWARD_CHARGESUCCESSION,
             {"popup CRewardAnimationLayer 0", "RefreshBtnState", "CheckAddRedFlag"}, 3, nullptr, nullptr},
            {"plot competition", NET_GS_AWARD_PLOTCOMPETITION,
             {"popup CRewardAnimationLayer 0", "RefreshBtnState", "CheckAddRedFlag"}, 3, nullptr, nullptr},
            {"seven-day task", NET_GS_AWARD_SEVENDAYTASK,
             {"popup CRewardAnimationLayer 0", "switchSevenDayFinshedByID 2", "RefreshTableView 0"}, 3,
             [] { g_iSevenDayTaskAwardID = 2; },
             [](RepliesTest& t) {
                 // The number matches the one setup wrote to g_iSevenDayTaskAwardID and the one in
                 // the expected switchSevenDayFinshedByID call.
                 return t.tables().m_SevenDayCarnivalData.GetSevenDayBaseDataByNumber(2)->bRewardTaken;
             }},
            {"seven-day all", NET_GS_AWARD_SEVENDAYALLTASK, {"popup CRewardAnimationLayer 0", "InitBtn"}, 3, nullptr,
             [](RepliesTest&) { return Data::g_player.GetGameFlag(16); }},
            {"battle value", NET_GS_AWARD_BASICACTIVITY, {"popup CRewardAnimationLayer 0", "RefreshTableView"}, 3,
             [] { g_iBattleValueActivityAwardID = FirstBasicActivity(); },
             [](RepliesTest& t) {
                 return t.tables().m_ActivityBasicData.getActivityBasicData(FirstBasicActivity())->bAwardFlag;
             }},
            {"limited activity", NET_GS_AWARD_TIMELIMITACTIVITY,
             {"popup CRewardAnimationLayer 0", "recvLimitItemAlreadyReward " + LimitKindOf(FirstLimitItem()) + " " +
                                                   std::to_string(FirstLimitItem()),
              "RefreshTableView"},
             3, [] { g_iLimitActivityAwardID = FirstLimitItem(); }, nullptr},
            {"each extra charge", NET_GS_AWARD_CHARGEEACHEXTRA, {"popup CRewardAnimationLayer 0"}, 3, nullptr, nullptr},
            {"total extra charge", NET_GS_AWARD_CHARGETOTALEXTRA, {"popup CRewardAnimationLayer 0"}, 3, nullptr,
             nullptr},
        };
    }
    // Takes the lowest id that has a row, or 0 when there is none below 100000. Setup and check
    // each repeat the scan after the same Fresh(), so both mean the same row.
    static int FirstBasicActivity() {
        for (int id = 1; id < 100000; ++id)
            if (GGameDataMgr->m_ActivityBasicData.getActivityBasicData(id)) return id;
        return 0;
    }
    // The same scan on the limited activities. Its id goes both into the global the reply reads
    // and into the text of the expected call.
    static int FirstLimitItem() {
        for (int id = 1; id < 100000; ++id)
            if (GGameDataMgr->m_LimitActivityData.GetBaseDataByID(id)) return id;
        return 0;
    }
    // The kind comes from the table rather than a literal, so the expected call text follows the
    // sample data.
    static std::string LimitKindOf(int id) {
        return std::to_string(GGameDataMgr->m_LimitActivityData.getLimitActivityTypeByID(id));
    }
};

// Its count of 3 is the 3 expected in itemsAdded.
const std::vector<uint8_t> kOneItem = AwardList({Award(2, kItem, 3, 7001)});

TEST_F(AwardRepliesTest, EachReplyAppliesItsListAndCallsWhatIsOpenInOrder) {
    for (const AwardCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        // Without a reset for each row the pile would grow 3, 6, 9 and the marks of earlier rows
        // would still be set.
        Fresh();
        seams.Install();
        seams.RecordPopups();
        // Must come after Fresh() and before the dispatch, which is when the reply reads the id.
        if (c.setup) c.setup();
        Dispatch(NMT_GS_AWARD, c.id, kOneItem);
        EXPECT_EQ(seams.calls, c.calls);
        EXPECT_EQ(ItemPile(kItem), c.itemsAdded);
        if (c.changed) {
            EXPECT_TRUE(c.changed(*this));
        }
    }
}

// Runs the rows again without Install(), to show that a null seam skips only its own call and not
// the list or the mark.
TEST_F(AwardRepliesTest, WithEverySeamNullTheAwardsAndMarksStillLand) {
    for (const AwardCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        Fresh();
        if (c.setup) c.setup();
        Dispatch(NMT_GS_AWARD, c.id, kOneItem);
        EXPECT_EQ(ItemPile(kItem), c.itemsAdded);
        if (c.changed) {
            EXPECT_TRUE(c.changed(*this));
        }
    }
}

// The time is a u32 behind the list, so its offset depends on the number of awards: one count byte
// plus 15 bytes for each gives 1, 16 or 31. With fewer than four bytes left, the old time stays.
TEST_F(AwardRepliesTest, TheMonthCardTimeFollowsTheAwardList) {
    struct Case {
        const char* what;
        std::vector<uint8_t> payload;
        uint32_t timeLeft;
    } const cases[] = {
        {"one award, then the time", Bytes().append(kOneItem).u32(86400), 86400},
        {"two awards, then the time at 31",
         Bytes().append(AwardList({Award(2, kItem, 1, 1), Award(10, 0, 5)})).u32(3600), 3600},
        {"no awards, then the time", Bytes().u8(0).u32(60), 60},
        {"the list alone keeps the time", kOneItem, 500},
        {"three bytes of time keep it", Bytes().append(kOneItem).u8(1).u8(2).u8(3), 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // A start value other than zero tells a kept time from a cleared one.
        Data::g_player.SetMonthCardLeftTime(500);
        Dispatch(NMT_GS_AWARD, NET_GS_AWARD_MONTHCARD, c.payload);
        EXPECT_EQ(role().dwMonthCardLeftTime, c.timeLeft);
        EXPECT_FLOAT_EQ(Data::g_player.GetMonthCardCountDown(), static_cast<float>(c.timeLeft));
        // The flag is expected in all five cases, so it does not depend on the time being sent.
        EXPECT_TRUE(Data::g_player.GetGameFlag(4));
    }
}

// The unknown entry sits in the middle, so the last award lands only if the reader steps over a
// full entry and goes on.
TEST_F(AwardRepliesTest, AnUnknownKindWritesTheAssertionLineAndTheRestOfTheListApplies) {
    Dispatch(NMT_GS_AWARD, NET_GS_AWARD_CHARGEEACHEXTRA,
             AwardList({Award(2, kItem, 2, 11), Award(99, kItem, 5, 12), Award(9, 0, 25)}));
    EXPECT_TRUE(ConsoleHas("Assert failed"));
    // 2 and not 7: the entry of kind 99 names the same item with a count of 5, and none of it is
    // added.
    EXPECT_EQ(ItemPile(kItem), 2);
    EXPECT_EQ(role().dwShopCurrency, 25u);
}

// The popup's number is the count of list entries, not of items: entries of 2, 40 and 25 give one
// popup with 3.
TEST_F(AwardRepliesTest, ADailyBoxOfThreeAwardsFliesInThreeEntries) {
    seams.RecordPopups();
    Dispatch(NMT_GS_AWARD, NET_GS_AWARD_DAILYBOX,
             AwardList({Award(2, kItem, 2, 11), Award(10, 0, 40), Award(9, 0, 25)}));
    EXPECT_EQ(seams.calls, std::vector<std::string>{"popup CDropItemFlyLayer 3"});
    EXPECT_EQ(ItemPile(kItem), 2);
    EXPECT_EQ(role().dwShopCurrency, 25u);
}

TEST_F(AwardRepliesTest, AHubWithoutItsPagesOnlyRecomputesTheMarks) {
    // Keeps its own call list and returns null for the plot page, so a reply has to check the page
    // before refreshing it.
    struct Bare : IEventMainLayer {
        std::vector<std::string> calls;
        void CheckAddRedFlag() override { calls.push_back("CheckAddRedFlag"); }
        IPlotCompetition* GetPlotCompetitionPage() override { return nullptr; }
    } hub;
    g_pEventMainLayer = &hub;
    for (uint8_t id : {NET_GS_AWARD_SIGN, NET_GS_AWARD_CHARGESUCCESSION, NET_GS_AWARD_PLOTCOMPETITION,
                       NET_GS_AWARD_ACHIEVEMENT}) {
        // There is no Fresh() in this loop, so the list is emptied by hand. The item pile grows
        // from reply to reply and is not checked.
        hub.calls.clear();
        Dispatch(NMT_GS_AWARD, id, kOneItem);
        EXPECT_EQ(hub.calls, std::vector<std::string>{"CheckAddRedFlag"}) << int(id);
    }
}

}  // namespace

namespace {

// The same reply id serves chapter stars and adventure floors, and the battle type tells them
// apart. The chapter stars row expects ReceiveFromServerRefresh; here no seam may be called, yet
// the 3 items still arrive.
TEST_F(AwardRepliesTest, ACrazyAdventuresFloorAwardLeavesTheChapterBoxAlone) {
    seams.Install();
    Battle::CBattleLayerData::SharedBattleBaseData()->SetBattleType(Battle::BPT_Adventure);
    Dispatch(NMT_GS_AWARD, NET_GS_AWARD_MISSION, kOneItem);
    // The battle data is one shared object, so a type left here would carry over into later tests.
    Battle::CBattleLayerData::SharedBattleBaseData()->SetBattleType(Battle::BPT_None);
    EXPECT_TRUE(seams.calls.empty());
    EXPECT_EQ(ItemPile(kItem), 3);
}

}  // namespace
