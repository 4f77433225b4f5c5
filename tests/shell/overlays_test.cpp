// The network overlays, the touch blocker, the floating tip and the item tooltip.
#include "shell_fixture.h"

#include "Config/GameString.h"
#include "UI/Tips/ItemTipInfoLayer.h"
#include "UI/Tips/NetDelayLayer.h"
#include "UI/Tips/TipsLayer.h"
#include "UI/Tips/TouchIsolationLayer.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace shelltest {
namespace {

using Overlays = ShellTest;

struct ButtonState {
    bool retry, back, exit;
};

void expectWorking(const CNetDisconnectTipsLayer* box, ButtonState s) {
    EXPECT_EQ(box->getRetryButton()->isTouchEnabled(), s.retry);
    EXPECT_EQ(box->getBackButton()->isTouchEnabled(), s.back);
    EXPECT_EQ(box->getExitButton()->isTouchEnabled(), s.exit);
    EXPECT_EQ(box->getRetryButton()->isBright(), s.retry);
    EXPECT_EQ(box->getBackButton()->isBright(), s.back);
    EXPECT_EQ(box->getExitButton()->isBright(), s.exit);
}

TEST_F(Overlays, PlainDisconnectBoxIsRefusedWhileOnlineAndWithin2sOfTheLastOne) {
    connected_ = true;
    AddNetDisconnectTipsLayer(nullptr);
    EXPECT_EQ(g_pNetDisconnectTipsLayer, nullptr);
    EXPECT_TRUE(consoleHas("system tip{Game is online}"));

    connected_ = false;
    AddNetDisconnectTipsLayer("");
    ASSERT_NE(g_pNetDisconnectTipsLayer, nullptr);
    CNetDisconnectTipsLayer* box = g_pNetDisconnectTipsLayer;
    EXPECT_FALSE(box->isMessageMode());
    expectWorking(box, {true, false, false});
    EXPECT_FLOAT_EQ(box->getRetryButton()->getPositionX(), 384.0f);

    box->removeFromParentAndCleanup(true);
    now_ += 2.0;  // not more than 2 s
    AddNetDisconnectTipsLayer(nullptr);
    EXPECT_EQ(g_pNetDisconnectTipsLayer, nullptr);
    EXPECT_TRUE(consoleHas("system tip{Game is connecting...}"));
    EXPECT_TRUE(consoleHas("Game connect time is too much!"));
    now_ -= 50;  // the clock went back
    AddNetDisconnectTipsLayer(nullptr);
    EXPECT_EQ(g_pNetDisconnectTipsLayer, nullptr);
    now_ += 60;
    AddNetDisconnectTipsLayer(nullptr);
    EXPECT_NE(g_pNetDisconnectTipsLayer, nullptr);
}

// The server's kick and offline texts must reach the player whatever the connection reports
// and however soon after a plain box.
TEST_F(Overlays, DisconnectBoxWithATextAlwaysShowsInMessageMode) {
    AddNetDisconnectTipsLayer(nullptr);
    ASSERT_NE(g_pNetDisconnectTipsLayer, nullptr);
    CNetDisconnectTipsLayer* box = g_pNetDisconnectTipsLayer;
    connected_ = true;
    now_ += 0.5;
    AddNetDisconnectTipsLayer("You were logged in elsewhere.");
    EXPECT_EQ(g_pNetDisconnectTipsLayer, box) << "the open box switches";
    EXPECT_TRUE(box->isMessageMode());
    EXPECT_EQ(box->getLabel()->getStringValue(), "You were logged in elsewhere.");
    expectWorking(box, {false, false, true});
    EXPECT_EQ(scene_->getNDTipsNode()->getChildrenCount(), 1u);

    box->removeFromParentAndCleanup(true);
    AddNetDisconnectTipsLayer("Server closed.");
    ASSERT_NE(g_pNetDisconnectTipsLayer, nullptr);
    EXPECT_TRUE(g_pNetDisconnectTipsLayer->isMessageMode());
}

TEST_F(Overlays, RetryReconnectsBehindTheWaitingOverlayAndExitEndsTheProcess) {
    int reconnects = 0;
    setReconnectGameServer([&] { ++reconnects; });
    AddNetDisconnectTipsLayer(nullptr);
    director()->mainLoop(0);
    auto* touches = director()->getTouchDispatcher();
    const eng::Vec2 retryAt = g_pNetDisconnectTipsLayer->getRetryButton()->convertToWorldSpace(
        eng::Vec2(g_pNetDisconnectTipsLayer->getRetryButton()->getContentSize().width / 2,
                  g_pNetDisconnectTipsLayer->getRetryButton()->getContentSize().height / 2));
    const eng::Vec2 exitAt = g_pNetDisconnectTipsLayer->getExitButton()->convertToWorldSpace(
        eng::Vec2(g_pNetDisconnectTipsLayer->getExitButton()->getContentSize().width / 2,
                  g_pNetDisconnectTipsLayer->getExitButton()->getContentSize().height / 2));
    touches->tap(exitAt);  // inert in plain mode
    EXPECT_TRUE(exitCodes_.empty());
    ASSERT_NE(g_pNetDisconnectTipsLayer, nullptr);

    g_iReconnectControl = 3;
    touches->tap(retryAt);
    EXPECT_EQ(g_pNetDisconnectTipsLayer, nullptr);
    EXPECT_EQ(g_iReconnectControl, 0);
    ASSERT_NE(g_pNetDelayLayer, nullptr);
    EXPECT_TRUE(g_pNetDelayLayer->isImageVisible());
    EXPECT_EQ(reconnects, 1);
    EXPECT_EQ(EventSystem::pendingEventMsgCount(), 1);  // the click sound
    setReconnectGameServer(nullptr);
    RemoveNetDelayLayer();

    now_ += 10;
    AddNetDisconnectTipsLayer("Kicked.");
    director()->mainLoop(0);
    touches->tap(retryAt);  // inert in message mode
    EXPECT_NE(g_pNetDisconnectTipsLayer, nullptr);
    touches->tap(exitAt);
    EXPECT_EQ(exitCodes_, std::vector<int>{0});
}

TEST_F(Overlays, TouchBlockerSwallowsForTwoSecondsThenLeaves) {
    AddTouchIsolationLayer();
    AddTouchIsolationLayer();
    ASSERT_NE(g_pIsolationLayer, nullptr);
    EXPECT_EQ(scene_->getFirstNode()->getChildrenCount(), 1u);
    EXPECT_EQ(director()->getTouchDispatcher()->priorityOf(g_pIsolationLayer), -2047);
    for (int i = 0; i < 8; ++i) director()->mainLoop(0.25f);
    EXPECT_NE(g_pIsolationLayer, nullptr);
    director()->mainLoop(0.25f);
    director()->mainLoop(0);
    EXPECT_EQ(g_pIsolationLayer, nullptr);
}

TEST_F(Overlays, FloatingTipsGrowHoldShrinkAndLeaveIndependently) {
    Game::CRootScene::ShowSystemTips("one");
    auto* first = static_cast<CTipsLayer*>(scene_->getSystemTipsNode()->getChildren().front());
    EXPECT_FLOAT_EQ(first->getScaleY(), CTipsLayer::kMinScale);
    EXPECT_EQ(first->getStage(), CTipsLayer::Growing);
    director()->mainLoop(0);
    EXPECT_FLOAT_EQ(first->getScaleY(), 0.0f);
    EXPECT_FLOAT_EQ(first->getScaleX(), 1.0f);
    director()->mainLoop(0.125f);
    EXPECT_FLOAT_EQ(first->getScaleY(), 0.5f);
    Game::CRootScene::ShowSystemTips("two");
    Game::CRootScene::ShowSystemTips("three");
    director()->mainLoop(0.125f);
    EXPECT_FLOAT_EQ(first->getScaleY(), 1.0f);
    EXPECT_EQ(first->getStage(), CTipsLayer::Holding);
    EXPECT_EQ(scene_->getSystemTipsNode()->getChildrenCount(), 3u);

    for (int i = 0; i < 9; ++i) director()->mainLoop(0.125f);  // 1.125 s held
    EXPECT_EQ(first->getStage(), CTipsLayer::Shrinking);
    director()->mainLoop(0.125f);
    EXPECT_FLOAT_EQ(first->getScaleY(), 0.5f);
    director()->mainLoop(0.125f);
    EXPECT_EQ(first->getStage(), CTipsLayer::Finished);
    EXPECT_FALSE(first->isVisible());
    director()->mainLoop(0.125f);
    EXPECT_EQ(scene_->getSystemTipsNode()->getChildrenCount(), 2u);
    for (int i = 0; i < 4; ++i) director()->mainLoop(0.125f);
    EXPECT_EQ(scene_->getSystemTipsNode()->getChildrenCount(), 0u);
}

TEST_F(Overlays, ItemTooltipOfCurrencyKindsShowsTheirStringAndPicture) {
    Game::initializeGameString();
    struct Case {
        int type;
        unsigned stringId;
        const char* icon;
    };
    const Case cases[] = {
        {10, 126, "json/texture/daoju/daoju_005.png"},
        {5, 0, "json/texture/daoju/daoju_003.png"},
        {12, 150, "json/texture/daoju/daoju_036.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ShowItemTipInfo(c.type, 0, eng::Vec2(100, 200));
        ASSERT_NE(g_pItemTipInfoLayer, nullptr);
        eng::ui::Widget* root = g_pItemTipInfoLayer->getLayoutRoot();
        auto* name = static_cast<eng::ui::Label*>(eng::ui::Widget::seekWidgetByTag(root, CItemTipInfoLayer::TagName));
        auto* icon = static_cast<eng::ui::ImageView*>(eng::ui::Widget::seekWidgetByTag(root, CItemTipInfoLayer::TagIcon));
        EXPECT_EQ(name->getStringValue(), Game::GameString(c.stringId));
        EXPECT_EQ(icon->getTextureFile(), c.icon);
        EXPECT_FALSE(eng::ui::Widget::seekWidgetByTag(root, CItemTipInfoLayer::TagValue)->isVisible());
        EXPECT_EQ(g_pItemTipInfoLayer->getPosition(), eng::Vec2(100, 200));
    }
    EXPECT_EQ(scene_->getItemTipNode()->getChildrenCount(), 1u);
    RemoveItemTipInfo();
    EXPECT_EQ(g_pItemTipInfoLayer, nullptr);
    EXPECT_EQ(CItemTipInfoLayer::qualityColor(5), (eng::Color3B{255, 120, 0}));
}

}  // namespace
}  // namespace shelltest
