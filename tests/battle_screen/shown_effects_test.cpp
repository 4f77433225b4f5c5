// What the battle screen shows around the player's moves: the tap effect, the icons' glow and
// press flash, the QTE hit effects, the captain figure after a change, the moving background,
// and the newbie guide's countdown and pauses.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Data/doc/SoundData.h"
#include "UI/Common/GameStringFormat.h"
#include "Data/role/PlayerHooks.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Battle/BattleHeroNode.h"
#include "UI/Battle/BattleLayer.h"
#include "UI/Home/GrayBackground.h"
#include "screen_fixture.h"
#include "dat_writer.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_animation.h"
#include "engine/armature/armature_data_manager.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_widgets.h"
#include "test_support/temp_dir.h"

namespace battletest {
namespace {

// One frame at 60 a second. The effect lengths below are counted in frames of the same rate, so
// one Step moves an effect on by one frame.
constexpr float kFrame = 1.0f / 60.0f;
// A plain effect of 30 frames with no events. The skill effect rows loaded in SetUp share it, so a
// test finds a hit by this name and knows that it ends after half a second.
constexpr const char kFxFile[] = R"({"format":"dm-armature","version":1,"armatures":[{"name":"jntx_test",
  "size":[10,10],"movements":[{"name":"play","frames":30}]}]})";
// A mark that reaches its best grade at frame 6 and ends at frame 60.
constexpr const char kMarkFile[] = R"({"format":"dm-armature","version":1,"armatures":[{"name":"qte_01",
  "size":[100,100],"movements":[{"name":"play","frames":60,"events":[{"frame":6,"name":"3"}]}]}]})";

