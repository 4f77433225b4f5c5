#pragma once
// Screens' tests over the sample tables: they load once a suite (the screens only read them) and
// each test points the game at them again after its fresh shell.
#include <memory>
#include <string>

#include "Data/doc/GameDataManager.h"
#include "shell_fixture.h"

namespace shelltest {

class SampleTablesTest : public ShellTest {
protected:
    static void SetUpTestSuite() {
        eng::FileUtils::getInstance()->setSearchPaths({std::string(DM_ASSETS) + "/"});
        tables_ = std::make_unique<CGameDataManager>();
        GGameDataMgr = tables_.get();
        tables_->ReadDatData();
    }
    static void TearDownTestSuite() {
        GGameDataMgr = nullptr;
        tables_.reset();
    }
    void SetUp() override {
        ShellTest::SetUp();
        GGameDataMgr = tables_.get();
    }

    static inline std::unique_ptr<CGameDataManager> tables_;
};

}  // namespace shelltest
