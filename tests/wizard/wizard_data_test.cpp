// The wizard race data on the sample tables with a seeded random source: the entrants of a race
// start, the heat timing, the standings' strict order, the name list's cleared ranks, and what
// bad server bytes or an empty robot table give.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "Data/doc/GameDataManager.h"
#include "wizard_fixture.h"

namespace wizardtest {
namespace {

// Stands in for the pop-up and records what it is asked to show, so a test can check the calls and
// their order.
struct FakeResult : IWizardHeatResult {
    std::vector<int> heats;
    int joinLists = 0;
    void showHeatResult(int heat) override { heats.push_back(heat); }
    void showJoinList() override { ++joinLists; }
};

// Connects the race to a fake front, which supplies the heat and its timer, and to a fake result
// view. Both are members, so the race uses them through pointers that are good only while the
// fixture lives.
class WizardDataTest : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        race().setHeatResult(&result_);
        race().setHeatSource(&front_);
    }
    void TearDown() override {
        // Puts the regular opener back before result_ is destroyed, so the race does not keep a
        // pointer to it.
        race().setHeatResult(WizardJoinLayerOpener());
        WizardTest::TearDown();
    }
    // One heat of `seconds` for the player at heat `heat`.
    void heat(int index, float seconds) {
        // Heat and timer must be set before setTrunkInfo, which takes both from the front. The
        // timer is expected to be 0 again afterwards, so each call sets it anew.
        front_.heat = index;
        front_.timer = seconds;
        race().setTrunkInfo();
    }
    FakeResult result_;
    FakeFront front_;
};

TEST_F(WizardDataTest, RaceStartPutsServerEntrantsFirstThenRobotsThenThePlayerAtNine) {
    // The three counts cover a field of robots only, a mixed one, and one where server entrants
    // fill the nine slots before the player.
    for (int n : {0, 4, 9}) {
        SCOPED_TRACE(n);
        startRace(n);
        for (int i = 0; i < CEventWizardManager::kEntrants; ++i) {
            const strWizardPlayerInfo& e = race().entrant(i);
            if (i < n) {
                EXPECT_EQ(e.iKind, strWizardPlayerInfo::KIND_SERVER);
                EXPECT_EQ(e.sInfo.qwRoleId, 1000u + static_cast<unsigned>(i));
                EXPECT_EQ(e.sInfo.adwTime[9], 3000u);
            } else if (i < 9) {
                EXPECT_EQ(e.iKind, strWizardPlayerInfo::KIND_ROBOT);
                EXPECT_EQ(e.sInfo.qwRoleId, 0u);
                // A robot row of the sample table (ids 1 to 5): its times and battle value.
                EXPECT_GE(e.sInfo.wHeroId, 1);
                EXPECT_LE(e.sInfo.wHeroId, 5);
                // Times and battle value both follow from the row's id, so these two lines show
                // that they come from the same row: id 3 gives 2700 and 3000.
                EXPECT_EQ(e.sInfo.adwTime[0], 3000u - 100u * e.sInfo.wHeroId);
                EXPECT_EQ(e.sInfo.dwBattleValue, 1000u * e.sInfo.wHeroId);
                EXPECT_GE(e.sInfo.wLevel, 40);
                EXPECT_LE(e.sInfo.wLevel, 45);
                EXPECT_GT(std::strlen(e.sInfo.szName), 0u);
                // The name field has 24 bytes, and one of them is needed for the terminating zero.
                EXPECT_LE(std::strlen(e.sInfo.szName), 23u);
            }
        }
        const strWizardPlayerInfo& self = race().entrant(9);
        EXPECT_EQ(self.iKind, strWizardPlayerInfo::KIND_SELF);
        EXPECT_EQ(self.sInfo.qwRoleId, 90001u);
        EXPECT_STREQ(self.sInfo.szName, "Marsh");
        EXPECT_EQ(self.sInfo.wLevel, 40);
        EXPECT_EQ(self.sInfo.adwTime[0], 0u);
    }
}

