/*
 * Checks skeletal animations from their exported files to the events they send while playing. A
 * file is loaded into a shared store, which holds its data by armature name; Armature::create then
 * builds a node from that data, or gives null for a name the store lacks. Playback starts through
 * the armature's animation object and moves on as the fixture steps frames. The store is one
 * object shared by the tests here, so the fixture empties it around each one and a test loads the
 * files it needs itself.
 */
#include "engine/armature/armature.h"

#include "engine/armature/armature_data_manager.h"
#include "engine/texture_cache.h"
#include "engine/ui/image_view.h"
#include "engine_ui/ui_fixture.h"

namespace {

using eng::Armature;
using eng::ArmatureDataManager;
using eng::MovementEventType;

class ArmatureTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // If hit01 stayed loaded from an earlier test, the first create in
        // StoreAddsFilesAndCreatesByName would succeed where it expects null.
        store()->reset();
    }
    void TearDown() override {
        store()->reset();
        UiFixture::TearDown();
    }
    static ArmatureDataManager* store() { return ArmatureDataManager::getInstance(); }
};

TEST_F(ArmatureTest, StoreAddsFilesAndCreatesByName) {
    EXPECT_EQ(Armature::create("hit01"), nullptr);  // not loaded yet
    EXPECT_TRUE(logged("armature \"hit01\" is not in the armature data"));

    ASSERT_TRUE(store()->addArmatureFileInfo("json/texture/fx/hit01.ExportJson"));
    // The file's own picture and sheet come with it.
    EXPECT_NE(eng::TextureCache::getInstance()->textureForKey("json/texture/fx/hit01.png"), nullptr);
    EXPECT_TRUE(eng::SpriteFrameCache::getInstance()->isSheetLoaded("json/texture/fx/hit01.plist"));
    // This form names the picture and sheet explicitly. They are hit01's, already loaded by the
    // first call, so naming them again has to be accepted.
    ASSERT_TRUE(store()->addArmatureFileInfo("json/texture/fx/hit01.png", "json/texture/fx/hit01.plist",
                                             "json/texture/fx/hero.ExportJson"));
    EXPECT_EQ(store()->armatureCount(), 2u);

    Armature* a = Armature::create("hit01");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getContentSize(), eng::Size(200, 160));
    EXPECT_EQ(a->getOffsetPoints(), eng::Vec2(-100, -20));
    EXPECT_FLOAT_EQ(a->getTotalTime(), 6.0f / 60.0f);  // the first movement before anything played
    EXPECT_EQ(a->getBone("Layer2")->getParent(), a->getBone("Layer1"));

    // Bad files add nothing and say why; a removed file's armatures are gone.
    struct Bad {
        const char* file;
        const char* log;
    } bad[] = {
        {"json/texture/fx/missing.ExportJson", "armature json/texture/fx/missing.ExportJson: cannot be read"},
        {"json/texture/fx/broken.ExportJson", "armature json/texture/fx/broken.ExportJson: armatures[0].movements[0].frames"},
        {"json/all_widgets.json", "format: expected \"dm-armature\""},
    };
    for (const auto& b : bad) {
        // A rejected file must not be marked as loaded, or isFileLoaded would promise data that
        // create cannot find.
        EXPECT_FALSE(store()->addArmatureFileInfo(b.file)) << b.file;
        EXPECT_TRUE(logged(b.log)) << b.file;
        EXPECT_FALSE(store()->isFileLoaded(b.file));
    }
    store()->removeArmatureFileInfo("json/texture/fx/hero.ExportJson");
    EXPECT_EQ(Armature::create("m_b_0001"), nullptr);
    EXPECT_NE(Armature::create("hit01"), nullptr);
    // The three rejected files are absent from the record, which names just the file that was
    // loaded and then removed.
    EXPECT_EQ(store()->removedRecord(), std::vector<std::string>{"json/texture/fx/hero.ExportJson"});
}

