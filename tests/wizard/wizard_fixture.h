/*
 * Builds the shared ground of the wizard race tests: entrant records made byte by byte, a heat
 * source the test sets by hand, and a test class that puts the process-wide race manager and
 * player into a known state. A test fills the race with startRace, hooks up a FakeFront where heat
 * times matter, and reads the join list back through the row helpers. The manager outlives each
 * test, so TearDown unhooks the heat source and empties the race again.
 */
#pragma once
// The home fixture with the wizard race registered, the random source seeded, a level-40 player
// (the 30-100 band: race mission 50101, two heats, five tries a day) and the connection up.
#include <cstring>
#include <string>
#include <vector>

#include "Core/Random.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "System/BattleEvent.h"
#include "System/BattleLayerData.h"
#include "System/WarFront.h"
#include "UI/Activity/WizardRaceState.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Seams/BattleReplySeams.h"
#include "UI/Wizard/WizardJoinLayer.h"
#include "UI/Wizard/WizardScreens.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"
#include "home_bars/home_fixture.h"
#include "test_support/widget_touch.h"

namespace wizardtest {

using namespace Dunmarrow;

// An 81-byte entrant record.
inline std::vector<uint8_t> entrantRecord(uint64_t roleId, const char* name, uint8_t gender, uint16_t level,
                                          uint32_t heatTime, uint32_t battleValue) {
    std::vector<uint8_t> r(GameNet::SWizardCharInfo::kSize, 0);
    // Numbers go in low byte first: role id 90001 is 0x15F91, so the record starts 91 5F 01.
    for (int b = 0; b < 8; ++b) r[static_cast<size_t>(b)] = static_cast<uint8_t>(roleId >> (8 * b));
    // The name field is bytes 8 to 31; a name of 24 bytes fills it and leaves no terminator.
    std::memcpy(r.data() + 8, name, std::min<size_t>(std::strlen(name), 24));
    r[32] = gender;
    r[33] = static_cast<uint8_t>(level);
    r[34] = static_cast<uint8_t>(level >> 8);
    // All ten heats get the same time, from byte 37 to 76; 3000 ms is stored as B8 0B 00 00.
    for (int t = 0; t < 10; ++t)
        for (int b = 0; b < 4; ++b) r[37 + 4 * t + b] = static_cast<uint8_t>(heatTime >> (8 * b));
    for (int b = 0; b < 4; ++b) r[77 + static_cast<size_t>(b)] = static_cast<uint8_t>(battleValue >> (8 * b));
    return r;
}

// A battle front of our own: the heat timer and index the race reads.
struct FakeFront : IWizardHeatSource {
    float timer = 0;
    int heat = 0;
    // Taking the time empties it, so a test sets timer again before each heat.
    float TakeHeatTime() override {
        const float t = timer;
        timer = 0;
        return t;
    }
    int GetHeatIndex() const override { return heat; }
};

class WizardTest : public homebarstest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        RegisterWizardScreens();
        Random::Seed(5);
        connected_ = true;
        GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
        role.qwRoleID = 90001;
        std::strcpy(role.szRoleName, "Marsh");
        role.wLevel = 0;
        role.byGender = 0;
        role.byWizardSettleCount = 0;
        role.dwTili = 100;
        Data::g_player.SetLevel(40);
        g_iMissionID = 0;
        race().initializeData();
    }
    void TearDown() override {
        // A FakeFront is a local of the test body and is gone by now, so the manager must not keep
        // its address.
        race().setHeatSource(nullptr);
        race().initializeData();
        clearBattleEventList();
        Data::g_player.GetMutablePlayerData().qwRoleID = 0;
        HomeTest::TearDown();
    }

    static CEventWizardManager& race() { return *CEventWizardManager::sharedEventWizardManager(); }

    // The race start as the enter reply runs it, with `n` server entrants of 3000 ms heats.
    void startRace(int n) {
        race().initializeData();
        for (int i = 0; i < n; ++i) {
            const std::vector<uint8_t> r =
                entrantRecord(1000 + static_cast<uint64_t>(i), ("Rival" + std::to_string(i)).c_str(), 1, 30, 3000, 5000);
            race().initializeWizardPlayerInfo(i, r.data());
        }
        // Robots fill the slots after the n server entrants and the player takes slot 9: with n =
        // 2 the robots are 2 to 8.
        race().initializeRobotInfo(n);
        race().initializeSelfInfo();
    }

    static CWizardJoinLayer* joinLayer() { return dynamic_cast<CWizardJoinLayer*>(g_pWizardLayer); }
    static eng::ui::Widget* rowWidget(int row, const char* path) {
        CWizardJoinLayer* layer = joinLayer();
        eng::ui::Widget* item = layer && layer->GetList() ? layer->GetList()->getItem(row) : nullptr;
        return item ? LoginLayouts::FindWidget(item, path) : nullptr;
    }
    static std::string rowText(int row, const char* path) {
        auto* label = dynamic_cast<eng::ui::Label*>(rowWidget(row, path));
        return label ? label->getStringValue() : "<none>";
    }
    std::string lastTip() const { return scene_->GetLastTipText(); }
};

}  // namespace wizardtest
