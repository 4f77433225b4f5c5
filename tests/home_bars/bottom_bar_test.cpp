// The bottom bar: the connection check before every press, the guide groups, the red dots
// and the step that advances when the bar leaves a screen.
#include <gtest/gtest.h>

#include <memory>

#include "Data/role/Hero.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"
#include "UI/Login/LoginLayouts.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "home_fixture.h"

namespace homebarstest {
namespace {

// Gives the bar a parent node of its own and lets tests set the deck and the free summons directly
// on the shared player.
class BottomBar : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        role().wLevel = 4;
        // No gold summons left and a countdown still running mean no free summon, so a test starts
        // without a reason for the summon dot.
        role().byFreeSilverCall = 0;
        role().iFreeJewelCountDown = 600;
        screen_ = eng::Node::create();
        scene_->addChild(screen_);
    }
    void TearDown() override {
        // The deck slots are emptied before heroes_ is cleared, because the player holds raw
        // pointers to heroes that heroes_ owns. The other order would leave it pointing at freed
        // heroes.
        for (unsigned short pos = 0; pos < 5; ++pos) Data::g_player.ChangeHeroPos(nullptr, pos);
        heroes_.clear();
        HomeTest::TearDown();
    }
    static GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }
    // Fills slots 0 to count - 1 and leaves the rest empty; count must stay within the five slots
    // cleared here. deckOf(4) leaves slot 4 free.
    void deckOf(int count) {
        for (unsigned short pos = 0; pos < 5; ++pos) Data::g_player.ChangeHeroPos(nullptr, pos);
        heroes_.clear();
        for (int i = 0; i < count; ++i) {
            heroes_.emplace_back(Data::CHero::ConstructHero(30101, 100 + i));
            Data::g_player.ChangeHeroPos(heroes_.back().get(), static_cast<unsigned short>(i));
        }
    }
    eng::ui::Widget* widget(const char* path) const {
        return LoginLayouts::FindWidget(g_pMainBottomLayer->getLayoutRoot(), path);
    }
    // Taps the button's centre through the dispatcher instead of calling its handler, so a guide
    // mask over the bar takes part as well.
    void press(const char* path) {
        eng::ui::Widget* button = widget(path);
        ASSERT_NE(button, nullptr) << path;
        const eng::Vec2 at = button->convertToWorldSpace(eng::Vec2(button->getSize().width / 2, button->getSize().height / 2));
        director()->getTouchDispatcher()->tap(at);
    }

    eng::Node* screen_ = nullptr;
    // Owns the heroes on deck; the player gets bare pointers to them.
    std::vector<std::unique_ptr<Data::CHero>> heroes_;
};

TEST_F(BottomBar, ConnectionDownOnlyRaisesTheDisconnectEvent) {
    ShowMainBottomLayer(screen_);
    const char* buttons[] = {BottomLayout::kRiskBtn, BottomLayout::kActivityBtn, BottomLayout::kSpriteBtn,
                             BottomLayout::kCallBtn, BottomLayout::kFriendsBtn, BottomLayout::kCompetitionBtn};
    for (const char* path : buttons) {
        // The state is reset for each button, because the press before left the status at 3 and
        // one event pending, and the checks below would otherwise pass on those leftovers.
        connected_ = false;
        EventSystem::clearEventMsgList();
        EventSystem::initializeEventMsgFunction();
        g_iReconnectControl = 0;
        GameNet::g_iGameNetStatus = 0;
        console_.clear();
        press(path);
        EXPECT_EQ(GameNet::g_iGameNetStatus.load(), 3) << path;
        EXPECT_EQ(EventSystem::pendingEventMsgCount(), 1) << path << ": the disconnect event, no click";
        EXPECT_FALSE(consoleHas("is not available")) << path;
    }
    connected_ = true;
    EventSystem::clearEventMsgList();
    EventSystem::initializeEventMsgFunction();
    const struct {
        const char* path;
        const char* line;
    } opens[] = {
        {BottomLayout::kRiskBtn, "Interface{4}"},
        {BottomLayout::kActivityBtn, "Interface{26}"},
        {BottomLayout::kSpriteBtn, "Interface{9}"},
        {BottomLayout::kCallBtn, "Interface{20}"},
        {BottomLayout::kFriendsBtn, "Interface{16}"},
    };
    for (const auto& o : opens) {
        console_.clear();
        // Events are not drained between these presses, so the count is compared with its value
        // just before the press.
        const int before = EventSystem::pendingEventMsgCount();
        press(o.path);
        EXPECT_EQ(EventSystem::pendingEventMsgCount(), before + 1) << o.path << ": the click";
        EXPECT_TRUE(consoleHas(o.line)) << o.path;
    }
    // None of the five entries above sends a request, so whatever sent_ holds after the next press
    // comes from the arena entry.
    EXPECT_TRUE(sent_.empty());
    // The arena entry checks its level limit, then asks for the arena lists.
    role().wLevel = 99;
    press(BottomLayout::kCompetitionBtn);
    EXPECT_FALSE(sent_.empty());
    // The log was last cleared before the friends press, so this covers that press and the
    // arena's.
    EXPECT_FALSE(consoleHas("Popup{"));
}

