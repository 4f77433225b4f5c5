// The stage rules: node stars, the missions a node lists, the open elite chapters, the daily
// challenge check and the map a finished battle returns to.
#include <gtest/gtest.h>

#include "Data/doc/GameDataManager.h"
#include "Data/doc/MissionData.h"
#include "UI/Home/GrayBackground.h"
#include "dat_writer.h"
#include "stage_fixture.h"

namespace stagetest {
namespace {

using Rules = StageTest;

TEST_F(Rules, NodeStarsByTheirShareOfTheMaximum) {
    // The cases sit on both sides of each step: 3 of 9 is exactly a third and still shows one
    // star, 4 shows two, and only the full 9 shows three. A single star won is enough for the
    // first.
    const struct {
        int s, m, shown;
    } cases[] = {{0, 9, 0}, {1, 9, 1}, {3, 9, 1}, {4, 9, 2}, {8, 9, 2}, {9, 9, 3},
                 // A row without missions shows three; a sum above the maximum counts as full.
                 {0, 0, 3}, {12, 9, 3}};
    for (const auto& c : cases) EXPECT_EQ(ShownChapterStars(c.s, c.m), c.shown) << c.s << " of " << c.m;
}

// Only 10101 adds its 3. Mission 10102 has no record and adds nothing, and the zero in slot 2 ends
// the sum before the 3 stars of 10104, which would have made 6.
TEST_F(Rules, StarSumStopsAtTheFirstEmptySlot) {
    SChapterBaseData row;
    row.aiMission[0] = 10101;
    row.aiMission[1] = 10102;
    row.aiMission[3] = 10104;  // after the empty slot: not counted
    record(10101, 0, 0, 3);
    record(10104, 0, 0, 3);
    EXPECT_EQ(ChapterStarSum(row), 3);
}

TEST_F(Rules, ListedMissionsByTheNodesPlaceAgainstTheProgress) {
    SChapterBaseData row;
    row.iId = 102;
    // Slots 0 to 4 get 10201 to 10205; slot 2 is then emptied, and slot 8 is filled beyond a gap.
    for (int i = 0; i < 5; ++i) row.aiMission[i] = 10201 + i;
    row.aiMission[2] = 0;  // a zero slot inside the progress range is listed too
    row.aiMission[8] = 10209;

    progress(103, 10301, 0, 19101, 0);
    EXPECT_EQ(ListedMissionIds(row), (std::vector<int>{10201, 10202, 10204, 10205, 10209})) << "an earlier node: every non-zero slot";
    // The last digit of 10204 is 4, so four slots are listed, the empty one as 0. An earlier node
    // skips its zeros, which is why the two lists differ in more than length.
    progress(102, 10204, 3, 19101, 0);
    EXPECT_EQ(ListedMissionIds(row), (std::vector<int>{10201, 10202, 0, 10204})) << "the progress node: slots 0 to 3";
    progress(101, 10101, 0, 19101, 0);
    EXPECT_TRUE(ListedMissionIds(row).empty()) << "a later node";
    // Slots 0 to 8 are listed, zeros included, which gives nine entries; the limit keeps the index
    // inside the slots of the row.
    progress(102, 10209, 40, 19101, 0);
    EXPECT_EQ(ListedMissionIds(row).size(), 9u) << "a mission number above 8 counts as 8";
}

// A chapter table of its own, in a manager of its own (a table loads once): big chapters 1, 3
// and 5; the final mission is 50101.
class EliteCount : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // Sixteen columns, matching the row written below: two numbers, one string and thirteen
        // numbers, in which one mission is followed by eight empty slots and the elite mission.
        tablec::DatWriter w(16);
        const struct {
            int id, big, mission, elite;
        } rows[] = {{101, 1, 10101, 19101}, {301, 3, 30101, 39101}, {302, 3, 30201, 39201}, {501, 5, 50101, 59101}};
        for (const auto& r : rows) {
            w.ints({r.id, r.big}).str("Row").ints({1, 100, 200, r.mission, 0, 0, 0, 0, 0, 0, 0, 0, r.elite}).endRow();
        }
        // Kept in a member, so the buffer lasts as long as the table loaded from it.
        bytes_ = w.bytes();
        own_ = std::make_unique<CGameDataManager>();
        ASSERT_TRUE(own_->m_ChapterBaseData.LoadContentFromMemory(bytes_.data(), bytes_.size(), "chapters"));
        // Swapped in only after the table has loaded; the base fixture's own tables stay alive
        // beside it.
        GGameDataMgr = own_.get();
    }
    void TearDown() override {
        // The global goes back to the base tables before the replacement is freed, so it does not
        // dangle while the base fixture tears down.
        GGameDataMgr = tables_.get();
        own_.reset();
        StageTest::TearDown();
    }
    std::vector<uint8_t> bytes_;
    std::unique_ptr<CGameDataManager> own_;
};