// Opens the real battle screen over small tables and armatures written by the fixture, so that
// effect lengths are known to the frame. A test calls Open first, then drives the layer directly
// and lets time pass with Step. The guide and hook globals that tests change are put back in
// TearDown.
class ShownEffectsTest : public ScreenInSceneTest {
public:
    // The base fixture comes first. The level, the tables and the armatures must all be in place
    // before a test calls Open, because the screen looks them up while it is built and played.
    void SetUp() override {
        ScreenInSceneTest::SetUp();
        Data::g_player.GetMutablePlayerData().wLevel = 30;
        // Effect-table rows 55 to 57 are the sample's own files; the rows before them name none.
        tablec::DatWriter rows(8);
        // Row 56, for example, is named effect56 and uses the file tx_effect56, while row 54
        // carries the name none.
        for (int id = 1; id <= 57; ++id) {
            const std::string n = std::to_string(id);
            const bool sample = id >= 55;
            rows.i32(id).str(sample ? "effect" + n : "none").str("").str("").str(sample ? "tx_effect" + n : "none")
                .i32(0).str("ui").str("").endRow();
        }
        std::vector<uint8_t> bytes = rows.bytes();
        ASSERT_TRUE(GGameDataMgr->m_EffectAnimationData.LoadContentFromMemory(bytes.data(), bytes.size(), "effects"));
        tablec::DatWriter fx(6);
        // These ids all lead to the same armature file, so whichever row a grade picks, the shown
        // figure is called jntx_test. The tests can therefore check that a hit appears, where and
        // for how long, but not which row was used.
        for (int id : {137, 988, 989, 990, 991, 992, 997, 1002, 1003, 1004, 2000})
            fx.i32(id).i32(0).str("").str("").str("jntx_test.ExportJson").i32(id).endRow();
        bytes = fx.bytes();
        ASSERT_TRUE(GGameDataMgr->m_SkillEffectData.LoadContentFromMemory(bytes.data(), bytes.size(), "skill effects"));
        for (const auto& [name, text] : {std::pair{"jntx_test", kFxFile}, std::pair{"qte_01", kMarkFile}}) {
            // The path is noted before the load is checked, so TearDown also removes a file whose
            // load failed.
            files.push_back(dir.file(std::string(name) + ".ExportJson"));
            // The unnamed stream closes at the end of this statement, which puts the text on disk
            // before the next line reads it.
            std::ofstream(files.back()) << text;
            ASSERT_TRUE(eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(files.back()));
        }
    }
    // GoogleTest runs this even after an ASSERT has ended a test early, so the globals are reset
    // here and not only at the end of the tests that set them. The mask opener matters most: it
    // can hold a reference to a test's local counter, which must not be used once that test has
    // returned.
    void TearDown() override {
        for (const std::string& f : files) eng::ArmatureDataManager::getInstance()->removeArmatureFileInfo(f);
        g_iFreshmanGuideStatus = 0;
        SetGuideMaskOpener(nullptr);
        Data::SetPlayerHooks(nullptr);
        ScreenInSceneTest::TearDown();
    }
    // Fills deck slots 0 to 2 and starts the stage before the screen is opened, then alternates
    // the director's loop with the battle's frame three times so that fighters and nodes exist.
    // The result is whatever the global layer pointer holds, so tests check it for null before
    // use. It can be called again after the interface was released, and then replaces the stored
    // layer.
    Battle::CBattleLayer* Open(int mission = 10101) {
        SetDeck({{0, 30001}, {1, 30002}, {2, 30003}});
        StartStage(mission);
        Game::CRootScene::OpenInterface(Game::UILT_Battle);
        layer = Battle::g_pBattleLayer;
        for (int i = 0; i < 3; ++i) {
            Step();
            Frame(kFrame);  // the battle places its fighters
        }
        return layer;
    }
    // Runs the director's loop only, in frames of fixed length. The battle's own Frame is not
    // called here, so effects and actions advance without a call to it.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng::Director::getInstance()->mainLoop(kFrame);
    }
    // Armatures of that name under a node.
    static std::vector<eng::Armature*> Named(eng::Node* parent, const std::string& name) {
        // Looks at direct children only, so an effect must hang on exactly the node given. The
        // pointers are borrowed: no reference is taken, and an effect that ends can take its
        // pointer with it, so tests ask again after each Step.
        std::vector<eng::Armature*> out;
        for (eng::Node* child : parent->getChildren()) {
            auto* a = dynamic_cast<eng::Armature*>(child);
            if (a && a->getArmatureName() == name) out.push_back(a);
        }
        return out;
    }
    // Rounds up, so a part of a frame counts as a whole one: 0.25 seconds is 15 frames. Callers
    // add a few more because an effect may be taken off only in the frame after its last.
    static int Frames(float seconds) { return static_cast<int>(std::ceil(seconds / kFrame)); }

    dmtest::TempDir dir;
    std::vector<std::string> files;
    Battle::CBattleLayer* layer = nullptr;
};

// Only a manual tap above the lower edge shows the effect. The two heights sit on either side of
// that edge, 191 giving one effect and 190 none, and the auto-tap case is well above it, so there
// the mode alone decides.
TEST_F(ShownEffectsTest, ManualTapPlaysEffect57WhereTouchedForItsTime) {
    ASSERT_NE(Open(), nullptr);
    front().SetState(Front::WFS_Fighting);
    struct Case {
        int mode;
        float y;
        size_t shown;
    } cases[] = {{Battle::BAM_Manual, 191, 1}, {Battle::BAM_Manual, 190, 0}, {Battle::BAM_AutoTap, 600, 0}};
    for (const Case& c : cases) {
        data().SetAutoMode(c.mode);
        // The touch goes straight to the layer with the position given, not through the
        // dispatcher, so no widget can take it first.
        layer->touchEndAt(eng::Vec2(200, c.y));
        const std::vector<eng::Armature*> taps = Named(layer->getLayoutRoot(), "effect57");
        ASSERT_EQ(taps.size(), c.shown) << c.mode << " " << c.y;
        if (c.shown) {
            EXPECT_EQ(taps[0]->getPosition(), eng::Vec2(200, c.y));
            EXPECT_EQ(taps[0]->getLocalZOrder(), 3);
        }
        // The wait also keeps the cases apart: without it, a later case could show no effect just
        // because the debounce of the tap before still held.
        Step(Frames(15 / 60.0f) + 2);  // past the debounce and the effect's 15 frames
        EXPECT_TRUE(Named(layer->getLayoutRoot(), "effect57").empty());
    }
}

