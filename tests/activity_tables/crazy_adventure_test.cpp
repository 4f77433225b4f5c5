// Crazy adventure: floors, tasks and stars, the sweep, and run states outside the table.
#include "activity_support.h"

#include "Data/doc/ActivityUIHooks.h"
#include "Data/doc/CrazyAdventureData.h"

using namespace activitytest;

namespace {

struct ProgressSink : ISevenDayUIData, ILimitUiData {
    int sevenDay = 0, limit = 0;
    void setSevenDayUIItemInfo(int, int, int) override {}
    void setTypeStartDay(int, int) override {}
    void addSevenDayTypeProgress(int type, int amount) override { sevenDay += type == 16 ? amount : 0; }
    void switchSevenDayFinshedByID(int, int, int) override {}
    void setBaseInfo(int, int, int) override {}
    void addLimitProgress(int type, int amount) override { limit += type == 16 ? amount : 0; }
};

class CrazyAdventure : public Data2Fixture {
protected:
    void SetUp() override {
        Data2Fixture::SetUp();
        tablec::DatWriter w(6);
        for (int floor = 1; floor <= 3; ++floor)
            for (int task = 1; task <= 3; ++task)
                for (int d = 0; d < 3; ++d) w.ints({0, 0, floor * 100 + task * 10 + d, 0, d, 0}).endRow();
        ASSERT_TRUE(Load(adventure(), w));
    }
    CCrazyAdventureData& adventure() { return mgr().m_CrazyAdventureData; }
    void At(int floor, int task) {
        GameNet::_SAdventureInfo r{};
        r.cFloor = static_cast<uint8_t>(floor);
        r.cTask = static_cast<uint8_t>(task);
        adventure().initializeAdventureData(r);
    }
    void Fight(int stars) {
        adventure().setNowTaskStarNum(stars);
        adventure().setMaxTaskStartNum();
    }
};

}  // namespace

TEST_F(CrazyAdventure, TheManagersTableIsTheSharedOne) {
    EXPECT_EQ(CCrazyAdventureData::ShareData(), &adventure());
    EXPECT_EQ(adventure().getFloorNum(), 3);
    EXPECT_EQ(adventure().getTaskNum(), 9);
}

TEST_F(CrazyAdventure, FinishingAFloorSetsItsFullStarFlagByItsStars) {
    struct Case {
        int floor;
        int stars[3];
        bool flag;
        int nextFloor, nextTask;
        bool over;
    };
    const Case cases[] = {
        {2, {3, 3, 3}, true, 3, 1, false},
        {2, {3, 2, 3}, false, 3, 1, false},
        {1, {3, 3, 3}, true, 2, 1, false},
        {3, {3, 3, 3}, true, 3, 4, true},  // last floor: task 4, the run is over
    };
    for (const Case& c : cases) {
        adventure().initializeMaxTaskStartNum();
        At(c.floor, 1);
        for (int t = 0; t < 3; ++t) {
            EXPECT_EQ(adventure().getCrazyAdventureData(1)->iMissionId, c.floor * 100 + (t + 1) * 10 + 1);
            Fight(c.stars[t]);
            const bool over = adventure().changeFloorAndTask();
            EXPECT_EQ(over, t == 2 && c.over) << c.floor << " task " << t;
        }
        EXPECT_EQ((adventure().getRunState().qwFullStarFlag >> (c.floor - 1)) & 1u, c.flag ? 1u : 0u) << c.floor;
        EXPECT_EQ(adventure().getRunState().cFloor, c.nextFloor);
        EXPECT_EQ(adventure().getRunState().cTask, c.nextTask);
        if (!c.over) {
            EXPECT_EQ(adventure().getLastFloorStartNum(), c.stars[0] + c.stars[1] + c.stars[2]);
        }
    }
    EXPECT_TRUE(adventure().judgeLastTask());
    EXPECT_EQ(adventure().getCrazyAdventureData(0), nullptr);  // task 4 has no row
}

