// Reset prices by VIP level and the day's challenge counts with their chapter star totals.
#include "activity_support.h"

#include "Data/doc/GameActivityData.h"
#include "Data/doc/ResetPurchaseData.h"

using namespace activitytest;

namespace {

void MissionRow(tablec::DatWriter& w, int id, int kind) {
    w.i32(id).str("mission").i32(kind).repeatI32(0, 11).repeatF32(1.0f, 6).ints({0, 1});
    for (int wave = 0; wave < 20; ++wave) w.i32(0).f32(0).i32(0).f32(0).ints({0, 0});
    w.repeatI32(0, 4).repeatI32(0, 14).endRow();
}

void ChapterRow(tablec::DatWriter& w, int id, int big, std::initializer_list<int32_t> missions, int elite) {
    w.i32(id).i32(big).str("chapter").ints({0, 0, 0});
    int n = 0;
    for (int32_t m : missions) w.i32(m), ++n;
    w.repeatI32(0, 9 - n).i32(elite).endRow();
}

class ChallengeCounts : public Data2Fixture {
protected:
    void SetUp() override {
        Data2Fixture::SetUp();
        tablec::DatWriter m(10);
        MissionRow(m, 10001, 1);
        MissionRow(m, 10002, 1);
        MissionRow(m, 20001, 1);
        MissionRow(m, 15001, 2);  // elite of chapter 102 (big chapter 2)
        MissionRow(m, 30001, 3);
        MissionRow(m, 990001, 1);  // big chapter 99: outside the counters
        ASSERT_TRUE(Load(mgr().m_MissionBaseData, m));
        tablec::DatWriter c(15);
        ChapterRow(c, 101, 1, {10001, 10002}, 15000);
        ChapterRow(c, 102, 2, {20001}, 15001);
        ASSERT_TRUE(Load(mgr().m_ChapterBaseData, c));
        counts = CGmameResetBuyTimesData::ShareData();
        counts->ReleaseAllData();
    }
    void TearDown() override {
        counts->ReleaseAllData();
        Data2Fixture::TearDown();
    }
    void Report(uint32_t id, uint8_t tries, uint8_t resets, uint8_t stars) {
        GameNet::SMissionChallengeDataInfo r = {id, tries, resets, stars};
        counts->createMissionChallengeData(&r);
    }
    CGmameResetBuyTimesData* counts = nullptr;
};

}  // namespace

TEST_F(ChallengeCounts, AllowanceByVipLevelAndPriceByPurchase) {
    tablec::DatWriter w(130);
    for (int row = 1; row <= 3; ++row) {
        w.i32(row);
        for (int vip = 0; vip < 19; ++vip) w.i32(row * 100 + vip);
        for (int n = 0; n < 110; ++n) w.i32(row * 1000 + n);
        w.endRow();
    }
    ASSERT_TRUE(Load(mgr().m_ResetPurchaseData, w));
    const CResetPurchaseBaseData& table = mgr().m_ResetPurchaseData;
    struct Case {
        unsigned row;
        int vip;
        int times;
    };
    const Case cases[] = {
        {2, 0, 200}, {2, 1, 201}, {3, 18, 318}, {1, 19, 118}, {1, 255, 118}, {1, -3, 100}, {0, 0, 0}, {4, 0, 0},
    };
    for (const Case& c : cases) {
        player.vip = c.vip;
        EXPECT_EQ(table.getVipResetTime(c.row), c.times) << c.row << "/" << c.vip;
    }
    EXPECT_EQ(table.getResetPrice(2, 0), 2000);
    EXPECT_EQ(table.getResetPrice(2, 109), 2109);
    EXPECT_EQ(table.getResetPrice(2, 500), 2109);  // beyond the last price, the last holds
    EXPECT_EQ(table.getResetTimesBaseData(0), nullptr);

    // The arena allowance (row 3) against the resets bought today.
    player.vip = 0;
    for (const auto& c : {std::pair<int, bool>{300, false}, {299, true}, {301, true}}) {
        player.arenaResets = c.first;
        EXPECT_EQ(counts->judgePvPResettime(), c.second) << c.first;
    }
}

