// The player-model side of a breakthrough on the sample tables: the next form in the old hero's
// place with its pieces, a refused put that leaves everything as it was, the souls taken and the
// soul label's numbers.
#include <gtest/gtest.h>

#include "Data/doc/GameDataManager.h"
#include "Data/doc/HeroData.h"
#include "UI/HeroTrain/Breakthrough/HeroBreakthrough.h"
#include "break_fixture.h"

namespace trainbreaktest {
namespace {

// Refers to the shared table itself, so a test that needs another value changes a copy. The sample
// must hold row 30101, as the pointer is not checked.
const SHeroBreakData& bramRow() { return *GGameDataMgr->m_BreakThroughData.GetBreakThroughDataById(30101); }

// The old hero gets a different value in each progress field, so a field that is dropped or
// swapped on the way to the new form shows up.
TEST_F(BreakTest, NextFormTakesThePositionTheEntryAndThePiecesOfTheOldHero) {
    Data::CHero* old = hero(30101, 11, 3, 17);
    old->SetEvoTimes(1);
    old->SetShengGeLvl(2);
    old->SetShengGeProgress(4);
    old->SetSkillLvlForLvlUp(1, 5, false);
    Data::CEquip* sword = piece(40001, 501, old);
    Data::CEquip* helm = piece(40002, 502, old);
    ASSERT_EQ(sword->GetOwner(), old);

    Data::CHero* next = ReplaceByNextForm(old, bramRow(), 777);
    ASSERT_NE(next, nullptr);
    // Looked up by id: once the replacement succeeds, the old pointer must no longer be used.
    EXPECT_EQ(Data::g_player.GetHero(11), nullptr) << "the old hero is gone";
    EXPECT_EQ(Data::g_player.GetHero(777), next);
    EXPECT_EQ(next->GetID(), 30102);
    EXPECT_EQ(next->GetDeckPos(), 3);
    EXPECT_EQ(Data::g_player.GetDeckHero(3), next) << "the lineup entry names the new hero";
    EXPECT_EQ(next->GetLevel(), 17);
    EXPECT_EQ(next->GetEvoTimes(), 1);
    EXPECT_EQ(next->GetShengGeLvl(), 2);
    EXPECT_EQ(next->GetShengGeProgress(), 4);
    EXPECT_EQ(next->GetSkillLvlByPos(1), 5);
    EXPECT_EQ(sword->GetOwner(), next);
    EXPECT_EQ(helm->GetOwner(), next);
    // The link runs both ways: the piece names its owner and the hero's slot names the piece. Both
    // sides have to move to the new form.
    EXPECT_EQ(next->GetEquipUniqueIdByPos(sword->GetEquipPos()), 501u);
    EXPECT_EQ(next->GetEquipUniqueIdByPos(helm->GetEquipPos()), 502u);
    // One hero in total: the new form replaces the old one and is not added beside it.
    EXPECT_EQ(Data::g_player.GetObjectCount(Data::ET_HERO), 1u);
}

// The new form has to take over kNoPosition as it is, without making a lineup entry; the lineup
// count stays 0.
TEST_F(BreakTest, AHeroOffTheLineupStaysOffIt) {
    Data::CHero* old = hero(30101, 11, Data::kNoPosition);
    Data::CHero* next = ReplaceByNextForm(old, bramRow(), 777);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetDeckPos(), Data::kNoPosition);
    EXPECT_EQ(Data::g_player.GetDeckHeroSum(), 0);
}

TEST_F(BreakTest, ANextFormThatCannotBeBuiltOrPutLeavesTheOldHeroAsItWas) {
    // The cases fail at different steps: the last two while the hero is built, the first two when
    // it is put into the player. 70000 does not fit the 16-bit hero id; cut short it would become
    // 4464, so it has to be refused before the conversion.
    struct Case {
        const char* what;
        int nextForm;
        uint64_t newId;  // 22: the id of another hero of the player
        const char* logged;
    } cases[] = {
        {"the id is taken", 30102, 22, "refused by the player, old hero kept"},
        {"the old hero's own id", 30102, 11, "refused by the player, old hero kept"},
        {"no hero row", 39999, 777, "has no hero row"},
        {"no hero id at all", 70000, 777, "is not a hero id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data::g_player.ReloadAllData();
        Data::CHero* old = hero(30101, 11, 3);
        hero(30204, 22, 4);
        Data::CEquip* sword = piece(40001, 501, old);
        // A copy, so the shared table keeps its real next form.
        SHeroBreakData row = bramRow();
        row.iResultHeroId = c.nextForm;
        // The log grows over all cases and two of them expect the same text; searching from here
        // finds only what this case wrote.
        const size_t logged = log().size();
        EXPECT_EQ(ReplaceByNextForm(old, row, c.newId), nullptr);
        EXPECT_EQ(Data::g_player.GetHero(11), old);
        EXPECT_EQ(Data::g_player.GetDeckHero(3), old);
        EXPECT_EQ(old->GetDeckPos(), 3);
        EXPECT_EQ(sword->GetOwner(), old);
        // Both heroes, 11 and 22, are still there and no half-made third one was added.
        EXPECT_EQ(Data::g_player.GetObjectCount(Data::ET_HERO), 2u);
        EXPECT_NE(log().find(c.logged, logged), std::string::npos) << log();
    }
}

// Taking 20 of 25 leaves 5. Taking all 20 removes the pile itself, so the result is -1 and not 0,
// while taking 0 leaves the pile alone.
TEST_F(BreakTest, SoulsTakenLeaveTheRestOrNoPile) {
    struct Case {
        uint32_t held;
        int taken;
        int left;  // -1: the pile is gone
    } cases[] = {{20, 20, -1}, {25, 20, 5}, {20, 0, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        Data::g_player.ReloadAllData();
        souls(30101, c.held);
        TakeBreakthroughSouls(30102, c.taken);  // any form of the line finds its souls
        EXPECT_EQ(soulsHeld(30101), c.left);
    }
    Data::g_player.ReloadAllData();
    TakeBreakthroughSouls(30101, 20);  // none held: nothing to take
    EXPECT_EQ(soulsHeld(30101), -1);
}

TEST(SoulShow, TextAndPercentOfOwnedAgainstNeeded) {
    struct Case {
        int owned, needed;
        const char* text;
        // Whole percent, rounded down and capped: 1 of 3 gives 33 and 150 of 100 gives 100. A need
        // of 0 counts as full, which also avoids dividing by zero.
        int percent;
    } cases[] = {
        {150, 100, "150/100", 100}, {50, 100, "50/100", 50}, {100, 100, "100/100", 100},
        {1, 3, "1/3", 33},          {0, 20, "0/20", 0},      {5, 0, "5/0", 100},  // a free breakthrough: full
    };
    for (const Case& c : cases) {
        const SSoulShow show = SoulShowOf(c.owned, c.needed);
        EXPECT_EQ(show.text, c.text);
        EXPECT_EQ(show.percent, c.percent) << c.text;
    }
}

}  // namespace
}  // namespace trainbreaktest
