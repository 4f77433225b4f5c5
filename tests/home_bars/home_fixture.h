/*
 * Puts the globals of the home screens into a fixed state before a test and detaches the test from
 * them afterwards. SetUp installs the player hooks, the guide hooks and the request sink; the last
 * two append to vectors that the tests read back in order. Those callbacks capture the fixture and
 * the player hooks are one of its members, so TearDown has to detach them before the object dies.
 * A derived fixture calls this SetUp before its own changes and this TearDown after undoing them.
 */
#pragma once
// The shell of shell_fixture.h with the sample tables loaded once per program, a small guide
// table of its own, the guide on, the mask registered and every request recorded.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Config/GameString.h"
#include "Data/doc/GameDataManager.h"
#include "Data/login/LoginState.h"
#include "Data/role/Player.h"
#include "Data/role/PlayerHooks.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Home/HomeBars.h"
#include "UI/Home/MainBottomLayer.h"
#include "dat_writer.h"
#include "engine/file_utils.h"
#include "shell/sample_tables_fixture.h"

namespace homebarstest {

using namespace Dunmarrow;

struct SSent {
    uint8_t type;
    uint8_t id;
    std::vector<uint8_t> payload;
};

// The guide table columns a test may choose; loadGuide writes 0 into the remaining two.
struct SGuideRowSpec {
    int id, advance, screen, deferred, groupEnd;
    const char* text;
    int x, y, group, fingerOnly;
};

class HomeTest : public shelltest::SampleTablesTest {
protected:
    static void SetUpTestSuite() {
        SampleTablesTest::SetUpTestSuite();
        Game::initializeGameString();
    }

    void SetUp() override {
        SampleTablesTest::SetUp();
        // The guide status is saved and put back, while the other guide globals are simply set to
        // fixed values.
        savedStatus_ = g_iFreshmanGuideStatus;
        g_iFreshmanGuideStatus = 1;
        g_iPlayStartAnumationState = 2;
        g_GuideId = 0;
        g_bInTheSameLayer = 0;
        g_bOnlyGuideArrow = 0;
        std::memset(Data::g_player.GetMutablePlayerData().szRoleName, 0, sizeof Data::g_player.GetMutablePlayerData().szRoleName);
        Data::g_player.SetGameFlag(14, false);
        RegisterHomeBars();
        Data::SetPlayerHooks(&hooks_);
        Game::AddIndicateArmature();
        SGuideBattleHooks hooks;
        hooks.setFrontState = [this](int state) { frontStates_.push_back(state); };
        hooks.setNoviceGuideTime = [this](float seconds) { guideTimes_.push_back(seconds); };
        SetGuideBattleHooks(std::move(hooks));
        GameNet::setNetRequestSink([this](uint8_t type, uint8_t id, const std::vector<uint8_t>& payload) {
            sent_.push_back({type, id, payload});
        });
    }
    void TearDown() override {
        Data::SetPlayerHooks(nullptr);
        GameNet::setNetRequestSink(nullptr);
        SetGuideBattleHooks({});
        Game::CleanOtherGlobalInfo();  // drops the retained mask
        RestSkipData();
        g_iFreshmanGuideStatus = savedStatus_;
        g_GuideId = 0;
        g_bInTheSameLayer = 0;
        ShellTest::TearDown();
    }

    static void loadGuide(const std::vector<SGuideRowSpec>& rows) {
        // Twelve columns: six numbers, the text, then five numbers. A row written with another
        // count would not fit the table.
        tablec::DatWriter w(12);
        for (const SGuideRowSpec& r : rows) {
            w.ints({r.id, r.advance, r.screen, r.deferred, 0, r.groupEnd}).str(r.text);
            w.ints({r.x, r.y, 0, r.group, r.fingerOnly}).endRow();
        }
        static std::vector<uint8_t> bytes;  // the table keeps pointers into its buffer
        bytes = w.bytes();
        // A failed load ends only this function, since a fatal assertion returns from where it
        // stands; the calling test runs on.
        ASSERT_TRUE(tables_->m_FreshmanGuideData.LoadContentFromMemory(bytes.data(), bytes.size(), "guide"));
    }

    // The guide ids reported with (2,20), in order.
    std::vector<int> guideReports() const {
        std::vector<int> ids;
        for (const SSent& s : sent_) {
            // The id travels low byte first: 0x2C, 0x01 gives 44 + 256 = 300. A (2,20) request of
            // another length is left out.
            if (s.type == 2 && s.id == 20 && s.payload.size() == 2) ids.push_back(s.payload[0] | (s.payload[1] << 8));
        }
        return ids;
    }
    int sentCount(uint8_t type, uint8_t id) const {
        int n = 0;
        for (const SSent& s : sent_) n += (s.type == type && s.id == id) ? 1 : 0;
        return n;
    }

    std::vector<SSent> sent_;
    std::vector<int> frontStates_;
    std::vector<float> guideTimes_;
    CScreenPlayerHooks hooks_;

private:
    int32_t savedStatus_ = 1;
};

}  // namespace homebarstest
