// The arena data on the sample tables: honour and stones by rank tier, the own rows as the lists
// come and go, when the lists are complete, and the heroes built from a ranked role's record.
#include <gtest/gtest.h>

#include <vector>

#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "UI/Activity/CompetitionRankData.h"
#include "deck_fixture.h"

namespace competitiontest {
namespace {

// The id needs more than 32 bits, so the own row is found only if role ids are compared at full
// width.
constexpr uint64_t kOwnId = 0xABCDEF0102ull;

// The default value of 777 equals none of the tiers' honour values, so a test can tell whether it
// was replaced.
GameNet::SRankBaseInfo ranked(uint64_t roleId, int32_t rank, uint64_t value = 777) {
    GameNet::SRankBaseInfo record;
    record.qwRoleId = roleId;
    record.iRank = rank;
    record.qwValue = value;
    return record;
}

// Own rows are recognised by the global player's role id, which therefore has to be set before a
// test adds records. It is put back to 0 so that later suites do not inherit it.
class ArenaData : public DeckTest {
protected:
    void SetUp() override {
        DeckTest::SetUp();
        Data::g_player.GetMutablePlayerData().qwRoleID = kOwnId;
    }
    void TearDown() override {
        Data::g_player.GetMutablePlayerData().qwRoleID = 0;
        DeckTest::TearDown();
    }
    CCompetitionRankData data_;
};

TEST_F(ArenaData, HonourAndStonesFollowTheTierWhoseBoundsHoldTheRank) {
    // Tiers of the sample table: 1; 2-10; 11-100; 101 and above (to 4294967295).
    const struct {
        int32_t rank;
        uint64_t honour;
        int stones;
    } cases[] = {
        {1, 500, 100},  {2, 300, 60},   {10, 300, 60}, {11, 150, 30},
        {100, 150, 30}, {101, 50, 10},  {-1, 50, 10},  // -1 is 4294967295 unsigned: the last tier
        {0, 777, 0},                                   // in no tier: kept as received, stone 0
    };
    for (const auto& c : cases) {
        // Emptying the list first puts each case's record at index 0.
        data_.initizlizeCompetitionData();
        ASSERT_TRUE(data_.initialzieCompetitionRankInfo(ranked(5, c.rank)));
        // Adding a record overwrites its received value with the tier's honour: rank 10 turns 777
        // into 300, while rank 11 falls into the next tier and gives 150.
        EXPECT_EQ(data_.getCompetitionRankInfo(0).qwValue, c.honour) << c.rank;
        EXPECT_EQ(CCompetitionRankData::getRankStone(data_.getCompetitionRankInfo(0)), c.stones) << c.rank;
    }
}

TEST_F(ArenaData, OwnRowsFollowTheOwnRecordAndGoWithTheirList) {
    EXPECT_EQ(data_.getMyAreanIndex(), -1);
    EXPECT_EQ(data_.getMyCompetitionIndex(), -1);
    EXPECT_EQ(data_.getCompetitionIndex(), -1);

    // The own record comes third, at index 2 with rank 3. Rank 3 is later replaced by 30, when the
    // own record arrives in the other list.
    for (int i = 0; i < 3; ++i) data_.initialzieAreanRankInfo(ranked(i == 2 ? kOwnId : 100 + i, i + 1));
    data_.initialzieCompetitionRankInfo(ranked(200, 20));
    data_.initialzieCompetitionRankInfo(ranked(kOwnId, 30));
    EXPECT_EQ(data_.getMyAreanIndex(), 2);
    EXPECT_EQ(data_.getMyCompetitionIndex(), 1);
    EXPECT_EQ(data_.getSelfRank(), 30) << "the last own record met";

    // The player fell out of the top list: no other player's row is taken for theirs.
    data_.initializeAreanData();
    data_.initialzieAreanRankInfo(ranked(300, 1));
    EXPECT_EQ(data_.getMyAreanIndex(), -1);
    EXPECT_EQ(data_.getMyCompetitionIndex(), 1) << "the other list keeps its own row";
    data_.initizlizeCompetitionData();
    EXPECT_EQ(data_.getMyCompetitionIndex(), -1);
}

TEST_F(ArenaData, TheListsAreCompleteOnlyWhenBothArrivedAndNeitherIsEmpty) {
    const struct {
        int top, challenge;
        bool topDone, challengeDone, finished;
    } cases[] = {
        {3, 2, true, true, true}, {0, 2, true, true, false}, {3, 0, true, true, false},
        {3, 2, false, true, false}, {3, 2, true, false, false},
    };
    for (const auto& c : cases) {
        data_.initializeAreanData();
        data_.initizlizeCompetitionData();
        for (int i = 0; i < c.top; ++i) data_.initialzieAreanRankInfo(ranked(1 + i, 1 + i));
        for (int i = 0; i < c.challenge; ++i) data_.initialzieCompetitionRankInfo(ranked(50 + i, 50 + i));
        // The completion flags are set apart from the rows, so a list can be marked as arrived and
        // still be empty, which does not count as finished.
        data_.setTopComplete(c.topDone);
        data_.setChallengeComplete(c.challengeDone);
        EXPECT_EQ(data_.initialzeDataFinish(), c.finished) << c.top << " " << c.challenge;
    }
}

TEST_F(ArenaData, AnOpponentOutsideTheListIsNeverChosenNorBuilt) {
    GameNet::SRankBaseInfo first = ranked(61, 4);
    putRankHero(first, 0, 30101, 0, 1, 5);
    data_.initialzieCompetitionRankInfo(first);
    data_.initialzieCompetitionRankInfo(ranked(62, 6));
    // Heroes are built once with a valid index, so the refused calls below have something they
    // could wrongly clear.
    ASSERT_TRUE(data_.createRankPlayerCompetitionCHero(0));
    ASSERT_EQ(data_.getCompetitionHeroCount(), 1);
    // Two entries make 0 and 1 valid, so 2 is the first index past the end. The top list is empty
    // here, so all three are outside it as well.
    for (int bad : {-1, 2, 8}) {
        EXPECT_FALSE(data_.setCompetitionIndex(bad)) << bad;
        EXPECT_FALSE(data_.createRankPlayerCompetitionCHero(bad)) << bad;
        EXPECT_FALSE(data_.createRankPlayerAreanCHero(bad)) << bad;
    }
    EXPECT_EQ(data_.getCompetitionIndex(), -1);
    EXPECT_EQ(data_.getCompetitionHeroCount(), 1) << "the heroes built before stay";
    ASSERT_TRUE(data_.setCompetitionIndex(1));
    EXPECT_EQ(data_.getCompetitionRoleId(), 62u) << "the chosen entry is the battle's opponent";
}

TEST_F(ArenaData, HeroesOfARecordFormADeckOfElevenAndABenchOfTheRest) {
    const struct {
        int filled;
        size_t deck, bench;
    } cases[] = {{12, 11, 1}, {11, 11, 0}, {3, 3, 0}};
    for (const auto& c : cases) {
        GameNet::SRankBaseInfo record = ranked(70, 3);
        putRankHero(record, 0, 65000, 0, 1, 5);  // no hero row: skipped
        // Five heroes take places 1 to 5 and the rest start at 7, so the builder has to step over
        // the empty place instead of stopping there. With 12 filled, the last lands at 13; the
        // first 11 form the deck and one is left for the bench.
        for (int i = 0; i < c.filled; ++i) putRankHero(record, 1 + i + (i >= 5 ? 1 : 0), 30101, 0, 1, 5);  // a gap at 6
        data_.initizlizeCompetitionData();
        data_.initialzieCompetitionRankInfo(record);
        ASSERT_TRUE(data_.createRankPlayerCompetitionCHero(0));
        std::vector<Data::CHero*> deck, bench;
        data_.getCompetitionHeroVector(deck);
        data_.getCompetitionBenchHeroVector(bench);
        EXPECT_EQ(deck.size(), c.deck) << c.filled;
        EXPECT_EQ(bench.size(), c.bench) << c.filled;
    }
    data_.releaseCompetitionVector();
}

TEST_F(ArenaData, OneEquippedSlotAddsEnhanceAndRefineBonusesButNoSuit) {
    GameNet::SRankBaseInfo record = ranked(80, 9);
    putRankHero(record, 0, 30101, 2, 1, 12);
    putRankHero(record, 1, 30101, 0, 1, 12);
    // The equipment is written straight into the record's bytes, starting at the first hero's
    // entry.
    uint8_t* entry = record.byRest + GameNet::SRankHeroEntry::kFirstAt;
    // Slot 2 of hero 1: piece 40001 (main property 1: 20 + 4 per level; refine 1: 5, refine 5: 20
    // per level) at enhance 3 and refine 2; slot 3: a piece with no row.
    uint8_t* slot = entry + 27 + 5;
    // The piece id is stored low byte first, 40001 becoming 0x41 and 0x9C; byte 2 holds the
    // enhance level and byte 4 the refine level.
    slot[0] = 40001 & 0xFF, slot[1] = 40001 >> 8, slot[2] = 3, slot[3] = 0, slot[4] = 2;
    slot = entry + 27 + 10;
    slot[0] = 65000 & 0xFF, slot[1] = 65000 >> 8;
    data_.initialzieAreanRankInfo(record);
    ASSERT_TRUE(data_.createRankPlayerAreanCHero(0));
    ASSERT_EQ(data_.getAreanHeroes().size(), 2u);
    // This reference is valid only until the heroes are released at the end of the test.
    const Data::CHero& hero = *data_.getAreanHeroes()[0];
    EXPECT_EQ(hero.GetLevel(), 12);
    EXPECT_EQ(hero.GetEvoTimes(), 2);
    // Enhance gives 20 + 4 * 3 = 32 and the first refine property 5 * 2 = 10. The other refine
    // property, checked next, is 20 * 2 = 40.
    EXPECT_FLOAT_EQ(hero.GetEquipBonus(1), 32.f + 10.f) << "enhance and the first refine share property 1";
    EXPECT_FLOAT_EQ(hero.GetEquipBonus(11), 40.f) << "property 5 is kept at index 11";
    // The second hero wears nothing, so a zero in each property shows that the first hero's
    // bonuses do not spill over.
    for (int type = 0; type < Data::kHeroProps; ++type) {
        EXPECT_EQ(hero.GetSuitBonus(type), 0.f) << type;
        EXPECT_EQ(data_.getAreanHeroes()[1]->GetEquipBonus(type), 0.f) << type;
    }
    data_.releaseAreanRankVector();
    EXPECT_TRUE(data_.getAreanHeroes().empty());
}

}  // namespace
}  // namespace competitiontest
