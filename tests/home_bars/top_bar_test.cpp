// The top bar, the money bar and the stamina and diamond prompts on the sample tables (stamina
// row 1: two buys at VIP 0, prices 20, 20, 40, ...).
#include <gtest/gtest.h>

#include "Config/GameConfig.h"
#include "UI/Home/TopLayers.h"
#include "UI/Login/LoginLayouts.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"
#include "home_fixture.h"

namespace homebarstest {
namespace {

// Fixes everything the expected texts depend on: the cost rate, the level, the stamina, the
// diamonds and the gold. Prices are a table price times the rate, so 20 * 50 = 1000 diamonds for
// the first two stamina purchases. Rate and player data are global and are put back in TearDown.
class TopBar : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        savedRate_ = g_iMultipleCostRate;
        g_iMultipleCostRate = 50;
        role() = GameNet::_SSCPlayerData();
        role().wLevel = 4;
        role().dwTili = 30;
        role().dwDiamond = 5000;
        role().dwGold = 123456789;
        std::memcpy(role().szRoleName, "Ayla", 5);
        // The bars hang under a node of their own, so a test can empty that node without touching
        // the overlays of the scene.
        screen_ = eng::Node::create();
        scene_->addChild(screen_);
    }
    void TearDown() override {
        g_iMultipleCostRate = savedRate_;
        role() = GameNet::_SSCPlayerData();
        HomeTest::TearDown();
    }
    static GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }
    // Gives null when the widget is missing or of another type than T. Needs the top bar to be
    // shown, as the layer pointer is used unchecked.
    template <class T = eng::ui::Widget>
    static T* top(const char* path) {
        return dynamic_cast<T*>(LoginLayouts::FindWidget(g_pMainTopLayer->getLayoutRoot(), path));
    }
    static std::string text(eng::ui::Widget* root, const char* path) {
        auto* label = dynamic_cast<eng::ui::Label*>(LoginLayouts::FindWidget(root, path));
        return label ? label->getStringValue() : std::string("<none>");
    }
    void press(eng::ui::Widget* button) {
        ASSERT_NE(button, nullptr);
        director()->getTouchDispatcher()->tap(
            button->convertToWorldSpace(eng::Vec2(button->getSize().width / 2, button->getSize().height / 2)));
    }
    // Pop-ups are children of the scene's first node, so this count tells whether a prompt opened
    // or was stacked.
    size_t overlays() const { return scene_->getFirstNode()->getChildren().size(); }

    eng::Node* screen_ = nullptr;
    int32_t savedRate_ = 50;
};

// Amounts below 100000 stay as they are. Above that, 亿 counts 100000000 and 万 counts 10000, and
// the rest is cut, not rounded: 99999999 gives 9999万. In 123456789 the part after 1亿 is 23456789,
// which gives 2345万. In 100005000 the remaining 5000 is less than one 万, so that part is left out.
TEST(GoldText, ShortFormsOfAnAmount) {
    const struct {
        uint32_t n;
        const char* text;
    } cases[] = {{99999, "99999"}, {100000, "10万"}, {123456789, "1亿2345万"}, {100005000, "1亿"},
                 {99999999, "9999万"}, {4294967295u, "42亿9496万"}};
    for (const auto& c : cases) EXPECT_EQ(GetShowGoldNumMode(c.n), c.text) << c.n;
}

