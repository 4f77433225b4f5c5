// The hero bag: the soul cells' compose button by pile, the compose request and its reply
// (the pile looked up again, the new hero, the award fly-in), the cells' doors and drags, and
// the return from a soul source jump.
#include <gtest/gtest.h>

#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Tips/ItemTipInfoLayer.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"
#include "hero_list_fixture.h"

namespace herolisttest {
namespace {

using LoginLayouts::Find;
using LoginLayouts::FindWidget;

constexpr int kOtherFamily = 30601;  // a sample family the compose cases leave alone

// Picks a composable family from the tables instead of fixing its id, so the cases follow the
// sample data: need_ is the souls one compose costs and composed_ the hero it yields. Piles are
// then given as need_ plus or minus a few.
class HeroList : public HeroListTest {
protected:
    void SetUp() override {
        HeroListTest::SetUp();
        family_ = composeFamily();
        // A fatal failure in SetUp keeps the test body from running, so the tests use family_
        // without checking it.
        ASSERT_NE(family_, nullptr) << "the sample heroes give a family a compose count and a hero";
        need_ = Data::HeroRowPiecesToCompose(family_);
        composed_ = Data::HeroRowComposedHeroId(family_);
        familyId_ = static_cast<int>(family_->iId);
    }
    // The hero list on its soul tab.
    CHeroListLayer* openSouls() {
        CHeroListLayer* screen = openHeroList();
        if (!screen) return nullptr;
        // The screen opens on the hero tab; the soul table is reached by tapping, as a player
        // would.
        tap(FindWidget(screen->getLayoutRoot(), HeroListLayout::kSoulTab));
        return screen;
    }
    // Null when the row does not exist or is not a soul cell.
    CHeroSoulListItem* soulCell(CHeroListLayer* screen, unsigned idx = 0) {
        return itemAt<CHeroSoulListItem>(screen->soulTable(), idx);
    }
    static eng::ui::Button* composeButton(CHeroSoulListItem* cell) {
        return Find<eng::ui::Button>(cell->layoutRoot(), SoulItemLayout::kComposeBtn);
    }
    // Picks the compose messages (4,8) out of everything sent, in order, so unrelated traffic does
    // not disturb the counts.
    std::vector<std::vector<uint8_t>> composeRequests() const {
        std::vector<std::vector<uint8_t>> out;
        for (const homebarstest::SSent& s : sent_)
            if (s.type == 4 && s.id == 8) out.push_back(s.payload);
        return out;
    }
    // The request names the family as two bytes, low byte first. 30601 is 0x7789, which gives
    // 0x89, 0x77.
    std::vector<uint8_t> familyBytes() const {
        return {static_cast<uint8_t>(familyId_ & 0xFF), static_cast<uint8_t>(familyId_ >> 8)};
    }