// Effect 56 is the lasting glow and effect 55 the short flash of a press. Both are children of the
// icon's button, so they are looked for there and not on the layer.
TEST_F(ShownEffectsTest, IconGlowsAndFlashesOncePerPress) {
    ASSERT_NE(Open(), nullptr);
    front().SetState(Front::WFS_Fighting);
    layer->pushBackMaxSkillIcon(2, 2, 11);
    auto* icon = dynamic_cast<eng::ui::Button*>(layer->iconRow()->getChildByTag(2));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(Named(icon, "effect56").size(), 1u);
    // Both presses come with no frame between them, so the first flash is surely still running
    // when the second arrives.
    layer->BtnHeadIcon(2);
    layer->BtnHeadIcon(2);
    ASSERT_EQ(Named(icon, "effect55").size(), 1u) << "a second press while it flashes adds none";
    EXPECT_EQ(Named(icon, "effect55")[0]->getTag(), 1);
    // The flash lasts 18 frames, and two more let it be removed. The glow is checked after the
    // same wait, which shows that the end of the flash does not take it along.
    Step(Frames(18 / 60.0f) + 2);
    EXPECT_TRUE(Named(icon, "effect55").empty());
    EXPECT_EQ(Named(icon, "effect56").size(), 1u) << "the glow stays while the icon does";
}

// Follows one mark from its event to the effect that a touch on it leaves behind. The mark's
// armature comes from the fixture, so its grade at a given frame is known: frame 6 raises the
// event named 3, and the grade read after 8 frames is 3.
TEST_F(ShownEffectsTest, QteHitShowsTheGradesEffectOnTheQteLayerUntilItsMovementEnds) {
    ASSERT_NE(Open(), nullptr);
    front().SetState(Front::WFS_Waiting);
    layer->HandleQTEEvent(2);
    Step(8);  // past the "3" frame
    ASSERT_EQ(layer->markGrade(2, 0), 3);
    // The position is copied before the touch, because the touch may take the mark away. The
    // effect has to appear at this same place.
    const eng::Vec2 at = layer->mark(2, 0)->getPosition();
    layer->TouchQTE(at);
    const std::vector<eng::Armature*> hits = Named(layer->qteLayer(), "jntx_test");
    ASSERT_EQ(hits.size(), 1u);
    // The tag is built from the event's number and the mark's index: 2 * 11 + 0 + 231 = 253.
    EXPECT_EQ(hits[0]->getTag(), 2 * 11 + 0 + 231);
    EXPECT_EQ(hits[0]->getPosition(), at);
    Step(Frames(30 / 60.0f) + 2);
    EXPECT_TRUE(Named(layer->qteLayer(), "jntx_test").empty());
}