TEST_F(TopBar, ShowsTheRoleAndItsVipDigits) {
    ShowMainTopLayer(screen_);
    ASSERT_NE(g_pMainTopLayer, nullptr);
    eng::ui::Widget* root = g_pMainTopLayer->getLayoutRoot();
    EXPECT_EQ(text(root, TopLayout::kName), "Ayla");
    EXPECT_EQ(text(root, TopLayout::kLevel), "4");
    EXPECT_EQ(text(root, TopLayout::kDiamonds), "5000");
    EXPECT_EQ(text(root, TopLayout::kGold), "1亿2345万");
    EXPECT_EQ(top<eng::ui::ImageView>(TopLayout::kPortrait)->getTextureFile(), "json/texture/monster/a/m_a_0005.png");
    const struct {
        // VIP 12 comes last on purpose of the check after the loop, which reads the tens picture
        // this case leaves behind.
        int vip;
        bool shown, tens;
        const char* units;
    } cases[] = {{0, false, false, nullptr},
                 {5, true, false, "json/texture/pic/sz/pic_shuzi8_005.png"},
                 {12, true, true, "json/texture/pic/sz/pic_baojihuang_001.png"}};
    for (const auto& c : cases) {
        role().wVipLevel = static_cast<uint16_t>(c.vip);
        Data::PlayerHooks().RefreshTopBar();  // what the player's change-mask flush calls
        EXPECT_EQ(top(TopLayout::kVipPicture)->isVisible(), c.shown) << c.vip;
        EXPECT_EQ(top(TopLayout::kVipUnits)->isVisible(), c.shown) << c.vip;
        EXPECT_EQ(top(TopLayout::kVipTens)->isVisible(), c.tens) << c.vip;
        // VIP 0 has no picture to compare, because its digits are hidden.
        if (c.units) {
            EXPECT_EQ(top<eng::ui::ImageView>(TopLayout::kVipUnits)->getTextureFile(), c.units) << c.vip;
        }
    }
    EXPECT_EQ(top<eng::ui::ImageView>(TopLayout::kVipTens)->getTextureFile(), "json/texture/pic/sz/pic_baojihuang_002.png");
    // A name filling its field with a broken last character shows its valid prefix.
    std::memset(role().szRoleName, 'a', sizeof role().szRoleName);
    // 0xE4 opens a three-byte UTF-8 character whose other two bytes do not follow. The field is
    // full and has no terminating zero, so reading must stop at its size; the broken byte is
    // dropped and 23 letters remain.
    role().szRoleName[23] = static_cast<char>(0xE4);
    g_pMainTopLayer->InitRoleInfo();
    EXPECT_EQ(text(root, TopLayout::kName), std::string(23, 'a'));
}

TEST_F(TopBar, NoStaminaBuysLeftShowsTheTipAndOpensNothing) {
    ShowMainTopLayer(screen_);
    for (uint8_t used : {uint8_t{2}, uint8_t{3}}) {  // at and above the allowance
        role().byTiliBuyUsed = used;
        // The console is emptied so that the second round cannot pass on the message of the first.
        console_.clear();
        const size_t before = overlays();
        press(top(TopLayout::kBuyTiliBtn));
        EXPECT_TRUE(consoleHas("No stamina purchases are left today")) << int(used);
        // The button and the direct call are separate ways in; the call reports a refusal with 0
        // and has to leave the overlays as they were.
        EXPECT_EQ(CreateTiLiTipsLayer(), 0) << int(used);
        EXPECT_EQ(overlays(), before);
        EXPECT_EQ(TiLiTipsLayer(), nullptr);
    }
}

TEST_F(TopBar, StaminaPurchaseGoesOutOnYesAndCountsOnTheReply) {
    // One of two purchases is used, so one is left, at the second price: 20 * 50 = 1000.
    role().byTiliBuyUsed = 1;
    ASSERT_EQ(CreateTiLiTipsLayer(), 1);
    ASSERT_NE(TiLiTipsLayer(), nullptr);
    eng::ui::Widget* root = TiLiTipsLayer()->getLayoutRoot();
    EXPECT_EQ(text(root, TopLayout::kTiliLeft), "1");
    EXPECT_EQ(text(root, TopLayout::kTiliPrice), "1000");
    // An open prompt still counts as success and gives 1, but no second box is made.
    EXPECT_EQ(CreateTiLiTipsLayer(), 1);
    EXPECT_EQ(overlays(), 1u) << "one pop-up";
    Config::g_iPlatfromID = 3;  // a platform with analytics
    press(LoginLayouts::FindWidget(root, TopLayout::kTiliYes));
    EXPECT_TRUE(javaside::JavaSide::instance().callsTo("doPurchase").empty()) << "reported only when it is made";
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].type, 7);
    EXPECT_EQ(sent_[0].id, 4);
    EXPECT_EQ(sent_[0].payload, std::vector<uint8_t>{1});
    ASSERT_EQ(g_pTiLiTipsLayer, TiLiTipsLayer()) << "the shop reply reaches the open box through its seam";
    // The reply is played by hand. Only now is the purchase counted, from 1 to 2, the stamina
    // raised from 30 to 130 and the analytics call made; until then the tap has only sent the
    // request.
    g_pTiLiTipsLayer->ReceiveTiliBuyInfo();
    EXPECT_EQ(javaside::JavaSide::instance().callsTo("doPurchase").size(), 1u);
    Config::g_iPlatfromID = 0;
    frame(0.1f);
    EXPECT_EQ(role().byTiliBuyUsed, 2);
    EXPECT_EQ(role().dwTili, 130u);
    EXPECT_EQ(TiLiTipsLayer(), nullptr);
    EXPECT_EQ(g_pTiLiTipsLayer, nullptr);
}

