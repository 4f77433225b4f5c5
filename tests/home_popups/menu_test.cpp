// The system menu: its present dot, the boxes it opens over itself and what each button does.
#include <gtest/gtest.h>

#include "UI/Home/RoleInfoLayer.h"
#include "UI/Home/SettingLayers.h"
#include "UI/Home/SystemMenuLayer.h"
#include "UI/Login/NoticeLayer.h"
#include "UI/Seams/GiftSeams.h"
#include "engine/armature/armature.h"
#include "popups_fixture.h"

namespace homepopupstest {
namespace {

// Gift data with one answer under test control: IsCanReadMail returns the public flag, and the
// other calls do nothing, so the flag changes only when a test writes it.
class FakeGiftData : public IGiftData {
public:
    void initializeData() override {}
    void addGiftData(const GameNet::_SSCPresent_Login&, int) override {}
    void SortMailGift() override {}
    bool IsCanReadMail() const override { return unread; }
    bool unread = false;
};

class Menu : public PopupTest {
protected:
    // The global points into this fixture object, which GoogleTest creates anew for each test, so
    // TearDown must null it before gifts_ is destroyed.
    void SetUp() override {
        PopupTest::SetUp();
        g_pGiftData = &gifts_;
    }
    void TearDown() override {
        g_pGiftData = nullptr;
        PopupTest::TearDown();
    }
    // Returns the global rather than a result of OpenPopup, so it gives null if no menu was made,
    // and the existing menu if one is already open.
    CMenuLayer* open() {
        OpenPopup(kMenuPopup);
        return g_pMenulayer;
    }
    // A failed assertion here leaves only this helper, not the calling test. The tap goes through
    // the touch dispatcher at the button's centre, and the frame after it steps the engine before
    // the caller checks anything.
    void pressMenu(const char* name) {
        ASSERT_NE(g_pMenulayer, nullptr);
        press(LoginLayouts::FindWidget(g_pMenulayer->getLayoutRoot(), name));
        frame(0.01f);
    }
    // Also false when there is no menu at all, so a test that expects false has to check
    // separately that the menu still exists.
    bool menuTouchable() const { return g_pMenulayer && g_pMenulayer->getTouchGroup()->isTouchEnabled(); }
    void showFinger() {
        ASSERT_NE(Game::g_pIndicateArmature, nullptr);
        Game::g_pIndicateArmature->setVisible(true);
    }
    bool fingerShown() const { return Game::g_pIndicateArmature && Game::g_pIndicateArmature->isVisible(); }

