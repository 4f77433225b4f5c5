/*
 * Runs a decompose round. The button opens the confirmation, whose yes handler calls back into the
 * list to send the ticked bag slots; the reply then gives the player the new items, shows them,
 * destroys the pieces the request named and reads the list again. List and confirmation find each
 * other through two global instance pointers instead of holding one another, so the confirmation
 * copes with a list that has gone. The reply handler acts only while a request of this list is
 * pending.
 */
#include "UI/Equip/Picker/EquipFenJieSelectLayer.h"

#include <vector>

#include "Core/Logger.h"
#include "Data/role/EquipPicker.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/AwardFunctions.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Equip/Picker/EquipPickerLayouts.h"
#include "UI/Equip/Picker/EquipPickerRules.h"
#include "UI/Tips/NetDelayLayer.h"

namespace Dunmarrow {

namespace {
constexpr int kClickSound = 2;
constexpr int kFenJieSound = 12;
constexpr uint8_t kAwardItem = 2;
CFenJieTipsLayer* s_pFenJieTipsLayer = nullptr;
using Data::g_ChooseHeroIndexList;
using LoginLayouts::FindWidget;
}  // namespace

// ---------------------------------------------------------------- the decompose list

CEquipFenJieSelectLayer* CEquipFenJieSelectLayer::Instance() {
    // The global has the interface's type, so a cast down to the concrete list is needed; it
    // yields null while no list exists.
    return dynamic_cast<CEquipFenJieSelectLayer*>(g_pEquipFenJieLayer);
}

CEquipFenJieSelectLayer::CEquipFenJieSelectLayer() : CEquipBulkSelectLayer(EquipPicker::kFenJieMode) {
    if (g_pEquipFenJieLayer) logSecondInstance("CEquipFenJieSelectLayer", __LINE__);
    g_pEquipFenJieLayer = this;
    logCreateNow("CEquipFenJieSelectLayer", this, __FUNCTION__, __LINE__);
}

CEquipFenJieSelectLayer::~CEquipFenJieSelectLayer() {
    logDestroyNow("CEquipFenJieSelectLayer", this, __FUNCTION__, __LINE__);
    // Cleared only when it still names this object: a second instance overwrites the pointer in
    // its constructor, and the death of the first must not wipe it.
    if (g_pEquipFenJieLayer == static_cast<IEquipFenJieSelectLayer*>(this)) g_pEquipFenJieLayer = nullptr;
}

bool CEquipFenJieSelectLayer::init() {
    if (!initList(EquipFenJieLayout::kFile, EquipFenJieLayout::kReturnBtn, EquipFenJieLayout::kFilterBtn)) return false;
    OnTouchEnded(FindWidget(m_pLayoutRoot, EquipFenJieLayout::kFenJieBtn), [this] { FenJieBtn(); });
    return true;
}

void CEquipFenJieSelectLayer::FenJieBtn() {
    EventSystem::Sound::playEffect(kFenJieSound);
    // Without a tick the press ends after the sound, so the confirmation is not opened for an
    // empty choice.
    if (!g_ChooseHeroIndexList.empty()) CreateFenJieTipsLayer();
}

void CEquipFenJieSelectLayer::SendFenJieMsgToServer() { SendTicked(GameNet::Build_NGE_GS_EQUIP_FenJie); }

void CEquipFenJieSelectLayer::ReceiveFenJieInfoFromServer(Net::_SNetPacket* packet) {
    if (!IsRequestPending()) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "decompose reply without a decompose of this pop-up: ignored");
        return;
    }
    std::vector<GameNet::SFenJieDropInfo> records;
    // All records are read before the first one is applied, so a payload that is too short leaves
    // the player's items and the ticked pieces as they were.
    if (!EquipPicker::ReadFenJieDrops(packet, records)) {
        RemoveNetDelayLayer();  // logged; nothing changes and the request stays pending
        return;
    }
    std::vector<GameNet::SShowRaiseHero> shown;
    for (const GameNet::SFenJieDropInfo& record : records) {
        // An empty record is passed over without ending the loop: counts of 5, 0 and 2 give two
        // items, not one.
        if (record.wCount == 0) continue;
        // Raises the pile of an item of that id (stopping at 65,535) or makes and gives a new
        // one; an id without a row or a refused item is dropped with its log line.
        if (!Data::g_player.AddNewItem(record.wItemId, record.qwUniqueId, record.wCount)) {
            LOG_TRACE_INFO(__FUNCTION__, __LINE__, "decompose item %u (%llu) not held: skipped", record.wItemId,
                           static_cast<unsigned long long>(record.qwUniqueId));
            continue;
        }
        // Filled only after the item was accepted, so the fly-in shows what the player really
        // received.
        GameNet::SShowRaiseHero entry;
        entry.byKind = kAwardItem;
        entry.wId = record.wItemId;
        entry.dwCount = record.wCount;
        entry.qwObjectId = record.qwUniqueId;
        shown.push_back(entry);
    }
    GameNet::OpenDropItemFlyLayer(shown);
    // Comes before both refreshes below, so that the list and the equipment bag are read again
    // without these pieces.
    DestroyRequested();
    g_ChooseHeroIndexList.clear();  // before the list is read again: no tick names a destroyed piece
    RefreshData();
    if (g_pEquipBagLayer) g_pEquipBagLayer->Refresh();
    RemoveNetDelayLayer();
}

// ---------------------------------------------------------------- the confirmation

CFenJieTipsLayer* CFenJieTipsLayer::Instance() { return s_pFenJieTipsLayer; }

CFenJieTipsLayer::CFenJieTipsLayer() { DM_CLAIM_INSTANCE(s_pFenJieTipsLayer, CFenJieTipsLayer); }

CFenJieTipsLayer::~CFenJieTipsLayer() { DM_DROP_INSTANCE(s_pFenJieTipsLayer, CFenJieTipsLayer); }

bool CFenJieTipsLayer::init() {
    if (!CFilterLayer::initializeLayerFromJsonFile(FenJieTipsLayout::kFile, kPriority)) return false;
    OnTouchEnded(FindWidget(m_pLayoutRoot, FenJieTipsLayout::kYesBtn), [this] { OnBtnYes(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, FenJieTipsLayout::kNoBtn), [this] { OnBtnNo(); });
    return true;
}

void CFenJieTipsLayer::OnBtnYes() {
    EventSystem::Sound::playEffect(kClickSound);
    // The list is looked up at the moment of the press; if it has closed meanwhile, nothing is
    // sent and the confirmation just goes away.
    if (CEquipFenJieSelectLayer* list = CEquipFenJieSelectLayer::Instance()) list->SendFenJieMsgToServer();
    removeFromParentAndCleanup(true);
}

void CFenJieTipsLayer::OnBtnNo() {
    EventSystem::Sound::playEffect(kClickSound);
    removeFromParentAndCleanup(true);
}

void OpenEquipFenJieSelectLayer() {
    // The list's constructor sets this pointer, so a repeated call returns here before a second
    // pop-up is made.
    if (g_pEquipFenJieLayer) return;
    if (CEquipFenJieSelectLayer* layer = CEquipFenJieSelectLayer::create())
        Game::CRootScene::sharedRootScene()->Add2ndNodeChild(layer);
}

void CreateFenJieTipsLayer() {
    // Pressing the decompose button twice therefore leaves one confirmation, not two that could
    // each send the request.
    if (s_pFenJieTipsLayer) return;
    if (CFenJieTipsLayer* tips = CFenJieTipsLayer::create()) Game::CRootScene::sharedRootScene()->Add2ndNodeChild(tips);
}

}  // namespace Dunmarrow
