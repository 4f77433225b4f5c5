// Daily tasks: slots from the role record, progress, the score bar, the boxes and achievements'
// neighbours in the daily gift mark.
#include "activity_support.h"

#include "Data/doc/ActivityUIHooks.h"
#include "Data/doc/DailyTaskData.h"

using namespace activitytest;

namespace {

void TaskRow(tablec::DatWriter& w, int id, int type, int target, int lowest, int highest, int score) {
    w.i32(id).i32(type).str("task.png").i32(1).i32(0).str("task").i32(target).i32(lowest).i32(highest);
    w.i32(score).str("do it").ints({0, 0}).repeatI32(1, 12).endRow();
}

struct RedLabel : IDailyTaskRedLabel {
    int calls = 0;
    void updateDailyTaskRedLabel() override { ++calls; }
};

class DailyTask : public Data2Fixture {
protected:
    void SetUp() override {
        Data2Fixture::SetUp();
        tablec::DatWriter w(26);
        TaskRow(w, 1, 0, 5, 1, 20, 10);    // type 0 for levels 1..20
        TaskRow(w, 2, 0, 8, 21, 60, 20);   // type 0 for levels 21..60
        TaskRow(w, 3, 1, 2, 1, 60, 30);
        TaskRow(w, 4, 2, 1, 30, 60, 10);   // type 2 only from level 30
        TaskRow(w, 5, 15, 1, 3, 18, 15);   // VIP task from VIP 3
        ASSERT_TRUE(Load(mgr().m_EveryDayTaskData, w));
        ui = CEveryDayUIData::SharedBaseData();
        ui->clearData();
    }
    void TearDown() override {
        ui->clearData();
        g_pDailyTaskRedLabel = nullptr;
        Data2Fixture::TearDown();
    }
    CEveryDayUIData* ui = nullptr;
};

}  // namespace

TEST_F(DailyTask, SlotsComeFromTheRoleRecordAndSortIntoTheDisplayOrder) {
    player.level = 10;
    player.vip = 4;
    player.daily.progress[0] = 5;  // done, not received
    player.daily.progress[1] = 1;  // open
    player.daily.score = 45;
    player.daily.bits = (1ull << 15) | (1ull << 63) | (1ull << 61);  // VIP task received; boxes 0, 2 taken
    ui->initializeDataFromServer();

    EXPECT_EQ(ui->getSlot(0)->iTaskId, 1);
    EXPECT_EQ(ui->getSlot(2)->iTaskId, 0);  // no row for level 10: in no list
    EXPECT_EQ(ui->getSlot(15)->iTaskId, 5);
    EXPECT_EQ(ui->getSlot(15)->cProgress, 1);
    EXPECT_EQ(ui->getDisplayOrder(), (std::vector<int>{0, 1, 15}));
    EXPECT_TRUE(ui->isBoxTaken(0));
    EXPECT_FALSE(ui->isBoxTaken(1));
    EXPECT_TRUE(ui->isBoxTaken(2));
    EXPECT_EQ(ui->getScore(), 45);
    EXPECT_EQ(ui->getTaskInfo(3), nullptr);
    EXPECT_EQ(ui->getTaskInfo(-1), nullptr);
}

TEST_F(DailyTask, ProgressMovesAFinishedTaskToTheFrontAndSaturates) {
    player.level = 10;
    ui->initializeDataFromServer();
    ASSERT_EQ(ui->getDisplayOrder(), (std::vector<int>{0, 1}));
    ui->addEveryDayTaskSchedule(1, 2);
    EXPECT_EQ(ui->getDisplayOrder(), (std::vector<int>{1, 0}));

    ui->addEveryDayTaskSchedule(0, 250);
    ui->addEveryDayTaskSchedule(0, 250);
    EXPECT_EQ(ui->getSlot(0)->cProgress, 255);  // clamps, never wraps back below the target

    ui->setCurIndex(0);
    ui->setEveryDayRewardReceived();
    const uint8_t before = ui->getSlot(0)->cProgress;
    ui->addEveryDayTaskSchedule(0, 1);  // received: nothing changes
    EXPECT_EQ(ui->getSlot(0)->cProgress, before);
    EXPECT_EQ(ui->getDisplayOrder().back(), 0);

    ui->addEveryDayTaskSchedule(16, 1);  // outside the sixteen types: logged, ignored
    ui->addEveryDayTaskSchedule(-1, 1);
}

