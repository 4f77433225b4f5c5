/*
 * Checks how effect armatures are loaded, played and unloaded, and how a widget fade rounds its
 * opacity. Loading is watched from three sides: the load state in the table row, the files the
 * store holds now, and the store's record of past loads, which shows whether a call did any work.
 * The async and fade tests move time by hand through the director's main loop.
 */
#include <vector>

#include "GameLogic/Effect/EffectAnimation.h"
#include "GameLogic/Effect/WidgetFadeTo.h"
#include "effect_fixture.h"
#include "engine/armature/armature.h"
#include "engine/ui/widget.h"

namespace {

using Dunmarrow::CWidgetFadeTo;
using uihelpertest::EffectFixture;

// These must equal both the paths built from the table rows and the files the fixture writes.
const char* kSkel1 = "json/texture/fx1/skel1.ExportJson";
const char* kSkel2 = "json/texture/fx2/skel2.ExportJson";

TEST_F(EffectFixture, EffectIdsAreRowPositionsAndLoadOnce) {
    EXPECT_EQ(effects().GetEffectAnimation(1)->GetSkeletonPath(), kSkel1);
    effects().loadArmatureFileSync(1);
    effects().loadArmatureFileSync(1);  // already loaded: nothing more
    EXPECT_EQ(addedCount(kSkel1), 1u);
    EXPECT_EQ(effects().GetEffectAnimation(1)->wLoadState, 1);

    // Removing has to clear the row's load state as well as the store's entry, or the next load
    // would be taken for a repeat and skipped. The second entry in the record proves the reload.
    effects().removeArmatureFile(1);
    EXPECT_EQ(effects().GetEffectAnimation(1)->wLoadState, 0);
    EXPECT_FALSE(store()->isFileLoaded(kSkel1));
    effects().loadArmatureFileSync(1);
    EXPECT_EQ(addedCount(kSkel1), 2u);

    // Lists of ids end at 0. Row 2 has not been loaded at this point, so removing it must do no
    // harm to the load that follows.
    effects().removeMultiArmatureFile(1, 2, 0);
    effects().loadMultiArmatureFileSync(2, 1, 0);
    EXPECT_TRUE(store()->isFileLoaded(kSkel1));
    EXPECT_TRUE(store()->isFileLoaded(kSkel2));
    // Unloads the files and drops the rows too, so id 1 no longer finds anything.
    effects().Destory();
    EXPECT_TRUE(store()->loadedFiles().empty());
    EXPECT_EQ(effects().GetEffectAnimation(1), nullptr);
}

TEST_F(EffectFixture, CreateAndPlayByIdLoadsWhenNeeded) {
    struct Case {
        int id;
        const char* armature;  // null: none made
    } cases[] = {{0, nullptr}, {3, nullptr}, {-1, nullptr}, {2, "fx_two"}, {1, "fx_one"}};
    // With two rows, ids 0, 3 and -1 are out of range: they give null and leave the record as it
    // was. Rows 1 and 2 start unloaded, so a load state of 1 afterwards comes from the create call
    // itself.
    for (const Case& c : cases) {
        const size_t before = store()->addedRecord().size();
        eng::Armature* a = effects().createAndPlayAnimationByID(c.id, eng::Vec2(12, 34), 1, 1.5f, 1);
        if (!c.armature) {
            EXPECT_EQ(a, nullptr) << c.id;
            EXPECT_EQ(store()->addedRecord().size(), before) << "nothing loaded for id " << c.id;
            continue;
        }
        ASSERT_NE(a, nullptr) << c.id;
        EXPECT_EQ(a->getArmatureName(), c.armature);
        EXPECT_EQ(a->getPosition(), eng::Vec2(12, 34));
        EXPECT_FLOAT_EQ(a->getScale(), 1.5f);
        EXPECT_EQ(a->getAnimation()->getCurrentMovementIndex(), 1);
        EXPECT_EQ(effects().GetEffectAnimation(c.id)->wLoadState, 1);
    }
}

TEST_F(EffectFixture, ArmaturesByNameAndHeroFigures) {
    write("json/texture/monster/b/m_b_0042.ExportJson", uihelpertest::armatureFile("m_b_0042"));
    // The hero number is padded to four digits, so 42 becomes m_b_0042.
    eng::Armature* hero = Dunmarrow::load2CreateHeroArmature(42);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getArmatureName(), "m_b_0042");
    EXPECT_EQ(hero->getAnimation()->getCurrentMovementIndex(), 0);
    Dunmarrow::load2CreateHeroArmature(42);  // reloaded each time
    EXPECT_EQ(addedCount("json/texture/monster/b/m_b_0042.ExportJson"), 2u);
    Dunmarrow::removeHeroArmatureFile(42);
    EXPECT_FALSE(store()->isFileLoaded("json/texture/monster/b/m_b_0042.ExportJson"));

