// The evolution page on the sample tables: the fill, the evolve button's order of checks, the
// request and its reply, the where-to-obtain buttons and the refresh after a source jump.
#include <gtest/gtest.h>

#include "Data/doc/GameDataManager.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/GameReplyHandlers.h"
#include "evolve_fixture.h"

namespace trainevolvetest {
namespace {

using namespace EvolutionLayout;

// The owned count is drawn in this colour when the pile is below the need, and in white when it is
// enough.
const eng::Color3B kRed(255, 4, 8);
const eng::Color3B kWhite(255, 255, 255);

// Builds the expected payload with the lowest byte first, whatever the byte order of the machine:
// 501 is 0x1F5, so it gives F5 01 and six zero bytes.
std::vector<uint8_t> idBytes(uint64_t id) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(id >> (8 * i)));
    return bytes;
}

bool sameColour(const eng::Color3B& a, const eng::Color3B& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The row needs two sunstones and one starshard. With three and none in the bag, one slot shows
// the satisfied state and the other the lacking state in the same fill.
TEST_F(EvolveTest, ATwoMaterialRowShowsTwoSlotsWithTheirCountsAndHidesTheOthers) {
    Data::CHero* bram = hero(kBram, 501, 10);
    material(kSunstone, 9001, 3);
    CEvolutionLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(g_pEvolutionLayer, page) << "the page behind the reply seam";

    EXPECT_TRUE(page->slot(0)->isVisible());
    EXPECT_TRUE(page->slot(1)->isVisible());
    EXPECT_FALSE(page->slot(2)->isVisible());
    EXPECT_FALSE(page->slot(3)->isVisible());
    EXPECT_EQ(text(slotChild(page, 0, kSlotNeeded)), "2");
    EXPECT_EQ(text(slotChild(page, 0, kSlotOwned)), "3/");
    EXPECT_FALSE(slotChild(page, 0, kSlotLack)->isVisible());
    EXPECT_TRUE(sameColour(slotChild(page, 0, kSlotOwned)->getColor(), kWhite));
    EXPECT_EQ(text(slotChild(page, 1, kSlotNeeded)), "1");
    EXPECT_EQ(text(slotChild(page, 1, kSlotOwned)), "0/") << "no starshard in the bag";
    EXPECT_TRUE(slotChild(page, 1, kSlotLack)->isVisible());
    EXPECT_TRUE(sameColour(slotChild(page, 1, kSlotOwned)->getColor(), kRed));
    EXPECT_EQ(page->materialIds(), (std::vector<int>{kSunstone, kStarshard}));
    EXPECT_FALSE(page->allEnough());
    // One, for the sunstone; the refresh test gets 2 once both materials are in the bag.
    EXPECT_EQ(page->materialItemCount(), 1);

    eng::ui::Widget* root = page->getLayoutRoot();
    EXPECT_EQ(text(root->getChildWidgetByTag(kGoldCost)), "文本87 5000");
    EXPECT_EQ(text(root->getChildWidgetByTag(kLevelNeed)), "文本67 10");
    // The fill leaves its figures in a global array that the result panel later relies on: fGain
    // is what step 1 adds, fValue the present value plus that gain.
    for (int i = 0; i < 4; ++i) {
        const float gain = bram->GetAddedValForEvolution(i, 1);
        EXPECT_FLOAT_EQ(g_aEvoPropShow[i].fGain, gain) << i;
        EXPECT_FLOAT_EQ(g_aEvoPropShow[i].fValue, bram->GetBattlePropValue(i) + gain) << i;
    }
    // Guards the loop above, which would also pass if each gain were zero.
    EXPECT_GT(g_aEvoPropShow[0].fGain, 0.0f);

    closePage();
    EXPECT_EQ(g_pEvolutionLayer, nullptr) << "cleared with the page";
}

// The limit is read from the table, so the test holds when the sample rows change. The button
// stays live at the limit: it answers with a tip and sends nothing.
TEST_F(EvolveTest, AtTheHighestEvolutionSlotsCostAndRequirementAreHiddenAndTheButtonSays85) {
    hero(kBram, 501, 50, tables_->m_EvolutionCoefficientData.GetMaxEvolution());
    CEvolutionLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->atMaximum());
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(page->slot(k)->isVisible()) << k;
    EXPECT_FALSE(page->getLayoutRoot()->getChildWidgetByTag(kGoldCost)->isVisible());
    EXPECT_FALSE(page->getLayoutRoot()->getChildWidgetByTag(kLevelNeed)->isVisible());
    press(page->evolveButton());
    EXPECT_TRUE(tipShown(Game::GameString(85)));
    EXPECT_EQ(sentCount(4, 1), 0);
}