// Moves the captaincy from place 1 to place 3 and waits for the whole change. Afterwards the
// captain is still looked up at node 1: the figure there is the captain's own, and only the small
// head icon tells which hero holds the post.
TEST_F(ShownEffectsTest, NewCaptainWearsTheCaptainFigureAndItsOwnHeadIcon) {
    ASSERT_NE(Open(), nullptr);
    front().SetState(Front::WFS_Waiting);
    layer->initializeHeroImage(1, 30001, 1);
    layer->initializeHeroImage(3, 30003, 1);
    Event::strHeroCaptainChangeEvent change;
    change.iOldCaptain = 1;
    change.iNewCaptain = 3;
    layer->changeCaptain(change);
    // The change takes the effect's full time and then 0.3 seconds more. The four spare frames
    // cover the rounding and the steps between the two parts.
    Step(Frames(effectTotalTime) + Frames(0.3f) + 4);
    // Stops here if the change still runs, since node 1 could then show a figure from halfway
    // through.
    ASSERT_FALSE(layer->changingCaptain());
    Battle::CBattleHeroNode* captain = layer->GetHeroNode(1);
    ASSERT_TRUE(captain->IsLive());
    // The own captain's figure (picture 1 for a role of gender 0), the new hero as the icon.
    EXPECT_EQ(captain->picture(), 1);
    auto* icon = dynamic_cast<eng::ui::ImageView*>(captain->frame()->getChildByTag(Battle::CBattleHeroNode::kHeadIconTag));
    ASSERT_NE(icon, nullptr);
    char expected[64];
    // The icon number is padded to four digits, so 7 would give m_a_0007.png. It is read from
    // fighter 3, the new captain, and not from the hero who stood at node 1 before.
    std::snprintf(expected, sizeof expected, "json/texture/monster/a/m_a_%04d.png", fighter(3).GetIconId());
    EXPECT_EQ(icon->getTextureFile(), expected);
    EXPECT_EQ(icon->getPosition(), eng::Vec2(-90, 0));
    EXPECT_FLOAT_EQ(icon->getScale(), 0.5f);
}

// Opens the same stage twice, without and with the flag in its mission row, because the flag is
// applied when the screen is built. The row belongs to the loaded table, so the test writes
// through a const_cast and sets the field back to 0 once the screen has gone.
TEST_F(ShownEffectsTest, MovingBackgroundScrollsTheBattleBackgroundOnTwoLayers) {
    // The sample stage has none; a stage whose row sets the flag gets "guanka_tj".
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(layer->movingBackground(), nullptr);
    // The first screen must be gone before the flag changes, or the second Open would not build a
    // new one. The Step lets the release finish.
    Game::CRootScene::ReleaseInterface(Game::UILT_Battle);
    Step();
    const SMissionBaseData* row = GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(10101);
    ASSERT_NE(row, nullptr);
    const_cast<SMissionBaseData*>(row)->aiInfo[2] = 1;
    ASSERT_NE(Open(), nullptr);
    eng::Armature* back = layer->movingBackground();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getArmatureName(), "guanka_tj");
    EXPECT_EQ(back->getParent(), layer->getLayoutRoot());
    EXPECT_EQ(back->getPosition(), eng::Vec2(384, 640));
    // Both bones must carry the same picture, since the movement shifts two copies of one
    // background.
    for (const char* bone : {"Layer1", "Layer2"}) {
        ASSERT_NE(back->getBone(bone), nullptr) << bone;
        auto* shown = dynamic_cast<eng::ui::ImageView*>(back->getBone(bone)->getDisplayRenderNode());
        ASSERT_NE(shown, nullptr) << bone;
        EXPECT_EQ(shown->getTextureFile(), "json/texture/guanka/gk_000.png");
    }
    EXPECT_TRUE(back->getAnimation()->isPlaying());
    // This reference keeps the armature alive past the screen, so its parent can still be read
    // after the release.
    back->retain();
    Game::CRootScene::ReleaseInterface(Game::UILT_Battle);
    Step();
    const_cast<SMissionBaseData*>(row)->aiInfo[2] = 0;
    EXPECT_EQ(back->getParent(), nullptr) << "it leaves with the screen";
    back->release();
}

// State 0 is what the screen takes for the running prologue. With no hooks set, the game counts as
// outside it.
struct Prologue : Data::IPlayerHooks {
    int PlayStartAnimationState() const override { return 0; }
};