    // An unknown name is reported in the log and gives null; the program goes on.
    EXPECT_EQ(Dunmarrow::createArmatureAndPlayDefaultByName("no_such_armature", 0), nullptr);
    EXPECT_NE(log.records().find("[TOLVE]: ASSERT: {createArmatureAndPlayDefaultByName"), std::string::npos)
        << log.records();
}

TEST_F(EffectFixture, AnAsyncLoadWithNothingToLoadStillCompletesNextFrame) {
    effects().loadArmatureFileSync(1);
    struct Case {
        const char* name;
        int id;
    } cases[] = {{"id 0", 0}, {"id above the rows", 3}, {"row already loaded", 1}};
    for (const Case& c : cases) {
        std::vector<float> progress;
        const size_t added = store()->addedRecord().size();
        eng::Node* target = eng::Node::create();
        // The test holds its own reference just for the call. After the release, the target lives
        // on through the pending completion.
        target->retain();
        effects().loadArmatureFileAsync(c.id, target, [&progress](float p) { progress.push_back(p); });
        target->release();  // the pending completion holds the target
        EXPECT_TRUE(progress.empty()) << c.name << ": never from inside the call";
        eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
        eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
        // Two frames have passed, so a single 1.0 also shows that the completion is not repeated.
        EXPECT_EQ(progress, std::vector<float>{1.0f}) << c.name;
        EXPECT_EQ(store()->addedRecord().size(), added) << c.name << ": nothing loaded";
    }
}

TEST_F(EffectFixture, DestroyingTheTableUnloadsItsEffects) {
    effects().loadMultiArmatureFileSync(1, 2, 0);
    ASSERT_TRUE(store()->isFileLoaded(kSkel1));
    mgr.reset();
    EXPECT_FALSE(store()->isFileLoaded(kSkel1));
    EXPECT_FALSE(store()->isFileLoaded(kSkel2));
    // A new manager takes the place of the destroyed one, so the global does not keep pointing at
    // freed memory.
    mgr = std::make_unique<Dunmarrow::CGameDataManager>();
    Dunmarrow::GGameDataMgr = mgr.get();
}

// The cut is made on the final value, not on the change: 255 to 0 at half time is 255 - 127.5 =
// 127.5, shown as 127, whereas cutting the change to 127 first would give 128.
TEST_F(EffectFixture, WidgetFadeCutsToWholeValues) {
    struct Case {
        uint8_t from, to;
        float at;
        int shows;
    } cases[] = {{255, 0, 0.5f, 127}, {0, 255, 0.5f, 127}, {100, 200, 0.25f, 125}, {200, 100, 1.0f, 100}, {50, 50, 0.7f, 50}};
    for (const Case& c : cases) {
        eng::RefPtr<eng::ui::Widget> widget(eng::ui::Widget::create());
        widget->setOpacity(c.from);
        scene->addChild(widget.get());
        widget->runAction(CWidgetFadeTo::create(1.0f, c.to));
        // The fade lasts 1 s, so a single step of c.at seconds is also the fraction of the fade
        // that has passed.
        eng::Director::getInstance()->mainLoop(c.at);
        EXPECT_EQ(widget->getOpacity(), c.shows) << int(c.from) << "->" << int(c.to) << " at " << c.at;
        widget->removeFromParent();
    }

    // A plain node is left as it is; a copy keeps the duration and the target opacity.
    eng::RefPtr<eng::Node> node(eng::Node::create());
    node->setOpacity(200);
    scene->addChild(node.get());
    CWidgetFadeTo* fade = CWidgetFadeTo::create(2.0f, 10);
    node->runAction(fade);
    // Halfway from 200 to 10 a widget would show 105; the plain node stays at 200.
    eng::Director::getInstance()->mainLoop(1.0f);
    EXPECT_EQ(node->getOpacity(), 200);
    eng::RefPtr<CWidgetFadeTo> copy(fade->clone());
    EXPECT_FLOAT_EQ(copy->getDuration(), 2.0f);
    EXPECT_EQ(copy->getToOpacity(), 10);
}

}  // namespace