TEST_F(TopBar, TooFewDiamondsSwapsTheStaminaPromptForTheRechargePrompt) {
    // One diamond short of the price of 1000, so Yes sends nothing and leads to the recharge
    // prompt.
    role().dwDiamond = 999;
    ASSERT_EQ(CreateTiLiTipsLayer(), 1);
    press(LoginLayouts::FindWidget(TiLiTipsLayer()->getLayoutRoot(), TopLayout::kTiliYes));
    // The swap is checked after a frame, when the stamina prompt is gone and the recharge prompt
    // is the one overlay.
    frame(0.1f);
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(TiLiTipsLayer(), nullptr);
    ASSERT_NE(_pBuyDiamondTipsLayer, nullptr);
    CreateChargeTipsLayer();
    EXPECT_EQ(overlays(), 1u) << "a second prompt does nothing";
    press(LoginLayouts::FindWidget(_pBuyDiamondTipsLayer->getLayoutRoot(), TopLayout::kChargeYes));
    frame(0.1f);
    EXPECT_EQ(_pBuyDiamondTipsLayer, nullptr);
    EXPECT_TRUE(consoleHas("Popup{OpenShopLayer} is not available"));
    EXPECT_EQ(overlays(), 0u);
}

TEST_F(TopBar, StaminaRefreshAndTheMoneyBarSeam) {
    ShowMainTopLayer(screen_);
    role().dwTili = 77;
    EventSystem::UI::generateChangeSelfTili();
    EventSystem::loopEventMsgList(0);
    // Compares the part up to the slash, so the test does not depend on the maximum in the table.
    EXPECT_EQ(text(g_pMainTopLayer->getLayoutRoot(), TopLayout::kTiliLabel).substr(0, 3), "77/");
    ShowTopMoneyLayer(screen_);
    ASSERT_NE(g_pTopMoneyLayer, nullptr);
    role().dwGold = 123456789;
    g_pTopMoneyLayer->InitRoleInfo();
    // The money bar writes the amount in full, where the top bar shortens the same gold to
    // 1亿2345万.
    EXPECT_EQ(text(g_pTopMoneyBar->getLayoutRoot(), TopLayout::kMoneyGold), "123456789");
    HideTopMoneyLayer();
    EXPECT_EQ(g_pTopMoneyLayer, nullptr);
    EXPECT_EQ(g_pTopMoneyBar, nullptr);
}

TEST_F(TopBar, PerLoginReleaseDropsTheBarAndThePrompts) {
    ShowMainTopLayer(screen_);
    role().byTiliBuyUsed = 0;
    CreateTiLiTipsLayer();
    CreateChargeTipsLayer();
    // The release runs while the bar still hangs under its screen and both prompts are open.
    // Emptying the screen afterwards must find nothing that still points at them.
    Game::CleanOtherGlobalInfo();
    screen_->removeAllChildrenWithCleanup(true);
    frame(0.1f);
    EXPECT_EQ(g_pMainTopLayer, nullptr);
    EXPECT_EQ(TiLiTipsLayer(), nullptr);
    EXPECT_EQ(_pBuyDiamondTipsLayer, nullptr);
    // The release has to leave the bar able to open again, as the next login shows it anew.
    ShowMainTopLayer(screen_);
    EXPECT_NE(g_pMainTopLayer, nullptr);
}

}  // namespace
}  // namespace homebarstest
