// The hero picker: one ticked hero at a time, a ticked box stays ticked, a box touch ending on
// the OK button's place unticks the box only, who is listed, and OK handing the choice to the
// lineup (mode 9) or the explore screen (mode 41) before the picker goes without a trace.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/bar_widgets.h"
#include "hero_list_fixture.h"

namespace herolisttest {
namespace {

using Data::g_ChooseHeroIndexList;
using LoginLayouts::FindWidget;

constexpr int kMainRole = 20001;

// Four heroes are added before a picker opens: the captain at deck position 0, one at position 1
// and two with no position given. The tests drive the picker by touches and read the results from
// g_ChooseHeroIndexList, the fake lineup and the popup doors.
class Picker : public HeroListTest {
protected:
    void SetUp() override {
        HeroListTest::SetUp();
        captain_ = addHero(kMainRole, 1, 0);
        onDeck_ = addHero(30101, 2, 1);
        first_ = addHero(30601, 3);
        second_ = addHero(30204, 4);
        ASSERT_TRUE(captain_ && onDeck_ && first_ && second_);
        // Taken before a picker is up, so expectClosed() can tell whether its touch handlers went
        // with it.
        handlersBefore_ = director()->getTouchDispatcher()->handlerCount();
    }
    CHeroSelectListLayer* open(int mode) {
        OpenPopup(kHeroSelectListPopup, mode);
        frame(0.01f);
        return g_pHeroSelectListLayer;
    }
    CHeroSelectListItem* cellOf(const Data::CHero* hero) const {
        if (!g_pHeroSelectListLayer) return nullptr;
        for (CHeroSelectListItem* item : g_pHeroSelectListLayer->cells())
            if (item->hero() == hero && item->isRunning()) return item;
        return nullptr;
    }
    // Also false when the hero has no running cell, so EXPECT_FALSE(ticked(...)) alone does not
    // prove that the hero is listed.
    bool ticked(const Data::CHero* hero) const {
        CHeroSelectListItem* cell = cellOf(hero);
        return cell && cell->checkBox() && cell->checkBox()->getSelectedState();
    }
    void tick(const Data::CHero* hero) {
        CHeroSelectListItem* cell = cellOf(hero);
        // A failed ASSERT leaves this helper only; the calling test runs on.
        ASSERT_NE(cell, nullptr);
        tap(cell->checkBox());
    }
    void ok() {
        ASSERT_NE(g_pHeroSelectListLayer, nullptr);
        tap(FindWidget(g_pHeroSelectListLayer->getLayoutRoot(), SelectHeroLayout::kOkBtn));
        // The extra frame lets the picker go before the callers check that it is closed.
        frame(0.01f);
    }
    // The choice list and the lineup carry bag positions, not hero ids or pointers, so expected
    // values are built from GetBagPos() in the order given.
    static std::vector<uint16_t> slots(std::initializer_list<const Data::CHero*> heroes) {
        std::vector<uint16_t> out;
        for (const Data::CHero* h : heroes) out.push_back(h->GetBagPos());
        return out;
    }
    // The picker is gone: pointer, overlay child and touch handlers.
    void expectClosed() {
        EXPECT_EQ(g_pHeroSelectListLayer, nullptr);
        // A null global pointer would not reveal a picker still hanging in the overlay, so the
        // children are searched as well.
        for (eng::Node* child : scene_->getSecondNode()->getChildren())
            EXPECT_EQ(dynamic_cast<CHeroSelectListLayer*>(child), nullptr);
        EXPECT_EQ(director()->getTouchDispatcher()->handlerCount(), handlersBefore_);
    }