// Each press stops at the first check that fails. The gold row also lacks both materials, which
// shows that gold is asked about first; the last row holds exactly the cost and the needed counts,
// which must be enough. A null tip means the tip is not looked at.
TEST_F(EvolveTest, TheEvolveButtonChecksLevelThenGoldThenMaterialsBeforeSending) {
    const struct {
        const char* what;
        uint16_t level;
        uint32_t gold;
        uint16_t sunstones, starshards;
        const char* tip;       // null: none
        bool buyGold;
        bool sent;
    } cases[] = {
        {"level too low", 9, 100000, 2, 1, "文本67 10", false, false},
        {"gold and materials short: gold first", 10, 4999, 0, 0, nullptr, true, false},
        {"one material short", 10, 100000, 2, 0, "文本52", false, false},
        {"everything there", 10, 5000, 2, 1, nullptr, false, true},
    };
    // Hero and items draw from one counter, so no unique id comes back in a later case.
    uint64_t uid = 700;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        closePage();
        Data::g_player.ReloadAllData();
        // The three logs run on through the test; emptied here, the counts below belong to this
        // case alone.
        console_.clear();
        sent_.clear();
        popups_.clear();
        role().dwGold = c.gold;
        const Data::CHero* h = hero(kBram, ++uid, c.level);
        // A count of zero creates no item, so the bag lacks the material instead of holding an
        // empty pile.
        if (c.sunstones) material(kSunstone, ++uid, c.sunstones);
        if (c.starshards) material(kStarshard, ++uid, c.starshards);
        CEvolutionLayer* page = openPage();
        ASSERT_NE(page, nullptr);
        press(page->evolveButton());
        if (c.tip) {
            EXPECT_TRUE(tipShown(c.tip));
        }
        EXPECT_EQ(popupCount(kMoneyProductPopup), c.buyGold ? 1 : 0);
        ASSERT_EQ(sentCount(4, 1), c.sent ? 1 : 0);
        if (c.sent) {
            EXPECT_EQ(lastSent(4, 1)->payload, idBytes(h->GetUniqueID())) << "8 bytes: the hero's unique id";
            // The stored id is what ties the reply to this request, since the reply is handled
            // without a body in these tests.
            EXPECT_EQ(page->pendingHeroId(), h->GetUniqueID());
            ASSERT_NE(g_pNetDelayLayer, nullptr) << "the waiting overlay";
            EXPECT_TRUE(g_pNetDelayLayer->isImageVisible()) << "with its spinner";
            EXPECT_EQ(h->GetEvoTimes(), 0) << "nothing changes before the reply";
            EXPECT_EQ(pile(kSunstone), 2);
        } else {
            // A refused press must leave no id behind, or a stray reply could evolve the hero
            // without a request.
            EXPECT_EQ(page->pendingHeroId(), 0u);
        }
    }
}

// The status is set to 0 before the press so that the 3 found afterwards can only come from it. No
// id stays pending and no overlay opens, as no reply would come to clear them.
TEST_F(EvolveTest, DisconnectedTheButtonSendsNothingAndRaisesTheDisconnectEvent) {
    hero(kBram, 501, 10);
    material(kSunstone, 9001, 2);
    material(kStarshard, 9002, 1);
    CEvolutionLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    connected_ = false;
    GameNet::g_iGameNetStatus = 0;
    press(page->evolveButton());
    EXPECT_EQ(sentCount(4, 1), 0);
    EXPECT_EQ(GameNet::g_iGameNetStatus.load(), 3);
    EXPECT_EQ(page->pendingHeroId(), 0u);
    EXPECT_EQ(g_pNetDelayLayer, nullptr);
    // The status is global and outlives the test, so the raised event is taken back.
    GameNet::g_iGameNetStatus = 0;
}

