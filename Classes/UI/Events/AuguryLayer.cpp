/*
 * Lets the player spend a charge for an award, then wait for a countdown. prepareProgress builds
 * the widgets and the idle effect once. A tap goes to OnBtnAugury, which checks charges and
 * countdown, starts the effect and sends the request; nothing is deducted until the reply reaches
 * ReceiveAuguryInfo, which updates the player data, shows the awards and redraws both labels.
 * Charges and remaining time live in the shared player data, not in the page, so the redraw
 * methods read them afresh.
 */
#include "UI/Events/AuguryLayer.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/DailyTaskData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Player.h"
#include "Data/role/RoleTables.h"
#include "Engine/GameLayer.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "Event/GuiSystem.h"
#include "GameLogic/Net/AwardFunctions.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Events/PrayPageLayouts.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_animation.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {
namespace Event {

namespace {

CAuguryLayer* s_pAuguryLayer = nullptr;

const eng::Vec2 kEffectPoint(384, 640);
constexpr int kEffectLoop = -1;

GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }

// A null widget or one that is not a Label is skipped, so a failed lookup can be passed straight
// in; null text is shown as empty.
void setText(eng::ui::Widget* widget, const char* text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(widget)) label->setText(text ? text : "");
}

// The recovery time of a VIP level in seconds: its row's minutes x 60, 0 without a row.
uint32_t RecoverySeconds(int vipLevel) {
    // Multiplied in 64 bits and capped before the cast, so a huge minute count cannot wrap; a
    // negative one counts as 0. 30 minutes give 1800.
    const int64_t seconds = int64_t{std::max(0, Data::VipAuguryMinutes(vipLevel))} * 60;
    return static_cast<uint32_t>(std::min<int64_t>(seconds, std::numeric_limits<uint32_t>::max()));
}

}  // namespace

CAuguryLayer* CAuguryLayer::Instance() { return s_pAuguryLayer; }

CAuguryLayer::CAuguryLayer() {
    m_eKind = ET_AUGURY;
    DM_CLAIM_INSTANCE(s_pAuguryLayer, CAuguryLayer);
    g_pAuguryLayer = this;
}

CAuguryLayer::~CAuguryLayer() {
    // The effects leave the root before their armature files go.
    for (eng::Armature** effect : {&m_pIdleEffect, &m_pAuguryEffect}) {
        if (!*effect) continue;
        // The root lets go of the effect first; the release below then gives up the page's own
        // retain.
        if (m_pRootWidget) m_pRootWidget->removeNode(*effect);
        (*effect)->release();
        *effect = nullptr;
    }
    if (GGameDataMgr) GGameDataMgr->m_EffectAnimationData.removeMultiArmatureFile(kIdleEffect, kAuguryEffect, 0);
    DM_DROP_INSTANCE(s_pAuguryLayer, CAuguryLayer);
    // Cleared only while it still points at this page, so a page created later that took the
    // pointer over keeps it.
    if (g_pAuguryLayer == static_cast<IAuguryLayer*>(this)) g_pAuguryLayer = nullptr;
}

void CAuguryLayer::prepareProgress() {
    // A rebuild (reconnect) finds everything made already.
    if (m_pRootWidget) return;
    if (!LoadRootWidget(AuguryLayout::kFile)) return;
    m_pChargesLabel = LoginLayouts::FindWidget(m_pRootWidget, AuguryLayout::kChargesLabel);
    m_pCountdownLabel = LoginLayouts::FindWidget(m_pRootWidget, AuguryLayout::kCountdownLabel);
    // Stands until updateAuguryTime writes the real time.
    setText(m_pCountdownLabel, "00:00");
    m_pAuguryBtn = LoginLayouts::FindWidget(m_pRootWidget, AuguryLayout::kAuguryBtn);
    if (m_pAuguryBtn) OnTouchEnded(m_pAuguryBtn, [this] { OnBtnAugury(); });
    if (m_pIdleEffect) {
        LogAssert("prepareProgress", __FUNCTION__, __LINE__);
    } else if (GGameDataMgr) {
        m_pIdleEffect = GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(kIdleEffect, kEffectPoint,
                                                                                       kEffectLoop, 1.0f, 0);
        if (m_pIdleEffect) {
            // Matched by the release in the destructor; the pointer stays valid whatever the root
            // does with the node.
            m_pIdleEffect->retain();
            m_pRootWidget->addNode(m_pIdleEffect, kIdleEffectZ);
        }
    }
    RefreshAuguryState();
}