TEST_F(WizardDataTest, TheSameSeedDrawsTheSameRobots) {
    auto draw = [this] {
        // The seed is set inside the lambda, so both draws start from the same random state. Slots
        // 0 and 1 hold server entrants and are left out.
        Random::Seed(21);
        startRace(2);
        std::vector<std::pair<std::string, int>> robots;
        for (int i = 2; i < 9; ++i) robots.emplace_back(race().entrant(i).sInfo.szName, race().entrant(i).sInfo.wHeroId);
        return robots;
    };
    EXPECT_EQ(draw(), draw());
}

TEST_F(WizardDataTest, AHeatRecordsTruncatedMillisecondsAndAddsEveryEntrantsTime) {
    startRace(1);
    heat(0, 12.3456f);
    // 12.3456 seconds are 12345.6 milliseconds, and the fraction is cut off, not rounded up to
    // 12346.
    EXPECT_EQ(race().getSelfTime(0), 12345u);
    EXPECT_EQ(front_.timer, 0.0f) << "the front's heat timer restarts";
    heat(1, 2.0f);
    // The sum of both heats, 12345 + 2000. The server entrant in slot 0 gains 3000 in each of
    // them, which makes the 6000 below.
    EXPECT_EQ(race().getSelfTotalTime(), 14345u);
    EXPECT_EQ(race().entrant(9).uLastTime, 2000u);
    EXPECT_EQ(race().entrant(0).uTotalTime, 6000u);
    EXPECT_EQ(race().entrant(0).uLastTime, 3000u);
    EXPECT_EQ(result_.heats, (std::vector<int>{0, 1}));

    // A heat index outside 0 to 9 records nothing, but the standings still open.
    heat(10, 4.0f);
    heat(-1, 4.0f);
    EXPECT_EQ(race().getSelfTotalTime(), 14345u);
    EXPECT_EQ(race().entrant(0).uTotalTime, 6000u);
    // Two valid heats and two rejected ones: the result view was opened each time.
    EXPECT_EQ(result_.heats.size(), 4u);
    EXPECT_TRUE(consoleHas("wizard heat 10 outside 0 to 9"));
}

TEST_F(WizardDataTest, StandingsFollowTotalTimeStrictlyWithEqualTotalsByEntrantIndex) {
    startRace(9);
    const uint32_t totals[10] = {500, 300, 300, 900, 100, 300, 700, 100, 800, 200};
    for (int i = 0; i < 10; ++i) race().entrant(i).uTotalTime = totals[i];
    std::vector<strWizardPlayerInfo*> order;
    race().getSortListInfo(order);
    ASSERT_EQ(order.size(), 10u);
    std::vector<int> indexes;
    // The entrants lie next to each other in one array, so the distance from the first one is the
    // slot number.
    for (const strWizardPlayerInfo* e : order) indexes.push_back(static_cast<int>(e - &race().entrant(0)));
    // Equal totals are ordered by slot: 4 and 7 share 100, and 1, 2 and 5 share 300. The player in
    // slot 9, with 200, comes between the two groups.
    EXPECT_EQ(indexes, (std::vector<int>{4, 7, 9, 1, 2, 5, 0, 6, 8, 3}));
    for (int place = 0; place < 10; ++place) {
        EXPECT_EQ(order[static_cast<size_t>(place)]->iRank, place + 1);
        EXPECT_EQ(order[static_cast<size_t>(place)]->iPreRank, 0) << "the first standings have no previous rank";
    }
    // The next standings keep the ranks before as the previous ones.
    race().entrant(3).uTotalTime = 150;
    // With 150, slot 3 moves from tenth place to third, behind the two entrants at 100. That
    // pushes the player from third to fourth.
    race().getSortListInfo(order);
    EXPECT_EQ(race().entrant(3).iPreRank, 10);
    EXPECT_EQ(race().entrant(3).iRank, 3);
    EXPECT_EQ(race().getSelfRank(), 4);

    // The comparison never answers "less" both ways, nor equal for two entrants.
    struct P {
        // The comparison receives bare addresses, so this struct must keep the order and the
        // widths that it reads: first the index, then the total.
        int32_t index;
        uint32_t total;
    };
    const P pairs[] = {{0, 5}, {1, 5}, {2, 4}, {3, 9}};
    for (const P& a : pairs)
        for (const P& b : pairs) {
            const int ab = CEventWizardManager::cmpTimeInfo(&a, &b);
            const int ba = CEventWizardManager::cmpTimeInfo(&b, &a);
            if (a.index == b.index) {
                EXPECT_EQ(ab, 0);
            } else {
                // Opposite signs in both directions give a consistent order. The pairs {0, 5} and
                // {1, 5} have equal totals, so there the index has to decide.
                EXPECT_EQ(ab, -ba) << a.index << " " << b.index;
                EXPECT_NE(ab, 0);
            }
        }
}

