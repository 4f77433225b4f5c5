/*
 * Drives the battle layer's effects inside a running scene and checks what appears, where, for how
 * long and with which sound. The fixture loads an effect table and one small armature of known
 * length, opens the battle screen and then holds the fight still, so that what moves comes from
 * the calls of each case. Cases call the layer directly, step the director by whole frames and
 * look at the node tree. Sounds go through the event message queue into a shared list, which has
 * to be drained before it is read and cleared between steps that are judged apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "Config/GameConfig.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "Core/Random.h"
#include "Data/doc/MissionData.h"
#include "Data/role/Player.h"
#include "System/BattleLayerData.h"
#include "System/HeroInWar.h"
#include "System/WarFront.h"
#include "engine/action.h"
#include "UI/Battle/BattleHeroNode.h"
#include "UI/Battle/BattleLayer.h"
#include "screen_fixture.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_animation.h"
#include "engine/armature/armature_data_manager.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/text_widgets.h"
#include "dat_writer.h"
#include "test_support/temp_dir.h"

namespace battletest {
namespace {

// The fixed step handed to the director, so a run does not depend on the real clock.
constexpr float kFrame = 1.0f / 60.0f;
// The frame counts set the times the cases expect: at 60 frames a second "play" lasts 54 / 60 =
// 0.9 s and each "hui" movement 18 / 60 = 0.3 s.
constexpr const char kFxFile[] = R"({"format":"dm-armature","version":1,"armatures":[{"name":"jntx_test",
  "size":[10,10],"movements":[{"name":"play","frames":54},
  {"name":"hui01","frames":18},{"name":"hui02","frames":18},{"name":"hui03","frames":18},
  {"name":"hui04","frames":18},{"name":"hui05","frames":18}]}]})";

// Effect ids of the cases, by cast type; each sounds its id + 1.
constexpr int kProjectile = 3001, kFullScreen = 3002, kAtCaster = 3003, kAtCaptain = 3004, kNoShow = 3005;

std::vector<int> g_sounds;
// Stands in for the game's sound handler. The cast holds because it is registered for EMT_Sound
// alone.
void recordSound(EventSystem::strEventMsg* msg) {
    g_sounds.push_back(static_cast<EventSystem::Sound::strSoundMsg*>(msg)->iSoundId);
}

// Shared set-up for the effect cases, with helpers that find effects by armature name. Where an
// effect hangs matters: some are children of the layout root, some of a fighter's frame, and the
// swords belong to the layer itself.
class EffectsTest : public ScreenInSceneTest {
public:
    void SetUp() override {
        ScreenInSceneTest::SetUp();
        // Six columns a row, so every row below must write six values before endRow.
        tablec::DatWriter e(6);
        // Rows 40, 137 and 2000 are the battle tables' own (armature jntx_test, sound 5).
        const int rows[][2] = {{1, 0}, {986, 1},         {988, 0},         {989, 0},        {990, 0}, {991, 0}, {992, 0}, {997, 0}, {1000, 0},
                               {kProjectile, 1}, {kFullScreen, 2}, {kAtCaster, 3}, {kAtCaptain, 4},
                               {kNoShow, 7}};
        // Each row gets its own sound, id + 1, so a recorded number tells which effect was heard:
        // 987 comes from row 986 and 1001 from row 1000.
        for (const auto& row : rows)
            e.i32(row[0]).i32(row[1]).str("").str("").str("jntx_test.ExportJson").i32(row[0] + 1).endRow();
        const std::vector<uint8_t> bytes = e.bytes();
        ASSERT_TRUE(GGameDataMgr->m_SkillEffectData.LoadContentFromMemory(bytes.data(), bytes.size(), "effects"));
        fxFile = dir.path() + "/jntx_test.ExportJson";
        std::ofstream(fxFile) << kFxFile;
        // The armature has to be registered before the screen opens and plays effects that name
        // it.
        ASSERT_TRUE(eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(fxFile));

        SetDeck({{0, 30001}, {1, 30002}});
        StartStage(10101);
        Game::CRootScene::OpenInterface(Game::UILT_Battle);
        layer = Battle::g_pBattleLayer;
        ASSERT_NE(layer, nullptr);
        Step(3);
        front().SetState(Front::WFS_Waiting);  // the fight stands still; the cases drive the screen
        // The recorder goes in after the screen has opened, and messages still queued from the
        // opening are thrown away, so a case hears only what it causes itself.
        EventSystem::setEventMsgCallback(EventSystem::EMT_Sound, recordSound);
        EventSystem::clearEventMsgList();
        g_sounds.clear();
    }
    void TearDown() override {
        eng::ArmatureDataManager::getInstance()->removeArmatureFileInfo(fxFile);
        EventSystem::initializeEventMsgFunction();  // the sound handler the test replaced
        ScreenInSceneTest::TearDown();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng::Director::getInstance()->mainLoop(kFrame);
    }
    // Effect armatures now in the layout root.
    std::vector<eng::Armature*> Effects() const {
        // Looks at direct children of the layout root only. Effects inside a fighter's frame are
        // found by InFrame, and swords by the layer's own accessors.
        std::vector<eng::Armature*> out;
        for (eng::Node* child : layer->getLayoutRoot()->getChildren()) {
            auto* a = dynamic_cast<eng::Armature*>(child);
            if (a && a->getArmatureName() == "jntx_test") out.push_back(a);
        }
        return out;
    }
    std::vector<int> Sounds() {
        // Sound messages are queued, not delivered at once, so the list is pumped first. The
        // result accumulates over calls until a case clears g_sounds.
        EventSystem::loopEventMsgList(0);
        return g_sounds;
    }
    // An enemy slot holding a monster of the stage, its node shown.
    int LiveMonster() {
        // Walks the enemy slots from -1 down to -11 and takes the first monster. Its node is
        // created if the screen has not shown it yet, since effects need a live node.
        for (int f = -1; f >= -11; --f) {
            const Hero::CHeroInWar* hero = front().GetHero(f);
            if (hero && hero->IsMonster()) {
                if (!layer->GetHeroNode(f)->IsLive()) layer->initializeHeroImage(f, 50001, 0);
                return f;
            }
        }
        // No fighter has number 0, so it can stand for "none found".
        return 0;
    }
    // Damage numbers and effects now in a fighter's frame.
    std::vector<eng::Node*> InFrame(int fighter) const {
        std::vector<eng::Node*> out;
        for (eng::Node* child : layer->GetHeroNode(fighter)->frame()->getChildren()) {
            auto* a = dynamic_cast<eng::Armature*>(child);
            // Buff armatures bear other names and are therefore not counted here.
            if (dynamic_cast<eng::ui::LabelAtlas*>(child) || (a && a->getArmatureName() == "jntx_test")) out.push_back(child);
        }
        return out;
    }
    // Rounds up to whole frames: 0.3 s is 18 steps. An action may still end a frame early or late,
    // so cases stop a few frames short to see an effect and step a few past to see it gone.
    int Frames(float seconds) const { return static_cast<int>(std::ceil(seconds / kFrame)); }

    dmtest::TempDir dir;
    std::string fxFile;
    // Borrowed from the global set when the interface opens; the fixture does not own it.
    Battle::CBattleLayer* layer = nullptr;
};

// The angle follows the horizontal over the vertical offset: (1, sqrt 3) gives atan(1 / 1.732) =
// 30 degrees, and a target lower down goes past 90, as (1, -1) with 135. Any offset along an axis
// gives 0, even straight down.
TEST(BattleEffectParts, RotationAngleClockwiseFromUp) {
    const struct {
        eng::Vec2 to;
        float degrees;
    } cases[] = {
        {{1, 1}, 45},     {{-1, 1}, -45},  {{1, -1}, 135}, {{-1, -1}, -135},
        {{1, std::sqrt(3.0f)}, 30}, {{0, 5}, 0}, {{0, -5}, 0}, {{5, 0}, 0}, {{0, 0}, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Battle::CBattleLayer::getRotationAngle(eng::Vec2(10, 10), eng::Vec2(10 + c.to.x, 10 + c.to.y)),
                    c.degrees, 1e-3)
            << c.to.x << "," << c.to.y;
}

// In PvE the points 1 to 11 come from a fixed table, and numbers outside it give the zero vector.
// With mode 2 the answer is the fighter's own point, and with mode 0 there is none.
TEST_F(EffectsTest, BossHitPointsInPveAndTheBodyPointInPvp) {
    EXPECT_EQ(layer->GetPointToPoint(3), eng::Vec2(484, 901));
    EXPECT_EQ(layer->GetPointToPoint(1), eng::Vec2(384, 940));
    EXPECT_EQ(layer->GetPointToPoint(11), eng::Vec2(428, 744));
    EXPECT_EQ(layer->GetPointToPoint(0), eng::Vec2());
    EXPECT_EQ(layer->GetPointToPoint(12), eng::Vec2());
    EXPECT_EQ(layer->GetPointToPoint(-3), eng::Vec2());
    g_iPVEOrPVP = 2;
    EXPECT_EQ(layer->GetPointToPoint(1), layer->getHeroPoint(1));
    g_iPVEOrPVP = 0;
    EXPECT_EQ(layer->GetPointToPoint(1), eng::Vec2());
}

TEST_F(EffectsTest, ProjectileFliesFromTheAttackerToTheTargetAndGoes) {
    layer->initializeHeroImage(4, 30001, 0);   // back row, below enemy slot 2
    layer->initializeHeroImage(-2, 50001, 0);
    layer->initializeHeroImage(2, 30002, 0);
    // The flight takes 0.4 s from the back row and 0.3 s from the front, divided by the speed: 0.4
    // / 2 = 0.2. The last row's 180 degrees cannot come from getRotationAngle, which answers 0 for
    // a target straight below.
    const struct {
        int attacker, target;
        float speed, seconds, degrees;
    } cases[] = {
        {4, -2, 1, 0.4f, 0},  {2, -2, 1, 0.3f, 0}, {4, -2, 2, 0.2f, 0},
        {2, -2, 2, 0.15f, 0}, {-2, 4, 1, 0.3f, 180},  // an enemy straight above turns round
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attacker);
        g_sounds.clear();
        const eng::Vec2 from = layer->getHeroPoint(c.attacker), to = layer->getHeroPoint(c.target);
        // The expected angles hold only while both points share the same x.
        ASSERT_EQ(from.x, to.x);
        EXPECT_FLOAT_EQ(layer->playSpellcastEffectDetail(c.speed, kProjectile, 1, c.attacker, c.target), c.seconds);
        EXPECT_EQ(Sounds(), std::vector<int>{kProjectile + 1});
        ASSERT_EQ(Effects().size(), 1u);
        eng::Armature* fx = Effects()[0];
        EXPECT_EQ(fx->getLocalZOrder(), 3);
        EXPECT_FLOAT_EQ(fx->getRotation(), c.degrees);
        // Read before any frame has run, so the projectile must still stand at its start.
        EXPECT_EQ(fx->getPosition(), from);
        // Two frames before the end it must still be flying; three more carry it past the end,
        // where it has to remove itself.
        Step(Frames(c.seconds) - 2);
        ASSERT_EQ(Effects().size(), 1u);
        EXPECT_NE(fx->getPosition(), from);
        Step(3);
        EXPECT_TRUE(Effects().empty());
    }
}

TEST_F(EffectsTest, FullScreenCasterAndOtherTypesBySpeed) {
    // The expected times derive from the layer's own total time, so they follow a change of that
    // value.
    const float total = effectTotalTime;
    const eng::Vec2 caster = layer->getHeroPoint(1);
    // The answer is when the hit falls, not how long the effect is seen: types 3 and 4 hit at half
    // the total but stay for all of it. For type 2 both are the total divided by the speed.
    const struct {
        int id, type;
        float speed, answer, shown;  // shown: seconds the effect stays, 0 none
        eng::Vec2 at;
    } cases[] = {
        {kFullScreen, 2, 1, total, total, {384, 640}},
        {kFullScreen, 2, 2, total / 2, total / 2, {384, 640}},
        {kAtCaster, 3, 1, total / 2, total, caster},
        {kAtCaptain, 4, 1, total / 2, total, caster},
        {kNoShow, 7, 1, 0.6f, 0, {}},
        {5555, 1, 1, 0.3f, 0, {}},  // no row: nothing shows, the hit comes as ever
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_FLOAT_EQ(layer->playSpellcastEffectDetail(c.speed, c.id, c.type, 1, -1), c.answer);
        if (c.shown == 0) {
            EXPECT_TRUE(Effects().empty());
            continue;
        }
        ASSERT_EQ(Effects().size(), 1u);
        eng::Armature* fx = Effects()[0];
        EXPECT_EQ(fx->getPosition(), c.at);
        // The full-screen effect ends sooner at double speed, so its animation has to run faster
        // by the same factor.
        if (c.type == 2) {
            EXPECT_FLOAT_EQ(fx->getAnimation()->getSpeedScale(), c.speed);
        }
        // Cast type 4 aims at the enemy captain's frame (384, 800), here straight above.
        if (c.type == 4) {
            EXPECT_FLOAT_EQ(fx->getRotation(), Battle::CBattleLayer::getRotationAngle(caster, {384, 800}));
        }
        Step(Frames(c.shown) - 2);
        EXPECT_EQ(Effects().size(), 1u);
        Step(3);
        EXPECT_TRUE(Effects().empty());
    }
}

TEST_F(EffectsTest, SpellcastShowsOneEffectPerLiveTargetAndAnswersTheHitDelay) {
    layer->initializeHeroImage(1, 30001, 0);
    layer->initializeHeroImage(-1, 50001, 0);
    Battle::strAttackEffectUIEvent record(1, -1, 0.f);
    record.iEffectId = kProjectile;
    record.iCastType = 1;
    // The delay is written back into the record, which is how the caller learns when the hit is
    // due.
    layer->playSpellcastEffect(record);
    EXPECT_FLOAT_EQ(record.fHitDelay, 0.3f);
    EXPECT_EQ(Effects().size(), 1u);
    // Lets the first projectile finish, or it would still be counted in the check for no effects
    // below.
    Step(Frames(0.3f) + 1);
    // No live target (or attacker): nothing shows and the hit is due at once.
    record.sTargets.aiTargets[0] = -9;
    layer->playSpellcastEffect(record);
    EXPECT_FLOAT_EQ(record.fHitDelay, 0);
    EXPECT_TRUE(Effects().empty());
}

TEST_F(EffectsTest, DeadHeroLeavesATombstoneUntilTheScreenLeaves) {
    layer->initializeHeroImage(2, 30002, 0);
    eng::Node* frame = layer->GetHeroNode(2)->frame();
    // The slot is free at once, while its old frame lives on in the layout root until the death
    // effect is over.
    layer->heroDead(2);
    EXPECT_FALSE(layer->GetHeroNode(2)->IsLive());
    // The frame fades for the death effect's time, then the tombstone takes its place.
    EXPECT_EQ(frame->getParent(), layer->getLayoutRoot());
    // Tombstones are tagged 5000 plus the fighter, so fighter 2 has 5002.
    EXPECT_EQ(layer->getLayoutRoot()->getChildByTag(5002), nullptr);
    Step(Frames(effectTotalTime) + 2);
    // Compares addresses only: the frame may already be freed, so it must not be dereferenced.
    for (eng::Node* child : layer->getLayoutRoot()->getChildren()) EXPECT_NE(child, frame);
    eng::Node* stone = layer->getLayoutRoot()->getChildByTag(5002);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->getPosition(), Battle::GetHeroNodePoint(2, false));
    EXPECT_EQ(stone->getAnchorPoint(), eng::Vec2(0.5f, 0));
    EXPECT_EQ(stone->getLocalZOrder(), 1);
    Step(Frames(3));
    EXPECT_EQ(layer->getLayoutRoot()->getChildByTag(5002), stone);
    layer->onExit();
    EXPECT_EQ(layer->getLayoutRoot()->getChildByTag(5002), nullptr);
}

TEST_F(EffectsTest, BenchEntryPlaysItsEffectAtTheSlotForItsTotalTime) {
    layer->initializeBenchHeroImage(5, 30001, 0);
    ASSERT_EQ(Effects().size(), 1u);
    EXPECT_TRUE(layer->GetHeroNode(5)->IsLive());
    EXPECT_EQ(Sounds(), std::vector<int>{});  // the entry is seen, not heard
    // An enemy bench entry in PvE only plays the effect.
    layer->initializeBenchHeroImage(-5, 50001, 0);
    // No frame has run since the first entry, so its effect is still there and this is the second
    // one.
    EXPECT_EQ(Effects().size(), 2u);
    Step(Frames(effectTotalTime) + 1);
    EXPECT_TRUE(Effects().empty());
    EXPECT_FLOAT_EQ(layer->HeroReviveArmature(5, 988), effectTotalTime);
}

// Ten taps fill the pool, and the eleventh has to take the first sword again instead of creating
// another. The movements cycle through five: sword index 9 plays 9 % 5 + 1, "hui05", and the next
// tap is back at "hui01".
TEST_F(EffectsTest, EleventhTapReusesTheFirstSwordAndTheActionsCycle) {
    const int target = LiveMonster();
    ASSERT_NE(target, 0);
    Event::strTapEffectUIEvent tap;
    tap.iEffectId = kProjectile;
    tap.iCaptain = 1;
    tap.iTarget = target;
    for (int i = 0; i < 10; ++i) layer->Tap(tap);
    EXPECT_EQ(Battle::CBattleLayer::swordsCreated(0), 10);
    eng::Armature* first = layer->swordEffect(0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), layer);
    EXPECT_EQ(first->getPosition(), eng::Vec2(384, 500));
    EXPECT_FLOAT_EQ(first->getScale(), 0.5f);
    EXPECT_EQ(layer->swordEffect(0, 9)->getAnimation()->getCurrentMovementID(), "hui05");
    // The swords play an 18-frame movement, so 0.3 s and two frames see the first one finished.
    Step(Frames(0.3f) + 2);
    EXPECT_FALSE(first->isVisible());  // hidden, kept for reuse
    EXPECT_EQ(first->getParent(), layer);
    layer->Tap(tap);
    EXPECT_EQ(Battle::CBattleLayer::swordsCreated(0), 10);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->getAnimation()->getCurrentMovementID(), "hui01");
    EXPECT_EQ(Battle::CBattleLayer::captainActionIndex(), 1);
    // The captain's own tap movements are counted down as each ends.
    layer->initializeHeroImage(1, 30001, 0);
    layer->Tap(tap);
    layer->Tap(tap);
    EXPECT_EQ(layer->GetHeroNode(1)->captainAtkCount(), 2);
    Step(2);
    EXPECT_EQ(layer->GetHeroNode(1)->captainAtkCount(), 0);  // no figure: the movements take no time
    tap.iCaptain = 1;
    // An enemy captain's tap brings no sword.
    tap.iCaptain = -1;
    layer->Tap(tap);
    // One from the eleventh tap and two from the pair above make 3; the enemy captain's tap must
    // not move it on.
    EXPECT_EQ(Battle::CBattleLayer::captainActionIndex(), 3);
    // The next battle starts with an empty pool.
    layer->retain();
    layer->onExit();
    layer->onEnter();
    EXPECT_EQ(Battle::CBattleLayer::swordsCreated(0), 0);
    EXPECT_EQ(layer->swordEffect(0, 0), nullptr);
    EXPECT_EQ(Battle::CBattleLayer::captainActionIndex(), 0);
    layer->onExit();
    layer->release();
}

// A tap sounds either two or four times: the sword and the ball each time, then on some taps a
// voice followed by the monster. The voice and the monster come together or not at all.
TEST_F(EffectsTest, TapSoundsTheBallTheSwordAndSometimesTheVoiceWithTheMonster) {
    const int target = LiveMonster();
    ASSERT_NE(target, 0);
    const int monsterSound = front().GetHero(target)->GetMonsterData()->GetDeathSoundId();
    ASSERT_GT(monsterSound, 0);
    layer->initializeHeroImage(1, 30001, 0);
    Event::strTapEffectUIEvent tap;
    tap.iEffectId = kProjectile;
    tap.iCaptain = 1;
    tap.iTarget = target;
    for (int gender = 0; gender < 2; ++gender) {
        SCOPED_TRACE(gender);
        Data::g_player.GetMutablePlayerData().byGender = static_cast<uint8_t>(gender);
        // A fixed seed makes the share of taps with a voice repeat from run to run.
        Random::Seed(7);
        int voices = 0, monster = 0;
        const int taps = 400;
        for (int i = 0; i < taps; ++i) {
            g_sounds.clear();
            layer->Tap(tap);
            const std::vector<int> heard = Sounds();
            ASSERT_GE(heard.size(), 2u);
            EXPECT_EQ(heard[0], kProjectile + 1);  // the sword
            EXPECT_EQ(heard[1], 987);              // the ball
            if (heard.size() == 2) continue;
            ASSERT_EQ(heard.size(), 4u);
            // Each gender has two neighbouring voice ids: 20 and 21 for 0, 34 and 35 for 1.
            const int low = gender == 0 ? 20 : 34;
            EXPECT_TRUE(heard[2] == low || heard[2] == low + 1) << heard[2];
            EXPECT_EQ(heard[3], monsterSound);
            ++voices;
            monster += heard[3] == monsterSound;
        }
        EXPECT_EQ(voices, monster);
        // Of 400 taps, more than 80 and fewer than 160 must bring a voice. The wide band checks
        // the rate without pinning the exact draws.
        EXPECT_GT(voices, taps * 20 / 100);
        EXPECT_LT(voices, taps * 40 / 100);
    }
}

TEST_F(EffectsTest, StrikeShowsTheHitAtTheTargetAndSoundsOnlyForMonsters) {
    const int monster = LiveMonster();
    ASSERT_NE(monster, 0);
    layer->initializeHeroImage(2, 30002, 0);
    Random::Seed(11);
    int heard = 0;
    // A strike on a monster sounds only some of the time, so it is counted over many: more than 40
    // and fewer than 80 of 200.
    for (int i = 0; i < 200; ++i) {
        g_sounds.clear();
        layer->playStrikeEffect(kFullScreen, 2, 2, monster);
        heard += !Sounds().empty();
    }
    EXPECT_GT(heard, 200 * 20 / 100);
    EXPECT_LT(heard, 200 * 40 / 100);
    // The loop left its effects running; they must be gone before the single strike below is
    // counted.
    Step(Frames(effectTotalTime) + 2);
    EXPECT_TRUE(Effects().empty());

    g_sounds.clear();
    layer->playStrikeEffect(kFullScreen, 2, monster, 2);
    ASSERT_EQ(Effects().size(), 1u);
    EXPECT_EQ(Effects()[0]->getPosition(), layer->getHeroPoint(2));
    // Repeated fifty times because one silent strike would prove little when the sound is random.
    for (int i = 0; i < 50; ++i) layer->playStrikeEffect(0, 2, monster, 2);
    EXPECT_TRUE(Sounds().empty());  // a hero has no strike sound
    EXPECT_EQ(Effects().size(), 1u);  // no hit effect id, no effect
    Step(Frames(effectTotalTime) + 2);
    EXPECT_TRUE(Effects().empty());
}

// Two taps share one sword object, which is moved and not created again, yet each tap sounds row
// 1000's id 1001.
TEST_F(EffectsTest, QteSwordIsMadeOnceAndMovesToEachTarget) {
    layer->HandleQTETapEffect(-2);
    eng::Armature* sword = layer->qteSword();
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->getParent(), layer);
    EXPECT_EQ(sword->getLocalZOrder(), 4);
    EXPECT_EQ(sword->getPosition(), Battle::GetHeroNodePoint(-2, false));
    // Tests for the prefix "hui0" only, since the case does not fix which of the five movements is
    // chosen.
    EXPECT_EQ(sword->getAnimation()->getCurrentMovementID().rfind("hui0", 0), 0u);
    layer->HandleQTETapEffect(-5);
    EXPECT_EQ(layer->qteSword(), sword);
    EXPECT_EQ(sword->getPosition(), Battle::GetHeroNodePoint(-5, false));
    EXPECT_EQ(Sounds(), (std::vector<int>{1001, 1001}));
}

TEST_F(EffectsTest, BlockPlaysItsEffectInTheFrameOnce) {
    layer->initializeHeroImage(2, 30002, 0);
    // Fighter 2's frame holds the effect, so it is looked for there and not in the layout root.
    layer->playBlockRatingEffect(2);
    ASSERT_EQ(InFrame(2).size(), 1u);
    EXPECT_EQ(InFrame(2)[0]->getLocalZOrder(), 3);
    EXPECT_EQ(Sounds(), std::vector<int>{5});
    Step(Frames(effectTotalTime) + 2);
    EXPECT_TRUE(InFrame(2).empty());
    layer->playBlockRatingEffect(7);  // no live node: nothing, no crash
}

TEST_F(EffectsTest, DamageNumbersByKindRiseAndGo) {
    layer->initializeHeroImage(2, 30002, 0);
    layer->initializeHeroImage(-3, 50001, 0);
    // A critical lifts the number from depth 4 to 6 and keeps it for 1.3 s instead of 0.9 s. Kinds
    // 2 and 3 are carried by an armature and last as long as its movement: 0.3 s for "hui01", 0.9
    // s for "play".
    const struct {
        int source, kind;
        float critical;
        bool label;  // a bare number (else carried by the number effect)
        int z;
        float seconds;
        const char* movement;
    } cases[] = {
        {2, 1, 2.0f, true, 6, 1.3f, ""},  // critical
        {2, 4, 0, true, 4, 0.9f, ""},
        {2, 7, 0, true, 4, 0.9f, ""},
        {2, 2, 0, false, 6, 0.3f, "hui01"},  // the blow came from the left
        {0, 3, 0, false, 6, 0.9f, "play"},   // no source
        {2, 99, 0, true, 4, 0.9f, ""},       // an unknown kind draws as kind 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Event::strHpBubbleUIEvent e;
        e.iSource = c.source;
        e.iShown = -3;
        e.iAmount = 1234;
        e.iBubbleKind = c.kind;
        e.fCritical = c.critical;
        layer->LabelAtlasMove(e);
        ASSERT_EQ(InFrame(-3).size(), 1u);
        eng::Node* shown = InFrame(-3)[0];
        EXPECT_EQ(shown->getLocalZOrder(), c.z);
        // The flag also decides which cast is valid, as the frame holds a label in one case and an
        // armature in the other.
        if (c.label) {
            EXPECT_EQ(static_cast<eng::ui::LabelAtlas*>(shown)->getStringValue(), "1234");
        } else {
            EXPECT_EQ(static_cast<eng::Armature*>(shown)->getAnimation()->getCurrentMovementID(), c.movement);
        }
        // Stops three frames early to see the number still there, then goes two frames past its
        // end.
        Step(Frames(c.seconds) - 3);
        EXPECT_EQ(InFrame(-3).size(), 1u);
        Step(5);
        EXPECT_TRUE(InFrame(-3).empty());
    }
    Event::strHpBubbleUIEvent dead;
    dead.iShown = -8;
    layer->LabelAtlasMove(dead);  // not shown: nothing
}

// Attack kind 2 from a fighter on the own side uses gather-qi effect 1, whose row sounds 2.
TEST_F(EffectsTest, GatherQiPlaysAtTheAttackerForItsCastDelay) {
    layer->initializeHeroImage(2, 30002, 0);
    Event::strAttackEffectEvent attack;
    attack.iAttacker = 2;
    attack.iAttackKind = 2;
    attack.fSpeed = 1;
    layer->playAttackEffect(attack);
    EXPECT_EQ(InFrame(2).size(), 1u);
    EXPECT_EQ(Sounds(), std::vector<int>{2});
    Step(Frames(effectTotalTime) + 2);
    EXPECT_TRUE(InFrame(2).empty());
    attack.iAttackKind = 1;  // a plain attack gathers nothing
    layer->playAttackEffect(attack);
    EXPECT_TRUE(InFrame(2).empty());
}

TEST_F(EffectsTest, ChargeShowsItsEffectAndBarUntilInterrupted) {
    layer->initializeHeroImage(-2, 50001, 0);
    Battle::CBattleHeroNode* n = layer->GetHeroNode(-2);
    Event::strAttackAmassedEffectEvent charge;
    charge.iFighter = -2;
    charge.iEffectId = kProjectile;
    charge.fTime = 2;
    layer->playAmassedEffect(charge);
    // The second call must neither stack another effect nor start a second bar, which the count of
    // 1 below confirms.
    layer->playAmassedEffect(charge);  // one charge at a time
    ASSERT_NE(n->frame()->getChildByTag(Battle::CBattleHeroNode::kAmassedTag), nullptr);
    EXPECT_EQ(InFrame(-2).size(), 1u);
    ASSERT_NE(n->amassedBar(), nullptr);
    EXPECT_FLOAT_EQ(n->amassedBar()->getPercent(), 0);
    Event::strTickAmassedUIEvent tick;
    tick.iFighter = -2;
    tick.iPercent = 40;
    layer->setAmassedBarPercent(tick);
    EXPECT_FLOAT_EQ(n->amassedBar()->getPercent(), 40);
    // Three seconds outlast both the charge time of 2 and the 0.9 s movement, so only the
    // interruption can end the effect.
    Step(Frames(3));
    EXPECT_EQ(InFrame(-2).size(), 1u);  // the charge effect stays while charging
    layer->InterruptAmassedEffect(-2);
    EXPECT_EQ(n->frame()->getChildByTag(Battle::CBattleHeroNode::kAmassedTag), nullptr);
    EXPECT_EQ(n->amassedBar(), nullptr);
    EXPECT_TRUE(InFrame(-2).empty());
    layer->InterruptAmassedEffect(-2);  // twice is harmless
}

// The limit is strict: at 30 percent the fight goes on, and at 31 it is set to waiting.
TEST_F(EffectsTest, GuideChargeLessonWaitsOnceTheBossBarPassesThirty) {
    g_GuideId = 1004;
    for (const int percent : {30, 31}) {
        SCOPED_TRACE(percent);
        // Set again on every pass, so each percentage is judged from a running fight.
        front().SetState(Front::WFS_Fighting);
        Event::strTickAmassedUIEvent tick;
        tick.iFighter = -1;
        tick.iPercent = percent;
        layer->setAmassedBarPercent(tick);
        EXPECT_EQ(front().GetState(), percent > 30 ? Front::WFS_Waiting : Front::WFS_Fighting);
    }
}

TEST_F(EffectsTest, ShadeLiftsTheFrameAboveIt) {
    layer->initializeHeroImage(2, 30002, 0);
    layer->HandleShadeVisable(2, true);
    // Depth 8 holds only while the shade is up; lowering it must bring the frame back to 3.
    EXPECT_EQ(layer->GetHeroNode(2)->frame()->getLocalZOrder(), 8);
    ASSERT_NE(layer->shadeImage(), nullptr);
    EXPECT_TRUE(layer->shadeImage()->isVisible());
    layer->HandleShadeVisable(2, false);
    EXPECT_EQ(layer->GetHeroNode(2)->frame()->getLocalZOrder(), 3);
    EXPECT_FALSE(layer->shadeImage()->isVisible());
    layer->HandleShadeVisable(9, true);  // no live node: the shade stays down
    EXPECT_FALSE(layer->shadeImage()->isVisible());
}

TEST_F(EffectsTest, BuffsStayWhileShownFlashOtherwiseAndGoOnRemoval) {
    layer->initializeHeroImage(2, 30002, 0);
    eng::Node* frame = layer->GetHeroNode(2)->frame();
    // Operation 2 adds the buff and operation 1 removes it.
    auto buff = [&](int type, int sign, int show, int op) {
        Event::strBuffIconUIEvent e;
        e.iFighter = 2;
        e.iBuffType = type;
        e.iSign = sign;
        e.iShow = show;
        e.iOperation = op;
        layer->playBuffEffect(e);
    };
    // The sign and the show flag pick the armature: sign 1 gives suffix 1 or 2 and sign 0 gives 3
    // or 4, the higher one when shown. Only the shown ones stay.
    const struct {
        int sign, show;
        const char* name;
        bool stays;
    } cases[] = {
        {1, 0, "jntx_a_301_1", false},
        {1, 1, "jntx_a_301_2", true},
        {0, 0, "jntx_a_301_3", false},
        {0, 1, "jntx_a_301_4", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        buff(1, c.sign, c.show, 2);
        buff(1, c.sign, c.show, 2);  // once per tag
        // A buff's tag is 2000 plus its type, so type 1 is found under 2001.
        auto* a = dynamic_cast<eng::Armature*>(frame->getChildByTag(2001));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->getArmatureName(), c.name);
        EXPECT_EQ(a->getLocalZOrder(), 3);
        size_t tagged = 0;
        for (eng::Node* child : frame->getChildren()) tagged += child->getTag() == 2001;
        EXPECT_EQ(tagged, 1u);
        Step(Frames(0.5f) + 2);
        EXPECT_EQ(frame->getChildByTag(2001) != nullptr, c.stays);
        // For the buffs that flash, the armature has already gone by now, so removal must also
        // cope with a missing one.
        buff(1, c.sign, c.show, 1);
        EXPECT_EQ(frame->getChildByTag(2001), nullptr);
    }
    buff(25, 1, 1, 2);  // a buff type outside the tags shows nothing
    buff(-3, 1, 1, 2);
    // Types 25 and -3 would have had tags 2025 and 1997, and the range covers both.
    for (eng::Node* child : frame->getChildren()) EXPECT_FALSE(child->getTag() >= 1997 && child->getTag() < 2030);
    buff(3, 1, 1, 2);
    buff(7, 1, 1, 2);
    // One call clears the buffs of every type put on here, without naming them.
    layer->GetHeroNode(2)->removeBuffTagArmature();
    EXPECT_EQ(frame->getChildByTag(2003), nullptr);
    EXPECT_EQ(frame->getChildByTag(2007), nullptr);
}

// The change runs in two stages: the entry effect plays at the new captain for its total time,
// then a ball flies for 0.3 s to the captain's place. Only when it arrives are the slots handed
// over and the fight set going.
TEST_F(EffectsTest, CaptainChangeHandsTheCaptainSlotToTheNewCaptain) {
    layer->initializeHeroImage(1, 30001, 0);
    layer->initializeHeroImage(3, 30003, 0);
    // Kept to show later that this same frame moves into slot 1 and is not built anew.
    eng::Node* newFrame = layer->GetHeroNode(3)->frame();
    const eng::Vec2 newPoint = layer->getHeroPoint(3);
    Event::strHeroCaptainChangeEvent change;
    change.iOldCaptain = 1;
    change.iNewCaptain = 3;
    layer->changeCaptain(change);
    EXPECT_TRUE(layer->changingCaptain());
    ASSERT_EQ(Effects().size(), 1u);  // the entry effect at the new captain
    EXPECT_EQ(Effects()[0]->getPosition(), newPoint);
    Event::strTapEffectUIEvent tap;
    tap.iEffectId = kProjectile;
    tap.iCaptain = 1;
    tap.iTarget = -1;
    layer->Tap(tap);  // ignored while the captain changes
    EXPECT_EQ(Battle::CBattleLayer::swordsCreated(0), 0);
    Step(Frames(effectTotalTime) + 2);
    ASSERT_EQ(Effects().size(), 1u);  // the ball, on its way to the captain's place
    EXPECT_NE(Effects()[0]->getPosition(), newPoint);
    Step(Frames(0.3f) + 2);
    EXPECT_FALSE(layer->changingCaptain());
    // The set-up left the fight waiting, so it is the end of the change that starts it.
    EXPECT_EQ(front().GetState(), Front::WFS_Fighting);
    Battle::CBattleHeroNode* captain = layer->GetHeroNode(1);
    EXPECT_TRUE(captain->IsLive());
    EXPECT_EQ(captain->frame(), newFrame);
    EXPECT_EQ(newFrame->getPosition(), Battle::GetHeroNodePoint(1, false));
    // Frames are tagged 1000 plus the slot, so the moved frame must take 1001 to be found as the
    // captain's.
    EXPECT_EQ(newFrame->getTag(), 1001);
    EXPECT_FALSE(layer->GetHeroNode(3)->IsLive());
    // The slot left empty gets a tombstone, 5000 + 3.
    EXPECT_NE(layer->getLayoutRoot()->getChildByTag(5003), nullptr);
    // The list is first read here, so it covers the whole change: the entry effect and the ball
    // were silent, and 993 is row 992's sound.
    EXPECT_EQ(Sounds(), std::vector<int>{993});  // only the revive effect in the frame sounds
}

TEST_F(EffectsTest, MonsterDeathSoundsTheRecordsSound) {
    const int monster = LiveMonster();
    Event::strMonsterDeadEvent dead;
    dead.iFighter = monster;
    // An arbitrary id, which shows that the sound is taken from the record.
    dead.iSoundId = 77;
    layer->monsterDead(dead);
    EXPECT_EQ(Sounds(), std::vector<int>{77});
}

}  // namespace
}  // namespace battletest