// The reply does the whole local update: it finds the hero by the pending id, lowers the piles by
// the row's counts, raises the evolution and opens the show. The second reply finds nothing
// pending.
TEST_F(EvolveTest, TheReplyLowersThePilesAndRaisesTheEvolutionOnceBeforeTheAnimationOpens) {
    Data::CHero* bram = hero(kBram, 501, 10);
    material(kSunstone, 9001, 5);
    material(kStarshard, 9002, 1);
    CEvolutionLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    press(page->evolveButton());
    ASSERT_EQ(sentCount(4, 1), 1);

    GameNet::Recv_NGH_HERO_EVOLUTION(nullptr);
    frame(1.0f / 60);
    EXPECT_EQ(bram->GetEvoTimes(), 1);
    EXPECT_EQ(pile(kSunstone), 3) << "5 less the row's 2";
    EXPECT_EQ(Data::g_player.GetBag().getItemInBagById(kStarshard), nullptr) << "the last starshard is gone";
    // The spent materials stay in row order, which decides the icons' order in the spiral.
    ASSERT_EQ(page->spentMaterials().size(), 2u);
    EXPECT_EQ(page->spentMaterials()[0]->iId, kSunstone);
    EXPECT_EQ(page->spentMaterials()[1]->iId, kStarshard);
    EXPECT_EQ(g_pNetDelayLayer, nullptr) << "the reply removes the overlay";
    EXPECT_EQ(g_iEvoSkillPosBefore, 0);
    EXPECT_NE(animation(), nullptr);
    EXPECT_TRUE(screen_.called("dot 2 off")) << "no second evolution's materials";
    EXPECT_TRUE(screen_.called("strip dots"));

    // A duplicate reply changes nothing and opens nothing.
    screen_.calls.clear();
    GameNet::Recv_NGH_HERO_EVOLUTION(nullptr);
    frame(1.0f / 60);
    EXPECT_EQ(bram->GetEvoTimes(), 1);
    EXPECT_EQ(pile(kSunstone), 3);
    EXPECT_TRUE(screen_.calls.empty());
    // Counted by hand because animation() stops at the first layer and would not notice a second.
    int shows = 0;
    for (eng::Node* child : scene_->getSecondNode()->getChildren()) shows += dynamic_cast<EvolutionAnimationLayer*>(child) ? 1 : 0;
    EXPECT_EQ(shows, 1);
}

// Two ways for a reply to find no hero: no id was stored, or the id no longer leads to anyone. In
// both the bag must stay as it is.
TEST_F(EvolveTest, AReplyWithoutARequestOrForAHeroThatWentChangesNothing) {
    Data::CHero* bram = hero(kBram, 501, 10);
    material(kSunstone, 9001, 2);
    material(kStarshard, 9002, 1);
    CEvolutionLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    GameNet::Recv_NGH_HERO_EVOLUTION(nullptr);
    EXPECT_EQ(bram->GetEvoTimes(), 0) << "no request pending";
    EXPECT_EQ(pile(kSunstone), 2);

    press(page->evolveButton());
    ASSERT_EQ(sentCount(4, 1), 1);
    screen_.hero = nullptr;
    ASSERT_TRUE(Data::g_player.DestoryHero(uint64_t{501}));
    GameNet::Recv_NGH_HERO_EVOLUTION(nullptr);
    frame(1.0f / 60);
    EXPECT_EQ(pile(kSunstone), 2) << "no hero: no material spent";
    EXPECT_EQ(animation(), nullptr);
    EXPECT_EQ(g_pNetDelayLayer, nullptr) << "the overlay goes all the same";
}

// The buttons carry 100 + slot as their tag, and the handler turns the tag back into a slot: 101
// opens the second material.
TEST_F(EvolveTest, WhereToObtainButtonsAreRetaggedAndOpenTheirSlotsMaterial) {
    hero(kBram, 501, 10);
    CEvolutionLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    for (int k = 0; k < 4; ++k) {
        ASSERT_NE(page->sourceButton(k), nullptr);
        EXPECT_EQ(page->sourceButton(k)->getTag(), 100 + k);
    }
    press(page->sourceButton(1));
    ASSERT_EQ(popupCount(kMaterialSkipPopup), 1);
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // argument fails the next line.
    const auto* open = std::any_cast<SSourceSkipOpen>(&popups_.back().second);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->id, kStarshard);
    EXPECT_EQ(open->caller, 10);
    // The hero's row id is passed on here, not its unique id 501.
    EXPECT_EQ(open->heroId, static_cast<int>(kBram));
    // Tag 102 means slot 2, whose button exists although the row fills just slots 0 and 1; it must
    // open nothing.
    page->InfoBtn(102);  // past the row's two materials
    EXPECT_EQ(popupCount(kMaterialSkipPopup), 1);
}