TEST_F(WizardDataTest, TheNameListClearsEveryRankAndKeepsIndexOrder) {
    startRace(3);
    std::vector<strWizardPlayerInfo*> list;
    // Sorted twice so that the current and the previous ranks are both filled before the name list
    // has to clear them.
    race().getSortListInfo(list);
    race().getSortListInfo(list);
    race().getNameListInfo(list);
    ASSERT_EQ(list.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(list[static_cast<size_t>(i)], &race().entrant(i));
        EXPECT_EQ(list[static_cast<size_t>(i)]->iRank, 0);
        EXPECT_EQ(list[static_cast<size_t>(i)]->iPreRank, 0);
    }
}

TEST_F(WizardDataTest, EntrantNamesAreTerminatedInTheirFieldAndCutAtABadByte) {
    race().initializeData();
    // In the record the name follows the 8-byte role id, so bytes 8 and 9 hold "Ri" and byte 10 is
    // the first one after it.
    std::vector<uint8_t> bad = entrantRecord(7, "Ri", 0, 10, 1000, 1);
    bad[10] = 0xFF;  // "Ri\xFF..." : the prefix "Ri" stays
    bad[11] = 'x';
    race().initializeWizardPlayerInfo(0, bad.data());
    EXPECT_STREQ(race().entrant(0).sInfo.szName, "Ri");

    std::vector<uint8_t> full = entrantRecord(8, "ABCDEFGHIJKLMNOPQRSTUVWX", 0, 10, 1000, 1);  // 24 bytes, no end
    // Of the 24 letters the last one, X, gives way to the terminating zero, and 23 remain.
    race().initializeWizardPlayerInfo(1, full.data());
    EXPECT_STREQ(race().entrant(1).sInfo.szName, "ABCDEFGHIJKLMNOPQRSTUVW");

    // Slot 9 is the player's: a server entrant there is refused.
    race().initializeWizardPlayerInfo(9, full.data());
    // The refused record carries role id 8; the 0 shows that nothing of it was written.
    EXPECT_EQ(race().entrant(9).sInfo.qwRoleId, 0u);
    EXPECT_TRUE(consoleHas("wizard entrant slot 9 outside 0 to 8"));
}

TEST_F(WizardDataTest, AnEmptyRobotTableGivesRobotsWithNoTimesAndNoBattleValue) {
    CGameDataManager empty;
    CGameDataManager* saved = GGameDataMgr;
    // The empty manager is local, so the global points to it only during startRace and is put back
    // before the checks.
    GGameDataMgr = &empty;
    startRace(0);
    GGameDataMgr = saved;
    for (int i = 0; i < 9; ++i) {
        // The nine slots are still filled with robots, whose times and battle value stay 0 because
        // there is no row to take them from.
        EXPECT_EQ(race().entrant(i).iKind, strWizardPlayerInfo::KIND_ROBOT);
        EXPECT_EQ(race().entrant(i).sInfo.dwBattleValue, 0u);
        EXPECT_EQ(race().entrant(i).sInfo.adwTime[0], 0u);
    }
    EXPECT_TRUE(consoleHas("no wizard robot rows"));
}

TEST_F(WizardDataTest, TheJoinListAndStandingsReachThePopUpByShowType) {
    race().updateWizardJoinLayer(WST_JOIN_LIST);
    race().updateWizardJoinLayer(WST_ROUND_RESULT);
    EXPECT_EQ(result_.joinLists, 1);
    // No heat was run in this test, so only the number of calls is compared and not the heat that
    // was shown.
    EXPECT_EQ(result_.heats.size(), 1u);
}

}  // namespace
}  // namespace wizardtest