    FakeLineup lineup_;
    Data::CHero *captain_ = nullptr, *onDeck_ = nullptr, *first_ = nullptr, *second_ = nullptr;
    size_t handlersBefore_ = 0;
};

TEST_F(Picker, OnlyTheLastTickedHeroIsChosenAndATickedBoxStaysTicked) {
    g_pPartnerLayer = &lineup_;
    ASSERT_NE(open(9), nullptr);
    tick(first_);
    EXPECT_EQ(g_ChooseHeroIndexList, slots({first_}));
    tick(second_);
    EXPECT_EQ(g_ChooseHeroIndexList, slots({second_}));
    EXPECT_FALSE(ticked(first_));
    EXPECT_TRUE(ticked(second_));
    tick(second_);  // the engine unticks it; the picker ticks it again
    EXPECT_TRUE(ticked(second_));
    EXPECT_EQ(g_ChooseHeroIndexList, slots({second_}));
    ok();
    // Three ticks were made, yet the lineup is handed one choice, on OK only.
    ASSERT_EQ(lineup_.chosen.size(), 1u);
    EXPECT_EQ(lineup_.chosen[0], slots({second_}));
    EXPECT_EQ(lineup_.cleared, 1);
    expectClosed();
}

// The release point (660, 210) lies inside the button's area: 660 is between 622 and 727, 210
// between 189 and 249. The picker staying on hand with its box unticked shows that the touch
// belonged to the box, not to OK.
TEST_F(Picker, ABoxTouchEndingOnTheOkButtonsPlaceUnticksTheBoxOnly) {
    g_pPartnerLayer = &lineup_;
    ASSERT_NE(open(9), nullptr);
    tick(first_);
    ASSERT_TRUE(ticked(first_));
    CHeroSelectListItem* cell = cellOf(first_);
    // Straight on the box, moved under (622, 189, 105, 60) as a cell scrolled past the list's foot.
    touchAt(cell, cell->checkBox(), eng::Vec2(660, 210));
    EXPECT_FALSE(cell->checkBox()->getSelectedState());
    // Box and list now disagree: nothing looks ticked, but the hero's bag position is still in the
    // list.
    EXPECT_EQ(g_ChooseHeroIndexList, slots({first_})) << "the choice list is left as it was";
}

TEST_F(Picker, OkWithNothingTickedChangesNothingAndClearsTheAddingFlag) {
    g_pPartnerLayer = &lineup_;
    // Starts true so that the false expected after OK can only come from the picker closing down
    // its request.
    lineup_.adding = true;
    ASSERT_NE(open(9), nullptr);
    ok();
    EXPECT_TRUE(lineup_.chosen.empty()) << "no deck change asked";
    EXPECT_FALSE(lineup_.adding);
    EXPECT_EQ(lineup_.cleared, 1);
    expectClosed();
}

TEST_F(Picker, TheListedHeroesByLineupAddingFlagAndMode) {
    // A lineup removes the captain from the list, and its adding flag removes the other deck hero
    // too: four heroes become three, then two. Mode 41 leaves out the captain even without a
    // lineup.
    const struct {
        const char* name;
        bool lineup, adding;
        int mode;
        std::vector<const Data::CHero*> listed;
    } cases[] = {
        {"no lineup", false, false, 9, {captain_, onDeck_, first_, second_}},
        {"lineup, replacing", true, false, 9, {onDeck_, first_, second_}},
        {"lineup, adding", true, true, 9, {first_, second_}},
        {"lineup, explore mode", true, false, 41, {onDeck_, first_, second_}},
        // The captain leads the exploration: never offered in mode 41.
        {"no lineup, explore mode", false, false, 41, {onDeck_, first_, second_}},
    };
    for (const auto& c : cases) {
        // Lineup and flag are set before open(), because the list is checked as it stands right
        // after opening.
        g_pPartnerLayer = c.lineup ? &lineup_ : nullptr;
        lineup_.adding = c.adding;
        CHeroSelectListLayer* picker = open(c.mode);
        ASSERT_NE(picker, nullptr) << c.name;
        std::vector<const Data::CHero*> listed(picker->heroes().begin(), picker->heroes().end());
        // Both sides are sorted by address, so the test fixes who is listed but not the order on
        // screen.
        std::sort(listed.begin(), listed.end());
        std::vector<const Data::CHero*> want = c.listed;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(listed, want) << c.name;
        EXPECT_EQ(picker->table()->getCellCount(), c.listed.size()) << c.name;
        // While adding, the deck hero has no cell, so the mark is checked in the other four cases:
        // visible in mode 9, hidden in mode 41.
        if (CHeroSelectListItem* cell = cellOf(onDeck_)) {
            EXPECT_EQ(FindWidget(cell->layoutRoot(), SelectHeroItemLayout::kDeckMark)->isVisible(), c.mode == 9) << c.name;
        }
        // Each case needs a fresh picker; with one still up, the next open() would keep the old
        // one and its mode.
        picker->removeFromParentAndCleanup(true);
        frame(0.01f);
        expectClosed();
    }
}

TEST_F(Picker, TheHeroBeingReplacedShowsTickedAndOneOpenAtATime) {
    g_pPartnerLayer = &lineup_;
    // The choice list is filled before opening, since the picker takes its first tick from it.
    g_ChooseHeroIndexList = slots({onDeck_});
    CHeroSelectListLayer* picker = open(9);
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(ticked(onDeck_));
    EXPECT_FALSE(ticked(first_));
    OpenHeroSelectListLayer(41);
    frame(0.01f);
    EXPECT_EQ(g_pHeroSelectListLayer, picker);
    // The second request, for mode 41, neither replaces the open picker nor changes its mode.
    EXPECT_EQ(picker->GetMode(), 9);
    OpenPopup(kHeroSelectListPopup, std::string("9"));  // the wrong argument type opens nothing
    // The mode 9 picker is still up, so the pointer could not show the refusal; the console line
    // does.
    EXPECT_TRUE(consoleHas("needs an int mode"));
}

TEST_F(Picker, ExploreModeHandsTheFirstChosenHeroToTheExploreScreen) {
    ASSERT_NE(open(41), nullptr);
    tick(second_);
    ok();
    const auto icons = doorsNamed(kTreasureIconDoor);
    ASSERT_EQ(icons.size(), 1u);
    // any_cast needs the exact type: an argument stored as a const pointer or an id would throw
    // instead of comparing unequal.
    EXPECT_EQ(std::any_cast<Data::CHero*>(icons[0]->argument), second_);
    // The explore screen gets the hero itself, and the bag position does not linger for the next
    // picker.
    EXPECT_TRUE(g_ChooseHeroIndexList.empty());
    expectClosed();
}

}  // namespace
}  // namespace herolisttest
