/*
 * Checks the battle-side state that outlives a single screen: an arena line-up with its rank
 * comparison, timed heats, a revive countdown and the chosen rank list kind. Data goes in through
 * setters or ticks and is read back through getters, mostly at the edges of the accepted range.
 * Some tests build their own object, while others work on the process-wide instance, whose values
 * carry over from one test to the next. Those that leave a countdown or borrowed pointers there
 * put them back before they end.
 */
#include "Data/role/Hero.h"
#include "UI/Activity/CompetitionRankData.h"
#include "UI/Activity/KillBossData.h"
#include "UI/Activity/RankListData.h"
#include "UI/Activity/WizardRaceState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Dunmarrow;

TEST(CompetitionRankData, DeckIsTheFirstElevenHeroesBenchTheRest) {
    struct Case { int heroes, deck, bench; };
    // The sizes sit around the limit of eleven: 11 heroes still leave the bench empty, 12 put one
    // hero there, and 17 split into 11 and 6.
    const Case cases[] = {{0, 0, 0}, {5, 5, 0}, {11, 11, 0}, {12, 11, 1}, {17, 11, 6}};
    for (const Case& c : cases) {
        CCompetitionRankData data;
        std::vector<Data::CHero*> made;
        for (int i = 0; i < c.heroes; ++i) {
            made.push_back(Data::CHero::new_hero());
            data.addCompetitionHero(made.back());
        }
        // A null hero must not take a place, otherwise the case of 5 heroes would report a deck of
        // 6.
        data.addCompetitionHero(nullptr);
        // Both output vectors start with stale entries, so a getter that appended instead of
        // replacing would give a deck of 2 in the case of no heroes.
        std::vector<Data::CHero*> deck{nullptr, nullptr}, bench{nullptr};
        data.getCompetitionHeroVector(deck);
        data.getCompetitionBenchHeroVector(bench);
        ASSERT_EQ(static_cast<int>(deck.size()), c.deck) << c.heroes;
        ASSERT_EQ(static_cast<int>(bench.size()), c.bench) << c.heroes;
        for (int i = 0; i < c.deck; ++i) EXPECT_EQ(deck[i], made[i]);
        // The bench keeps the order of adding and carries on where the deck stops, so bench[0] is
        // the twelfth hero added.
        for (int i = 0; i < c.bench; ++i) EXPECT_EQ(bench[i], made[11 + i]);
    }
}

TEST(CompetitionRankData, ReleaseEmptiesTheLineup) {
    CCompetitionRankData data;
    data.addCompetitionHero(Data::CHero::new_hero());
    data.releaseCompetitionVector();
    std::vector<Data::CHero*> deck;
    data.getCompetitionHeroVector(deck);
    EXPECT_TRUE(deck.empty());
    EXPECT_EQ(data.getCompetitionHeroCount(), 0);
}

TEST(CompetitionRankData, OpponentEntryAndRankSwap) {
    CCompetitionRankData data;
    GameNet::SRankBaseInfo opponent;
    // All eight bytes differ, so an id cut to 32 bits or with its halves swapped would not compare
    // equal.
    opponent.qwRoleId = 0x0102030405060708ull;
    opponent.cSex = 1;
    opponent.wLevel = 37;
    opponent.iRank = 5;
    data.setCompetitionInfo(opponent);
    EXPECT_EQ(data.getCompetitionRoleId(), 0x0102030405060708ull);
    EXPECT_EQ(data.getCompetitionSex(), 1);
    EXPECT_EQ(data.getCompetitionLevel(), 37);

    struct Case { int self; bool swap; };
    // The opponent stands at rank 5, and only a larger own number gives a swap: 9 and 6 do, while
    // the equal rank 5 and the better rank 3 do not.
    for (const Case& c : {Case{9, true}, Case{6, true}, Case{5, false}, Case{3, false}}) {
        data.setSelfRank(c.self);
        EXPECT_EQ(data.judgeSwitchRank(), c.swap) << c.self;
    }
    data.setAfterBattleFlag(1);
    EXPECT_EQ(CCompetitionRankData::ShareData(), CCompetitionRankData::ShareData());
    EXPECT_EQ(data.getAfterBattleFlag(), 1);
}