TEST_F(CrazyAdventure, SweepFromTaskTwoAddsSixStarsAndStopsAtTaskThree) {
    ProgressSink sink;
    g_pSevenDayUIData = &sink;
    g_pLimitUiData = &sink;
    At(2, 2);
    adventure().setSaoDangStarNum();
    g_pSevenDayUIData = nullptr;
    g_pLimitUiData = nullptr;
    EXPECT_EQ(adventure().getRunState().wStar, 6);
    EXPECT_EQ(adventure().getRunState().wMaxStar, 6);
    EXPECT_EQ(adventure().getRunState().cTask, 3);
    EXPECT_EQ(adventure().getMaxStartNum(1), 3);
    EXPECT_EQ(adventure().getMaxStartNum(2), 3);
    EXPECT_EQ(adventure().getMaxStartNum(0), 0);
    EXPECT_EQ(sink.sevenDay, 6);
    EXPECT_EQ(sink.limit, 6);

    At(2, 2);  // the screens closed: the sweep still counts, the progress calls do nothing
    adventure().setSaoDangStarNum();
    EXPECT_EQ(adventure().getRunState().wStar, 6);
}

TEST_F(CrazyAdventure, RunStatesOutsideTheTableIndexNothing) {
    const struct {
        int floor, task;
    } bad[] = {{0, 1}, {4, 1}, {1, 0}, {1, 5}, {255, 255}};
    for (const auto& b : bad) {
        At(b.floor, b.task);
        EXPECT_EQ(adventure().getCrazyAdventureData(0), nullptr) << b.floor << "/" << b.task;
        EXPECT_EQ(adventure().getNowFloorStartNum(), 0);
        Fight(3);                          // logged, ignored
        adventure().setSaoDangStarNum();  // logged, ignored
        EXPECT_EQ(adventure().getRunState().wStar, 0);
    }
    At(1, 1);
    EXPECT_EQ(adventure().getMaxStartNum(5), 0);
    EXPECT_EQ(adventure().getCrazyAdventureData(3), nullptr);
    EXPECT_FALSE(adventure().addPropAddValue(6, 10, 3));
    EXPECT_TRUE(adventure().addPropAddValue(5, 10, 3));
    EXPECT_EQ(adventure().getRunState().adwPropAdd[5], 10u);
    EXPECT_EQ(adventure().getAvailableStarNum(), -3);

    const uint8_t shortRecord[40] = {};
    EXPECT_FALSE(adventure().initializeAdventureData(shortRecord, sizeof shortRecord));
}

TEST_F(CrazyAdventure, RestartAndFlagsBeyondSixtyFourFloors) {
    GameNet::_SAdventureInfo r{};
    r.cFloor = 2;
    r.cTask = 3;
    r.wStar = 9;
    r.wSpendStar = 4;
    r.cRestartNum = 254;
    r.adwPropAdd[0] = 7;
    adventure().initializeAdventureData(r);
    Fight(3);
    adventure().restartActivity();
    adventure().restartActivity();
    const GameNet::_SAdventureInfo& s = adventure().getRunState();
    EXPECT_EQ(s.cFloor, 1);
    EXPECT_EQ(s.cTask, 1);
    EXPECT_EQ(s.wStar, 0);
    EXPECT_EQ(s.wSpendStar, 0);
    EXPECT_EQ(s.adwPropAdd[0], 0u);
    EXPECT_EQ(s.cRestartNum, 255);  // clamps
    EXPECT_EQ(adventure().getTaskBestStar(2, 3), 0);

    r = {};
    r.cFloor = 65;
    adventure().initializeAdventureData(r);
    adventure().setFloorStarFlag(true);
    EXPECT_FALSE(adventure().getFloorStarFlag());
    EXPECT_EQ(adventure().getRunState().qwFullStarFlag, 0u);
}
