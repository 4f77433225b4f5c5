// The own role card: its countdowns, its refresh by the UI events and the VIP button.
#include <gtest/gtest.h>

#include "Event/EventMsg.h"
#include "UI/Home/RoleInfoLayer.h"
#include "UI/Home/TopLayers.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/text_widgets.h"
#include "home_fixture.h"

namespace homebarstest {
namespace {

// The time to the next point is the running countdown; the time to full adds five minutes for
// every missing point after that one. Three missing with 4:30 left give 4:30 + 2 * 5:00 = 14:30.
// At or above the maximum both are zero, whatever the countdown says. The last case misses
// 4294967295 points, which is 21474836475 minutes or 357913941 hours and 15 minutes, so the sum
// needs 64 bits.
TEST(StaminaCountdowns, NextPointAndFull) {
    const struct {
        int64_t stamina, maximum;
        int minutes, seconds;
        const char* next;
        const char* full;
    } cases[] = {
        {59, 60, 4, 30, "4:30", "00:04:30"},     // one below: both the same
        {57, 60, 4, 30, "4:30", "00:14:30"},     // three below
        {60, 60, 3, 0, "0:00", "00:00:00"},      // at the maximum
        {70, 60, 3, 0, "0:00", "00:00:00"},      // above it
        {0, 4294967295LL, 5, 0, "5:00", "357913941:15:00"},  // no overflow for any stamina
    };
    for (const auto& c : cases) {
        const SStaminaTimes t = StaminaCountdowns(c.stamina, c.maximum, c.minutes, c.seconds);
        EXPECT_EQ(t.nextPoint, c.next) << c.stamina;
        EXPECT_EQ(t.full, c.full) << c.stamina;
    }
}

// The player data is global, so it is reset before a test to start from blank values and after it
// to leave nothing for the next one.
class RoleCard : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        role() = GameNet::_SSCPlayerData();
        role().wLevel = 4;
        // Five bytes take the terminating zero along with the four letters.
        std::memcpy(role().szRoleName, "Ayla", 5);
    }
    void TearDown() override {
        role() = GameNet::_SSCPlayerData();
        HomeTest::TearDown();
    }
    static GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }
    static std::string text(const char* path) {
        auto* label = dynamic_cast<eng::ui::Label*>(LoginLayouts::FindWidget(g_pSelfRoleInfoLayer->getLayoutRoot(), path));
        return label ? label->getStringValue() : std::string("<none>");
    }
    // Reads the row of level 4, the level SetUp gives the role; the two have to change together.
    static int64_t maximum() {
        return GGameDataMgr->m_PlayerBaseData.GetPlayerBaseByLvl(4)->GetMaxStamina();
    }
};

TEST_F(RoleCard, OpensFromThePortraitDoorAndFollowsTheStaminaEvents) {
    role().dwTili = static_cast<uint32_t>(maximum() - 3);
    // 270 seconds are 4:30. With three points missing, the full time is 4:30 + 2 * 5:00 = 14:30.
    Data::g_player.SetTiliInitTime(270);
    OpenPopup(kRoleCardDoor);
    ASSERT_NE(g_pSelfRoleInfoLayer, nullptr);
    EXPECT_EQ(text(RoleCardLayout::kName), "Ayla");
    EXPECT_EQ(text(RoleCardLayout::kNextPoint), "4:30");
    EXPECT_EQ(text(RoleCardLayout::kFull), "00:14:30");
    role().dwTili = static_cast<uint32_t>(maximum());
    EventSystem::UI::generateChangeSelfTili();
    // The event only reaches the card when the message list is run, so the labels are read after
    // this call.
    EventSystem::loopEventMsgList(0);
    EXPECT_EQ(text(RoleCardLayout::kTili), std::to_string(maximum()) + "/" + std::to_string(maximum()));
    EXPECT_EQ(text(RoleCardLayout::kFull), "00:00:00");
    // Opening again while the card is up must not stack a second one, hence the count of two
    // stays.
    OpenSelfRoleInfoLayer();
    EXPECT_EQ(scene_->getSecondNode()->getChildren().size(), 2u) << "the guide pointer and one card";
}

TEST_F(RoleCard, ClosedCardIsLeftAloneByTheEvents) {
    OpenSelfRoleInfoLayer();
    ASSERT_NE(g_pSelfRoleInfoLayer, nullptr);
    g_pSelfRoleInfoLayer->OnBtnClose();
    // The close is complete after a frame has run, and by then the global pointer is null.
    frame(0.1f);
    EXPECT_EQ(g_pSelfRoleInfoLayer, nullptr);
    EventSystem::UI::generateChangeSelfTili();
    EventSystem::UI::generateUpdateSelfTiliTime(true);
    EventSystem::loopEventMsgList(0);  // would touch a freed card if the pointer stayed
    EXPECT_EQ(g_pSelfRoleInfoLayer, nullptr);
}

TEST_F(RoleCard, VipZeroHidesTheBadgeAndItsButtonDoesNothing) {
    OpenSelfRoleInfoLayer();
    eng::ui::Widget* root = g_pSelfRoleInfoLayer->getLayoutRoot();
    for (const char* path : {RoleCardLayout::kVipBtn, RoleCardLayout::kVipUnits, RoleCardLayout::kVipTens})
        EXPECT_FALSE(LoginLayouts::FindWidget(root, path)->isVisible()) << path;
    // The button is hidden at VIP 0 and could not be tapped, so the handler is called directly; it
    // has to return without closing the card.
    g_pSelfRoleInfoLayer->OnBtnVip();
    EXPECT_NE(g_pSelfRoleInfoLayer, nullptr);
    EXPECT_FALSE(consoleHas("Popup{OpenVipLayer}"));
    // The card is closed and opened again so that the new one is built with VIP level 3.
    g_pSelfRoleInfoLayer->OnBtnClose();
    frame(0.1f);
    role().wVipLevel = 3;
    OpenSelfRoleInfoLayer();
    EXPECT_TRUE(LoginLayouts::FindWidget(g_pSelfRoleInfoLayer->getLayoutRoot(), RoleCardLayout::kVipBtn)->isVisible());
    g_pSelfRoleInfoLayer->OnBtnVip();
    frame(0.1f);
    EXPECT_EQ(g_pSelfRoleInfoLayer, nullptr);
    // With a VIP level the handler closes the card and asks for the VIP pop-up. No such pop-up is
    // registered here, so the request shows up as a console message.
    EXPECT_TRUE(consoleHas("Popup{OpenVipLayer} is not available"));
}

}  // namespace
}  // namespace homebarstest