struct FakeFront : IWizardHeatSource {
    float timer = 0;
    int heat = 0;
    // Taking the time also zeroes it, so the same seconds cannot be counted for two heats.
    float TakeHeatTime() override {
        const float t = timer;
        timer = 0;
        return t;
    }
    int GetHeatIndex() const override { return heat; }
};

struct FakeResult : IWizardHeatResult {
    std::vector<int> shown;
    void showHeatResult(int heat) override { shown.push_back(heat); }
};

TEST(EventWizardManager, TrunkInfoStoresTheHeatInMillisecondsAndRestartsTheTimer) {
    CEventWizardManager& wizard = *CEventWizardManager::sharedEventWizardManager();
    // The manager is shared by the whole process, so times from earlier use are cleared before the
    // totals are compared.
    wizard.initializeSelfInfo();
    wizard.setTrunkInfo();  // no front: nothing happens
    EXPECT_EQ(wizard.getSelfTotalTime(), 0u);

    FakeFront front;
    FakeResult result;
    wizard.setHeatSource(&front);
    wizard.setHeatResult(&result);
    front.timer = 12.5f;
    front.heat = 0;
    wizard.setTrunkInfo();
    front.timer = 3.25f;
    front.heat = 1;
    wizard.setTrunkInfo();
    EXPECT_EQ(front.timer, 0.0f);
    // Seconds become whole milliseconds: 12.5 gives 12500 and 3.25 gives 3250, together 15750.
    // Both inputs are exact as floats, so no rounding blurs the comparison.
    EXPECT_EQ(wizard.getSelfTime(0), 12500u);
    EXPECT_EQ(wizard.getSelfTime(1), 3250u);
    EXPECT_EQ(wizard.getSelfTotalTime(), 15750u);
    EXPECT_EQ(result.shown, (std::vector<int>{0, 1}));

    front.timer = 1.0f;
    front.heat = 10;  // past the ten heats: nothing stored, totals unchanged
    wizard.setTrunkInfo();
    EXPECT_EQ(wizard.getSelfTotalTime(), 15750u);
    EXPECT_EQ(wizard.getSelfTime(10), 0u);

    // A negative time is stored as 0, not as a huge unsigned count.
    wizard.setSelfTime(2, -4.0f);
    EXPECT_EQ(wizard.getSelfTime(2), 0u);
    // The fakes live on this test's stack while the manager lives on, so both pointers must be
    // dropped before the test returns.
    wizard.setHeatSource(nullptr);
    wizard.setHeatResult(nullptr);
    wizard.initializeSelfInfo();
}

TEST(KillBossData, ReviveWaitDropsOncePerSecondPassedAndStopsAtZero) {
    CKillBossData boss;
    boss.setReviveTime(2);
    boss.tickTime(0.6f);
    boss.tickTime(0.4f);  // exactly 1 s: not yet past it
    EXPECT_EQ(boss.getReviveTime(), 2);
    boss.tickTime(0.1f);
    EXPECT_EQ(boss.getReviveTime(), 1);
    boss.tickTime(5.0f);  // a long frame still counts one second, the rest is dropped
    EXPECT_EQ(boss.getReviveTime(), 0);
    boss.tickTime(2.0f);
    EXPECT_EQ(boss.getReviveTime(), 0);

    CKillBossData::ShareData()->setReviveTime(CKillBossData::kLostBattleReviveWait);
    // At 60 frames a second the sum passes 1 s on every 61st frame.
    for (int i = 0; i < 61 * 2; ++i) TickKillBossReveiveTime(1.0f / 60.0f);
    // The 122 frames hold two crossings of one second, so the wait has fallen by 2 to reach 118.
    EXPECT_EQ(CKillBossData::ShareData()->getReviveTime(), 118);
    CKillBossData::ShareData()->setReviveTime(0);
}

TEST(RankListData, KindsAboveSevenAreRefused) {
    CRankListData& ranks = *CRankListData::ShareData();
    ranks.setRankType(CRankListData::kArenaRankType);
    // Refused kinds leave the earlier choice in place: after 8 and -1 the arena kind, 3, is still
    // set. The highest accepted value is 7.
    ranks.setRankType(8);
    ranks.setRankType(-1);
    EXPECT_EQ(ranks.getRankType(), 3);
    ranks.setRankType(7);
    EXPECT_EQ(ranks.getRankType(), 7);
    ranks.setRankListPurpose(0);
    EXPECT_EQ(ranks.getRankListPurpose(), 0);
}

}  // namespace