// The materials arrive after the page was filled, and it keeps its old counts until the refresh
// entry is called. That entry stays registered after the page closes, so it must cope with a
// missing page.
TEST_F(EvolveTest, TheSourceRefreshRecountsOnlyWhileThePageExists) {
    hero(kBram, 501, 10);
    CEvolutionLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->allEnough());
    material(kSunstone, 9001, 4);
    material(kStarshard, 9002, 1);
    EXPECT_TRUE(OpenPopup(kEvolutionPageMaterialsRefresh));
    EXPECT_TRUE(page->allEnough());
    EXPECT_EQ(page->materialItemCount(), 2);
    EXPECT_EQ(text(slotChild(page, 0, kSlotOwned)), "4/");
    EXPECT_FALSE(slotChild(page, 1, kSlotLack)->isVisible());
    EXPECT_TRUE(sameColour(slotChild(page, 1, kSlotOwned)->getColor(), kWhite));
    closePage();
    EXPECT_TRUE(OpenPopup(kEvolutionPageMaterialsRefresh)) << "registered, and nothing to refresh";
}

}  // namespace
}  // namespace trainevolvetest

namespace trainevolvetest {
namespace {

// The button's check saw five sunstones, but the reply finds one and has two to take. The
// subtraction must stop at zero, and an empty pile leaves the bag; the evolution still counts,
// because the server has granted it.
TEST_F(EvolveTest, PilesThatShrankBeforeTheReplyStopAtZero) {
    Data::CHero* bram = hero(kBram, 501, 10);
    material(kSunstone, 9001, 5);
    material(kStarshard, 9002, 1);
    CEvolutionLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    press(page->evolveButton());
    ASSERT_EQ(sentCount(4, 1), 1);
    Data::g_player.GetBag().getItemInBagById(kSunstone)->SetPileNum(1);  // sold meanwhile
    GameNet::Recv_NGH_HERO_EVOLUTION(nullptr);
    EXPECT_EQ(bram->GetEvoTimes(), 1);
    EXPECT_EQ(Data::g_player.GetBag().getItemInBagById(kSunstone), nullptr) << "1 less 2 is none, not a wrapped pile";
}

// Without a row there is no cost to compare, which must not be taken for a free evolution, nor for
// a shortage: no request, no offer of gold, no tip.
TEST_F(EvolveTest, AHeroWithoutAnEvolutionRowShowsNoCostAndTheButtonDoesNothing) {
    SHeroBaseData* row = tables_->m_HeroBaseData.GetHeroBaseByID(kBram);
    ASSERT_NE(row, nullptr);
    const int race = row->iRace;
    // Set before the hero and the page are made, so both meet the missing row.
    row->iRace = 9;  // no row under key 900
    hero(kBram, 501, 10);
    material(kSunstone, 9001, 5);
    CEvolutionLayer* page = openPage();
    // A plain if, not ASSERT: returning early would skip the line that restores the race in the
    // shared table. The missing page is reported after that.
    if (page) {
        for (int k = 0; k < 4; ++k) EXPECT_FALSE(page->slot(k)->isVisible()) << k;
        EXPECT_EQ(text(page->getLayoutRoot()->getChildWidgetByTag(EvolutionLayout::kGoldCost)), "文本87 0");
        press(page->evolveButton());
        EXPECT_EQ(sentCount(4, 1), 0);
        EXPECT_EQ(popupCount(kMoneyProductPopup), 0);
        EXPECT_FALSE(tipShown(Game::GameString(52)));
    }
    row->iRace = race;
    EXPECT_NE(page, nullptr);
}

}  // namespace
}  // namespace trainevolvetest
