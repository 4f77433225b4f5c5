// The network overlays, the touch blocker, the floating tip and the item tooltip.
#include "shell_fixture.h"

#include <cstdio>
#include <memory>

#include "Config/GameString.h"
#include "Data/doc/GameDataManager.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Tips/BattlePropNames.h"
#include "UI/Tips/ItemTipInfoLayer.h"
#include "UI/Tips/NetDelayLayer.h"
#include "UI/Tips/TipsLayer.h"
#include "UI/Tips/TouchIsolationLayer.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace shelltest {
namespace {

using Overlays = ShellTest;

// The buttons expected to work in one mode of the disconnect box; the others must be dead and
// dimmed.
struct ButtonState {
    bool retry, back, exit;
};

// Touch and brightness are checked as a pair, because a button that looks lit but ignores taps, or
// the reverse, would mislead the player.
void expectWorking(const CNetDisconnectTipsLayer* box, ButtonState s) {
    EXPECT_EQ(box->getRetryButton()->isTouchEnabled(), s.retry);
    EXPECT_EQ(box->getBackButton()->isTouchEnabled(), s.back);
    EXPECT_EQ(box->getExitButton()->isTouchEnabled(), s.exit);
    EXPECT_EQ(box->getRetryButton()->isBright(), s.retry);
    EXPECT_EQ(box->getBackButton()->isBright(), s.back);
    EXPECT_EQ(box->getExitButton()->isBright(), s.exit);
}

// Covers the two reasons for refusing a box without a text: a live connection, and a previous box
// not yet more than 2 s old. Each refusal shows its own tip, and the fixture's clock now_ makes
// the times exact.
TEST_F(Overlays, PlainDisconnectBoxIsRefusedWhileOnlineAndWithin2sOfTheLastOne) {
    connected_ = true;
    AddNetDisconnectTipsLayer(nullptr);
    EXPECT_EQ(g_pNetDisconnectTipsLayer, nullptr);
    EXPECT_TRUE(consoleHas("system tip{Game is online}"));

    connected_ = false;
    // An empty text counts as no text, so this opens the plain box just as a null pointer does.
    AddNetDisconnectTipsLayer("");
    ASSERT_NE(g_pNetDisconnectTipsLayer, nullptr);
    CNetDisconnectTipsLayer* box = g_pNetDisconnectTipsLayer;
    EXPECT_FALSE(box->isMessageMode());
    expectWorking(box, {true, false, false});
    // In plain mode retry is the only working button and stands at the middle of the 768 wide
    // design area.
    EXPECT_FLOAT_EQ(box->getRetryButton()->getPositionX(), 384.0f);

    // Removal clears the global pointer, so the refusals below come from the clock and not from a
    // box that is still open.
    box->removeFromParentAndCleanup(true);
    now_ += 2.0;  // not more than 2 s
    AddNetDisconnectTipsLayer(nullptr);
    EXPECT_EQ(g_pNetDisconnectTipsLayer, nullptr);
    EXPECT_TRUE(consoleHas("system tip{Game is connecting...}"));
    EXPECT_TRUE(consoleHas("Game connect time is too much!"));
    // The time is now 48 s before the last box. A negative distance is refused like a short one.
    now_ -= 50;  // the clock went back
    AddNetDisconnectTipsLayer(nullptr);
    EXPECT_EQ(g_pNetDisconnectTipsLayer, nullptr);
    // This lands 12 s after the first box (2 - 50 + 60), which is past the limit.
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
    // Both reasons for refusing a plain box now hold: the connection is up and only half a second
    // has passed. The text has to override them.
    connected_ = true;
    now_ += 0.5;
    AddNetDisconnectTipsLayer("You were logged in elsewhere.");
    // The box that is already open is turned into a message box, so the pointer stays valid and
    // the node keeps a single child.
    EXPECT_EQ(g_pNetDisconnectTipsLayer, box) << "the open box switches";
    EXPECT_TRUE(box->isMessageMode());
    EXPECT_EQ(box->getLabel()->getStringValue(), "You were logged in elsewhere.");
    expectWorking(box, {false, false, true});
    EXPECT_EQ(scene_->getNDTipsNode()->getChildrenCount(), 1u);

    // The same must work when no box is left to switch: the connection is still up and the clock
    // has not moved, yet a new box opens directly in message mode.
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
    // Half the content size is the button's centre in its own coordinates, which is then converted
    // to world coordinates. The points are plain values taken in plain mode, so they do not follow
    // a button that is moved later.
    const eng::Vec2 retryAt = g_pNetDisconnectTipsLayer->getRetryButton()->convertToWorldSpace(
        eng::Vec2(g_pNetDisconnectTipsLayer->getRetryButton()->getContentSize().width / 2,
                  g_pNetDisconnectTipsLayer->getRetryButton()->getContentSize().height / 2));
    const eng::Vec2 exitAt = g_pNetDisconnectTipsLayer->getExitButton()->convertToWorldSpace(
        eng::Vec2(g_pNetDisconnectTipsLayer->getExitButton()->getContentSize().width / 2,
                  g_pNetDisconnectTipsLayer->getExitButton()->getContentSize().height / 2));
    touches->tap(exitAt);  // inert in plain mode
    EXPECT_TRUE(exitCodes_.empty());
    ASSERT_NE(g_pNetDisconnectTipsLayer, nullptr);

    // Starts the counter above zero so that the reset by the retry tap can be seen.
    g_iReconnectControl = 3;
    // One tap has to close the box, zero the counter, put up the waiting overlay with its picture
    // and call the reconnect function exactly once.
    touches->tap(retryAt);
    EXPECT_EQ(g_pNetDisconnectTipsLayer, nullptr);
    EXPECT_EQ(g_iReconnectControl, 0);
    ASSERT_NE(g_pNetDelayLayer, nullptr);
    EXPECT_TRUE(g_pNetDelayLayer->isImageVisible());
    EXPECT_EQ(reconnects, 1);
    EXPECT_EQ(EventSystem::pendingEventMsgCount(), 1);  // the click sound
    // The installed lambda refers to a local counter, so it is taken out before the test ends.
    setReconnectGameServer(nullptr);
    RemoveNetDelayLayer();

    now_ += 10;
    AddNetDisconnectTipsLayer("Kicked.");
    director()->mainLoop(0);
    touches->tap(retryAt);  // inert in message mode
    EXPECT_NE(g_pNetDisconnectTipsLayer, nullptr);
    // The exit point was measured in plain mode, where tapping it did nothing. In message mode the
    // same point hits a working button.
    touches->tap(exitAt);
    // The fixture records the exit code instead of ending the process, so the test can go on and
    // check that there was just one exit, with code 0.
    EXPECT_EQ(exitCodes_, std::vector<int>{0});
}

// Adding the blocker twice must leave one child, because the second call finds the first blocker
// through the global pointer.
TEST_F(Overlays, TouchBlockerSwallowsForTwoSecondsThenLeaves) {
    AddTouchIsolationLayer();
    AddTouchIsolationLayer();
    ASSERT_NE(g_pIsolationLayer, nullptr);
    EXPECT_EQ(scene_->getFirstNode()->getChildrenCount(), 1u);
    EXPECT_EQ(director()->getTouchDispatcher()->priorityOf(g_pIsolationLayer), -2047);
    // Eight steps make exactly 2.0 s, at which the blocker is still there. The ninth brings it to
    // 2.25 s, past its time.
    for (int i = 0; i < 8; ++i) director()->mainLoop(0.25f);
    EXPECT_NE(g_pIsolationLayer, nullptr);
    director()->mainLoop(0.25f);
    // A further pass without any time lets the removal finish before the pointer is checked.
    director()->mainLoop(0);
    EXPECT_EQ(g_pIsolationLayer, nullptr);
}

// Follows one tip through its stages in steps of 0.125 s: it grows over 0.25 s, holds, shrinks
// over 0.25 s and leaves one pass after it has finished. Two later tips show that each one keeps
// its own time.
TEST_F(Overlays, FloatingTipsGrowHoldShrinkAndLeaveIndependently) {
    Game::CRootScene::ShowSystemTips("one");
    auto* first = static_cast<CTipsLayer*>(scene_->getSystemTipsNode()->getChildren().front());
    EXPECT_FLOAT_EQ(first->getScaleY(), CTipsLayer::kMinScale);
    EXPECT_EQ(first->getStage(), CTipsLayer::Growing);
    // The tip starts at the small fixed scale, and its first update replaces that with the share
    // of the growing time that has passed, here 0 / 0.25. Only the height is animated.
    director()->mainLoop(0);
    EXPECT_FLOAT_EQ(first->getScaleY(), 0.0f);
    EXPECT_FLOAT_EQ(first->getScaleX(), 1.0f);
    // Half of the growing time gives half the height: 0.125 / 0.25 = 0.5.
    director()->mainLoop(0.125f);
    EXPECT_FLOAT_EQ(first->getScaleY(), 0.5f);
    // These two start one step after the first tip and stay one step behind it to the end.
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
    // The second shrinking step brings the tip to Finished. It is hidden at once but stays in the
    // tree for one more pass.
    director()->mainLoop(0.125f);
    EXPECT_EQ(first->getStage(), CTipsLayer::Finished);
    EXPECT_FALSE(first->isVisible());
    // The first tip leaves the node here, so its pointer is not used again below. The two others
    // have only just finished.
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
    // For these kinds the type alone decides the text and the picture, so every call passes 0 as
    // the row id.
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
        // The cast is unchecked, so the layout must keep a label under this tag and an image under
        // the next one.
        auto* name = static_cast<eng::ui::Label*>(eng::ui::Widget::seekWidgetByTag(root, CItemTipInfoLayer::TagName));
        auto* icon = static_cast<eng::ui::ImageView*>(eng::ui::Widget::seekWidgetByTag(root, CItemTipInfoLayer::TagIcon));
        EXPECT_EQ(name->getStringValue(), Game::GameString(c.stringId));
        EXPECT_EQ(icon->getTextureFile(), c.icon);
        EXPECT_FALSE(eng::ui::Widget::seekWidgetByTag(root, CItemTipInfoLayer::TagValue)->isVisible());
        EXPECT_EQ(g_pItemTipInfoLayer->getPosition(), eng::Vec2(100, 200));
    }
    // Three calls have left one tooltip, because each call fills and moves the existing one.
    EXPECT_EQ(scene_->getItemTipNode()->getChildrenCount(), 1u);
    RemoveItemTipInfo();
    EXPECT_EQ(g_pItemTipInfoLayer, nullptr);
    EXPECT_EQ(CItemTipInfoLayer::qualityColor(5), (eng::Color3B{255, 120, 0}));
}