TEST_F(ArmatureTest, RunningArmatureSendsEventsFrameByFrame) {
    ASSERT_TRUE(store()->addArmatureFileInfo("json/texture/fx/hit01.ExportJson"));
    eng::RefPtr<Armature> a(Armature::create("hit01"));  // ours, to look at it after it left
    std::vector<std::string> log;
    // Both callbacks append to one log, so the comparison below also fixes the order between
    // movement events and frame events.
    a->setMovementEventCallFunc([&log](Armature* arm, MovementEventType t, const std::string& m) {
        log.push_back(std::to_string(int(t)) + " " + m);
        // The usual effect ending: the armature removes itself when its movement completes.
        if (t == MovementEventType::Complete) arm->removeFromParent();
    });
    a->setFrameEventCallFunc([&log](Armature*, const std::string& e, int f) { log.push_back(e + "@" + std::to_string(f)); });
    a->getAnimation()->play("play", 0);
    scene->addChild(a.get());
    // Ten frames outlast the six of this movement, so completion and the removal it triggers both
    // happen within this call.
    frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"0 play", "shake@2", "hurt@4", "1 play"}));
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(ArmatureTest, TotalTimeIgnoresPlaybackSpeedButDurationDoesNot) {
    // Effect code sets a speed and then divides the total time by it: the speed must count once.
    ASSERT_TRUE(store()->addArmatureFileInfo("json/texture/fx/hit01.ExportJson"));
    Armature* a = Armature::create("hit01");
    struct Case {
        const char* movement;
        float speed;
        float total;     // frames / (60 x the movement's own speed)
        float duration;  // the same, also divided by the playback speed
    } cases[] = {
        {"play", 1, 6.0f / 60, 6.0f / 60},
        {"play", 2, 6.0f / 60, 3.0f / 60},
        {"idle", 2, 4.0f / 30, 4.0f / 60},  // own speed 0.5
    };
    for (const auto& c : cases) {
        // The same armature runs through all the cases, so each one sets its speed before playing.
        // For idle, 4 frames at 60 x 0.5 a second give a total of 4/30 s; playback at speed 2
        // halves the duration to 4/60 s and leaves the total alone.
        a->getAnimation()->setSpeedScale(c.speed);
        ASSERT_TRUE(a->getAnimation()->play(c.movement));
        EXPECT_FLOAT_EQ(a->getTotalTime(), c.total) << c.movement << " x" << c.speed;
        EXPECT_FLOAT_EQ(a->getAnimation()->getMovementDuration(c.movement), c.duration) << c.movement << " x" << c.speed;
    }
}

TEST_F(ArmatureTest, BoneShowsAWidgetAsItsDisplay) {
    ASSERT_TRUE(store()->addArmatureFileInfo("json/texture/fx/hit01.ExportJson"));
    Armature* a = Armature::create("hit01");
    eng::Bone* bone = a->getBone("Layer1");
    ASSERT_NE(bone, nullptr);
    EXPECT_EQ(bone->getDisplayTexture(0), "hit01_0.png");
    auto* picture = eng::ui::ImageView::create();
    // Slot 0 already holds the texture from the file; the widget takes its place there and becomes
    // the bone's child once the slot is shown.
    bone->addDisplay(picture, 0);
    bone->changeDisplayWithIndex(0, true);
    EXPECT_EQ(bone->getDisplayRenderNode(), picture);
    EXPECT_EQ(picture->getParent(), bone);
    auto* label = eng::ui::ImageView::create();
    bone->addDisplay(label, 1);  // another slot: the shown one stays
    EXPECT_EQ(picture->getParent(), bone);
    // Changing slots detaches the old display before the checks below: a bone shows one display at
    // a time, and -1 shows none.
    bone->changeDisplayWithIndex(1, false);
    EXPECT_EQ(picture->getParent(), nullptr);
    EXPECT_EQ(label->getParent(), bone);
    bone->changeDisplayWithIndex(-1, false);
    EXPECT_EQ(bone->getDisplayRenderNode(), nullptr);
    bone->changeDisplayWithIndex(7, false);  // no such slot: nothing changes
    EXPECT_EQ(bone->getDisplayIndex(), -1);
}

}  // namespace
