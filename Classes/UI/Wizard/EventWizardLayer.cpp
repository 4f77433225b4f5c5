/*
 * Binds the wizard race page's buttons to member functions and shows the main bottom layer for as
 * long as the page is on stage. Three of the actions just open another screen or pop-up. The
 * ranking is different: it prepares the shared rank data and sends a request, and shows nothing
 * itself.
 */
#include "UI/Wizard/EventWizardLayer.h"

#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Activity/RankListData.h"
#include "UI/Common/ConnectionCheck.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Seams/RankShopSeams.h"
#include "UI/Wizard/WizardLayer.h"
#include "UI/Wizard/WizardLayouts.h"

namespace Dunmarrow {

namespace {
constexpr int kClickSound = 2;
}

CEventWizardLayer::CEventWizardLayer() { logCreateNow("CEventWizardLayer", this, __FUNCTION__, __LINE__); }

CEventWizardLayer::~CEventWizardLayer() { logDestroyNow("CEventWizardLayer", this, __FUNCTION__, __LINE__); }

bool CEventWizardLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(EventWizardLayout::kFile, true)) return false;
    using LoginLayouts::FindWidget;
    struct SButton {
        const char* path;
        void (CEventWizardLayer::*action)();
    };
    // One row per button: adding a button takes a path and a member function here, and the loop
    // below gives it the click sound too.
    const SButton buttons[] = {{EventWizardLayout::kRaceBtn, &CEventWizardLayer::OnRace},
                               {EventWizardLayout::kRankBtn, &CEventWizardLayer::OnRank},
                               {EventWizardLayout::kRewardBtn, &CEventWizardLayer::OnRankReward},
                               {EventWizardLayout::kReturnBtn, &CEventWizardLayer::OnReturn}};
    for (const SButton& b : buttons) {
        // Copied out of the table because the callback captures it by value; the table is gone
        // once init returns, so a captured reference to b would dangle.
        const auto action = b.action;
        OnTouchEnded(FindWidget(m_pLayoutRoot, b.path), [this, action] {
            EventSystem::Sound::playEffect(kClickSound);
            (this->*action)();
        });
    }
    return true;
}

void CEventWizardLayer::onEnter() {
    CGameBaseLayer::onEnter();
    ShowMainBottomLayer(this);
}

// Undoes onEnter in reverse order: the bottom layer goes first, then the base class does its own
// leaving.
void CEventWizardLayer::onExit() {
    HideMainBottomLayer();
    CGameBaseLayer::onExit();
}

void CEventWizardLayer::OnRace() { OpenWizardLayer(); }

// The connection is tested before the shared rank data is touched, so a failed test leaves the
// earlier list as it was. Purpose, type and clearing all come before the send, so that the data is
// ready by the time the reply arrives.
void CEventWizardLayer::OnRank() {
    if (!UiCommon::TestGameConnection()) return;
    CRankListData& ranks = *CRankListData::ShareData();
    // A purpose left by another screen would send the reply there instead of the event rank list.
    ranks.setRankListPurpose(0);
    ranks.setRankType(RLT_MAGIC);
    ranks.clearRankData(RLT_MAGIC);
    GameNet::SendNetRequest(GameNet::Build_NET_GS_RANK_WIZARD(), GameNet::ENetWait::Spinner);
}

void CEventWizardLayer::OnRankReward() { OpenPopup(kEventWizardRankRewardPopup); }

void CEventWizardLayer::OnReturn() { Game::CRootScene::OpenInterface(Game::UILT_EventCopy); }

}  // namespace Dunmarrow