    const SHeroBaseData* family_ = nullptr;
    int need_ = 0, composed_ = 0, familyId_ = 0;
};

// The button has three states: ready at or above the need, visible but grey and untouchable below
// it, and hidden once the family is owned, even if 5 souls more than the need are held.
TEST_F(HeroList, TheComposeButtonFollowsThePileAndOwnership) {
    const struct {
        const char* name;
        int extraHeld;
        bool owned;
        bool shown, touchable;
        const char* texture;
    } cases[] = {
        {"exactly the need", 0, false, true, true, HeroListPictures::kComposeReady},
        {"one fewer", -1, false, true, false, HeroListPictures::kComposeGrey},
        {"family owned", 5, true, false, false, nullptr},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty player; otherwise the piles of the rounds would add up
        // and the owned hero would stay.
        Data::g_player.Release();
        Data::g_player.Init();
        if (c.owned) {
            ASSERT_NE(addHero(familyId_, 77), nullptr) << c.name;
        }
        ASSERT_NE(addSouls(familyId_, static_cast<uint32_t>(need_ + c.extraHeld)), nullptr) << c.name;
        CHeroListLayer* screen = openSouls();
        ASSERT_NE(screen, nullptr);
        CHeroSoulListItem* cell = soulCell(screen);
        ASSERT_NE(cell, nullptr) << c.name;
        eng::ui::Button* compose = composeButton(cell);
        ASSERT_NE(compose, nullptr);
        EXPECT_EQ(compose->isVisible(), c.shown) << c.name;
        EXPECT_EQ(compose->isTouchEnabled(), c.touchable) << c.name;
        // The owned case has no picture to compare because its button is hidden.
        if (c.texture) {
            EXPECT_EQ(compose->getNormalTexture(), c.texture) << c.name;
        }
        EXPECT_EQ(FindWidget(cell->layoutRoot(), SoulItemLayout::kOwned)->isVisible(), c.owned) << c.name;
        EXPECT_EQ(Find<eng::ui::Label>(cell->layoutRoot(), SoulItemLayout::kHeld)->getStringValue(),
                  std::to_string(need_ + c.extraHeld))
            << c.name;
        // The need is shown in every state, also when the family is owned.
        EXPECT_EQ(Find<eng::ui::Label>(cell->layoutRoot(), SoulItemLayout::kNeeded)->getStringValue(), std::to_string(need_))
            << c.name;
        // The tap is aimed at the button in all three cases, so the untouchable ones prove that no
        // request slips through.
        tap(compose);
        EXPECT_EQ(composeRequests().size(), c.touchable ? 1u : 0u) << c.name;
        sent_.clear();
        // The screen is released and a frame run before the next round empties the player, whose
        // piles and heroes the cells point to.
        Game::CRootScene::ReleaseInterface(Game::UILT_HeroList);
        frame(0.01f);
    }
}

// Follows a compose from tap to result. The request marks the pile as pending, and the reply
// builds the hero, spends the souls, updates both lists and opens the fly-in. Exactly need_ souls
// are held, so the pile ends at 0 and must disappear.
TEST_F(HeroList, ComposingTheLastSoulsBuildsTheHeroAndRemovesThePile) {
    ASSERT_NE(addSouls(familyId_, static_cast<uint32_t>(need_)), nullptr);
    // A second pile proves that the right one is spent and that the table shrinks to one row
    // instead of emptying.
    ASSERT_NE(addSouls(kOtherFamily, 1), nullptr);
    CHeroListLayer* screen = openSouls();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->souls().size(), 2u);
    CHeroSoulListItem* cell = nullptr;
    // The order of the two piles is not assumed; the cell is found by its family id.
    for (unsigned i = 0; i < 2 && !cell; ++i)
        if (CHeroSoulListItem* c = soulCell(screen, i); c && c->soul() && c->soul()->GetID() == familyId_) cell = c;
    ASSERT_NE(cell, nullptr);
    tap(composeButton(cell));
    // One request that carries the family and no count: the souls are taken when the reply
    // arrives.
    ASSERT_EQ(composeRequests(), (std::vector<std::vector<uint8_t>>{familyBytes()}));
    EXPECT_TRUE(screen->HasPendingSoul());

    // Eight different bytes above the 32-bit range, so an id cut short on the way would not be
    // found again.
    const uint64_t newId = 0x0102030405060708ull;
    screen->ReceiveRaiseHeroFromServer(newId);
    Data::CHero* hero = Data::g_player.GetHero(newId);
    ASSERT_NE(hero, nullptr);
    // The new hero has the id that the family's row names as the composed hero, and it starts at
    // level 1 off the deck.
    EXPECT_EQ(hero->GetID(), composed_);
    EXPECT_EQ(hero->GetLevel(), 1);
    EXPECT_EQ(hero->GetDeckPos(), Data::kNoPosition);
    EXPECT_EQ(Data::g_player.GetTheDebrisForIdAndType(Data::kDebrisHero, familyId_), nullptr) << "the pile is spent";
    ASSERT_EQ(screen->souls().size(), 1u);
    EXPECT_EQ(screen->souls()[0]->GetID(), kOtherFamily);
    // The table's row count has to match the list; a stale row would point at the removed pile.
    EXPECT_EQ(screen->soulTable()->getCellCount(), 1u);
    // The hero list gains the new hero although the soul tab is the one showing.
    EXPECT_EQ(screen->heroes().size(), 1u);
    EXPECT_FALSE(screen->HasPendingSoul());