void CAuguryLayer::RefreshAuguryState() {
    const int charges = Data::g_player.GetPlayerData().cAuguryCount;
    // Only the charges decide here. During a countdown the button stays touchable, so that a tap
    // still gets the recovering tip from OnBtnAugury.
    if (m_pAuguryBtn) m_pAuguryBtn->setTouchEnabled(charges > 0);
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", charges, kMaxCharges);
    setText(m_pChargesLabel, text);
}

// The effect is created on the first use and kept for later ones, its own retain holding it even
// while it is outside the root.
void CAuguryLayer::PlayAuguryEffect() {
    if (m_pAuguryEffect) {
        // Replayed from its first movement; it is put back should it have left the root.
        m_pAuguryEffect->getAnimation()->playWithIndex(0, kEffectLoop);
        if (!m_pAuguryEffect->getParent() && m_pRootWidget)
            m_pRootWidget->addNode(m_pAuguryEffect, kAuguryEffectZ, kAuguryEffectTag);
        return;
    }
    // Without a root or data manager there is no effect, but OnBtnAugury sends its request all the
    // same.
    if (!GGameDataMgr || !m_pRootWidget) return;
    m_pAuguryEffect =
        GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(kAuguryEffect, kEffectPoint, kEffectLoop, 1.0f, 0);
    if (!m_pAuguryEffect) return;
    m_pAuguryEffect->retain();
    m_pRootWidget->addNode(m_pAuguryEffect, kAuguryEffectZ, kAuguryEffectTag);
}

void CAuguryLayer::OnBtnAugury() {
    EventSystem::Sound::playEffect(kAugurySound);
    const GameNet::_SSCPlayerData& r = Data::g_player.GetPlayerData();
    if (r.cAuguryCount <= 0) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kNoChargesText));
        return;
    }
    // Tested after the charges: with no charge left and time still running, the no-charges tip is
    // the one shown.
    if (r.dwAuguryLeftTime != 0) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kRecoveringText));
        return;
    }
    PlayAuguryEffect();
    // The charge count and the countdown are left alone here; ReceiveAuguryInfo changes them when
    // the reply arrives.
    GameNet::SendNetRequest(GameNet::Build_NGL_Augury_RecoverTime(), GameNet::ENetWait::Spinner);
}

void CAuguryLayer::ReceiveAuguryInfo(Net::_SNetPacket* packet) {
    GameNet::_SSCPlayerData& r = role();
    // Never below 0, whatever replies arrive.
    if (r.cAuguryCount > 0) --r.cAuguryCount;
    // The full recovery time starts over with each reply. It must be set before updateAuguryTime
    // below, which reads the remaining time back.
    Data::g_player.SetAuguryInitTime(RecoverySeconds(r.wVipLevel));
    CEveryDayUIData::SharedBaseData()->addEveryDayTaskSchedule(kAuguryDailyTask, 1);
    std::vector<GameNet::SShowRaiseHero> entries;
    GameNet::ConstructAwardAndGetRiseShowHero(packet, entries);
    GameNet::OpenDropItemFlyLayer(entries);
    RefreshAuguryState();
    // The new countdown shows at once, also when no charge is left to tick it.
    updateAuguryTime();
    RemoveNetDelayLayer();
}

void CAuguryLayer::updateAuguryTime() {
    if (!m_pRootWidget) return;
    const uint32_t left = Data::g_player.GetPlayerData().dwAuguryLeftTime;
    // While the layout is not running only a zero is written, so the label can still reach 00:00.
    if (!IsTheLayoutIsRunning() && left != 0) return;
    // Capped before the cast, because a value above the int maximum would come out negative.
    const int seconds = static_cast<int>(std::min<uint32_t>(left, std::numeric_limits<int>::max()));
    setText(m_pCountdownLabel, GetLeftTimeForStr(seconds, kTimeShowMinSec));
}

void RegisterAuguryTimeRefresh() {
    // The handler captures no page and looks one up when the message arrives, so it can be
    // installed before any page exists and outlive each of them.
    GuiSystem::setUIRefresh(EventSystem::UI::UMO_UpdateAuguryTime, [](int) {
        if (!g_pAuguryLayer) return;
        if (CAuguryLayer* page = CAuguryLayer::Instance()) page->updateAuguryTime();
    });
}

}  // namespace Event
}  // namespace Dunmarrow
