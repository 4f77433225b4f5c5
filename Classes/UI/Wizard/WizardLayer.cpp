/*
 * Builds the pop-up in two stages: init loads the layout and hooks the two buttons, and entering
 * the scene fills in the figures from the config tables and the player. The fill also stores the
 * tries left in m_iTimes, which OnStart tests later, so the label and the test use the same
 * figure. A refused start leaves the pop-up open with a tip or the connection check's result,
 * while an accepted one takes it down and sends the request.
 */
#include "UI/Wizard/WizardLayer.h"

#include <cstdio>
#include <string>

#include "Config/GameString.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/MissionData.h"
#include "Data/doc/WizardRaceData.h"
#include "Data/role/GameObject.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/ConnectionCheck.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Wizard/WizardLayouts.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {
constexpr int kClickSound = 2;
constexpr unsigned kBagFullString = 66;
constexpr unsigned kNoTriesString = 89;
}  // namespace

CWizardLayer::CWizardLayer() { logCreateNow("CWizardLayer", this, __FUNCTION__, __LINE__); }

CWizardLayer::~CWizardLayer() { logDestroyNow("CWizardLayer", this, __FUNCTION__, __LINE__); }

bool CWizardLayer::init() {
    if (!initializeLayerFromJsonFile(WizardRaceLayout::kFile, kPriority)) return false;
    using LoginLayouts::FindWidget;
    OnTouchEnded(FindWidget(m_pLayoutRoot, WizardRaceLayout::kBackBtn), [this] {
        EventSystem::Sound::playEffect(kClickSound);
        // Kept as the last step: the parent's reference may be the only one left, so `this` may be
        // gone afterwards.
        removeFromParent();
    });
    OnTouchEnded(FindWidget(m_pLayoutRoot, WizardRaceLayout::kStartBtn), [this] {
        EventSystem::Sound::playEffect(kClickSound);
        OnStart();
    });
    return true;
}

void CWizardLayer::onEnter() {
    CFilterLayer::onEnter();
    initialize_LevelInfo();
}

// Needs the layout root from init. Each early return leaves m_iTimes as it was, at first 0, so
// with a table row missing OnStart answers with the no-tries tip.
void CWizardLayer::initialize_LevelInfo() {
    if (!GGameDataMgr) return;
    const Data::CPlayer& player = Data::g_player;
    const SWizardMatchData* match = GGameDataMgr->m_WizardMatchData.getWizardMatchBase(player.GetPlayerData().wLevel);
    if (!match) return;
    for (int i = 0; i < 3; ++i) {
        LoadNumberedPicture(LoginLayouts::FindWidget(m_pLayoutRoot, WizardRaceLayout::kPlaceDigit[i]),
                            WizardPictures::kTopDigit, i + 1);
        // The badge pictures for places 1 to 3 are numbered 4 to 6, hence i + 4 beside the digit's
        // i + 1.
        LoadNumberedPicture(LoginLayouts::FindWidget(m_pLayoutRoot, WizardRaceLayout::kPlaceBadge[i]),
                            WizardPictures::kPlaceBadge, i + 4);
        if (auto* value = LoginLayouts::Find<eng::ui::Label>(m_pLayoutRoot, WizardRaceLayout::kValue[i]))
            value->setText(std::to_string(match->aiLevelInfo[i][0]));
    }
    const SMissionBaseData* mission =
        GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(static_cast<unsigned>(match->iMissionId));
    if (!mission) return;
    const int daily = mission->GetDailyTimes();
    // Signed on purpose: 5 races settled against a daily count of 3 gives -2, shown as "-2/3" and
    // refused by the <= 0 test in OnStart.
    m_iTimes = daily - static_cast<int>(player.GetPlayerData().byWizardSettleCount);
    if (auto* label = LoginLayouts::Find<eng::ui::Label>(m_pLayoutRoot, WizardRaceLayout::kStartLabel)) {
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", m_iTimes, daily);
        label->setText(text);
    }
}

void CWizardLayer::OnStart() {
    const Data::CPlayer& player = Data::g_player;
    // A bag over its capacity is refused as well as one exactly full.
    if (player.GetObjectCount(Data::ET_EQUIP) >= static_cast<size_t>(player.GetEquipBagCapacity())) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kBagFullString));
        return;
    }
    if (m_iTimes <= 0) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kNoTriesString));
        return;
    }
    if (!UiCommon::TestGameConnection()) return;
    retain();  // the request goes out after the pop-up has left its node
    removeFromParent();
    GameNet::SendNetRequest(GameNet::Build_NET_GS_BATTLE_WIZARD_ENTER(), GameNet::ENetWait::Spinner);
    // This may destroy the layer, so no member may be used after it.
    release();
}

void OpenWizardLayer() {
    if (CWizardLayer* layer = CWizardLayer::create()) Game::CRootScene::sharedRootScene()->Add2ndNodeChild(layer);
}

}  // namespace Dunmarrow