    const auto flies = doorsNamed(kDropItemFlyPopup);
    ASSERT_EQ(flies.size(), 1u);
    // The cast needs the exact vector type the screen passed and throws on another.
    const auto entries = std::any_cast<std::vector<GameNet::SShowRaiseHero>>(flies[0]->argument);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].byKind, 1);
    EXPECT_EQ(entries[0].wId, composed_);
    EXPECT_EQ(entries[0].dwCount, 1u);

    // A second reply finds nothing pending.
    screen->ReceiveRaiseHeroFromServer(newId + 1);
    // The pending mark was used up by the first reply, so no hero appears for the next id and no
    // second fly-in opens.
    EXPECT_EQ(Data::g_player.GetHero(newId + 1), nullptr);
    EXPECT_EQ(doorsNamed(kDropItemFlyPopup).size(), 1u);
}

// Covers both ways a reply can come to nothing: no request was made, or its pile vanished in
// between. Either way no hero, no fly-in and no pending mark may remain.
TEST_F(HeroList, AComposeReplyThatFindsNoPendingPileChangesNothing) {
    const struct {
        const char* name;
        bool send;
        bool spendPileFirst;
    } cases[] = {{"nothing sent", false, false}, {"the pile went before the reply", true, true}};
    for (const auto& c : cases) {
        Data::g_player.Release();
        Data::g_player.Init();
        // Recorded pop-ups are dropped so that each case judges its own.
        doors_.clear();
        // One above the need, so the compose button is ready and an accepted compose would leave
        // one soul.
        Data::CDebrisItem* pile = addSouls(familyId_, static_cast<uint32_t>(need_ + 1));
        ASSERT_NE(pile, nullptr);
        CHeroListLayer* screen = openSouls();
        ASSERT_NE(screen, nullptr);
        if (c.send) tap(composeButton(soulCell(screen)));
        // Destroys the pile while the request is pending. The screen has to look the pile up again
        // on the reply, since a pointer kept from the tap would now be dangling.
        if (c.spendPileFirst) Data::g_player.DestoryOneDebris(pile);
        screen->ReceiveRaiseHeroFromServer(900);
        EXPECT_EQ(Data::g_player.GetHero(900), nullptr) << c.name;
        EXPECT_TRUE(doorsNamed(kDropItemFlyPopup).empty()) << c.name;
        EXPECT_FALSE(screen->HasPendingSoul()) << c.name;
        Game::CRootScene::ReleaseInterface(Game::UILT_HeroList);
        frame(0.01f);
    }
}

// The souls are spent even though the player refuses the hero: need_ + 2 held, need_ taken, 2
// left.
TEST_F(HeroList, AComposedHeroThePlayerRefusesIsDroppedAndThePileStillSpent) {
    ASSERT_NE(addSouls(familyId_, static_cast<uint32_t>(need_ + 2)), nullptr);
    CHeroListLayer* screen = openSouls();
    ASSERT_NE(screen, nullptr);
    tap(composeButton(soulCell(screen)));
    // The reply names a unique id the player already holds: the new hero is not taken.
    Data::CHero* held = addHero(kOtherFamily, 555);
    ASSERT_NE(held, nullptr);
    screen->ReceiveRaiseHeroFromServer(555);
    // The hero held under the id is the same object as before, not one replaced by the composed
    // hero.
    EXPECT_EQ(Data::g_player.GetHero(555), held);
    EXPECT_EQ(Data::g_player.GetObjectCount(Data::ET_HERO), 1u);
    Data::CDebrisItem* pile = Data::g_player.GetTheDebrisForIdAndType(Data::kDebrisHero, familyId_);
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(pile->GetPileNum(), 2);
    // The remaining pile is still the object that the cell shows, so the cell stays valid after
    // the reply.
    EXPECT_EQ(soulCell(screen)->soul(), pile);
}

