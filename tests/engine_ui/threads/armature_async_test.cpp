/*
 * Queues armature files on the shared store, runs frames until their completions arrive, then
 * checks order, progress, thread and what ended up in the caches. Completions go through
 * recorder() into done, whose size tells runUntil when to stop. The store is a singleton, so the
 * fixture resets it around each test; a file left over from another test would turn a fresh load
 * into an already loaded one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/armature/armature.h"
#include "engine/armature/armature_data_manager.h"
#include "engine/texture_cache.h"
#include "engine_ui/ui_fixture.h"
#include "test_support/run_frames.h"

namespace {

using eng::ArmatureDataManager;

class ArmatureAsyncTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        store()->reset();
    }
    void TearDown() override {
        // The store is emptied first, while the director and file utils are still as the test left
        // them; UiFixture::TearDown resets those.
        store()->reset();
        UiFixture::TearDown();
    }
    static ArmatureDataManager* store() { return ArmatureDataManager::getInstance(); }

    template <class F>
    static bool runUntil(F done) { return dmtest::runFramesUntil(done); }

    // One completion as it arrived. Its index in done is the completion order, which the progress
    // checks depend on.
    struct Completion {
        float progress;
        bool onMainThread;
    };
    // The callback holds a plain this and appends to done without a lock, so it has to run on the
    // main thread and while the fixture exists.
    eng::ArmatureDataManager::AsyncCallback recorder() {
        return [this](float p) { done.push_back({p, std::this_thread::get_id() == mainThread}); };
    }
    // Taken when the fixture is constructed, on the thread that also runs the test body.
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<Completion> done;
};

TEST_F(ArmatureAsyncTest, CompletesOnTheMainThreadWithProgress) {
    eng::RefPtr<eng::Node> keep(eng::Node::create());  // outlives the frames' pool drains
    eng::Node* target = keep.get();
    // Baseline before queueing: the first check needs just a rise, while the exact count of 1 is
    // checked at the end.
    const unsigned refs = target->getReferenceCount();
    store()->addArmatureFileInfoAsync("json/texture/fx/hit01.ExportJson", target, recorder());
    store()->addArmatureFileInfoAsync("json/texture/fx/broken.ExportJson", nullptr, recorder());
    store()->addArmatureFileInfoAsync("json/texture/fx/hero.ExportJson", nullptr, recorder());
    EXPECT_GT(target->getReferenceCount(), refs);  // held until its completion ran
    EXPECT_TRUE(done.empty());                      // never from inside the call
    ASSERT_TRUE(runUntil([this] { return done.size() == 3; }));
    for (const auto& c : done) EXPECT_TRUE(c.onMainThread);
    // The divisor is the number of files queued, good or bad: 1/3, then 2/3 with the broken file,
    // then 3/3.
    EXPECT_FLOAT_EQ(done[0].progress, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(done[1].progress, 2.0f / 3.0f);  // a bad file still finishes
    EXPECT_FLOAT_EQ(done[2].progress, 1.0f);
    EXPECT_EQ(target->getReferenceCount(), 1u);  // only ours is left
    EXPECT_TRUE(logged("armature json/texture/fx/broken.ExportJson"));
    EXPECT_NE(eng::Armature::create("hit01"), nullptr);
    // The hero file registers its armature as m_b_0001, so the lookup name is not the file name.
    EXPECT_NE(eng::Armature::create("m_b_0001"), nullptr);
    EXPECT_EQ(store()->pendingAsyncLoads(), 0u);
}

TEST_F(ArmatureAsyncTest, FileAlreadyLoadedStillCompletesThroughTheMainLoop) {
    ASSERT_TRUE(store()->addArmatureFileInfo("json/texture/fx/hit01.ExportJson"));
    store()->addArmatureFileInfoAsync("json/texture/fx/hit01.ExportJson", nullptr, recorder());
    EXPECT_TRUE(done.empty());
    // One frame has to be enough here, as the file is already in the store.
    frames(1);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_FLOAT_EQ(done[0].progress, 1.0f);
    EXPECT_TRUE(done[0].onMainThread);

    // Cached and fresh files queued together share one progress count.
    store()->addArmatureFileInfoAsync("json/texture/fx/hero.ExportJson", nullptr, recorder());
    store()->addArmatureFileInfoAsync("json/texture/fx/hit01.ExportJson", nullptr, recorder());
    ASSERT_TRUE(runUntil([this] { return done.size() == 3; }));
    // The finished load above no longer counts: the new batch has two files, so 1/2 and then 2/2.
    EXPECT_FLOAT_EQ(done[1].progress, 0.5f);
    EXPECT_FLOAT_EQ(done[2].progress, 1.0f);
}

TEST_F(ArmatureAsyncTest, PictureAndSheetGivenWithTheFileReachTheCaches) {
    // Whether the armature file is fresh or already loaded, the picture and sheet passed with it
    // are added once its completion ran.
    const std::string picture = "json/texture/fx/hit01.png";
    const std::string sheet = "json/texture/fx/hit01.plist";
    for (const bool preloaded : {false, true}) {
        store()->reset();
        // An entry left from the first pass would satisfy the wait for size 1 at once.
        done.clear();
        if (preloaded) {
            ASSERT_TRUE(store()->addArmatureFileInfo("json/texture/fx/hero.ExportJson"));
        }
        // Cleared after the preload, so that a picture or sheet found later was added by the call
        // below.
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        store()->addArmatureFileInfoAsync(picture, sheet, "json/texture/fx/hero.ExportJson", nullptr, recorder());
        ASSERT_TRUE(runUntil([this] { return done.size() == 1; })) << "preloaded " << preloaded;
        EXPECT_NE(eng::TextureCache::getInstance()->textureForKey(picture), nullptr) << "preloaded " << preloaded;
        EXPECT_TRUE(eng::SpriteFrameCache::getInstance()->isSheetLoaded(sheet)) << "preloaded " << preloaded;
        EXPECT_NE(eng::Armature::create("m_b_0001"), nullptr) << "preloaded " << preloaded;
    }
}

}  // namespace
