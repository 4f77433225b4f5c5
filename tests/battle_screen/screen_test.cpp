/*
 * Opens the battle screen in the root scene and follows it through touches, the mode and exit
 * buttons and a whole stage up to the result request, then tests helpers and a single fighter node
 * without a scene. The scene tests advance by passes in which the director updates the screen and
 * the battle then runs its frame. What happened is read from the front's state, the battle data,
 * and the events and requests the fixture collects, which the tests clear before the action they
 * measure.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "Config/GameConfig.h"
#include "Data/login/LoginValues.h"
#include "Data/role/PlayerHooks.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Battle/BattleHeroNode.h"
#include "UI/Battle/BattleLayer.h"
#include "UI/Battle/ExitBattleLayer.h"
#include "screen_fixture.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_reader.h"

namespace battletest {
namespace {

// A power of two, so the step is exact in a float and 64 of them add up to exactly one second.
constexpr float kDt = 1.0f / 64.0f;

class BattleScreenTest : public ScreenInSceneTest {
public:
    void SetUp() override {
        ScreenInSceneTest::SetUp();
        eng::Director::getInstance()->mainLoop(kDt);
        // Above both level limits tested below, 8 for the exit button and 10 for the mode button.
        // The tests that need a limit set their own level.
        Data::g_player.GetMutablePlayerData().wLevel = 30;
    }
    void TearDown() override {
        ScreenInSceneTest::TearDown();
    }
    // Enters stage `mission` and opens the screen as the battle data does.
    Battle::CBattleLayer* Open(int mission = 10101, bool deck = true) {
        // Pass false to keep a deck the test has set itself; otherwise two heroes take places 0
        // and 1. The deck has to be set before the stage starts.
        if (deck) SetDeck({{0, 30001}, {1, 30002}});
        StartStage(mission);
        Game::CRootScene::OpenInterface(Game::UILT_Battle);
        eng::Director::getInstance()->mainLoop(kDt);
        return Battle::g_pBattleLayer;
    }
    // One pass: the director (the screen's update), then the battle's frame.
    void Step(int frames = 1) {
        // The order is part of the contract: the screen sees the battle as the previous pass left
        // it.
        for (int i = 0; i < frames; ++i) {
            eng::Director::getInstance()->mainLoop(kDt);
            Frame(kDt);
        }
    }
    // Counts the tap events logged since the last clear. Queued ones are missed until DrainAll has
    // run.
    int Taps() const { return static_cast<int>(events.of(21).size()); }

};

TEST_F(BattleScreenTest, OpensAsInterfaceThirtyAndInstallsItselfWhileInTheScene) {
    Battle::CBattleLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isRunning());
    EXPECT_EQ(Battle::GetBattleScreen(), layer);
    Step(4);
    // Own fighters stand in frames tagged fighter + 1000 at their slot's position.
    eng::Node* own1 = layer->getLayoutRoot()->getChildByTag(1001);
    ASSERT_NE(own1, nullptr);
    EXPECT_FLOAT_EQ(own1->getPosition().x, 386);
    EXPECT_FLOAT_EQ(own1->getPosition().y, 420);
    EXPECT_NE(layer->getLayoutRoot()->getChildByTag(999), nullptr);  // monster slot 1

    Game::CRootScene::ReleaseInterface(Game::UILT_Battle);
    // The release is checked after one more director pass, and the global screen pointer must then
    // be null, or the battle would go on calling a screen that has left.
    eng::Director::getInstance()->mainLoop(kDt);
    EXPECT_EQ(Battle::GetBattleScreen(), nullptr);
}

TEST_F(BattleScreenTest, LeavingRemovesEveryFrameAndASecondBattleStartsClean) {
    Battle::CBattleLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    Step(4);
    scene->getInterfaceLayer()->switchTo(Game::UILT_HomePage);
    layer->onExit();  // the screen leaves the scene
    // Frames are tagged fighter + 1000, so this range covers fighters -11 to 11 on both sides.
    for (int tag = 989; tag <= 1011; ++tag) EXPECT_EQ(layer->getLayoutRoot()->getChildByTag(tag), nullptr) << tag;
    EXPECT_FALSE(layer->GetHeroNode(1)->IsLive());
    EXPECT_FALSE(layer->GetHeroNode(-1)->IsLive());
    // Entering again must start from wave 1 and no gold, with nothing carried over from the battle
    // before.
    layer->onEnter();
    EXPECT_EQ(layer->waveNumber(), 1);
    EXPECT_EQ(layer->goldCount(), 0);
}

TEST_F(BattleScreenTest, TouchDebounceLineAndModes) {
    Battle::CBattleLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    Step(4);
    ASSERT_EQ(front().GetState(), Front::WFS_Fighting);
    // Two touches at height `y`, `gap` seconds apart, and the taps they should produce. The
    // debounce ends between 0.05 and 0.07 seconds, and the first height that counts is 191.
    struct Case {
        int mode;
        float y;
        float gap;
        int taps;
    } cases[] = {
        {Battle::BAM_Manual, 600, 0.05f, 1},  // the second touch falls inside the debounce
        {Battle::BAM_Manual, 600, 0.07f, 2},
        {Battle::BAM_Manual, 190, 0.07f, 0},  // the icon row takes no tap
        {Battle::BAM_Manual, 191, 0.07f, 2},
        {Battle::BAM_AutoTap, 600, 0.07f, 0},
        {Battle::BAM_FullAuto, 600, 0.07f, 0},
    };
    // In the first case the first touch gives a tap, the clock moves 0.05 s, and the second touch
    // is dropped, leaving 1. In both automatic modes touches give no tap at all.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " y " << c.y << " gap " << c.gap);
        data().SetAutoMode(c.mode);
        layer->update(1.0f);  // the debounce of earlier cases is over
        events.clear();
        layer->touchEndAt(eng::Vec2(300, c.y));
        layer->update(c.gap);
        layer->touchEndAt(eng::Vec2(300, c.y));
        DrainAll();
        EXPECT_EQ(Taps(), c.taps);
    }
}

TEST_F(BattleScreenTest, FightModeButtonCyclesAndKnowsItsLimits) {
    Battle::CBattleLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    // Entry 17 is the button's unlock level. Setting it here makes level 30 pass and level 9 fail
    // whatever the tables hold.
    g_iLevelLimit[17] = 10;
    data().SetAutoMode(Battle::BAM_Manual);
    // Three presses starting from mode 1 go to 2, to 3 and back to 1, so the locked press further
    // down also starts from manual.
    for (int expected : {2, 3, 1}) {
        layer->OnAutoBtn();
        EXPECT_EQ(data().GetAutoMode(), expected);
    }
    // Below the unlock level: the tip, and the mode stays.
    Data::g_player.GetMutablePlayerData().wLevel = 9;
    layer->OnAutoBtn();
    EXPECT_EQ(data().GetAutoMode(), Battle::BAM_Manual);
    EXPECT_NE(scene->getSystemTipsNode()->getChildrenCount(), 0u);
}

TEST_F(BattleScreenTest, ExitButtonNeedsLevelEightAndTheBoxEndsTheBattleAsLost) {
    // The level is set before each opening, and the screen is released and given a pass in
    // between, so each round checks a newly opened button.
    for (int level : {7, 8}) {
        Data::g_player.GetMutablePlayerData().wLevel = static_cast<uint16_t>(level);
        Battle::CBattleLayer* layer = Open();
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(layer->exitButton(), nullptr);
        EXPECT_EQ(layer->exitButton()->isTouchEnabled(), level > 7) << level;
        Game::CRootScene::ReleaseInterface(Game::UILT_Battle);
        eng::Director::getInstance()->mainLoop(kDt);
    }
    // The player is still at level 8 from the last round, so the button is enabled here.
    Battle::CBattleLayer* layer = Open();
    Step(4);
    front().SetState(Front::WFS_Waiting);
    layer->BtnExit();
    EXPECT_EQ(scene->getSecondNode()->getChildrenCount(), 0u);  // only while fighting
    front().SetState(Front::WFS_Fighting);
    layer->BtnExit();
    ASSERT_EQ(scene->getSecondNode()->getChildrenCount(), 1u);
    auto* box = dynamic_cast<Battle::CExitBattleLayer*>(scene->getSecondNode()->getChildren()[0]);
    ASSERT_NE(box, nullptr);
    // Confirming ends the fight as a defeat: the front goes to the self-wiped state with result 0,
    // and the box removes itself.
    box->Btn_Ok();
    EXPECT_EQ(front().GetState(), Front::WFS_SelfWiped);
    EXPECT_EQ(front().GetResult(), 0);
    EXPECT_EQ(scene->getSecondNode()->getChildrenCount(), 0u);
}

// A full fight at low monster health. The wave counter starts at 1 and goes up as each of the two
// waves ends, which is why it stands at 3 afterwards.
TEST_F(BattleScreenTest, StagePlaysInTheScreenToItsResultRequest) {
    for (MonsterSpec& m : monsters) m.hp = 400;
    // The tables are built from `monsters`, so the new health takes effect only after this reload,
    // and that has to come before the stage starts.
    LoadTables();
    SetDeck({{0, 30005}, {1, 30001}, {2, 30001}});
    Battle::CBattleLayer* layer = Open(10101, false);
    ASSERT_NE(layer, nullptr);
    requests.clear();
    bool over = false;
    // At most 38400 steps, or 600 seconds of battle time, so a fight that never ends fails the
    // assertion instead of hanging the test.
    for (int i = 0; i < 64 * 600 && !over; ++i) {
        Step();
        over = front().GetState() == Front::WFS_Over;
    }
    ASSERT_TRUE(over);
    // The front is over before the screen has dealt with it; these passes let the screen run its
    // battle end.
    Step(4);
    // The screen's battle end had the battle data send the result (after the pick-up report).
    EXPECT_EQ(data().GetResultState(), 1);
    EXPECT_GE(requests.size(), 1u);
    // Both waves were fought: the last monster's death effect ended each.
    EXPECT_EQ(layer->waveNumber(), 3);
    EXPECT_EQ(front().GetResult(), 1);
}

TEST_F(BattleScreenTest, PrologueEndSendsNothingAndLeavesManualModeAtTheFirstStage) {
    struct Prologue : Data::IPlayerHooks {
        int PlayStartAnimationState() const override { return 0; }
    } hooks;
    // Opened before the hooks are installed, so the prologue state applies to the battle end
    // alone.
    Battle::CBattleLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    Data::SetPlayerHooks(&hooks);
    Data::g_PassMissionInfo.dwMissionId = 10000;
    // Starts from full auto so that the switch back to manual can be seen.
    data().SetAutoMode(Battle::BAM_FullAuto);
    requests.clear();
    layer->BattleEnd(1);
    // The hooks object lives on this function's stack, so the global pointer must be cleared
    // before the test returns.
    Data::SetPlayerHooks(nullptr);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(data().GetAutoMode(), Battle::BAM_Manual);
    EXPECT_EQ(Data::g_PassMissionInfo.dwMissionId, 10101u);
    EXPECT_FALSE(layer->goldLayer()->isVisible());
}

TEST(BattleScreenParts, DropGoldSplitsWithTheRemainderOnTheLastPiece) {
    // 150 / 7 is 21 in whole numbers. Six pieces of 21 make 126, and the last takes the remaining
    // 24.
    const std::vector<int> seven = Battle::SplitDropGold(150, 7);
    EXPECT_EQ(seven, (std::vector<int>{21, 21, 21, 21, 21, 21, 24}));
    for (int n = 6; n <= 21; ++n) {
        const std::vector<int> pieces = Battle::SplitDropGold(150, n);
        EXPECT_EQ(static_cast<int>(pieces.size()), n);
        EXPECT_EQ(std::accumulate(pieces.begin(), pieces.end(), 0), 150);
    }
    // No gold gives no pieces, rather than seven pieces of 0.
    EXPECT_TRUE(Battle::SplitDropGold(0, 7).empty());
}

TEST(BattleScreenParts, FramePositions) {
    // Positive numbers are own fighters and negative ones the other side, whose positions depend
    // on `pvp`: fighter -4 stands 64 higher there. Numbers without a place, such as 0 and 12, give
    // the origin.
    struct Case {
        int fighter;
        bool pvp;
        float x, y;
    } cases[] = {{1, false, 386, 420}, {-4, false, 64, 1000}, {-4, true, 64, 1064},
                 {-1, true, 384, 800}, {0, false, 0, 0},      {12, false, 0, 0}};
    for (const Case& c : cases) {
        const eng::Vec2 p = Battle::GetHeroNodePoint(c.fighter, c.pvp);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.fighter;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.fighter;
    }
    EXPECT_STREQ(Battle::HeroTypeBGFile(9), "none");
}

TEST(BattleScreenParts, RedBarCatchesUpInThirds) {
    Battle::CBattleHeroNode node;
    node.initializeMonsterInfo(1, 1, -1, 1, nullptr);  // a boss frame, not in a layout
    ASSERT_TRUE(node.IsLive());
    node.setHpBar(40);
    std::vector<int> drops;
    int last = node.redPercent();
    // Each update closes a third of the gap, rounded down but at least 1. From 100 to 40 the gap
    // is 60: 20 leaves 40, 13 leaves 27, 9 leaves 18, and so on, until the last steps of 1 reach
    // 40 exactly. The cap of 40 rounds stops a bar that never arrives.
    for (int i = 0; i < 40 && node.redPercent() > 40; ++i) {
        node.updateRedHpBar(0.3f);
        drops.push_back(last - node.redPercent());
        last = node.redPercent();
    }
    EXPECT_EQ(drops, (std::vector<int>{20, 13, 9, 6, 4, 2, 2, 1, 1, 1, 1}));
    node.removeFrame();
    eng::AutoreleasePool::instance().drain();  // no frame ran: hand the nodes back here
}

TEST(BattleScreenParts, EveryLayoutHoldsTheWidgetsTheScreenLooksUp) {
    // There is no fixture here, so the test sets up the asset path itself.
    eng::FileUtils::getInstance()->reset();
    eng::FileUtils::getInstance()->addSearchPath(DM_ASSETS);
    struct Layout {
        const char* file;
        std::vector<const char*> names;
        std::vector<int> tags;
    } layouts[] = {
        {"json/pvebattlelayer.json",
         {"ImageRaceType", "ImageBoxBack", "LabelBox", "ImageGoldBack", "LabelGold", "ImageScheduleBlack", "nowSchedule",
          "Schedule", "SelfCaptainBack", "ShieldBar", "EnemyCaptainBack", "EnemyShieldBar", "ScrollView", "LeftArrow",
          "RightArrow", "ShadeImage", "AutoBtn", "ImageBlack"},
         {25}},
        {"json/battle_tips_layer.json", {}, {3, 4}},
    };
    for (const Layout& l : layouts) {
        eng::ui::Widget* root = eng::ui::LayoutReader::loadPanel(l.file);
        ASSERT_NE(root, nullptr) << l.file;
        // Looks widgets up by the same strings the screen uses, so a widget renamed in a layout is
        // reported by its name.
        for (const char* name : l.names) EXPECT_NE(eng::ui::Widget::seekWidgetByName(root, name), nullptr) << name;
        for (int tag : l.tags) EXPECT_NE(eng::ui::Widget::seekWidgetByTag(root, tag), nullptr) << tag;
    }
    eng::AutoreleasePool::instance().drain();  // no frame ran: hand the layouts back here
}

}  // namespace
}  // namespace battletest
