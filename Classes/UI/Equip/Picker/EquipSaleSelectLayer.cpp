/*
 * Keeps a running gold total for the ticked pieces and sends them for sale in one request, without
 * a confirmation in between. Cells change the shared tick list and report a price difference,
 * while ticking everything sums the list afresh. The reply destroys the requested pieces,
 * refreshes the bag and closes the pop-up.
 */
#include "UI/Equip/Picker/EquipSaleSelectLayer.h"

#include <algorithm>
#include <climits>
#include <string>

#include "Core/Logger.h"
#include "Data/role/Bag.h"
#include "Data/role/Equip.h"
#include "Data/role/EquipPicker.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Equip/Picker/EquipPickerLayouts.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {
constexpr int kSellSound = 12;
using Data::g_ChooseHeroIndexList;
using LoginLayouts::Find;
using LoginLayouts::FindWidget;
}  // namespace

CEquipSaleSelectLayer* CEquipSaleSelectLayer::Instance() { return dynamic_cast<CEquipSaleSelectLayer*>(g_pEquipSaleLayer); }

CEquipSaleSelectLayer::CEquipSaleSelectLayer() : CEquipBulkSelectLayer(EquipPicker::kSaleMode) {
    if (g_pEquipSaleLayer) logSecondInstance("CEquipSaleSelectLayer", __LINE__);
    g_pEquipSaleLayer = this;
    logCreateNow("CEquipSaleSelectLayer", this, __FUNCTION__, __LINE__);
}

CEquipSaleSelectLayer::~CEquipSaleSelectLayer() {
    logDestroyNow("CEquipSaleSelectLayer", this, __FUNCTION__, __LINE__);
    // Leaves the pointer alone when a newer instance has taken it over.
    if (g_pEquipSaleLayer == static_cast<IEquipSaleSelectLayer*>(this)) g_pEquipSaleLayer = nullptr;
}

bool CEquipSaleSelectLayer::init() {
    if (!initList(EquipSaleLayout::kFile, EquipSaleLayout::kReturnBtn, EquipSaleLayout::kFilterBtn)) return false;
    if (auto* title = Find<eng::ui::ImageView>(m_pLayoutRoot, EquipSaleLayout::kTitle))
        title->loadTexture(EquipPickerPictures::kSaleTitle);
    OnTouchEnded(FindWidget(m_pLayoutRoot, EquipSaleLayout::kSellBtn), [this] { SaleBtn(); });
    return true;
}

void CEquipSaleSelectLayer::OnOpened() {
    m_iGold = 0;
    SetSaleInfo();
}

void CEquipSaleSelectLayer::OnAllTicked() {
    // Summed in 64 bits and capped afterwards: prices adding up to 3,000,000,000 show as
    // 2,147,483,647 instead of wrapping to a negative number. A slot that no longer holds a piece
    // adds nothing.
    long long total = 0;
    for (uint16_t slot : g_ChooseHeroIndexList)
        if (const Data::CEquip* piece = Data::g_player.GetBag().getEquipByPos(slot)) total += piece->GetSellPrice();
    m_iGold = static_cast<int32_t>(std::min<long long>(total, INT_MAX));
    SetSaleInfo();
}

void CEquipSaleSelectLayer::SetSaleInfo() {
    if (auto* gold = Find<eng::ui::Label>(m_pLayoutRoot, EquipSaleLayout::kGold)) gold->setText(std::to_string(m_iGold));
    // The count is the size of the tick list itself, so a cell has to change that list before it
    // reports its price, or the label lags one tick behind.
    if (auto* count = Find<eng::ui::Label>(m_pLayoutRoot, EquipSaleLayout::kCount))
        count->setText(std::to_string(g_ChooseHeroIndexList.size()));
}

void CEquipSaleSelectLayer::UpdateSaleGoldInfo(int delta) {
    // The difference is positive for a tick and negative for an untick: 300 with -120 becomes 180.
    // It is added in 64 bits so that the limits can be applied before narrowing.
    const long long total = static_cast<long long>(m_iGold) + delta;
    m_iGold = static_cast<int32_t>(std::max<long long>(INT_MIN, std::min<long long>(total, INT_MAX)));
    SetSaleInfo();
}

void CEquipSaleSelectLayer::SaleBtn() {
    EventSystem::Sound::playEffect(kSellSound);
    SendTicked(GameNet::Build_NGE_GS_EQUIP_SELL);
}

void CEquipSaleSelectLayer::ReceiveSaleInfoFromServer(Net::_SNetPacket*) {
    // Keeps a stray reply from closing the pop-up and dropping ticks the player has not sent.
    if (!IsRequestPending()) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "sale reply without a sale of this pop-up: ignored");
        return;
    }
    // Runs before the bag is refreshed, so that the bag does not list sold pieces again.
    DestroyRequested();
    if (g_pEquipBagLayer) g_pEquipBagLayer->Refresh();
    RemoveNetDelayLayer();
    // The list is global and outlives the pop-up; left filled, it would carry the sold slots into
    // the next screen that uses it.
    g_ChooseHeroIndexList.clear();
    removeFromParentAndCleanup(true);  // last: this may be the pop-up's final reference
}

void OpenEquipSaleSelectLayer() {
    if (g_pEquipSaleLayer) return;
    if (CEquipSaleSelectLayer* layer = CEquipSaleSelectLayer::create()) Game::CRootScene::sharedRootScene()->Add2ndNodeChild(layer);
}

}  // namespace Dunmarrow
