// Where the fighter nodes put their figures: heroes at the configured hero scale, monsters at
// their group's scale for the wave place, bosses below their frame, even indexes mirrored; and
// the body point the effects aim at.
#include <gtest/gtest.h>

#include <fstream>

#include "Config/GameConfig.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Battle/BattleHeroNode.h"
#include "UI/Battle/BattleLayer.h"
#include "screen_fixture.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_data_manager.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/ref.h"
#include "engine/ui/image_view.h"
#include "test_support/temp_dir.h"

namespace battletest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Every figure 100 x 200 with its origin 6 right and 8 up of its box.
constexpr const char kFigures[] = R"({"format":"dm-armature","version":1,"armatures":[
  {"name":"m_b_0001","size":[100,200],"offset":[6,8],"movements":[{"name":"huxi","frames":60,"loop":true}]},
  {"name":"m_b_0002","size":[100,200],"offset":[6,8],"movements":[{"name":"huxi","frames":60,"loop":true}]},
  {"name":"m_b_0003","size":[100,200],"offset":[6,8],"movements":[{"name":"huxi","frames":60,"loop":true}]},
  {"name":"m_b_0101","size":[100,200],"offset":[6,8],"movements":[{"name":"huxi","frames":60,"loop":true}]},
  {"name":"m_b_0102","size":[100,200],"offset":[6,8],"movements":[{"name":"huxi","frames":60,"loop":true}]}]})";

class FigurePlacementTest : public ScreenInSceneTest {
public:
    void SetUp() override {
        ScreenInSceneTest::SetUp();
        Data::g_player.GetMutablePlayerData().wLevel = 30;
        file = dir.file("figures.ExportJson");
        std::ofstream(file) << kFigures;
        ASSERT_TRUE(eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(file));
        savedHeroScale = g_fHeroScale;
        g_fHeroScale = 0.85f;
        // The first wave of 10101: four monsters at four scales, the fourth the boss.
        auto* group = const_cast<SMonsterGroupData*>(GGameDataMgr->m_MonsterGroupData.GetMonsterGroup(6001));
        ASSERT_NE(group, nullptr);
        const std::pair<int, float> places[] = {{50001, 1.2f}, {50002, 0.6f}, {50001, 0.0f}, {50002, 1.5f}};
        for (int i = 0; i < 4; ++i) {
            group->aPlaces[i].iMonsterId = places[i].first;
            group->aPlaces[i].fScale = places[i].second;
        }
        auto* mission = const_cast<SMissionBaseData*>(GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(10101));
        ASSERT_NE(mission, nullptr);
        mission->aWaves[0].iBossPosition = 4;
    }
    void TearDown() override {
        g_fHeroScale = savedHeroScale;
        eng::ArmatureDataManager::getInstance()->removeArmatureFileInfo(file);
        ScreenInSceneTest::TearDown();
    }
    Battle::CBattleLayer* Open() {
        SetDeck({{0, 30001}, {1, 30002}, {2, 30003}});
        StartStage(10101);
        Game::CRootScene::OpenInterface(Game::UILT_Battle);
        for (int i = 0; i < 3; ++i) {
            eng::Director::getInstance()->mainLoop(kFrame);
            Frame(kFrame);  // the battle places its fighters
        }
        return Battle::g_pBattleLayer;
    }

    dmtest::TempDir dir;
    std::string file;
    float savedHeroScale = 0;
};

