/*
 * Gives the result screen tests one known start and the means to tap, step frames and read back
 * what happened. SetUp builds on the home fixture: it resets the role and the battle globals,
 * registers the popups, and hands the screens links that mostly append a line to calls_ instead of
 * opening another layer. A test then opens a screen, drives it with tapWidget and frames, and
 * checks calls_, sent_ or the widgets' text. The links capture this, so TearDown has to drop them
 * while the fixture still exists.
 */
#pragma once
// The home fixture (sample tables, guide mask, requests recorded) with the stage result screens
// registered, the links to the stage maps recorded, and the role, the drop record, the challenge
// counts and the battle kind back to a known start.
#include <string>
#include <vector>

#include "Data/doc/ResetPurchaseData.h"
#include "Data/login/LoginValues.h"
#include "GameLogic/Net/GameReplyHandlers.h"
#include "System/BattleLayerData.h"
#include "System/BoxDropData.h"
#include "System/WarFront.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Stage/results/BattleOverLayer.h"
#include "UI/Stage/results/StageLinks.h"
#include "UI/Stage/results/StageResults.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widgets.h"
#include "home_bars/home_fixture.h"

namespace stageresultstest {

using namespace Dunmarrow;

class ResultsTest : public homebarstest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        g_iFreshmanGuideStatus = 0;  // the guide stays out of these screens unless a test turns it on
        // The role is replaced whole, so a field not set below, such as wVipLevel or dwExp, starts
        // at its default whatever an earlier test left there.
        role() = GameNet::_SSCPlayerData();
        role().wLevel = 10;
        role().dwTili = 100;
        role().dwDiamond = 1000;
        connected_ = true;
        RegisterStageResults();
        SStageLinks links;
        // Read through this at the time of the call, so a test can change backTarget_ after SetUp.
        links.selectBackLayerForBattleMode = [this] { return backTarget_; };
        links.openEliteInnerLayer = [this](int id) { calls_.push_back("elite " + std::to_string(id)); };
        links.reloadMissionList = [this] { calls_.push_back("reload list"); };
        links.refreshMissionItem = [this] { calls_.push_back("refresh item"); };
        links.openInterfaceBattleLayer = [this](unsigned mission, int act, int kind, int flag) {
            calls_.push_back("battle " + std::to_string(mission) + " " + std::to_string(act) + " " + std::to_string(kind) +
                             " " + std::to_string(flag));
        };
        links.getMaxEliterChapterId = [] { return 1; };
        links.ordinaryMapExists = [] { return true; };
        links.setChapterRewardBtn = [this](int kind, int big) {
            calls_.push_back("reward button " + std::to_string(kind) + " " + std::to_string(big));
        };
        // Answers with unlockAnswer_ as it stands when the screen asks. The default 0 lets the
        // screen stay; the level-up sweep test answers 1 and expects the results to close.
        links.open2FunctionLayer = [this](bool) {
            calls_.push_back("unlock notice");
            return unlockAnswer_;
        };
        links.initializeChallengeTimes = [this] { calls_.push_back("challenge times"); };
        SetStageLinks(std::move(links));
        CBoxDropData::SharedBoxDropData()->InitializeData();
        CBoxDropData::SharedBoxDropData()->SetRequestSaoDangTimes(0);
        CGmameResetBuyTimesData::ShareData()->ReleaseAllData();
        Battle::CBattleLayerData::SharedBattleBaseData()->SetBattleType(Battle::BPT_Checkpoint);
        g_iPVEOrPVP = 1;
        g_iMissionID = 10101;
        g_iActID = 0;
        g_iRcvBattleExp = 0;
        g_iRcvBattleGold = 0;
        Front::g_WarFront.SetDeadNum(0);
        Data::g_PassMissionInfo = Data::SPassMissionInfo();
        // The elite missions of the sample's first big chapter.
        g_iEliteMissionBeginID = 19101;
        g_iEliteMissionEndID = 19999;
    }
    void TearDown() override {
        g_iEliteMissionBeginID = g_iEliteMissionEndID = 0;
        // An empty set replaces the lambdas, which would otherwise keep pointing at a destroyed
        // fixture.
        SetStageLinks({});
        ClearPopupFactories();
        CGmameResetBuyTimesData::ShareData()->ReleaseAllData();
        role() = GameNet::_SSCPlayerData();
        HomeTest::TearDown();
    }

    static GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }

    // A tap at the centre of the widget (world coordinates).
    void tapWidget(eng::ui::Widget* widget) {
        // A failed check leaves only this helper; the calling test goes on without the tap.
        ASSERT_NE(widget, nullptr);
        const eng::Vec2 at = widget->convertToWorldSpace(eng::Vec2(widget->getSize().width / 2, widget->getSize().height / 2));
        director()->getTouchDispatcher()->tap(at);
    }
    void tapAt(float x, float y) { director()->getTouchDispatcher()->tap(eng::Vec2(x, y)); }
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    static std::string text(eng::ui::Widget* root, const char* path) {
        auto* label = dynamic_cast<eng::ui::Label*>(LoginLayouts::FindWidget(root, path));
        return label ? label->getStringValue() : std::string("<none>");
    }
    static bool usable(eng::ui::Widget* button) { return button && button->isTouchEnabled() && button->isBright(); }
    bool called(const std::string& call) const {
        for (const std::string& c : calls_)
            if (c == call) return true;
        return false;
    }
    // Searches from the newest record back and gives null when nothing matches. The pointer refers
    // into sent_ and is not a copy.
    const homebarstest::SSent* lastSent(uint8_t type, uint8_t id) const {
        for (auto it = sent_.rbegin(); it != sent_.rend(); ++it)
            if (it->type == type && it->id == id) return &*it;
        return nullptr;
    }

    int backTarget_ = 4;
    int unlockAnswer_ = 0;
    std::vector<std::string> calls_;
};

}  // namespace stageresultstest