// Nothing may be marked pending when no request could be sent, or a later stray reply would spend
// the souls.
TEST_F(HeroList, ComposeWithTheConnectionDownOnlyRaisesTheDisconnectEvent) {
    ASSERT_NE(addSouls(familyId_, static_cast<uint32_t>(need_)), nullptr);
    CHeroListLayer* screen = openSouls();
    ASSERT_NE(screen, nullptr);
    connected_ = false;
    // Set to a known value so that the 3 read below comes from the tap.
    GameNet::g_iGameNetStatus = 0;
    // The queue is emptied and set up again so that the count below starts from zero.
    EventSystem::clearEventMsgList();
    EventSystem::initializeEventMsgFunction();
    tap(composeButton(soulCell(screen)));
    EXPECT_TRUE(composeRequests().empty());
    EXPECT_FALSE(screen->HasPendingSoul());
    EXPECT_EQ(GameNet::g_iGameNetStatus.load(), 3);
    EXPECT_EQ(EventSystem::pendingEventMsgCount(), 2) << "the click, then the disconnect event";
}

// A cell lies in a scrolling table under a bottom bar, so a press counts as an open only if it
// ended outside the bar and was not a drag. The test checks each refusal before the accepted
// press, for both training and detail.
TEST_F(HeroList, HeroCellsOpenTheDetailAndTheTrainingUnlessTheTouchWasADrag) {
    // Position 0 puts the hero on the deck, which the deck mark checked below depends on.
    Data::CHero* hero = addHero(kOtherFamily, 41, 0);
    ASSERT_NE(hero, nullptr);
    CHeroListLayer* screen = openHeroList();
    ASSERT_NE(screen, nullptr);
    CHeroListItem* cell = itemAt<CHeroListItem>(screen->heroTable(), 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->hero(), hero);
    EXPECT_TRUE(FindWidget(cell->layoutRoot(), HeroItemLayout::kDeckMark)->isVisible()) << "the captain is on the deck";
    eng::ui::Widget* train = FindWidget(cell->layoutRoot(), HeroItemLayout::kTrainBtn);
    eng::ui::Widget* picture = FindWidget(cell->layoutRoot(), HeroItemLayout::kPicture);

    EventSystem::clearEventMsgList();
    EventSystem::initializeEventMsgFunction();
    // The bar reaches in y from 146 to 146 + 150 = 296, so 200 is refused, while 600 in the next
    // touch is above it and opens the training.
    touchAt(cell, train, eng::Vec2(400, 200));  // inside (9, 146, 750, 150): the bottom bar
    EXPECT_TRUE(doorsNamed(kHeroTrainPopup).empty());
    EXPECT_EQ(EventSystem::pendingEventMsgCount(), 1) << "only the click";
    touchAt(cell, train, eng::Vec2(400, 600));
    const auto trains = doorsNamed(kHeroTrainPopup);
    ASSERT_EQ(trains.size(), 1u);
    const auto jump = std::any_cast<SHeroTrainJump>(trains[0]->argument);
    // The jump carries the unique id 41, not the table id 30601, since a player's heroes are told
    // apart by the unique id.
    EXPECT_EQ(jump.heroId, 41u);
    EXPECT_EQ(jump.backInterface, Game::UILT_HeroList);
    EXPECT_EQ(jump.childPage, 0);

    // A picture touch that moved more than 35 points along x is a drag.
    eng::Touch touch;
    touch.begin(0, centreOf(picture));
    picture->onTouchBegan(&touch);
    // 36 points is just past the limit of 35.
    touch.moveTo(centreOf(picture) + eng::Vec2(36, 0));
    picture->onTouchMoved(&touch);
    // Moves back to the start before the release. The distance at the end is 0, so the drag must
    // be remembered from the move and not measured at the end.
    touch.moveTo(centreOf(picture));
    picture->onTouchEnded(&touch);
    EXPECT_TRUE(doorsNamed(kHeroInfoPopup).empty());
    // A plain touch on the same picture opens the detail, which shows that the earlier drag leaves
    // nothing blocked.
    touchAt(cell, picture, eng::Vec2(300, 600));
    const auto infos = doorsNamed(kHeroInfoPopup);
    ASSERT_EQ(infos.size(), 1u);
    const auto open = std::any_cast<SHeroInfoOpen>(infos[0]->argument);
    EXPECT_EQ(open.hero, hero);
    EXPECT_FALSE(open.viewOnly);
}

