/*
 * Plays stage 10101 in the battle screen up to the point where the fighters stand, halts the
 * front, and then checks what marks, touches and the icon row do on their own. HandleQTEEvent
 * shows a hero's mark, director frames play its animation, and the last frame event passed decides
 * the grade that TouchQTE acts on. A hit or a run-out queues battle events, which reach the
 * fixture's `events` as strings only once they are drained, so draining comes before reading.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Battle/BattleLayer.h"
#include "screen_fixture.h"
#include "dat_writer.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_data_manager.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/ui/scroll_widgets.h"
#include "test_support/temp_dir.h"

namespace battletest {
namespace {

// One director pass of this length moves the mark's animation on by one frame, so the loop counts
// below can be read as the frame numbers of kMarkFile.
constexpr float kFrame = 1.0f / 60.0f;

// A mark whose animation passes "1" to "6" at frames 6, 12, ..., 36 and ends at frame 42.
constexpr const char kMarkFile[] = R"({"format":"dm-armature","version":1,"armatures":[{"name":"qte_01",
  "size":[100,100],"movements":[{"name":"play","frames":42,"events":[
  {"frame":6,"name":"1"},{"frame":12,"name":"2"},{"frame":18,"name":"3"},
  {"frame":24,"name":"4"},{"frame":30,"name":"5"},{"frame":36,"name":"6"}]}]}]})";

class QteTest : public ScreenInSceneTest {
public:
    // The order matters: the effect table and the mark's armature are in place before the stage
    // starts and the screen opens, and the base set-up comes first because it builds the scene and
    // the data all of this goes into.
    void SetUp() override {
        ScreenInSceneTest::SetUp();
        Data::g_player.GetMutablePlayerData().wLevel = 37;
        // The hit effects of the three grades.
        tablec::DatWriter e(6);
        // Each row fills the six columns the writer was created for: two integers, three strings
        // and a last integer.
        for (int id : {40, 137, 1002, 1003, 1004, 2000})
            e.i32(id).i32(1).str("").str("").str("jntx_test.ExportJson").i32(5).endRow();
        const std::vector<uint8_t> bytes = e.bytes();
        ASSERT_TRUE(GGameDataMgr->m_SkillEffectData.LoadContentFromMemory(bytes.data(), bytes.size(), "effects"));
        markFile = dir.path() + "/qte_01.ExportJson";
        std::ofstream(markFile) << kMarkFile;
        ASSERT_TRUE(eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(markFile));

        SetDeck({{0, 30001}, {1, 30002}, {2, 30003}});
        StartStage(10101);
        Game::CRootScene::OpenInterface(Game::UILT_Battle);
        layer = Battle::g_pBattleLayer;
        ASSERT_NE(layer, nullptr);
        // Each pass runs the screen first and the battle's own frame after it, the same three
        // passes the placement tests use to get the fighters placed.
        for (int i = 0; i < 3; ++i) {
            eng::Director::getInstance()->mainLoop(kFrame);
            Frame(kFrame);
        }
        front().SetState(Front::WFS_Waiting);  // the fight stands still; marks and touches go on
        // Opening has already logged events. Without this the exact list comparisons below would
        // also see those.
        events.clear();
    }
    void TearDown() override {
        // The armature manager is a singleton, so the mark's file is taken out again before the
        // base tear-down resets the director.
        eng::ArmatureDataManager::getInstance()->removeArmatureFileInfo(markFile);
        ScreenInSceneTest::TearDown();
    }
    // Shows hero `fighter`'s mark and plays it up to frame `frame`.
    void ShowMarkTo(int fighter, int frame) {
        // For example, ShowMarkTo(2, 18) stops just as event "3" has passed, which leaves the mark
        // at grade 3, the best one.
        layer->HandleQTEEvent(fighter);
        for (int i = 0; i < frame; ++i) eng::Director::getInstance()->mainLoop(kFrame);
    }
    // Drains the queue before reading, so it can be called straight after a touch. Gold() does
    // not, and its caller has to drain first.
    std::vector<std::string> Casts() {
        Drain();
        return events.of(BET_HeroAttack);
    }
    // Gold drop amounts the hit queued.
    std::vector<std::string> Gold() { return events.of(BET_GoldDrop); }

    dmtest::TempDir dir;
    std::string markFile;
    Battle::CBattleLayer* layer = nullptr;
};

// The grade climbs 1, 2, 3 and falls back 2, 1, 0 as the six events pass; at frame 3 none has
// passed yet and it is 0 as well. Each case cleans its mark so that the next one is again mark 0
// of hero 2.
TEST_F(QteTest, GradeFollowsTheLastFrameEvent) {
    struct Case {
        int frame, grade;
    } cases[] = {{3, 0}, {6, 1}, {12, 2}, {18, 3}, {24, 2}, {30, 1}, {36, 0}};
    for (const Case& c : cases) {
        ShowMarkTo(2, c.frame);
        ASSERT_NE(layer->mark(2, 0), nullptr) << c.frame;
        EXPECT_EQ(layer->markGrade(2, 0), c.grade) << c.frame;
        // The tag of a hero's mark 0 is the hero's number times 11, here 22, and
        // onQTEMovementEvent is given the same number to say which mark ran out.
        EXPECT_EQ(layer->mark(2, 0)->getTag(), 2 * 11);
        layer->cleanQTEHitInfo(2, 0);
        EXPECT_EQ(layer->markCount(2), 0);
    }
}

TEST_F(QteTest, TouchRadiusAndTheOneCastOfAMark) {
    ShowMarkTo(2, 18);
    // Kept as a copy because the mark is gone after the hit.
    const eng::Vec2 at = layer->mark(2, 0)->getPosition();
    layer->TouchQTE(eng::Vec2(at.x + 93, at.y));
    EXPECT_NE(layer->mark(2, 0), nullptr) << "93 points away misses";
    layer->TouchQTE(eng::Vec2(at.x, at.y + 92));
    EXPECT_EQ(layer->mark(2, 0), nullptr) << "92 points away hits";
    EXPECT_EQ(layer->markCount(2), 0);
    EXPECT_TRUE(layer->shaking());
    // The run-out of a mark already hit casts nothing more, and the count never goes below 0.
    layer->onQTEMovementEvent(2 * 11);
    layer->cleanQTEHitInfo(2, 0);
    EXPECT_EQ(layer->markCount(2), 0);
    // A single entry proves that the run-out above added no second cast. The last number is the
    // grade, 3 at frame 18.
    EXPECT_EQ(Casts(), std::vector<std::string>{"E7 2 3 3"});
    // A new mark for the hero still shows.
    layer->HandleQTEEvent(2);
    EXPECT_NE(layer->mark(2, 0), nullptr);
}

TEST_F(QteTest, GradeZeroIgnoresTouchesAndRunsOutIntoAGradeZeroCast) {
    ShowMarkTo(2, 3);
    const eng::Vec2 at = layer->mark(2, 0)->getPosition();
    layer->TouchQTE(at);
    EXPECT_NE(layer->mark(2, 0), nullptr);
    // With the 3 frames already played this makes 48, past the animation's end at frame 42, so the
    // mark has run out by itself.
    for (int i = 0; i < 45; ++i) eng::Director::getInstance()->mainLoop(kFrame);
    EXPECT_EQ(layer->mark(2, 0), nullptr);
    EXPECT_EQ(Casts(), std::vector<std::string>{"E7 2 3 0"});
}

TEST_F(QteTest, NoHitBeforeGuideStep1006) {
    // One step short of 1006. The touch below is at the mark's centre and at grade 3, so nothing
    // but the guide step can make it miss.
    g_GuideId = 1005;
    ShowMarkTo(2, 18);
    layer->TouchQTE(layer->mark(2, 0)->getPosition());
    EXPECT_NE(layer->mark(2, 0), nullptr);
}

TEST_F(QteTest, QteGoldAndBoxByGrade) {
    struct Case {
        int frame;
        std::vector<std::vector<std::string>> gold;  // the possible splits
        int boxes;
    } cases[] = {
        {6, {{}}, 0},
        {12, {{"E34 92", "E34 92"}, {"E34 61", "E34 61", "E34 62"}}, 0},
        {18, {{"E34 92", "E34 92"}, {"E34 61", "E34 61", "E34 62"}, {"E34 46", "E34 46", "E34 46", "E34 47"}}, 1},
    };
    // The number of gold pieces varies from run to run, so the whole list must equal one of the
    // allowed splits. The first case allows just the empty list: grade 1 gives no gold.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        data().SetBoxes(0);
        ShowMarkTo(2, c.frame);
        layer->TouchQTE(layer->mark(2, 0)->getPosition());
        Drain();
        const std::vector<std::string> gold = Gold();
        EXPECT_NE(std::find(c.gold.begin(), c.gold.end(), gold), c.gold.end()) << testing::PrintToString(gold);
        EXPECT_EQ(data().GetBoxes(), c.boxes);
        events.clear();
        for (int i = 0; i < 10; ++i) layer->update(kFrame);  // the shake ends
    }
}

TEST_F(QteTest, IconRowPositionsAndArrows) {
    // A first argument of 2 adds an icon and 1 takes it away. Icons stand 115 apart from x 150, so
    // the third is at 150 + 2 * 115 = 380, and moves to 265 when the first goes.
    for (int fighter = 1; fighter <= 3; ++fighter) layer->pushBackMaxSkillIcon(2, fighter, fighter);
    eng::ui::ScrollView* row = dynamic_cast<eng::ui::ScrollView*>(
        eng::ui::Widget::seekWidgetByName(layer->getLayoutRoot(), "ScrollView"));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->getChildByTag(3), nullptr);
    EXPECT_FLOAT_EQ(row->getChildByTag(3)->getPosition().x, 380);
    layer->pushBackMaxSkillIcon(1, 1, 1);  // position 0 goes: the others close up
    EXPECT_EQ(row->getChildByTag(1), nullptr);
    EXPECT_FLOAT_EQ(row->getChildByTag(2)->getPosition().x, 150);
    EXPECT_FLOAT_EQ(row->getChildByTag(3)->getPosition().x, 265);
    struct Case {
        int count;
        float width;
        bool arrows;
    } cases[] = {{6, 690, false}, {7, 805, true}};
    // The inner width is 115 per icon: 6 give 690 and 7 give 805, and the arrows appear with the
    // seventh.
    for (const Case& c : cases) {
        layer->setScrollViewInfo(c.count);
        EXPECT_FLOAT_EQ(row->getInnerContainerSize().width, c.width);
        EXPECT_EQ(eng::ui::Widget::seekWidgetByName(layer->getLayoutRoot(), "LeftArrow")->isVisible(), c.arrows);
    }
}

TEST_F(QteTest, LeavingRemovesTheQteLayerAndPutsTheSceneBack) {
    const eng::Vec2 base = scene->getPosition();
    ShowMarkTo(2, 18);
    layer->TouchQTE(layer->mark(2, 0)->getPosition());
    // A short step into the shake, so that leaving has to put the scene back while the shake is
    // still going on.
    layer->update(0.01f);
    ASSERT_TRUE(layer->shaking());
    ASSERT_NE(layer->qteLayer(), nullptr);
    layer->onExit();
    EXPECT_EQ(layer->qteLayer(), nullptr);
    EXPECT_FLOAT_EQ(scene->getPosition().x, base.x);
    EXPECT_EQ(layer->markCount(2), 0);
    // Balances the direct onExit call, so the tear-down meets a screen that has entered.
    layer->onEnter();
}

}  // namespace
}  // namespace battletest
