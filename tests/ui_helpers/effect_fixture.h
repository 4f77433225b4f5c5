/*
 * Gives effect tests a running scene and armature files that the loader can really find on disk.
 * SetUp resets the engine singletons, points the global manager at the fixture's own, then fills
 * its table and writes one file per row. Tests work through effects() and compare the outcome with
 * store(). TearDown undoes the setup, since the singletons and the global pointer outlive a single
 * test.
 */
#pragma once
// An effect table of two rows in a manager of the test's own, and their armature files in a
// fresh folder on the search paths.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "Data/doc/GameDataManager.h"
#include "core/log_capture.h"
#include "dat_writer.h"
#include "engine/armature/armature_data_manager.h"
#include "engine/console.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/node.h"
#include "test_support/temp_dir.h"

namespace uihelpertest {

// Movement 0 is "play", 12 frames, and movement 1 is "idle", which loops; tests refer to them by
// these indexes. The name is pasted into the JSON unescaped, so it must hold no quotes or
// backslashes.
inline std::string armatureFile(const std::string& name) {
    return R"({"format": "dm-armature", "version": 1, "armatures": [{"name": ")" + name +
           R"(", "movements": [{"name": "play", "frames": 12}, {"name": "idle", "frames": 30, "loop": true}]}]})";
}

class EffectFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance()->reset();
        store()->reset();
        eng::FileUtils::getInstance()->setPopupNotify(false);
        eng::FileUtils::getInstance()->setSearchPaths({dir.path() + "/"});
        eng::Console::setSink([](const std::string&) {});
        saved_ = Dunmarrow::GGameDataMgr;
        Dunmarrow::GGameDataMgr = mgr.get();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);

        // Effect ids 1 and 2: rows in file order (their own ids differ on purpose).
        tablec::DatWriter w(8);
        // The fifth and seventh columns make the file path: skel1 and fx1 give
        // json/texture/fx1/skel1.ExportJson, which the files written below must match.
        w.i32(501).str("fx_one").str("img1").str("sheet1").str("skel1").i32(0).str("fx1").str("").endRow();
        w.i32(502).str("fx_two").str("img2").str("sheet2").str("skel2").i32(0).str("fx2").str("").endRow();
        const auto bytes = w.bytes();
        ASSERT_TRUE(effects().LoadContentFromMemory(bytes.data(), bytes.size(), "EffectData"));
        write("json/texture/fx1/skel1.ExportJson", armatureFile("fx_one"));
        write("json/texture/fx2/skel2.ExportJson", armatureFile("fx_two"));
    }
    void TearDown() override {
        store()->reset();
        // Members are destroyed after TearDown, so the global stops pointing at mgr while mgr
        // still exists.
        Dunmarrow::GGameDataMgr = saved_;
        eng::Console::setSink(nullptr);
        eng::Director::getInstance()->reset();
        eng::FileUtils::getInstance()->reset();
    }
    void write(const std::string& relative, const std::string& text) {
        const std::string path = dir.file(relative);
        // An ofstream does not create folders, so the parents are made first.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
    }
    Dunmarrow::CEffectAnimationData& effects() { return mgr->m_EffectAnimationData; }
    static eng::ArmatureDataManager* store() { return eng::ArmatureDataManager::getInstance(); }
    // The record keeps earlier loads, so a file that was removed and loaded again counts twice.
    size_t addedCount(const std::string& file) const {
        size_t n = 0;
        for (const auto& f : store()->addedRecord()) n += f == file;
        return n;
    }

    coretest::LogCapture log;
    dmtest::TempDir dir;
    std::unique_ptr<Dunmarrow::CGameDataManager> mgr = std::make_unique<Dunmarrow::CGameDataManager>();
    // Not owned here; the pointer is of no use once TearDown has reset the director.
    eng::Scene* scene = nullptr;

private:
    Dunmarrow::CGameDataManager* saved_ = nullptr;
};

}  // namespace uihelpertest
