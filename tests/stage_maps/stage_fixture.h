#pragma once
// The home bars' fixture with the stage screens registered, the challenge counts emptied, a
// progress record in big chapter 1 and a player with stamina and bag room; every pop-up the
// stage screens open through the registration point is recorded by name.
#include <any>
#include <string>
#include <vector>

#include "Data/doc/ResetPurchaseData.h"
#include "Data/login/LoginValues.h"
#include "Data/role/Player.h"
#include "System/BattleLayerData.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Stage/StageRules.h"
#include "UI/Stage/StageScreens.h"
#include "UI/Stage/results/StageResults.h"
#include "home_bars/home_fixture.h"

namespace stagetest {

using namespace Dunmarrow;

class StageTest : public homebarstest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        connected_ = true;
        RegisterStageScreens();
        g_GuideId = kGuideOverId;  // no guide step unless a test sets one
        CGmameResetBuyTimesData::ShareData()->ReleaseAllData();
        progress(101, 10103, 2, 19101, 0);
        role().dwTili = 80;
        role().wVipLevel = 0;
        role().wLevel = 0;
        Data::g_player.SetLevel(20);  // with its level row: the bag capacity
        g_iMissionID = 0;
        g_iActID = 0;
        g_bFromBattleOver = false;
        g_bBossFlagIgnore = false;
        Data::g_pIntoNormalChapter = nullptr;
        for (const char* name : {kBattleReminderPopup, kBattleLvRewardPopup, kSaoDangPopup})
            RegisterPopupFactory(name, [this, n = std::string(name)](const std::any& a) { popups_.push_back({n, a}); });
    }
    void TearDown() override {
        ClearPopupFactories();
        CGmameResetBuyTimesData::ShareData()->ReleaseAllData();
        HomeTest::TearDown();
    }
    static GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }
    static void progress(uint32_t story, uint32_t mission, uint32_t number, uint32_t elite, uint8_t passed) {
        Data::g_PassMissionInfo.dwStoryId = story;
        Data::g_PassMissionInfo.dwMissionId = mission;
        Data::g_PassMissionInfo.dwMissionNum = number;
        Data::g_PassMissionInfo.dwEliteMissionId = elite;
        Data::g_PassMissionInfo.byChallenged = passed;
    }
    static void record(uint32_t mission, uint8_t used, uint8_t resets, uint8_t stars) {
        const GameNet::SMissionChallengeDataInfo info{mission, used, resets, stars};
        CGmameResetBuyTimesData::ShareData()->createMissionChallengeData(&info);
    }
    int popupCount(const char* name) const {
        int n = 0;
        for (const auto& p : popups_) n += p.first == name ? 1 : 0;
        return n;
    }
    std::vector<std::pair<std::string, std::any>> popups_;
};

}  // namespace stagetest
