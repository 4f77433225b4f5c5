/*
 * Shows which material activities are on record, one per slot, and opens the stage list of the
 * slot whose Go is tapped. JudgeActivityOpen runs on each entry and fills m_abOpen and
 * m_aiActivity, which OnGo then reads. The page also reads the pending finger slot from the hub
 * and clears it there on a Go or on leaving.
 */
#include "UI/EventCopy/EventMaterialLayer.h"

#include <string>

#include "Core/Logger.h"
#include "Data/doc/GameActivityData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "System/BattleLayerData.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/EventCopy/ChallengeLayer.h"
#include "UI/EventCopy/EventCopyLayer.h"
#include "UI/EventCopy/EventCopyLayouts.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Home/MainBottomLayer.h"
#include "engine/armature/armature.h"
#include "engine/ui/widget.h"

namespace Dunmarrow {

namespace {

constexpr int kClickSound = 2;
const eng::Color3B kGrey(66, 66, 66);
const eng::Color3B kWhite(255, 255, 255);

// Missing widgets are skipped, so a layout that lacks one still shows the others.
void tint(eng::ui::Widget* widget, bool open) {
    if (widget) widget->setColor(open ? kWhite : kGrey);
}

}  // namespace

bool CEventMaterialLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(EventMaterialLayout::kFile, true)) return false;
    for (int k = 0; k < kSlots; ++k) {
        m_apImage[k] = LoginLayouts::FindWidget(m_pLayoutRoot, std::to_string(EventMaterialLayout::kSlotImageTag + k));
        m_apGo[k] = LoginLayouts::FindWidget(m_pLayoutRoot, std::to_string(EventMaterialLayout::kGoBtnTag + k));
        // The index is captured by value, as the loop variable is gone when the tap comes.
        OnTouchEnded(m_apGo[k], [this, k] { OnGo(k); });
    }
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, EventMaterialLayout::kReturnBtn), [this] { OnReturn(); });
    return true;
}

void CEventMaterialLayer::onEnter() {
    OpenDifferentLayerNoviceGuide();
    CGameBaseLayer::onEnter();
    ShowMainBottomLayer(this);
    JudgeActivityOpen();
}

void CEventMaterialLayer::onExit() {
    // Leaving ends the hand-over, so the finger does not appear again on the next visit.
    clearMaterialFinger();
    HideMainBottomLayer();
    CGameBaseLayer::onExit();
}

void CEventMaterialLayer::JudgeActivityOpen() {
    const CGameActivityData* table = GGameDataMgr ? &GGameDataMgr->m_GameActivityData : nullptr;
    // Results of the last visit are wiped first; a slot with no matching record would otherwise
    // keep its old activity and stay open.
    for (int k = 0; k < kSlots; ++k) {
        m_abOpen[k] = 0;
        m_aiActivity[k] = 0;
    }
    const auto& records = CGmameResetBuyTimesData::ShareData()->getActivitys();
    for (int k = 0; k < kSlots; ++k) {
        const int slot = k + 1;
        for (const auto& record : records) {
            const int id = record.first;
            // The id alone tells whether an activity is a material one; its table row then tells
            // the slot.
            if (!Battle::IsMaterialActivity(id)) continue;
            const ActivityItem* row = table ? table->getGameActivity(id) : nullptr;
            // Rows number the slots from 1, so aiInfo[0] = 2 fills index 1. Without the table no
            // row is found and all the slots stay closed.
            if (!row || row->aiInfo[0] != slot) continue;
            m_aiActivity[k] = id;
            m_abOpen[k] = 1;
            // The first match wins, so later records for the same slot are ignored.
            break;
        }
        const bool open = m_abOpen[k] != 0;
        tint(m_apImage[k], open);
        if (m_apImage[k]) tint(dynamic_cast<eng::ui::Widget*>(m_apImage[k]->getChildByTag(EventMaterialLayout::kSlotChildImageTag)), open);
        tint(m_apGo[k], open);
        // The finger is placed whether or not the slot is open. The button's position is used
        // without conversion, which relies on button and finger sharing one coordinate space.
        if (g_pEventCopyLayer && g_pEventCopyLayer->materialFingerPending() && g_pEventCopyLayer->materialSlot() == slot &&
            Game::g_pIndicateArmature && m_apGo[k]) {
            Game::g_pIndicateArmature->setVisible(true);
            Game::g_pIndicateArmature->setPosition(m_apGo[k]->getPosition());
        }
    }
}

void CEventMaterialLayer::clearMaterialFinger() {
    // With nothing pending the finger is left alone, since it may have been shown for another
    // purpose.
    if (!g_pEventCopyLayer || !g_pEventCopyLayer->materialFingerPending()) return;
    g_pEventCopyLayer->ClearMaterialFinger();
    if (Game::g_pIndicateArmature) Game::g_pIndicateArmature->setVisible(false);
}

void CEventMaterialLayer::OnGo(int slot) {
    EventSystem::Sound::playEffect(kClickSound);
    clearMaterialFinger();
    // A closed slot has activity 0, so the test keeps that value from reaching the stage list.
    if (slotOpen(slot)) CreateChallengeLayer(static_cast<unsigned short>(m_aiActivity[slot]));
}

void CEventMaterialLayer::OnReturn() {
    EventSystem::Sound::playEffect(kClickSound);
    // Goes back to the hub by opening its interface; the finger is then cleared by onExit.
    Game::CRootScene::OpenInterface(Game::UILT_EventCopy);
}

}  // namespace Dunmarrow