TEST_F(EliteCount, OpenEliteChaptersStopAtTheEliteProgress) {
    // The story stands in big chapter 3, which leaves at most 2 elite chapters; the elite progress
    // in big chapter 1 lowers that to 1. With the elite progress in 5 the story's limit of 2
    // holds.
    progress(301, 30101, 0, 19101, 1);
    EXPECT_EQ(GetMaxEliterChapterId(), 1) << "elite progress in big chapter 1";
    progress(301, 30101, 0, 59101, 1);
    EXPECT_EQ(GetMaxEliterChapterId(), 2) << "elite progress in big chapter 5";
    progress(301, 30101, 0, 12657, 1);
    EXPECT_EQ(GetMaxEliterChapterId(), 2) << "elite progress in no row";
    progress(501, 50101, 0, 59101, 1);
    EXPECT_EQ(GetMaxEliterChapterId(), 5) << "the final mission won: its own big chapter";
    // The same place as above with only the won flag changed: big chapter 5 then counts as
    // unfinished, leaving 4.
    progress(501, 50101, 0, 59101, 0);
    EXPECT_EQ(GetMaxEliterChapterId(), 4) << "the final mission not won yet";
    progress(999, 50101, 0, 59101, 1);
    EXPECT_EQ(GetMaxEliterChapterId(), 0) << "a progress without a chapter row opens none";
}

TEST_F(Rules, DailyCheckOffersAPurchaseWhileResetsAreLeft) {
    // 19101 allows 3 tries a day; VIP 0 allows 1 stage reset.
    EXPECT_EQ(ShowBuyChallengeTimeLayer(nullptr, 19101), 0) << "no record";
    // After the mission come the tries used, the resets used and the stars: here 2 of 3 tries, so
    // one is left.
    record(19101, 2, 0, 0);
    EXPECT_EQ(ShowBuyChallengeTimeLayer(nullptr, 19101), 0) << "a try left";
    EXPECT_EQ(popupCount(kBattleReminderPopup), 0);
    // Drops the earlier record, so the next one is the only record of this mission.
    CGmameResetBuyTimesData::ShareData()->releaseMissionChallengeData();
    record(19101, 3, 0, 0);
    EXPECT_EQ(ShowBuyChallengeTimeLayer(nullptr, 19101), 1);
    ASSERT_EQ(popupCount(kBattleReminderPopup), 1);
    // A cast to a reference throws if the pop-up was opened with other argument types, so the type
    // is checked along with the values.
    const auto& open = std::any_cast<const BattleReminderArgs&>(popups_[0].second);
    EXPECT_EQ(std::get<0>(open), 0) << "a stage mission";
    EXPECT_EQ(std::get<2>(open), 19101);
    CGmameResetBuyTimesData::ShareData()->releaseMissionChallengeData();
    // All 3 tries and the single reset are used. The result is still 1, as in the case with an
    // offer: it says the entry is blocked, not that a pop-up opened.
    record(19101, 3, 1, 0);
    console_.clear();
    EXPECT_EQ(ShowBuyChallengeTimeLayer(nullptr, 19101), 1);
    EXPECT_EQ(popupCount(kBattleReminderPopup), 1) << "no reset left: the tip, no pop-up";
    EXPECT_TRUE(consoleHas(std::string("system tip{") + Game::GameString(89) + "}"));
}

TEST_F(Rules, ReturnAfterABattleByMissionKindOrThePendingJump) {
    // The results are interface numbers: 4 is the ordinary map and 35 the elite map.
    g_iMissionID = 10102;
    EXPECT_EQ(SelectBackLayerForBattleMode(), 4);
    EXPECT_TRUE(g_bFromBattleOver);
    // Lowered by hand after each call, so the next check sees only what its own call does.
    g_bFromBattleOver = false;
    g_iMissionID = 19101;
    EXPECT_EQ(SelectBackLayerForBattleMode(), 35);
    g_bFromBattleOver = false;
    // The mission is still 19101, which gave 35 just before, so the 10 shows that a pending jump
    // goes ahead of the mission kind.
    SetSkipData(10, 30101, nullptr, nullptr);
    EXPECT_EQ(SelectBackLayerForBattleMode(), 10);
    EXPECT_FALSE(g_bFromBattleOver);
    RestSkipData();
}

TEST_F(Rules, CascadeStepAndTopBoardPlace) {
    // The short step covers the tested orders from 5 to 9; 4 and 10 lie just outside it and get
    // the long one, as does a negative order.
    for (int order : {5, 7, 9}) EXPECT_FLOAT_EQ(CascadeStepDelay(order), 0.025f) << order;
    for (int order : {-1, 0, 4, 10}) EXPECT_FLOAT_EQ(CascadeStepDelay(order), 0.15f) << order;
    // Each place lies 130 below the one before, 730 - 130 * order, down to 340 at order 3. Later
    // orders stay there: 7 would otherwise come out at -180.
    const struct {
        int order;
        float y;
    } places[] = {{0, 730}, {1, 600}, {2, 470}, {3, 340}, {7, 340}};
    for (const auto& p : places) EXPECT_FLOAT_EQ(TopBoardY(p.order), p.y) << p.order;
}

}  // namespace
}  // namespace stagetest
