// The award fly-in as the award replies open it: pages of four, the icons' timing, OK only once
// a page has appeared, the heroes handed to the card preview, a new list restarting it.
#include <gtest/gtest.h>

#include "GameLogic/Net/AwardFunctions.h"
#include "UI/Home/DropItemFlyLayer.h"
#include "engine/armature/armature.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"
#include "popups_fixture.h"

namespace homepopupstest {
namespace {

using GameNet::SShowRaiseHero;

constexpr uint16_t kTonic = 60001;  // a sample item row

// In these tests kind 1 is a hero and kind 2 an item; the kind decides whether an entry is later
// handed to the card preview.
SShowRaiseHero award(uint8_t kind, uint16_t id, uint32_t count = 1) {
    SShowRaiseHero entry;
    entry.byKind = kind;
    entry.wId = id;
    entry.dwCount = count;
    return entry;
}

std::vector<SShowRaiseHero> items(int n) { return std::vector<SShowRaiseHero>(static_cast<size_t>(n), award(2, kTonic)); }

class DropFly : public PopupTest {
protected:
    // Reads the global on each call, so it turns null as soon as the layer has closed.
    CDropItemFlyLayer* fly() const { return g_pDropItemFlyLayer; }
    // Taps OK and runs one very short frame, after which the page has turned or the layer has
    // closed. Because of that frame each call also moves the time on by 0.01 s.
    void ok() {
        ASSERT_NE(fly(), nullptr);
        press(LoginLayouts::FindWidget(fly()->getLayoutRoot(), DropFlyLayout::kOkBtn));
        frame(0.01f);
    }
    // Visible slots of the page, with their x.
    std::vector<float> shownXs() const {
        // Hidden slots are left out, so the length of the result is the number of icons that have
        // appeared so far.
        std::vector<float> xs;
        for (int i = 0; i < CDropItemFlyLayer::kSlots; ++i)
            if (fly()->GetSlot(i) && fly()->GetSlot(i)->isVisible()) xs.push_back(fly()->GetSlot(i)->getPositionX());
        return xs;
    }
    // A whole page: every icon and the OK delay after the last.
    void waitPage() { run(0.15f + 0.35f * 3 + 0.45f + 0.1f); }
};

// Icons stand 180 apart and are centred on 0: four give -270, -90, 90, 270, two give -90 and 90,
// one gives 0. The page count is rounded up, so five entries need two pages and the second holds a
// single icon.
TEST_F(DropFly, PagesOfFourLaidOutAroundTheMiddle) {
    const struct {
        int entries, pages;
        std::vector<float> lastPageXs;
    } cases[] = {
        {4, 1, {-270, -90, 90, 270}},
        {5, 2, {0}},
        {2, 1, {-90, 90}},
        {8, 2, {-270, -90, 90, 270}},
    };
    for (const auto& c : cases) {
        GameNet::OpenDropItemFlyLayer(items(c.entries));
        ASSERT_NE(fly(), nullptr) << c.entries;
        EXPECT_EQ(fly()->GetPageCount(), c.pages) << c.entries;
        // Pages count from 1. OK is pressed between pages inside the loop and once more after it,
        // because the press on the last page closes the layer.
        for (int page = 1; page <= c.pages; ++page) {
            EXPECT_EQ(fly()->GetShowPage(), page) << c.entries;
            waitPage();
            if (page < c.pages) ok();
        }
        EXPECT_EQ(shownXs(), c.lastPageXs) << c.entries;
        ok();
        EXPECT_EQ(fly(), nullptr) << c.entries << ": OK on the last page closes";
        frame(0.01f);
    }
    EXPECT_EQ(overlays<CDropItemFlyLayer>(), 0);
    EXPECT_EQ(soundsPlayed("award"), 4) << "one award sound per open";
}

TEST_F(DropFly, IconsAppearOneAfterAnotherAndOkWaitsForTheLast) {
    GameNet::OpenDropItemFlyLayer(items(6));
    ASSERT_NE(fly(), nullptr);
    EXPECT_TRUE(shownXs().empty()) << "every slot hidden at the start";
    EXPECT_FALSE(fly()->IsOkEnabled());
    // Icon i appears 0.15 + 0.35 i seconds in: 0.15, 0.50, 0.85, 1.20; OK at 1.65.
    const struct {
        float until;
        size_t shown;
        bool okEnabled;
    } steps[] = {{0.10f, 0, false}, {0.20f, 1, false}, {0.55f, 2, false}, {0.90f, 3, false},
                 {1.25f, 4, false}, {1.55f, 4, false}, {1.70f, 4, true}};
    float at = 0;
    for (const auto& s : steps) {
        // Steps of 0.01 s keep the error below the 0.05 s between a change and the next sample.
        // The early OK presses below add 0.01 s each, so the sample named 1.55 is really taken at
        // about 1.60, still before OK opens at 1.65. More steps with such a press would use up
        // that margin.
        run(s.until - at, 0.01f);
        at = s.until;
        EXPECT_EQ(shownXs().size(), s.shown) << s.until;
        EXPECT_EQ(fly()->IsOkEnabled(), s.okEnabled) << s.until;
        if (!s.okEnabled) {
            ok();  // ignored while the page appears
            ASSERT_NE(fly(), nullptr);
            EXPECT_EQ(fly()->GetShowPage(), 1) << s.until;
        }
    }
    ok();
    EXPECT_EQ(fly()->GetShowPage(), 2);
    // The last page ignores an early OK too.
    ok();
    EXPECT_NE(fly(), nullptr);
    // Two icons are on this page: the second appears at 0.15 + 0.35 = 0.50 s and OK opens 0.45 s
    // later, at 0.95 s.
    run(0.15f + 0.35f + 0.45f + 0.05f, 0.01f);
    ok();
    EXPECT_EQ(fly(), nullptr);
}

TEST_F(DropFly, HeroesGoToTheCardPreviewInEntryOrderAfterTheLastPage) {
    std::vector<SShowRaiseHero> list = items(6);
    // The heroes are put on different pages, entry 1 on the first and entry 4 on the second, so
    // the preview list has to be gathered across pages.
    list[1] = award(1, 30101);
    list[4] = award(1, 30601);
    GameNet::OpenDropItemFlyLayer(list);
    waitPage();
    ok();
    EXPECT_TRUE(doors_.empty()) << "not before the last page";
    waitPage();
    ok();
    EXPECT_EQ(fly(), nullptr);
    ASSERT_EQ(doors_.size(), 1u);
    EXPECT_EQ(doors_[0].name, kHeroPreviewDoor);
    // The cast throws unless the door argument has exactly this type, so the vector type is part
    // of the contract with the preview.
    const auto heroes = std::any_cast<std::vector<SShowRaiseHero>>(doors_[0].argument);
    ASSERT_EQ(heroes.size(), 2u);
    EXPECT_EQ(heroes[0].wId, 30101);
    EXPECT_EQ(heroes[1].wId, 30601);
}

TEST_F(DropFly, ASecondOpenDuringPageTwoRestartsAtPageOne) {
    GameNet::OpenDropItemFlyLayer(items(6));
    waitPage();
    ok();
    // At 0.3 s the first icon is shown and the second, due at 0.50 s, is still pending. The new
    // list has to cancel what is pending as well as reset the page.
    run(0.3f);  // page 2 half shown
    ASSERT_EQ(fly()->GetShowPage(), 2);
    CDropItemFlyLayer* first = fly();
    GameNet::OpenDropItemFlyLayer(items(3));
    EXPECT_EQ(fly(), first) << "one instance";
    EXPECT_EQ(overlays<CDropItemFlyLayer>(), 1);
    EXPECT_EQ(fly()->GetShowPage(), 1);
    EXPECT_EQ(fly()->GetPageCount(), 1);
    EXPECT_FALSE(fly()->IsOkEnabled()) << "the old page's pending enable went with it";
    waitPage();
    // Three icons 180 apart around 0. An icon left over from the old page would add a fourth
    // position or shift these.
    EXPECT_EQ(shownXs(), (std::vector<float>{-180, 0, 180}));
    ok();
    EXPECT_EQ(fly(), nullptr);
}

// Without entries there is no icon to wait for, so OK is open at once. With no hero in the list
// the preview is not opened either.
TEST_F(DropFly, AnEmptyListClosesOnTheFirstOk) {
    GameNet::OpenDropItemFlyLayer({});
    ASSERT_NE(fly(), nullptr);
    EXPECT_EQ(fly()->GetPageCount(), 0);
    EXPECT_TRUE(fly()->IsOkEnabled());
    ok();
    EXPECT_EQ(fly(), nullptr);
    EXPECT_TRUE(doors_.empty());
}

TEST_F(DropFly, AnAwardTheTablesLackLeavesItsSlotEmpty) {
    // Four known items fill page one, so the two unknown ids land on page two in slots that were
    // used before. Picture, frame and name of the earlier item would remain if the slot were not
    // cleared.
    GameNet::OpenDropItemFlyLayer({award(2, kTonic), award(2, kTonic), award(2, kTonic), award(2, kTonic),
                                   award(2, 65000), award(3, 65000)});
    waitPage();
    eng::ui::ImageView* slot = fly()->GetSlot(0);
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->getTextureFile().empty()) << "a known item shows its picture";
    ok();
    waitPage();
    // The slots still appear in their turn, so unknown awards keep the timing and the page count
    // intact.
    EXPECT_EQ(shownXs().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(fly()->GetSlot(i)->getTextureFile().empty()) << i;
        const eng::Node* frame = fly()->GetSlot(i)->getChildByTag(kGiftFrameTag);
        EXPECT_TRUE(!frame || !frame->isVisible()) << i;
        const auto* name = dynamic_cast<const eng::ui::Label*>(fly()->GetSlot(i)->getChildByTag(kGiftNameTag));
        EXPECT_TRUE(!name || name->getStringValue().empty()) << i << ": no name of the page before";
    }
    ok();
    EXPECT_EQ(fly(), nullptr);
}

TEST_F(DropFly, ClosingLeavesNoEffectScheduleOrTouchHandler) {
    // The count before opening is the baseline; it has to be reached again both after a normal
    // close and after the reset.
    const size_t handlers = director()->getTouchDispatcher()->handlerCount();
    GameNet::OpenDropItemFlyLayer(items(1));
    ASSERT_NE(fly(), nullptr);
    EXPECT_GT(director()->getTouchDispatcher()->handlerCount(), handlers);
    int armatures = 0;
    for (eng::Node* child : fly()->getLayoutRoot()->getChildren()) armatures += dynamic_cast<eng::Armature*>(child) ? 1 : 0;
    EXPECT_EQ(armatures, 1) << "effect 60 plays over the panel";
    // One icon opens OK at 0.15 + 0.45 = 0.60 s, so one second covers that and the end of the
    // effect.
    run(1.0f);
    armatures = 0;
    for (eng::Node* child : fly()->getLayoutRoot()->getChildren()) armatures += dynamic_cast<eng::Armature*>(child) ? 1 : 0;
    EXPECT_EQ(armatures, 0) << "the effect leaves when its movement ends";
    ok();
    frame(0.01f);
    EXPECT_EQ(fly(), nullptr);
    EXPECT_EQ(director()->getTouchDispatcher()->handlerCount(), handlers);
    // The per-login reset takes an open one with it.
    GameNet::OpenDropItemFlyLayer(items(5));
    // The reset hits a first page that has just started, with its icons and the enabling of OK
    // still pending. The frame after it would run them on a dead layer if they had not gone too.
    Game::CleanOtherGlobalInfo();
    frame(0.01f);
    EXPECT_EQ(fly(), nullptr);
    EXPECT_EQ(director()->getTouchDispatcher()->handlerCount(), handlers);
}

}  // namespace
}  // namespace homepopupstest