TEST_F(FigurePlacementTest, FiguresStandByKindScaleAndSide) {
    Battle::CBattleLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    struct Case {
        int fighter;
        float scaleX, scaleY;  // the figure's
        float x, y;            // the figure in its frame
        float effectY;         // the effect offset's y (x 0 unless a boss)
        int z;
    } cases[] = {
        // Heroes: the hero scale; an even index mirrored, which also mirrors the offset.
        {2, -0.85f, 0.85f, 6 * -0.85f, 10, 200 * 0.85f * 0.5f, 1},
        {3, 0.85f, 0.85f, 6 * 0.85f, 10, 200 * 0.85f * 0.5f, 1},
        // Monsters: their group's scale for the place, lifted by 30 scaled points.
        {-1, 1.2f, 1.2f, 6 * 1.2f, 1.2f * (8 + 30), 200 * 1.2f * 0.5f, 2},
        {-2, -0.6f, 0.6f, 6 * -0.6f, 0.6f * (8 + 30), 200 * 0.6f * 0.5f, 2},
        // A place whose scale is 0 would vanish: it stands at 1.
        {-3, 1, 1, 6, 8 + 30, 100, 2},
        // The boss: below its frame whatever its scale, under the frame's bars.
        {-4, -1.5f, 1.5f, 6 - 10, 8 - 272, -272, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fighter);
        Battle::CBattleHeroNode* node = layer->GetHeroNode(c.fighter);
        ASSERT_TRUE(node->IsLive());
        eng::Armature* figure = node->armature();
        ASSERT_NE(figure, nullptr);
        EXPECT_FLOAT_EQ(figure->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(figure->getScaleY(), c.scaleY);
        EXPECT_FLOAT_EQ(figure->getPosition().x, c.x);
        EXPECT_FLOAT_EQ(figure->getPosition().y, c.y);
        EXPECT_EQ(figure->getLocalZOrder(), c.z);
        EXPECT_FLOAT_EQ(node->effectOffset().x, c.fighter == -4 ? -10.0f : 0.0f);
        EXPECT_FLOAT_EQ(node->effectOffset().y, c.effectY);
    }
    // Body points: a boss's measured downwards from its frame at (384, 1150).
    const Battle::CBattleHeroNode* boss = layer->GetHeroNode(-4);
    EXPECT_TRUE(boss->IsBoss());
    EXPECT_EQ(boss->framePoint(), Battle::kBossFramePoint);
    EXPECT_FLOAT_EQ(boss->getHeroPoint().x, 374);
    EXPECT_FLOAT_EQ(boss->getHeroPoint().y, 1150 - 200 * 1.5f * 0.5f);
    const Battle::CBattleHeroNode* hero = layer->GetHeroNode(2);
    EXPECT_FLOAT_EQ(hero->getHeroPoint().x, 64);
    EXPECT_FLOAT_EQ(hero->getHeroPoint().y, 405 + 200 * 0.85f * 0.5f);
}

TEST_F(FigurePlacementTest, GatherQiBounceKeepsAMirroredFigureUpright) {
    Battle::CBattleLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    Battle::CBattleHeroNode* node = layer->GetHeroNode(-2);
    ASSERT_NE(node->armature(), nullptr);
    node->playGatherQiEffect(0);
    for (int i = 0; i < 12; ++i) eng::Director::getInstance()->mainLoop(kFrame);  // inside the hold
    EXPECT_FLOAT_EQ(node->armature()->getScaleX(), -0.55f);
    EXPECT_FLOAT_EQ(node->armature()->getScaleY(), 0.55f);
    for (int i = 0; i < 30; ++i) eng::Director::getInstance()->mainLoop(kFrame);
    EXPECT_FLOAT_EQ(node->armature()->getScaleX(), -0.6f);
    EXPECT_FLOAT_EQ(node->armature()->getScaleY(), 0.6f);
}

TEST(FigurePlacement, ABossWithoutAFigureStillTakesHitsBelowItsFrame) {
    Battle::CBattleHeroNode node;
    node.initializeMonsterInfo(9999, 1, -1, 1, nullptr);  // no such figure, not in a layout
    ASSERT_TRUE(node.IsLive());
    EXPECT_EQ(node.armature(), nullptr);
    EXPECT_EQ(node.effectOffset(), Battle::kBossFigureOffset);
    EXPECT_EQ(node.getHeroPoint(), eng::Vec2(374, 1150));
    node.removeFrame();
    eng::AutoreleasePool::instance().drain();  // no frame ran: hand the nodes back here
}

}  // namespace
}  // namespace battletest