// Object kinds read their rows from the sample tables; the tooltip is reused from one kind to
// the next, so a kind without a frame or mark must not keep the previous one's.
TEST_F(Overlays, ItemTooltipOfObjectKindsShowsRowFrameAndMarksAndIgnoresBadKindsAndRows) {
    using eng::ui::ImageView;
    using eng::ui::Label;
    using eng::ui::Widget;
    Game::initializeGameString();
    // The tooltip reads its rows through the global manager, so the test puts in its own with only
    // the three tables it needs. The old pointer is kept to be put back at the end.
    auto tables = std::make_unique<CGameDataManager>();
    CGameDataManager* saved = GGameDataMgr;
    GGameDataMgr = tables.get();
    const std::string data = std::string(DM_ASSETS) + "/data/";
    ASSERT_TRUE(tables->m_HeroBaseData.LoadContent((data + "HeroBaseData.dat").c_str()));
    ASSERT_TRUE(tables->m_ItemBaseData.LoadContent((data + "ItemBaseData.dat").c_str()));
    ASSERT_TRUE(tables->m_EquipBaseData.LoadContent((data + "EquipBaseData.dat").c_str()));
    // The first row of each table is used whatever it holds, so the expected values follow the
    // sample data instead of fixed ids. The references point into the tables and are good only
    // while those stay loaded.
    const SHeroBaseData& hero = *tables->m_HeroBaseData.rows().begin();
    const SItemBaseData& item = *tables->m_ItemBaseData.rows().begin();
    const SEquipBaseData& equip = *tables->m_EquipBaseData.rows().begin();
    // Builds the expected texts with the same kind of zero padding as the picture names: 7 becomes
    // 0007 under %04d and 007 under %03d.
    auto fmt = [](const char* f, int v) {
        char text[128];
        std::snprintf(text, sizeof text, f, v);
        return std::string(text);
    };
    const std::string heroPic = fmt("json/texture/monster/a/m_a_%04d.png", hero.iPicId);
    const std::string itemPic = fmt("json/texture/daoju/daoju_%03d.png", item.GetPicId());
    const std::string equipPic = fmt("json/texture/zhuangbei/a/zb_a_%03d.png", equip.GetPicId());
    const std::string equipProp = std::string(BattlePropName(equip.GetEnhancePropType())) + ":";
    // A name in a row may be null, and building a std::string from a null pointer is undefined, so
    // null is turned into an empty text first.
    const std::string heroName = hero.szName ? hero.szName : "";
    const std::string itemName = item.szName ? item.szName : "";
    const std::string equipName = equip.szName ? equip.szName : "";

    // One call and everything the tooltip must show after it. Where changes is false, the expected
    // values repeat those of the case before, as a refused call must leave the content alone.
    struct Case {
        const char* what;
        int type, id;
        bool changes;  // false: the tooltip keeps what the previous case showed
        std::string icon, name;
        int frame;          // quality frame, 0 none
        const char* mark;   // soul or debris mark, null none
        std::string prop;   // label 5 text, empty hidden
        std::string value;  // label 6 text, empty hidden
        bool description;
    };
    // The order matters, because all cases share one tooltip. Kind 14 follows the debris case to
    // show that frame, mark and labels survive a refused call. Gold follows next to show that an
    // accepted kind without them takes them away, and the refused calls after it must keep gold's
    // picture and name.
    const Case cases[] = {
        {"hero", 1, static_cast<int>(hero.iId), true, heroPic, heroName, 1, nullptr, "", fmt("%d", hero.iNumber), false},
        {"hero soul", 7, static_cast<int>(hero.iId), true, heroPic, heroName, 4, "json/texture/pic/pic_chenghao2_013.png",
         "", fmt("%d", hero.iNumber), false},
        {"item", 2, item.iId, true, itemPic, itemName, item.GetQuality(), nullptr, "", "", true},
        {"equipment", 3, equip.iId, true, equipPic, equipName, equip.GetQuality(), nullptr, equipProp,
         fmt("%d", equip.iShowEnhanceBase), false},
        {"equipment debris", 8, equip.iId, true, equipPic, equipName, equip.GetQuality(),
         "json/texture/pic/pic_chenghao2_013_02.png", equipProp, fmt("%d", equip.iShowEnhanceBase), false},
        {"kind above 13", 14, 0, false, equipPic, equipName, equip.GetQuality(),
         "json/texture/pic/pic_chenghao2_013_02.png", equipProp, fmt("%d", equip.iShowEnhanceBase), false},
        {"gold after debris", 4, 0, true, "json/texture/daoju/daoju_001.png", Game::GameString(7), 0, nullptr, "", "",
         false},
        {"missing hero row", 1, 999999, false, "json/texture/daoju/daoju_001.png", Game::GameString(7), 0, nullptr, "",
         "", false},
        {"missing item row", 2, 999999, false, "json/texture/daoju/daoju_001.png", Game::GameString(7), 0, nullptr, "",
         "", false},
        {"missing equipment row", 3, 999999, false, "json/texture/daoju/daoju_001.png", Game::GameString(7), 0, nullptr,
         "", "", false},
        {"negative kind", -1, 0, false, "json/texture/daoju/daoju_001.png", Game::GameString(7), 0, nullptr, "", "",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Refused calls ask for another x than accepted ones, so a tooltip that moved can be told
        // from one that stayed.
        const eng::Vec2 at(c.changes ? 50.0f : 70.0f, 300.0f);
        // There is no tooltip yet before the first case, so its position cannot be read then.
        const eng::Vec2 before = g_pItemTipInfoLayer ? g_pItemTipInfoLayer->getPosition() : eng::Vec2();
        ShowItemTipInfo(c.type, c.id, at);
        ASSERT_NE(g_pItemTipInfoLayer, nullptr);
        Widget* root = g_pItemTipInfoLayer->getLayoutRoot();
        auto* icon = static_cast<ImageView*>(Widget::seekWidgetByTag(root, CItemTipInfoLayer::TagIcon));
        auto* name = static_cast<Label*>(Widget::seekWidgetByTag(root, CItemTipInfoLayer::TagName));
        auto* prop = static_cast<Label*>(Widget::seekWidgetByTag(root, CItemTipInfoLayer::TagPropName));
        auto* value = static_cast<Label*>(Widget::seekWidgetByTag(root, CItemTipInfoLayer::TagValue));
        Widget* description = Widget::seekWidgetByTag(root, CItemTipInfoLayer::TagDescription);
        EXPECT_EQ(icon->getTextureFile(), c.icon);
        EXPECT_EQ(name->getStringValue(), c.name);
        // The frame and the mark hang under the icon as children with fixed tags. A missing child
        // gives a null pointer here, which is the expected result for kinds without one.
        auto* frame = dynamic_cast<ImageView*>(icon->getChildWidgetByTag(kQualityPicTag));
        if (c.frame) {
            ASSERT_NE(frame, nullptr);
            // The quality number picks the frame picture, so quality 4 expects
            // pic_biankuang_Q_4.png.
            EXPECT_EQ(frame->getTextureFile(), fmt("json/texture/pic/pic_biankuang_Q_%d.png", c.frame));
        } else {
            EXPECT_EQ(frame, nullptr);
        }
        auto* mark = dynamic_cast<ImageView*>(icon->getChildWidgetByTag(kHunPicTag));
        if (c.mark) {
            ASSERT_NE(mark, nullptr);
            EXPECT_EQ(mark->getTextureFile(), c.mark);
        } else {
            EXPECT_EQ(mark, nullptr);
        }
        EXPECT_EQ(prop->isVisible(), !c.prop.empty());
        if (!c.prop.empty()) {
            EXPECT_EQ(prop->getStringValue(), c.prop);
        }
        EXPECT_EQ(value->isVisible(), !c.value.empty());
        if (!c.value.empty()) {
            EXPECT_EQ(value->getStringValue(), c.value);
        }
        // Calls with a valid kind but an unknown row are left out, so nothing is fixed here about
        // the description after them.
        if (c.changes || c.type < 0 || c.type > 13) {
            EXPECT_EQ(description->isVisible(), c.description);
        }
        // A kind outside 0 to 13 is refused before the tooltip moves: kind 14 asks for x 70 and
        // stays at 50. An unknown row under a valid kind keeps the content, but the tooltip still
        // goes to the new place.
        EXPECT_EQ(g_pItemTipInfoLayer->getPosition(), (c.type < 0 || c.type > 13) ? before : at);
    }
    EXPECT_STREQ(g_sZBattlePropChar[1], "攻击");
    EXPECT_STREQ(g_sZBattlePropChar[10], "none");
    EXPECT_STREQ(BattlePropName(12), "");
    RemoveItemTipInfo();
    // The test's manager is freed when the function returns, so the global must point to the old
    // one again by then.
    GGameDataMgr = saved;
}

// The plain mode moves retry to the middle: no two buttons may overlap there, nor in the message
// mode, or the dimmed one would be drawn over the working one.
TEST_F(Overlays, DisconnectBoxButtonsDoNotOverlapInEitherMode) {
    AddNetDisconnectTipsLayer(nullptr);
    ASSERT_NE(g_pNetDisconnectTipsLayer, nullptr);
    CNetDisconnectTipsLayer* box = g_pNetDisconnectTipsLayer;
    // Plain mode has to come first, since the text switches the open box to message mode. It stays
    // the same object, so box remains valid in the second round.
    for (bool message : {false, true}) {
        SCOPED_TRACE(message ? "message mode" : "plain mode");
        if (message) AddNetDisconnectTipsLayer("Kicked.");
        const eng::ui::Button* buttons[] = {box->getRetryButton(), box->getBackButton(), box->getExitButton()};
        for (int a = 0; a < 3; ++a) {
            // Starting at a + 1 compares each pair once, (0,1), (0,2) and (1,2), and no button
            // with itself.
            for (int b = a + 1; b < 3; ++b) {
                const eng::Rect ra = buttons[a]->getBoundingBox(), rb = buttons[b]->getBoundingBox();
                // Two rectangles overlap only if they do so on both axes. The comparisons are
                // strict, so buttons that merely touch pass: one ending at x 100 and one starting
                // at 100 do not overlap.
                const bool overlap = ra.getMinX() < rb.getMaxX() && rb.getMinX() < ra.getMaxX() &&
                                     ra.getMinY() < rb.getMaxY() && rb.getMinY() < ra.getMaxY();
                EXPECT_FALSE(overlap) << a << " and " << b;
            }
        }
    }
}

// The blocker swallows what the screen beneath would take, and removing it early hands touches
// back at once.
TEST_F(Overlays, TouchBlockerSwallowsTheScreensTouchesUntilRemoved) {
    // Stands in for a screen under the blocker. It counts the touches that reach it and claims
    // each of them by returning true.
    struct Beneath : eng::Layer {
        int began = 0;
        bool onTouchBegan(eng::Touch*) override { return ++began, true; }
    };
    auto* beneath = new Beneath();
    beneath->init();
    beneath->setTouchEnabled(true);
    scene_->getInterfaceLayer()->addChild(beneath);
    // The parent holds its own reference after addChild, so the one from new is given up here and
    // the layer goes when its parent drops it.
    beneath->release();
    auto* touches = director()->getTouchDispatcher();

    AddTouchIsolationLayer();
    director()->mainLoop(0);
    // The tap lands in the middle of the 768 x 1280 design area, where the layer beneath would
    // take it if the blocker let it through.
    touches->tap(eng::Vec2(384, 640));
    EXPECT_EQ(beneath->began, 0);
    RemoveTouchIsolationLayer();
    EXPECT_EQ(g_pIsolationLayer, nullptr);
    EXPECT_EQ(scene_->getFirstNode()->getChildrenCount(), 0u);
    // No pass runs between the removal and this tap, so touches must come back at once and not
    // with the next frame.
    touches->tap(eng::Vec2(384, 640));
    EXPECT_EQ(beneath->began, 1);
    RemoveTouchIsolationLayer();  // none left: nothing happens
}

TEST_F(Overlays, FloatingTipInAnUnknownStageLogsAndStays) {
    Game::CRootScene::ShowSystemTips("odd");
    auto* tip = static_cast<CTipsLayer*>(scene_->getSystemTipsNode()->getChildren().front());
    // Stage 7 is none of the tip's own stages. Each update then logs one line and changes nothing,
    // so two passes give two lines.
    tip->setStage(7);
    director()->mainLoop(0.1f);
    director()->mainLoop(0.1f);
    EXPECT_EQ(consoleCount("[TOLVE]: TIPS: Info{stage not handled!}"), 2);
    EXPECT_EQ(tip->getStage(), 7);
    // A tip leaves only by way of Finished, so one in an unknown stage remains on its node.
    EXPECT_EQ(scene_->getSystemTipsNode()->getChildrenCount(), 1u);
}

}  // namespace
}  // namespace shelltest