// The hook exists only as long as the battle screen does. It is set after Open, starts the
// countdown through the layer, and is empty again once the interface is released.
TEST_F(ShownEffectsTest, GuideMaskSetsTheCountdownOnlyWhileTheScreenShows) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(GuideBattleHooks().setNoviceGuideTime);
    int opened = 0;
    SetGuideMaskOpener([&opened] { ++opened; });
    g_iFreshmanGuideStatus = 1;
    g_GuideId = 1007;
    // Outside the prologue the countdown stands.
    GuideBattleHooks().setNoviceGuideTime(0.5f);
    Step(Frames(0.5f) + 2);
    EXPECT_EQ(opened, 0);
    // The hooks are kept by pointer, so the object is static: it stays valid even if an ASSERT
    // ends the test before the pointer is cleared.
    static Prologue prologue;
    Data::SetPlayerHooks(&prologue);
    GuideBattleHooks().setNoviceGuideTime(0.5f);
    // Half a second is 30 frames. After 28 the talk must still be closed, and the next 4 carry the
    // countdown past zero, so it opens within frames 29 to 32, and once only.
    Step(Frames(0.5f) - 2);
    EXPECT_EQ(opened, 0);
    Step(4);
    EXPECT_EQ(opened, 1) << "the guide talk opens when the countdown runs out";
    EXPECT_LE(layer->noviceGuideTime(), 0.0f);
    Data::SetPlayerHooks(nullptr);
    Game::CRootScene::ReleaseInterface(Game::UILT_Battle);
    Step();
    EXPECT_FALSE(GuideBattleHooks().setNoviceGuideTime);
}

// The pause needs both the mask and a guide step that waits. Each case starts again from the
// fighting state, so a pause left by one cannot pass for the result of the next.
TEST_F(ShownEffectsTest, GuidePausesWaitOnlyWithTheMask) {
    ASSERT_NE(Open(), nullptr);
    g_iFreshmanGuideStatus = 1;
    struct Case {
        bool mask;
        int guide;
        int state;
    } cases[] = {{false, 1007, Front::WFS_Fighting}, {true, 1007, Front::WFS_Waiting}, {true, 1001, Front::WFS_Fighting}};
    for (const Case& c : cases) {
        // The mask is only created, never added to a scene: that it exists is enough here. The
        // case without one comes first, because release() gives back only the test's reference and
        // the autorelease pool may keep the mask alive a little longer.
        CGrayBackground* mask = c.mask ? CGrayBackground::create() : nullptr;
        if (mask) mask->retain();
        front().SetState(Front::WFS_Fighting);
        g_GuideId = static_cast<uint16_t>(c.guide);
        layer->AddBattleNercomeTalk();
        EXPECT_EQ(front().GetState(), c.state) << c.mask << " " << c.guide;
        if (mask) mask->release();
    }
}

// The mark stops at its best grade and stays there. The 8 frames reach its event at frame 6, and
// 70 more would take it past its last frame, 60, if it were still playing.
TEST_F(ShownEffectsTest, AtStep1006TheCaptainsMarkHoldsForTheTouch) {
    ASSERT_NE(Open(), nullptr);
    front().SetState(Front::WFS_Waiting);
    g_iFreshmanGuideStatus = 1;
    g_GuideId = 1006;
    CGrayBackground* mask = CGrayBackground::create();
    mask->retain();
    layer->HandleQTEEvent(1);
    Step(8);  // the "3" frame runs the guide talk
    ASSERT_NE(layer->mark(1, 0), nullptr);
    EXPECT_FALSE(layer->mark(1, 0)->getAnimation()->isPlaying());
    EXPECT_EQ(layer->markGrade(1, 0), 3);
    Step(70);  // paused: it never runs out
    EXPECT_NE(layer->mark(1, 0), nullptr);
    mask->release();
}