TEST_F(ChallengeCounts, ReportedRecordsFillTheChapterCounters) {
    Report(10001, 1, 0, 3);
    Report(10002, 0, 0, 2);
    Report(10001, 5, 5, 1);   // duplicate id: the first record stays
    Report(15001, 0, 0, 3);   // elite: the elite chapter's big chapter
    Report(30001, 0, 0, 2);   // third kind: counted under its own kind
    Report(990001, 0, 0, 3);  // big chapter 99: logged, not indexed
    Report(77777, 0, 0, 3);   // no mission row: stored, no stars
    EXPECT_EQ(counts->getChapterLvNum(1, 1), 5);
    EXPECT_EQ(counts->getChapterLvNum(2, 2), 3);
    EXPECT_EQ(counts->getChapterLvNum(3, 3), 2);
    EXPECT_EQ(counts->getAllChapterStarNum(), 8);  // kind 3 not counted
    EXPECT_EQ(counts->getMissionChallengeInfoByID(10001)->cTimes, 1);
    EXPECT_NE(counts->getMissionChallengeInfoByID(77777), nullptr);
    counts->setChapterLvNum(51, 1, 5);
    counts->setChapterLvNum(1, 4, 5);
    counts->setChapterLvNum(0, 1, 5);
    EXPECT_EQ(counts->getAllChapterStarNum(), 8);
}

TEST_F(ChallengeCounts, BattleResultsTriesAndResets) {
    // A never-fought mission won with 2 stars: one try, 2 stars, the chapter counter moves.
    counts->setMissionChallengeData(10002, 1, 1);
    counts->setMissionAnswerLv(10002, 2);
    GameNet::SMissionChallengeDataInfo* r = counts->getMissionChallengeInfoByID(10002);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->cTimes, 1);
    EXPECT_EQ(r->cStar, 2);
    EXPECT_EQ(counts->getChapterLvNum(1, 1), 2);
    for (int stars : {1, 2, 0, 4}) counts->setMissionAnswerLv(10002, stars);  // none is better
    EXPECT_EQ(r->cStar, 2);
    counts->setMissionAnswerLv(10002, 3);
    EXPECT_EQ(counts->getChapterLvNum(1, 1), 3);

    counts->setMissionChallengeData(10002, 1, 250);
    counts->setMissionChallengeData(10002, 1, 250);
    EXPECT_EQ(r->cTimes, 255);  // clamps
    counts->setMissionChallengeData(10002, 2, 0);
    EXPECT_EQ(r->cTimes, 0);
    EXPECT_EQ(r->cResetTimes, 1);
    counts->setMissionChallengeData(10002, 7, 3);  // other types change nothing
    EXPECT_EQ(r->cTimes, 0);

    counts->setMissionAnswerLv(15001, 3);  // no record: nothing
    EXPECT_EQ(counts->getChapterLvNum(2, 2), 0);
}

TEST_F(ChallengeCounts, StarSumsAlongTheStoryLine) {
    Report(10001, 0, 0, 3);
    Report(10002, 0, 0, 1);
    Report(20001, 0, 0, 2);
    Report(15001, 0, 0, 2);
    player.passMission = 10002;
    player.passElite = 15001;
    EXPECT_EQ(counts->GetTotalStarNum(5), 4);  // 10002 and 10001
    EXPECT_EQ(counts->GetTotalStarNum(6), 2);  // 15001; 15000 has no record
    EXPECT_EQ(counts->GetTotalStarNum(1), 0);
}

TEST_F(ChallengeCounts, ActivityRecords) {
    tablec::DatWriter w(30);
    w.i32(101).str("a").str("").str("").str("").ints({0, 0, 1}).str("").i32(0);
    w.str("").str("").str("").str("").str("").i32(3).repeatI32(0, 10).ints({0, 0}).endRow();
    ASSERT_TRUE(Load(mgr().m_GameActivityData, w));

    GameNet::_SSCActivityInfo a = {101, 1, 0};
    GameNet::_SSCActivityInfo b = {202, 2, 0};
    counts->insertActivitys(&a);
    counts->insertActivitys(&b);
    GameNet::_SSCActivityInfo again = {101, 9, 9};
    counts->insertActivitys(&again);  // present: keeps its record
    EXPECT_EQ(counts->getActivityInfo(101)->cTimes, 1);
    counts->changeActivityChallengeTimes(101);
    EXPECT_EQ(counts->getActivityInfo(101)->cTimes, 2);
    counts->resertActivityChallenge(202);  // no table row: logged, counted all the same
    EXPECT_EQ(counts->getActivityInfo(202)->cTimes, 0);
    EXPECT_EQ(counts->getActivityInfo(202)->cResetTimes, 1);
    EXPECT_EQ(counts->getActivityInfo(303), nullptr);
    counts->changeActivityChallengeTimes(303);  // nothing to change

    counts->setChapterRewardChoice(1, 4);
    counts->ReleaseAllData();
    EXPECT_EQ(counts->getActivityRecordNum(), 0u);
    EXPECT_EQ(counts->getMissionRecordNum(), 0u);
    EXPECT_EQ(counts->getChapterRewardChoice(1), 0);
}