// A soul cell leads to two places: the collect button opens the sources of the family, and holding
// the picture shows a tip about its three-star hero.
TEST_F(HeroList, SoulCellsOpenTheSourcePopupAndTheTipOfTheFamilysThirdStar) {
    ASSERT_NE(addSouls(familyId_, 1), nullptr);
    CHeroListLayer* screen = openSouls();
    ASSERT_NE(screen, nullptr);
    CHeroSoulListItem* cell = soulCell(screen);
    ASSERT_NE(cell, nullptr);
    touchAt(cell, FindWidget(cell->layoutRoot(), SoulItemLayout::kCollectBtn), eng::Vec2(500, 600));
    const auto sources = doorsNamed(kHeroSoulSkipPopup);
    ASSERT_EQ(sources.size(), 1u);
    const auto open = std::any_cast<SSourceSkipOpen>(sources[0]->argument);
    // The pop-up hangs on the list screen itself and names it as caller, so a jump to a stage
    // knows where to return.
    EXPECT_EQ(open.parent, static_cast<eng::Node*>(screen));
    EXPECT_EQ(open.id, familyId_);
    EXPECT_EQ(open.caller, Game::UILT_HeroList);

    // Ids within a family rise with the quality, so subtracting the row's quality and adding 3
    // gives the third star. With quality 1, a family id of 30601 would give 30601 - 1 + 3 = 30603.
    const int tipId = familyId_ - family_->iQuality + 3;
    eng::ui::Widget* picture = FindWidget(cell->layoutRoot(), SoulItemLayout::kPicture);
    cell->ShowInfo(picture, eng::ui::TouchEventType::Began);
    // Holds for either sample table: a tip is expected exactly when the third-star row exists.
    EXPECT_EQ(g_pItemTipInfoLayer != nullptr, Data::HeroRow(tipId) != nullptr);
    cell->ShowInfo(picture, eng::ui::TouchEventType::Ended);
    // The tip is taken away on release; the frame lets its removal finish before the pointer is
    // checked.
    frame(0.01f);
    EXPECT_EQ(g_pItemTipInfoLayer, nullptr);
}

// Switching tabs detaches one table and attaches the other without destroying either. Comparing
// the pointers over a round trip shows that both are kept, so each tab returns to the table it
// had.
TEST_F(HeroList, TabsSwapTheKeptTablesAndTheCountShowsOnlyOnTheHeroTab) {
    addHero(kOtherFamily, 1, 0);
    addSouls(familyId_, 1);
    CHeroListLayer* screen = openHeroList();
    ASSERT_NE(screen, nullptr);
    CTableViewEX* heroTable = screen->heroTable();
    eng::ui::Widget* count = FindWidget(screen->getLayoutRoot(), HeroListLayout::kCount);
    EXPECT_EQ(Find<eng::ui::Label>(screen->getLayoutRoot(), HeroListLayout::kCount)->getStringValue(), "1");
    EXPECT_FALSE(FindWidget(screen->getLayoutRoot(), HeroListLayout::kSortBtn)->isShown());
    tap(FindWidget(screen->getLayoutRoot(), HeroListLayout::kSoulTab));
    EXPECT_TRUE(screen->IsSoulMode());
    // The table has no parent now but is still the screen's own, which is why the pointer can be
    // used again below.
    EXPECT_EQ(heroTable->getParent(), nullptr);
    // The soul table is ready once its tab has been tapped.
    ASSERT_NE(screen->soulTable(), nullptr);
    EXPECT_EQ(screen->soulTable()->getParent(), screen);
    EXPECT_FALSE(count->isVisible());
    CTableViewEX* soulTable = screen->soulTable();
    tap(FindWidget(screen->getLayoutRoot(), HeroListLayout::kHeroTab));
    EXPECT_FALSE(screen->IsSoulMode());
    EXPECT_EQ(screen->heroTable(), heroTable);
    EXPECT_EQ(heroTable->getParent(), screen);
    EXPECT_EQ(soulTable->getParent(), nullptr);
    EXPECT_TRUE(count->isVisible());
    EXPECT_FALSE(FindWidget(screen->getLayoutRoot(), HeroListLayout::kSortBtn)->isShown()) << "never enabled";
    tap(FindWidget(screen->getLayoutRoot(), HeroListLayout::kSoulTab));
    EXPECT_EQ(screen->soulTable(), soulTable) << "made once";
}