TEST_F(DailyTask, ScoreBarAndBoxes) {
    struct Case {
        int score;
        int percent;
        bool box0, box1, box2;
    };
    const Case cases[] = {
        {0, 0, false, false, false},   {29, 24, false, false, false}, {30, 25, true, false, false},
        {60, 50, true, true, false},   {99, 82, true, true, false},   {100, 83, true, true, true},
        {119, 99, true, true, true},   {120, 100, true, true, true},  {500, 100, true, true, true},
    };
    for (const Case& c : cases) {
        player.daily = {};
        player.daily.score = c.score;
        ui->initializeDataFromServer();
        EXPECT_EQ(ui->getSchedulePercent(), c.percent) << c.score;
        EXPECT_EQ(ui->IsBoxSuccess(0), c.box0) << c.score;
        EXPECT_EQ(ui->IsBoxSuccess(1), c.box1) << c.score;
        EXPECT_EQ(ui->IsBoxSuccess(2), c.box2) << c.score;
        EXPECT_FALSE(ui->IsBoxSuccess(3));
    }
    player.daily.score = 100;
    player.daily.bits = 7ull << 61;  // every box taken
    ui->initializeDataFromServer();
    EXPECT_FALSE(ui->IsBoxSuccess(0) || ui->IsBoxSuccess(1) || ui->IsBoxSuccess(2));
}

TEST_F(DailyTask, LevelUpRefillsRowsKeepsProgressAndRefreshesTheRedDot) {
    RedLabel label;
    g_pDailyTaskRedLabel = &label;
    player.level = 20;
    player.daily.progress[0] = 6;
    ui->initializeDataFromServer();
    EXPECT_EQ(ui->getSlot(0)->iTaskId, 1);
    EXPECT_TRUE(ui->IsAllRewared());  // 6 of 5

    player.level = 30;
    ui->changeEveryDataByPlayerLvUp();
    EXPECT_EQ(ui->getSlot(0)->iTaskId, 2);
    EXPECT_EQ(ui->getSlot(0)->cProgress, 6);  // now 6 of 8
    EXPECT_EQ(ui->getSlot(2)->iTaskId, 4);
    EXPECT_EQ(label.calls, 1);
    EXPECT_FALSE(ui->IsAllRewared());

    g_pDailyTaskRedLabel = nullptr;  // bar closed: the call does nothing
    ui->changeEveryDataByPlayerLvUp();
    EXPECT_EQ(label.calls, 1);
}

TEST_F(DailyTask, ClaimAddsScoreAndTheLoginReleaseClearsBoxFlags) {
    player.level = 10;
    player.daily.progress[1] = 2;
    player.daily.score = 10;
    player.daily.bits = 1ull << 63;
    ui->initializeDataFromServer();
    ui->setCurIndex(1);
    ui->addTotalScore();
    ui->setEveryDayRewardReceived();
    EXPECT_EQ(ui->getScore(), 40);
    EXPECT_TRUE(ui->getSlot(1)->cReceived);

    ui->clearData();
    EXPECT_FALSE(ui->isBoxTaken(0));
    EXPECT_EQ(ui->getTaskNum(), 0);
    EXPECT_EQ(ui->getScore(), 0);
}

TEST_F(DailyTask, BoxAwardsFollowTheLevelBand) {
    tablec::DatWriter w(28);
    for (int box = 0; box < 4; ++box) {  // a fourth row is not read
        w.i32(box);
        for (int band = 0; band < 3; ++band)
            for (int entry = 0; entry < 3; ++entry) w.ints({2, 100 * box + 10 * band + entry, 1});
        w.endRow();
    }
    ASSERT_TRUE(Load(mgr().m_EveryDayTaskBox, w));
    const struct {
        int level, band;
    } bands[] = {{1, 0}, {15, 0}, {16, 1}, {29, 1}, {30, 2}, {60, 2}};
    for (const auto& b : bands) {
        player.level = b.level;
        const SAwardTriple* a = mgr().m_EveryDayTaskBox.GetDailyBoxBaseData(2, 1);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->iId, 200 + 10 * b.band + 1) << b.level;
    }
    EXPECT_EQ(mgr().m_EveryDayTaskBox.GetDailyBoxBaseData(3, 0), nullptr);
    EXPECT_EQ(mgr().m_EveryDayTaskBox.GetDailyBoxBaseData(0, 3), nullptr);
    EXPECT_EQ(mgr().m_EveryDayTaskBox.GetDailyBoxBaseData(-1, 0), nullptr);
}