    FakeGiftData gifts_;
};

TEST_F(Menu, ThePresentDotFollowsTheGiftData) {
    for (bool unread : {true, false}) {
        // Set before open() because the first expectation reads the dot as the new menu built it.
        // The call to updateRedLabel then flips it with no change in the gift data.
        gifts_.unread = unread;
        CMenuLayer* menu = open();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->IsRedLabelShown(), unread);
        // The last present received while the menu is open, or a new one.
        menu->updateRedLabel(!unread);
        EXPECT_EQ(menu->IsRedLabelShown(), !unread);
        pressMenu(MenuLayout::kCloseBtn);
        EXPECT_EQ(g_pMenulayer, nullptr);
    }
    open();
    EXPECT_EQ(g_pMenulayer, open()) << "one menu";
    // Counting the node's children would catch a second menu that the single global pointer cannot
    // show.
    EXPECT_EQ(overlays<CMenuLayer>(), 1);
}

TEST_F(Menu, NoticeAndSettingsLeaveTheMenuUntouchableUntilTheyClose) {
    open();
    pressMenu(MenuLayout::kNoticeBtn);
    ASSERT_NE(g_pNoticeLayer, nullptr);
    EXPECT_NE(g_pMenulayer, nullptr);
    EXPECT_FALSE(menuTouchable());
    // The notice is closed by calling its handler directly with Ended, while the settings box
    // below is closed by a real tap. Both ways must give the menu its touches back.
    g_pNoticeLayer->CloseBtn(nullptr, eng::ui::TouchEventType::Ended);
    frame(0.01f);
    EXPECT_EQ(g_pNoticeLayer, nullptr);
    EXPECT_TRUE(menuTouchable());

    pressMenu(MenuLayout::kSettingBtn);
    ASSERT_NE(g_pSettingLayer, nullptr);
    // The box hangs on the overlay node, where the menu itself is counted, and not under the menu.
    // The two therefore leave the node separately.
    EXPECT_EQ(g_pSettingLayer->getParent(), scene_->getSecondNode());
    EXPECT_FALSE(menuTouchable());
    press(LoginLayouts::FindWidget(g_pSettingLayer->getLayoutRoot(), SettingLayout::kCloseBtn));
    frame(0.01f);
    EXPECT_EQ(g_pSettingLayer, nullptr);
    EXPECT_TRUE(menuTouchable());
}

TEST_F(Menu, TheResetWithABoxOverTheMenuNeverCallsTheGoneMenu) {
    for (const char* button : {MenuLayout::kNoticeBtn, MenuLayout::kSettingBtn}) {
        open();
        pressMenu(button);
        // Proves that a box is really over the menu before the reset. Without it the round could
        // pass with nothing to tear down.
        ASSERT_FALSE(menuTouchable()) << button;
        // The menu leaves the node first; the box above it leaves after (the sanitizer run
        // reports a call into the freed menu).
        Game::CleanOtherGlobalInfo();
        frame(0.01f);
        EXPECT_EQ(g_pMenulayer, nullptr);
        EXPECT_EQ(g_pNoticeLayer, nullptr);
        EXPECT_EQ(g_pSettingLayer, nullptr);
        Game::AddIndicateArmature();
    }
}

TEST_F(Menu, EachButtonHidesTheFingerClicksAndActs) {
    const struct {
        const char* button;
        const char* door;   // the later screen asked, or null
        bool menuStays;
        bool roleCard;
    } cases[] = {
        {MenuLayout::kHelpBtn, nullptr, true, false},
        {MenuLayout::kPresentBtn, kGiftBoxDoor, true, false},
        {MenuLayout::kRoleInfoBtn, nullptr, true, true},
        {MenuLayout::kAlbumBtn, kAlbumDoor, false, false},
    };
    for (const auto& c : cases) {
        // Doors and sounds are emptied each round because the checks below expect exactly one of
        // each, not a running total.
        doors_.clear();
        eng::AudioEngine::getInstance()->clearCalls();
        open();
        // Shown after open(), so that a hidden finger afterwards is the work of the button and not
        // of opening the menu.
        showFinger();
        pressMenu(c.button);
        EXPECT_FALSE(fingerShown()) << c.button;
        EXPECT_EQ(soundsPlayed("click"), 1) << c.button;
        EXPECT_EQ(g_pMenulayer != nullptr, c.menuStays) << c.button;
        EXPECT_EQ(g_pSelfRoleInfoLayer != nullptr, c.roleCard) << c.button;
        if (c.door) {
            ASSERT_EQ(doors_.size(), 1u) << c.button;
            EXPECT_EQ(doors_[0].name, c.door);
        } else {
            EXPECT_TRUE(doors_.empty()) << c.button;
        }
        // Whatever the round left open is removed so that the next open() builds a new menu. The
        // close button clicks too, which is why the sound was counted before this point.
        if (g_pSelfRoleInfoLayer) g_pSelfRoleInfoLayer->removeFromParentAndCleanup(true);
        if (g_pMenulayer) pressMenu(MenuLayout::kCloseBtn);
        frame(0.01f);
    }
    // The list is not emptied between rounds, so this covers all four buttons and the closing
    // presses.
    EXPECT_TRUE(sent_.empty());
}

TEST_F(Menu, TheAlbumOpensAfterTheMenuClosed) {
    bool menuGone = false;
    // Replaces the recording door of the fixture. The lambda runs at the moment the door is asked,
    // which shows the order that a check after the press could not. The flag starts false, so the
    // test also fails if the door is never asked.
    RegisterPopupFactory(kAlbumDoor, [&](const std::any&) { menuGone = g_pMenulayer == nullptr; });
    open();
    pressMenu(MenuLayout::kAlbumBtn);
    EXPECT_TRUE(menuGone);
}

TEST_F(Menu, CloseLeavesNoTouchHandler) {
    // The count before opening is the baseline: it must rise while the menu is open and return to
    // exactly this number after the close.
    const size_t handlers = director()->getTouchDispatcher()->handlerCount();
    open();
    EXPECT_GT(director()->getTouchDispatcher()->handlerCount(), handlers);
    pressMenu(MenuLayout::kCloseBtn);
    EXPECT_EQ(g_pMenulayer, nullptr);
    EXPECT_EQ(overlays<CMenuLayer>(), 0);
    EXPECT_EQ(director()->getTouchDispatcher()->handlerCount(), handlers);
    EXPECT_EQ(soundsPlayed("click"), 1);
}

}  // namespace
}  // namespace homepopupstest