// The deck has five places: four heroes leave one free and light the dot, five leave none.
TEST_F(BottomBar, LineupDotShowsWhileDeckPlacesAreFree) {
    const struct {
        int heroes;
        bool dot;
    } cases[] = {{4, true}, {5, false}, {0, true}};
    ShowMainBottomLayer(screen_);
    for (const auto& c : cases) {
        deckOf(c.heroes);
        // deckOf changes the player after the bar is shown, so the bar is told to compute the dot
        // again.
        g_pMainBottomLayer->UpdateOneHeroOrEquipAvailableOnDeckFlag();
        EXPECT_EQ(widget(BottomLayout::kSpriteDot)->isVisible(), c.dot) << c.heroes;
    }
    // Entering a screen computes the dots again.
    deckOf(4);
    ShowMainBottomLayer(screen_);
    EXPECT_TRUE(widget(BottomLayout::kSpriteDot)->isVisible());
    EXPECT_FALSE(widget(BottomLayout::kActivityDot)->isShown());
}

// Either source is enough: a gold summon left, or a diamond countdown at 0. Of the four
// combinations just 0 left with 600 still to run keeps the dot off.
TEST_F(BottomBar, SummonDotShowsForAnyFreeSummon) {
    const struct {
        int goldLeft, diamondCountdown;
        bool dot;
    } cases[] = {{2, 600, true}, {0, 0, true}, {0, 600, false}, {1, 0, true}};
    ShowMainBottomLayer(screen_);
    for (const auto& c : cases) {
        role().byFreeSilverCall = static_cast<uint8_t>(c.goldLeft);
        role().iFreeJewelCountDown = c.diamondCountdown;
        g_pMainBottomLayer->UpdateFreeCallFlag();
        EXPECT_EQ(widget(BottomLayout::kCallDot)->isVisible(), c.dot) << c.goldLeft << "/" << c.diamondCountdown;
    }
}

TEST_F(BottomBar, GuideGroupOfAButtonAdvancesAndLeavingAdvancesStep1191) {
    // Columns are id, advance, screen, deferred, group end, text, x, y, group and finger only.
    // Both rows end their group, so finishing one closes the guide.
    static const std::vector<SGuideRowSpec> rows = {
        {1120, 0, 16, 0, 1, "", 320, 60, 4, 1},  // the lineup button's group
        {1191, 0, 16, 0, 1, "", 100, 100, 30, 1},
    };
    loadGuide(rows);
    connected_ = true;
    ShowMainBottomLayer(screen_);
    // Opening moves the id on by one, so 1119 here shows step 1120.
    g_GuideId = 1119;
    OpenDifferentLayerNoviceGuide();
    ASSERT_TRUE(IsNoviceGuideOpen());
    // Drops what showing the step sent, so the reports checked below come from the press.
    sent_.clear();
    press(BottomLayout::kSpriteBtn);  // inside the finger: reaches the bar
    EXPECT_FALSE(IsNoviceGuideOpen());
    EXPECT_EQ(guideReports(), std::vector<int>{1120});
    EXPECT_TRUE(consoleHas("Popup{CPartnerLayer} is not available"));

    g_GuideId = 1190;
    // Marks the screen as newly entered, so the call below moves the id from 1190 to 1191.
    g_bInTheSameLayer = 0;
    OpenDifferentLayerNoviceGuide();
    ASSERT_EQ(g_GuideId, 1191);
    sent_.clear();
    // Hiding the bar is itself the action that finishes step 1191: it closes the guide and sends
    // the report without a press.
    HideMainBottomLayer();
    EXPECT_FALSE(IsNoviceGuideOpen());
    EXPECT_EQ(guideReports(), std::vector<int>{1191});
    ASSERT_NE(g_pMainBottomLayer, nullptr) << "hidden, not destroyed";
}

TEST_F(BottomBar, PerLoginReleaseDestroysTheBarAndTheNextLoginBuildsItAgain) {
    ShowMainBottomLayer(screen_);
    Game::CleanOtherGlobalInfo();
    // The bar is still attached to screen_ after the release, so the node is emptied and a frame
    // run before the pointer is expected to be null.
    screen_->removeAllChildrenWithCleanup(true);
    frame(0.1f);
    EXPECT_EQ(g_pMainBottomLayer, nullptr);
    EXPECT_TRUE(consoleHas("{CMainBottomLayer}: destroy now!"));
    ShowMainBottomLayer(screen_);
    EXPECT_NE(g_pMainBottomLayer, nullptr);
}

}  // namespace
}  // namespace homebarstest
