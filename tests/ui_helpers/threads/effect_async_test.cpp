/*
 * Exercises the loading of effect files in the background and the step into battle that follows
 * it. Completion is seen only by running frames, so the tests start a load, check that nothing has
 * finished inside the call, and then run frames until a callback sets a local variable. Effect
 * rows are loaded through effects(), and battle files through the shared loader, which calls one
 * handler when its queue is done.
 */
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "GameLogic/Effect/EffectManage.h"
#include "engine/armature/armature.h"
#include "ui_helpers/effect_fixture.h"
#include "test_support/run_frames.h"
#include "dat_writer.h"

namespace {

using Dunmarrow::EffectManage::CEffectManage;

class EffectAsync : public uihelpertest::EffectFixture {
protected:
    // The loader is shared and outlives the test, while the handlers set below refer to local
    // variables of the test bodies. Clearing the handler first keeps a later load from calling
    // into variables that no longer exist.
    void TearDown() override {
        CEffectManage::sharedSkillEffectLoad()->setEnterBattleHandler(nullptr);
        EffectFixture::TearDown();
    }
    void frames(int n) { eng::Director::getInstance()->runFrames(n, 1.0f / 60.0f); }
    template <class F>
    static bool runUntil(F done) { return dmtest::runFramesUntil(done); }
};

TEST_F(EffectAsync, RowCountsAsLoadedOnlyWhenTheCallerEndsIt) {
    eng::RefPtr<eng::Node> target(eng::Node::create());
    std::vector<float> progress;
    // The callback itself ends the row with loadArmatureFileEnd, and this is the step after which
    // wLoadState is expected to be 1. Until frames have run, the state stays 0.
    effects().loadArmatureFileAsync(1, target.get(), [&](float p) {
        progress.push_back(p);
        effects().loadArmatureFileEnd(1);
    });
    EXPECT_NE(log.records().find("synchronous loading effect[ID=501]"), std::string::npos);
    EXPECT_EQ(effects().GetEffectAnimation(1)->wLoadState, 0);
    // Also guards progress.back() below, which is undefined on an empty vector.
    ASSERT_TRUE(runUntil([&] { return !progress.empty(); }));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(effects().GetEffectAnimation(1)->wLoadState, 1);

    // Meanwhile a row still in flight is loaded at once when an effect of it is wanted.
    bool second = false;
    // This callback does not end the row, so the state of 1 seen below comes from
    // createAndPlayAnimationByID and not from the background load.
    effects().loadArmatureFileAsync(2, nullptr, [&](float) { second = true; });
    EXPECT_NE(effects().createAndPlayAnimationByID(2, eng::Vec2(), 0, 1.0f, 0), nullptr);
    EXPECT_EQ(effects().GetEffectAnimation(2)->wLoadState, 1);
    // The background load still reports after the row was loaded directly. Waiting for it also
    // matters because the callback writes to second, which lives only as long as this test.
    ASSERT_TRUE(runUntil([&] { return second; }));
}

// The handler must run exactly once for each batch, whether the batch holds misses, files or both,
// and wherever the miss stands. The rows use one loader and one skeleton file in turn, so later
// rows also ask for a file that an earlier row requested.
TEST_F(EffectAsync, BattleLoadAlwaysCompletesOnce) {
    write("json/texture/monster/b/m_b_0007.ExportJson", uihelpertest::armatureFile("m_b_0007"));
    const std::string skeleton = "json/texture/monster/b/m_b_0007.ExportJson";
    CEffectManage* loader = CEffectManage::sharedSkillEffectLoad();
    int entered = 0;
    loader->setEnterBattleHandler([&] { ++entered; });

    // The skill-effect table is empty here, so every skill-effect id misses.
    struct Case {
        const char* name;
        std::vector<int> effectIds;  // before the skeletons
        int skeletons;
        std::vector<int> lateIds;    // after them
    } cases[] = {
        {"nothing to load", {7, 8}, 0, {}},
        {"a miss first, then a file", {7}, 1, {}},
        {"files, then a miss", {}, 2, {9}},
        {"files only", {}, 1, {}},
    };
    for (const Case& c : cases) {
        entered = 0;
        for (int id : c.effectIds) loader->loadEffectArmatureDsync(id);
        for (int i = 0; i < c.skeletons; ++i) loader->loadSkeletonFileDsync(skeleton);
        for (int id : c.lateIds) loader->loadEffectArmatureDsync(id);
        EXPECT_EQ(entered, 0) << c.name << ": never from inside the call";
        ASSERT_TRUE(runUntil([&] { return entered > 0; })) << c.name;
        // Extra frames give a second, unwanted call the chance to show up before the counter is
        // compared with 1.
        frames(5);
        EXPECT_EQ(entered, 1) << c.name;
        EXPECT_EQ(loader->pendingLoads(), 0) << c.name;
    }
}

TEST_F(EffectAsync, BattleLoaderTakesSkillEffectsFromTheirFolder) {
    std::vector<std::string> lines;
    // The sink writes into the local vector, so it is replaced at the end of the test, before the
    // vector goes away.
    eng::Console::setSink([&lines](const std::string& l) { lines.push_back(l); });
    // Six columns: the two integers, the three file names and the final integer. The row's id is
    // 31, the number passed to the loader below.
    tablec::DatWriter w(6);
    w.ints({31, 0}).str("skill31.png").str("skill31.plist").str("skill31.ExportJson").i32(0).endRow();
    const auto bytes = w.bytes();
    ASSERT_TRUE(mgr->m_SkillEffectData.LoadContentFromMemory(bytes.data(), bytes.size(), "SkillEffectData"));
    const std::string skill = "json/texture/jntx2/skill31.ExportJson";
    const std::string hero = "json/texture/monster/b/m_b_0008.ExportJson";
    write(skill, uihelpertest::armatureFile("skill31"));
    write(hero, uihelpertest::armatureFile("m_b_0008"));
    // Looks for the path anywhere in the captured console lines. This is how requests for files
    // that do not exist can be observed.
    auto mentioned = [&lines](const std::string& path) {
        for (const auto& l : lines)
            if (l.find(path) != std::string::npos) return true;
        return false;
    };

    CEffectManage* loader = CEffectManage::sharedSkillEffectLoad();
    loader->loadEffectArmature(31);
    EXPECT_TRUE(store()->isFileLoaded(skill));
    EXPECT_NE(store()->getArmatureData("skill31"), nullptr);
    // The picture and the sheet are asked for in the same folder (neither exists here).
    EXPECT_TRUE(mentioned("json/texture/jntx2/skill31.png"));
    EXPECT_TRUE(mentioned("json/texture/jntx2/skill31.plist"));
    loader->loadSkeletonFile(hero);
    EXPECT_TRUE(store()->isFileLoaded(hero));

    // The background form queues the same files and enters the battle when they are in.
    store()->removeArmatureFileInfo(skill);
    int entered = 0;
    loader->setEnterBattleHandler([&] { ++entered; });
    loader->loadEffectArmatureDsync(31);
    // The queued load is counted at once, before a frame has run.
    EXPECT_EQ(loader->pendingLoads(), 1);
    ASSERT_TRUE(runUntil([&] { return entered > 0; }));
    EXPECT_TRUE(store()->isFileLoaded(skill));
    // The file was added once by the direct load and once by the background load, after its data
    // had been removed in between.
    EXPECT_EQ(addedCount(skill), 2u);
    eng::Console::setSink([](const std::string&) {});
}

}  // namespace
