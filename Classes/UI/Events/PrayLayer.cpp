/*
 * Offers a stamina prayer during two spans of the local day. RefreshUpdate reads the clock and the
 * player's flags, opens or closes the button and stores the window it found. A press starts the
 * effect and sends the request; the reply in ReceivePrayMsg sets the stamina and marks the stored
 * window as used, which keeps the button closed at later checks. The button and CurrentWindow
 * share one time rule, so they can't disagree about the hours.
 */
#include "UI/Events/PrayLayer.h"

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/ByteReader.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Player.h"
#include "Engine/GameLayer.h"
#include "Engine/GameScene.h"
#include "Engine/ShellClock.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "NetWork/NetPacket.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Events/PrayPageLayouts.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_animation.h"
#include "engine/ui/widget.h"

namespace Dunmarrow {
namespace Event {

namespace {

CPrayLayer* s_pPrayLayer = nullptr;

const eng::Vec2 kEffectPoint(384, 640);
constexpr int kEffectLoop = -1;

// The window rule on the local time now (the shell's wall clock, the environment's time zone).
bool InWindowNow(int& window) {
    const std::time_t now = static_cast<std::time_t>(Engine::wallClockSeconds());
    std::tm local{};
    // localtime_r fills the local buffer and returns null for a time it cannot convert;
    // IsInRightTime turns that null into "outside".
    return CPrayLayer::IsInRightTime(localtime_r(&now, &local), window);
}

}  // namespace

bool CPrayLayer::IsInRightTime(const std::tm* localTime, int& window) {
    window = 0;
    if (!localTime) return false;
    const int hour = localTime->tm_hour;
    // Only the hour is compared, so the last hour counts in full: 13:59 has hour 13 and is in
    // window 0, while 14:00 fails both tests.
    if (hour >= 11 && hour <= 13) return true;
    if (hour >= 17 && hour <= 19) {
        window = 1;
        return true;
    }
    return false;
}

int CPrayLayer::CurrentWindow() {
    int window = 0;
    // IsInRightTime leaves window at 0 on failure, so the bool must be tested; -1 keeps "outside"
    // apart from window 0.
    return InWindowNow(window) ? window : -1;
}

CPrayLayer* CPrayLayer::Instance() { return s_pPrayLayer; }

CPrayLayer::CPrayLayer() {
    m_eKind = ET_PRAY;
    DM_CLAIM_INSTANCE(s_pPrayLayer, CPrayLayer);
    g_pPrayLayer = this;
}

CPrayLayer::~CPrayLayer() {
    // The effects leave the root before their armature files go.
    for (eng::Armature** effect : {&m_pIdleEffect, &m_pPrayEffect}) {
        // An effect that was never made is skipped; the release pairs with the retain made when
        // the effect was stored.
        if (!*effect) continue;
        if (m_pRootWidget) m_pRootWidget->removeNode(*effect);
        (*effect)->release();
        *effect = nullptr;
    }
    if (GGameDataMgr) GGameDataMgr->m_EffectAnimationData.removeMultiArmatureFile(kIdleEffect, kPrayEffect, 0);
    DM_DROP_INSTANCE(s_pPrayLayer, CPrayLayer);
    // Cleared only while it still points here, so a page that has since taken over the pointer
    // keeps it. The cast compares the IPrayLayer part, whose address can differ from the object's
    // own.
    if (g_pPrayLayer == static_cast<IPrayLayer*>(this)) g_pPrayLayer = nullptr;
}

void CPrayLayer::prepareProgress() {
    // A rebuild (reconnect) finds everything made already.
    if (m_pRootWidget) return;
    if (!LoadRootWidget(PrayLayout::kFile)) return;
    m_pPrayBtn = LoginLayouts::FindWidget(m_pRootWidget, PrayLayout::kPrayBtn);
    if (m_pPrayBtn) OnTouchEnded(m_pPrayBtn, [this] { PrayBtn(); });
    if (GGameDataMgr && !m_pIdleEffect) {
        m_pIdleEffect = GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(kIdleEffect, kEffectPoint,
                                                                                       kEffectLoop, 1.0f, 0);
        if (m_pIdleEffect) {
            // The page holds its own reference, so the pointer stays valid even if the effect
            // leaves the root; the destructor gives it back.
            m_pIdleEffect->retain();
            m_pRootWidget->addNode(m_pIdleEffect, kIdleEffectZ);
        }
    }
}

void CPrayLayer::RefreshUpdate() {
    int window = 0;
    const bool inWindow = InWindowNow(window);
    // Stored even outside both windows, where it is 0. At 18:00 it becomes 1, at 15:00 it is 0
    // with the button closed.
    m_iPrayWindow = window;
    if (!m_pPrayBtn) return;
    // The flags of the two windows are neighbours, so the window number is the offset: hour 18
    // gives window 1 and tests EGF_PRAY_0 + 1.
    const bool open = inWindow && !Data::g_player.GetGameFlag(Data::EGF_PRAY_0 + window);
    m_pPrayBtn->setBright(open);
    m_pPrayBtn->setTouchEnabled(open);
}

void CPrayLayer::PlayPrayEffect() {
    if (m_pPrayEffect) {
        // Replayed from its first movement; it is put back should it have left the root.
        m_pPrayEffect->getAnimation()->playWithIndex(0, kEffectLoop);
        if (!m_pPrayEffect->getParent() && m_pRootWidget) m_pRootWidget->addNode(m_pPrayEffect, kPrayEffectZ, kPrayEffectTag);
        return;
    }
    if (!GGameDataMgr || !m_pRootWidget) return;
    m_pPrayEffect =
        GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(kPrayEffect, kEffectPoint, kEffectLoop, 1.0f, 0);
    if (!m_pPrayEffect) return;
    // Retained like the idle effect, so later presses replay this one object instead of making
    // another.
    m_pPrayEffect->retain();
    m_pRootWidget->addNode(m_pPrayEffect, kPrayEffectZ, kPrayEffectTag);
}

void CPrayLayer::PrayBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    // Stamina above the cap ends the press after the click sound, with no effect and no request;
    // exactly 9999 still goes through.
    if (Data::g_player.GetPlayerData().dwTili > kStaminaCap) return;
    PlayPrayEffect();
    GameNet::SendNetRequest(GameNet::Build_NET_GS_AWARD_TILI(), GameNet::ENetWait::Spinner);
}

void CPrayLayer::ReceivePrayMsg(Net::_SNetPacket* packet) {
    RemoveNetDelayLayer();
    // A null packet becomes an empty reader, so it ends in the same logged refusal as a packet too
    // short for the number.
    ByteReader reader = packet ? ByteReader(packet->Data(), packet->DataLen) : ByteReader(nullptr, 0);
    int32_t stamina = 0;
    if (!reader.i32(stamina)) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "pray reply of %u bytes carries no stamina: ignored",
                       packet ? static_cast<unsigned>(packet->DataLen) : 0u);
        return;
    }
    // A negative value would wrap to the cap through the unsigned setter: it counts as none.
    Data::g_player.SetCurTili(stamina < 0 ? 0u : static_cast<uint32_t>(stamina));
    // The window of the last check: the one the prayer was made in unless the hour moved on.
    Data::g_player.SetGameFlag(Data::EGF_PRAY_0 + m_iPrayWindow, true);
    Game::CRootScene::ShowSystemTips(Game::GameString(kPrayedText));
    EventSystem::Sound::playEffect(kPraySound);
    if (m_pPrayBtn) {
        // Closes the button at once; the flag just set makes the next RefreshUpdate in this window
        // reach the same state.
        m_pPrayBtn->setBright(false);
        m_pPrayBtn->setTouchEnabled(false);
    }
}

}  // namespace Event
}  // namespace Dunmarrow
