// Achievements (state, percent, server bits, show order) and the growth plan.
#include "activity_support.h"

#include "Data/doc/AchieveData.h"

using namespace activitytest;

namespace {

void AchieveRow(tablec::DatWriter& w, int id, int group, int bit, int parameter, int target) {
    w.i32(id).i32(group).i32(bit).str("name").str("desc").i32(parameter).str("text").i32(target);
    w.repeatI32(0, 12).endRow();
}

class Achieve : public Data2Fixture {
protected:
    void SetUp() override {
        Data2Fixture::SetUp();
        tablec::DatWriter w(20);
        AchieveRow(w, 1, 0, 0, 1, 10);
        AchieveRow(w, 2, 0, 1, 1, 20);
        AchieveRow(w, 3, 3, 0, 2, 5);
        AchieveRow(w, 4, 15, 0, 7, 50);  // lower is better
        AchieveRow(w, 5, 16, 0, 0, 1);   // no such group: kept in place, joins none
        AchieveRow(w, 6, 4, 1, 2, 9);
        ASSERT_TRUE(Load(table(), w));
    }
    CAchieveBaseDataList& table() { return mgr().m_AchieveBaseData; }
};

}  // namespace

TEST_F(Achieve, StateAndPercentFromTheDoneValue) {
    struct Case {
        int group, target;
        int64_t done;
        int percent;
        int state;
    };
    const Case cases[] = {
        {0, 10, 0, 0, 0},    {0, 10, 5, 50, 0},    {0, 10, 9, 90, 0},   {0, 10, 10, 100, 1},
        {0, 10, 99, 100, 1}, {15, 50, 30, 100, 1}, {15, 50, 50, 100, 1}, {15, 50, 70, 80, 0},
        {15, 50, 120, 30, 0}, {15, 50, 150, 0, 0}, {15, 50, 151, 0, 0}, {15, 50, 0, 0, 0},
    };
    for (const Case& c : cases) {
        strAchieveItem item;
        item.iGroup = c.group;
        item.iParameter = 3;
        item.iTarget = c.target;
        player.done[{c.group, 3}] = c.done;
        EXPECT_EQ(item.GetPercent(), c.percent) << c.group << "/" << c.done;
        EXPECT_EQ(item.iState, c.state) << c.group << "/" << c.done;
        strAchieveItem fresh = item;
        fresh.iState = 0;
        EXPECT_EQ(fresh.GetDoneVal(), c.state ? c.target : static_cast<int>(c.done));
    }
}

TEST_F(Achieve, ServerBitsMarkReceivedAndMoveTheCurrentRow) {
    ASSERT_NE(table().GetAchieveIdx(6), nullptr);
    EXPECT_EQ(table().GetAchieveIdx(0), nullptr);
    EXPECT_EQ(table().GetAchieveIdx(7), nullptr);

    player.done[{0, 1}] = 25;
    table().UpdateCompletion((0ull << 56) | 1u);  // group 0, bit 0 received
    EXPECT_TRUE(table().GetAchieveIdx(1)->HasReceivedGifts());
    EXPECT_EQ(table().GetCurrentItem(0), table().GetAchieveIdx(2));
    EXPECT_EQ(table().GetCurrentItem(0)->iState, 1);  // 25 of 20
    EXPECT_TRUE(table().HasGift(0));

    table().UpdateCompletion((0ull << 56) | 3u);  // all of group 0: the last row stays current
    EXPECT_EQ(table().GetCurrentItem(0), table().GetAchieveIdx(2));
    EXPECT_FALSE(table().HasGift(0));

    table().UpdateCompletion((16ull << 56) | 1u);  // group out of range: ignored
    EXPECT_FALSE(table().GetAchieveIdx(5)->HasReceivedGifts());
}

TEST_F(Achieve, ShowListPutsCompletedFirstThenOpenThenReceived) {
    player.done[{3, 2}] = 5;  // group 3's first row completes
    table().UpdateCompletion((0ull << 56) | 3u);  // group 0 all received
    table().RefreshCompletion(3);
    table().RefreshCompletion(15);
    std::vector<strAchieveItem*> list;
    table().GetShowAchieveInfo(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->iId, 3);
    EXPECT_EQ(list[1]->iId, 4);
    EXPECT_EQ(list[2]->iId, 2);
    EXPECT_TRUE(table().HasGifts());

    table().ReleaseLoginData();  // the next role starts with nothing received
    EXPECT_FALSE(table().GetAchieveIdx(1)->HasReceivedGifts());
    table().GetShowAchieveInfo(list);
    EXPECT_TRUE(list.empty());
}

TEST_F(Achieve, GrowthPlanRewardsAndEnd) {
    tablec::DatWriter w(3);
    w.ints({1, 0, 1000}).endRow();  // price row, not a reward
    w.ints({2, 10, 100}).endRow();  // bit 2
    w.ints({3, 20, 200}).endRow();  // bit 4
    ASSERT_TRUE(Load(mgr().m_GrowUpData, w));
    CGrowUpData& plan = mgr().m_GrowUpData;
    struct Case {
        bool bought;
        int level;
        uint32_t bits;
        bool canReceive, over;
    };
    const Case cases[] = {
        {false, 30, 0, false, false}, {true, 5, 0, false, false},       {true, 10, 0, true, false},
        {true, 15, 1u << 2, false, false}, {true, 20, 1u << 2, true, false}, {true, 20, (1u << 2) | (1u << 4), false, true},
        {false, 20, (1u << 2) | (1u << 4), false, false},
    };
    for (const Case& c : cases) {
        player.flags = c.bought ? (1ull << CGrowUpData::kFundBoughtFlag) : 0;
        player.level = c.level;
        player.growBits = c.bits;
        EXPECT_EQ(plan.IsCanReceive(), c.canReceive) << c.level << " " << c.bits;
        EXPECT_EQ(plan.IsGrowUpOver(), c.over) << c.level << " " << c.bits;
    }
    ASSERT_NE(plan.GetGrowUpDataByID(3), nullptr);
    EXPECT_EQ(plan.GetGrowUpDataByID(9), nullptr);

    tablec::DatWriter single(3);
    single.ints({1, 0, 1000}).endRow();
    CGrowUpData one;
    ASSERT_TRUE(Load(one, single));
    for (bool bought : {false, true}) {
        player.flags = bought ? (1ull << CGrowUpData::kFundBoughtFlag) : 0;
        EXPECT_FALSE(one.IsCanReceive());
        EXPECT_TRUE(one.IsGrowUpOver());
    }
}