// Checks the sample's files on disk against the names that the screen builds. The file checks use
// EXPECT, so one run lists every missing file and not just the first.
TEST(BattleScreenResources, TheSampleHoldsWhatTheScreenNames) {
    std::vector<std::string> files = {
        "json/texture/guanka/gk_000.png",  // the sample stages' background number
        "json/texture/guanka/gk_102.png",  // the arena's
        "json/texture/guanka/guanka_tj.ExportJson",
        "json/texture/pic/sz/pic_shuzizuhe_006.plist",
        "json/texture/pic/pic_xuli_boss001.png",
        "json/texture/pic/pic_xuli_boss002.png",
        "json/texture/pic/pic_xuli_huoban001.png",
        "json/texture/pic/pic_xuli_huoban002.png",
        "json/texture/ui/tx_effect55.ExportJson",
        "json/texture/ui/tx_effect56.ExportJson",
        "json/texture/ui/tx_effect57.ExportJson",
    };
    for (int race = 0; race <= 3; ++race) {
        // Race 0 has no background file to look for, so only 1 to 3 are added.
        if (race) files.push_back(Battle::HeroTypeBGFile(race));
    }
    for (int kind = 1; kind < Battle::kBubbleKinds; ++kind) files.push_back(Battle::g_NumberGroupFile[kind]);
    // Head icons of the captains' figures and of the sample heroes' pictures.
    for (int picture : {1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}) {
        char icon[64];
        std::snprintf(icon, sizeof icon, "json/texture/monster/a/m_a_%04d.png", picture);
        files.push_back(icon);
    }
    for (const std::string& f : files)
        EXPECT_TRUE(std::filesystem::is_regular_file(std::string(DM_ASSETS) + "/" + f)) << f;

    eng::ArmatureDataManager* store = eng::ArmatureDataManager::getInstance();
    const std::string moving = std::string(DM_ASSETS) + "/json/texture/guanka/guanka_tj.ExportJson";
    ASSERT_TRUE(store->addArmatureFileInfo(moving));
    eng::Armature* back = eng::Armature::create("guanka_tj");
    ASSERT_NE(back, nullptr);
    // Kept through the bone checks, then released, and the pool is drained before the armature's
    // data is removed, so no figure outlives the data it was made from.
    back->retain();
    EXPECT_NE(back->getBone("Layer1"), nullptr);
    EXPECT_NE(back->getBone("Layer2"), nullptr);
    back->release();
    eng::AutoreleasePool::instance().drain();  // the creation's own reference
    store->removeArmatureFileInfo(moving);
}


TEST(BattleScreenResources, TheSampleHoldsTheSoundsAndTheTipTheScreenUses) {
    // Gold 16, voices 20/21 and 34/35, rage action 22/24 and 52, click 2, mark 51; music 6, 7, 19.
    std::ifstream in(std::string(DM_ASSETS) + "/data/GameSound.dat", std::ios::binary);
    // The extra brackets around the first iterator are needed: without them the line would declare
    // a function and not a vector.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CSoundBaseData sounds;
    sounds.SetPlatformType(2);
    ASSERT_TRUE(sounds.LoadContentFromMemory(bytes.data(), bytes.size(), "GameSound.dat"));
    for (unsigned id : {2u, 16u, 20u, 21u, 22u, 24u, 34u, 35u, 51u, 52u, 6u, 7u, 19u}) {
        const strSoundBaseData* row = sounds.getSoundByMap(id);
        // Both ASSERTs guard the path below, which reads the row and joins its file name to a
        // string. A null in either would crash there.
        ASSERT_NE(row, nullptr) << id;
        ASSERT_NE(row->szFileName, nullptr) << id;
        EXPECT_TRUE(std::filesystem::is_regular_file(std::string(DM_ASSETS) + "/sound/android/" + row->szFileName)) << id;
    }
    // The auto-tap tip's string is there and takes the unlock level.
    eng::FileUtils::getInstance()->reset();
    eng::FileUtils::getInstance()->addSearchPath(DM_ASSETS);
    Game::initializeGameString();
    EXPECT_EQ(Game::FormatGameStringInt(164, 9), "9级开启自动战斗");
}

}  // namespace
}  // namespace battletest
