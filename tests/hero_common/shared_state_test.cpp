// The pickers' shared state: the ticked bag slots and the slot action are emptied at every
// login release, and the slot action never keeps a destroyed piece or hero; the pending
// where-to-obtain jump keeps its callback's target alive and closes the source pop-ups.
#include <gtest/gtest.h>

#include "Data/role/Equip.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "UI/HeroCommon/HeroCommon.h"
#include "UI/Home/GrayBackground.h"

namespace {

using namespace Dunmarrow;
using Data::g_sEquipDeck;

// Checks the idle values of the slot action. Slot and caller mode rest at -1, not 0, so an idle
// state can't be read as slot 0 or mode 0. The checks are EXPECTs, so one run reports each field
// that was missed, and `when` tells which of the callers failed.
void expectReset(const char* when) {
    EXPECT_EQ(g_sEquipDeck.pEquip, nullptr) << when;
    EXPECT_EQ(g_sEquipDeck.pHero, nullptr) << when;
    EXPECT_EQ(g_sEquipDeck.iSlot, -1) << when;
    EXPECT_EQ(g_sEquipDeck.iCallerMode, -1) << when;
    EXPECT_EQ(g_sEquipDeck.fChange, 0.0f) << when;
}

// The slot action and the ticked list are globals that outlive a test, so TearDown empties them,
// along with the per-login resets that a test may have registered.
class SharedState : public ::testing::Test {
protected:
    void TearDown() override {
        Data::ResetEquipDeckState();
        Game::clearPerLoginResets();
    }
    // Gives each field a value other than its idle one, so a reset that skips a field is noticed.
    // With null pointers passed in, the numbers and the list alone show whether a reset ran.
    void fill(Data::CEquip* piece, Data::CHero* hero) {
        g_sEquipDeck.pEquip = piece;
        g_sEquipDeck.pHero = hero;
        g_sEquipDeck.iSlot = 2;
        g_sEquipDeck.iCallerMode = 1;
        g_sEquipDeck.fChange = 0.15f;
        g_ChooseHeroIndexList = {3, 65535};
    }
};

// The change has to be a float: an integer field would turn 0.15 into 0 before the subtraction.
TEST_F(SharedState, ChangeKeepsAFraction) {
    fill(nullptr, nullptr);
    g_sEquipDeck.fChange -= 0.05f;  // a critical rate of 0.15 becoming 0.10
    EXPECT_NEAR(g_sEquipDeck.fChange, 0.10f, 1e-6f);
    EXPECT_EQ(g_ChooseHeroIndexList.back(), 65535) << "16-bit slots";
}

TEST_F(SharedState, DestroyingTheNamedPieceOrHeroClearsTheSlotAction) {
    struct Case {
        const char* destroyed;
        bool piece, namedOne;
    } cases[] = {{"the named piece", true, true}, {"the named hero", false, true}, {"another piece", true, false},
                 {"another hero", false, false}};
    // Each turn builds two pieces and two heroes, names one of each in the slot action and deletes
    // one of the four. Deleting an object that the action doesn't name must leave both pointers as
    // they were.
    for (const Case& c : cases) {
        Data::CEquip* piece = Data::CEquip::new_equip();
        Data::CHero* hero = Data::CHero::new_hero();
        Data::CEquip* otherPiece = Data::CEquip::new_equip();
        Data::CHero* otherHero = Data::CHero::new_hero();
        fill(piece, hero);
        if (c.piece)
            delete (c.namedOne ? piece : otherPiece);
        else
            delete (c.namedOne ? hero : otherHero);
        if (c.namedOne) {
            expectReset(c.destroyed);
        } else {
            EXPECT_EQ(g_sEquipDeck.pEquip, piece) << c.destroyed;
            EXPECT_EQ(g_sEquipDeck.pHero, hero) << c.destroyed;
        }
        EXPECT_EQ(g_ChooseHeroIndexList.size(), 2u) << "the ticked slots are the lists' own";
        // Each condition skips the one object already deleted above. For "the named hero" (piece
        // false, namedOne true) only `hero` is skipped and the other three are freed here. In the
        // two "another" turns, it is these deletes that clear the slot action.
        if (!(c.piece && c.namedOne)) delete piece;
        if (!(!c.piece && c.namedOne)) delete hero;
        if (!(c.piece && !c.namedOne)) delete otherPiece;
        if (!(!c.piece && !c.namedOne)) delete otherHero;
        expectReset("every object gone");
    }
}

TEST_F(SharedState, LoginReleasesEmptyBoth) {
    fill(nullptr, nullptr);
    Data::g_player.ReloadAllData();
    expectReset("the login data's release");
    EXPECT_TRUE(g_ChooseHeroIndexList.empty());

    // The second route works through resets registered by the library, so registration has to come
    // before the clean-up call. The state is filled again because the first route has just emptied
    // it.
    RegisterHeroCommon();
    fill(nullptr, nullptr);
    Game::CleanOtherGlobalInfo();
    expectReset("the per-login reset");
    EXPECT_TRUE(g_ChooseHeroIndexList.empty());
}

struct Counted : eng::Ref {};

TEST_F(SharedState, PendingJumpKeepsItsTargetAndClosesTheSourcePopups) {
    int closed = 0;
    // The closer calls RestSkipData from inside RestSkipData, so the reset must cope with being
    // entered again without calling the closer a second time; `closed` ending at 1 shows this.
    SetSourcePopupsCloser([&] {
        ++closed;
        RestSkipData();  // a closing pop-up may clear the jump again
    });
    // A new object already counts one reference and the RefPtr adds its own. Releasing the first
    // leaves the RefPtr as sole holder, so the count of 2 below is exactly this test plus the
    // jump.
    eng::RefPtr<Counted> first(new Counted());
    first->release();
    int runs = 0;
    SetSkipData(11, 30101, first.get(), [&] { ++runs; });
    EXPECT_EQ(closed, 0) << "starting a jump leaves the pop-up that starts it open";
    EXPECT_EQ(g_sSkipInfoData.byActive, 1);
    EXPECT_EQ(g_sSkipInfoData.iInterfaceId, 11);
    EXPECT_EQ(g_sSkipInfoData.iSecondId, 30101);
    EXPECT_EQ(first->getReferenceCount(), 2u);

    // The same target again is not freed on the way; a new one replaces it.
    g_sSkipInfoData.SetCallBackFunc(first.get(), [&] { runs += 10; });
    EXPECT_EQ(first->getReferenceCount(), 2u);
    eng::RefPtr<Counted> second(new Counted());
    second->release();
    g_sSkipInfoData.SetCallBackFunc(second.get(), [&] { runs += 100; });
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 2u);
    // Each new callback replaces the one before it, so only the last runs: 100, not 111.
    g_sSkipInfoData.callback();
    EXPECT_EQ(runs, 100);

    RestSkipData();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(g_sSkipInfoData.byActive, 0);
    EXPECT_EQ(g_sSkipInfoData.iInterfaceId, 0);
    EXPECT_FALSE(g_sSkipInfoData.callback);
    EXPECT_EQ(second->getReferenceCount(), 1u);
    // The closer captures the local `closed` by reference, so it must be removed before the test
    // returns.
    SetSourcePopupsCloser(nullptr);
    RestSkipData();
    EXPECT_EQ(closed, 1);
}

}  // namespace