// Souls won during a jump change the piles behind the screen's back, so the refresh must read them
// again: a known pile grows from 1 to 3 and a new family adds a second row.
TEST_F(HeroList, TheSourcePopupsRefreshShowsThePilesAsTheyAreNow) {
    Data::CDebrisItem* pile = addSouls(familyId_, 1);
    CHeroListLayer* screen = openSouls();
    ASSERT_NE(screen, nullptr);
    // The list has to be the running screen here, the state in which the pop-up's callback
    // refreshes it.
    ASSERT_TRUE(screen->IsHeroListRunning());
    // An elite stage of the jump dropped souls of this family and of another.
    addSouls(familyId_, 2);
    addSouls(kOtherFamily, 4);
    // Called directly in place of the pop-up's callback.
    screen->HeroSoulSelectMode();
    ASSERT_EQ(screen->soulTable()->getCellCount(), 2u);
    bool shown = false;
    for (unsigned i = 0; i < 2; ++i) {
        CHeroSoulListItem* cell = soulCell(screen, i);
        ASSERT_NE(cell, nullptr);
        // Added souls went into the same pile object, so its pointer still identifies the row,
        // wherever it is sorted.
        if (cell->soul() != pile) continue;
        shown = true;
        EXPECT_EQ(Find<eng::ui::Label>(cell->layoutRoot(), SoulItemLayout::kHeld)->getStringValue(), "3");
    }
    // Without this the test would pass if neither row showed the pile.
    EXPECT_TRUE(shown);
}

// Makes the same trip home and back twice, with and without a pending jump. With one, the callback
// runs and the list stays as it was; without one, the list is loaded again.
TEST_F(HeroList, BackFromASourceJumpRunsTheJumpsCallbackInsteadOfReloading) {
    // A bare layer stands in for the home page, which is enough to leave the hero list and come
    // back.
    Game::RegisterInterfaceFactory(Game::UILT_HomePage, [] { return static_cast<eng::Node*>(eng::Layer::create()); });
    addHero(kOtherFamily, 1, 0);
    CHeroListLayer* screen = openHeroList();
    ASSERT_NE(screen, nullptr);
    Game::CRootScene::OpenInterface(Game::UILT_HomePage);
    frame(0.01f);
    // Added while the list is away, so the size of the list tells whether it was reloaded: 1 if
    // kept, 2 if read again.
    addHero(familyId_, 2);
    int calls = 0;
    // The jump names the hero list as the interface to return to. Its callback refers to the local
    // counter, so it must not outlive this test; RestSkipData below drops it.
    SetSkipData(Game::UILT_HeroList, familyId_, nullptr, [&calls] { ++calls; });
    Game::CRootScene::OpenInterface(Game::UILT_HeroList);
    frame(0.01f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(screen->heroes().size(), 1u) << "not reloaded";
    // With the jump gone, the next return takes the ordinary path and reloads.
    RestSkipData();
    Game::CRootScene::OpenInterface(Game::UILT_HomePage);
    Game::CRootScene::OpenInterface(Game::UILT_HeroList);
    frame(0.01f);
    // Still 1: the dropped callback does not run on the second return.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(screen->heroes().size(), 2u);
}

}  // namespace
}  // namespace herolisttest
