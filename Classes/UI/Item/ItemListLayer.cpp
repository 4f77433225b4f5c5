/*
 * Lists the player's items in a table and applies the server's answer to a use request. Refresh
 * refills m_Items and reloads the table, whose callbacks read that list by index. After queueing a
 * request the row or the count pop-up calls SetPendingUse; ReceiveDropMsg then books the result
 * from that record, clears it and reloads the table. There is room for one pending use, so a
 * second call overwrites the first. The top and bottom bars are put up on entering and taken down
 * on leaving.
 */
#include "UI/Item/ItemListLayer.h"

#include <algorithm>

#include "Core/Logger.h"
#include "Data/doc/EquipData.h"
#include "Data/role/Bag.h"
#include "Data/role/Item.h"
#include "Data/role/Player.h"
#include "Engine/Resolution.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Home/TopLayers.h"
#include "UI/Item/ItemBagLayouts.h"
#include "UI/Item/ItemListItem.h"
#include "UI/Item/ItemUse.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

const eng::Vec2 kTablePosition(20, 270);
const eng::Size kTableSize(740, 730);
const eng::Vec2 kItemPosition(-15, 0);
// The bar above the table, in design points (turned into screen points at construction).
constexpr float kIgnoreX = 9, kIgnoreY = 1000, kIgnoreWidth = 750, kIgnoreHeight = 200;

using LoginLayouts::Find;
using LoginLayouts::FindWidget;

}  // namespace

// The seam pointer has the interface type, so the cast leads back to the concrete screen. It gives
// null when no bag exists or when another class stands behind the pointer.
CItemListLayer* CItemListLayer::Instance() { return dynamic_cast<CItemListLayer*>(g_pItemBagLayer); }

// The instance pointer is the seam's (an IItemListLayer*), so the claim is written out here.
CItemListLayer::CItemListLayer()
    : m_IgnoreRect(Engine::CalculateScreenScaleX(kIgnoreX), Engine::CalculateScreenScaleY(kIgnoreY), kIgnoreWidth,
                   kIgnoreHeight) {
    if (g_pItemBagLayer) logSecondInstance("CItemListLayer", __LINE__);
    g_pItemBagLayer = this;
    logCreateNow("CItemListLayer", this, __FUNCTION__, __LINE__);
}

CItemListLayer::~CItemListLayer() {
    logDestroyNow("CItemListLayer", this, __FUNCTION__, __LINE__);
    // Cleared only while it still names this object, since a newer bag screen may already have
    // claimed it.
    if (g_pItemBagLayer == static_cast<IItemListLayer*>(this)) g_pItemBagLayer = nullptr;
    // The table holds plain pointers to this screen as data source and delegate. They are cut here
    // so that a table still retained elsewhere cannot call into a destroyed object.
    if (m_pTable) {
        m_pTable->setDataSource(nullptr);
        m_pTable->setDelegate(nullptr);
    }
}

bool CItemListLayer::init() {
    if (!initializeLayerFromJsonFile(ItemBagLayout::kFile)) return false;
    m_pCount = Find<eng::ui::Label>(m_pLayoutRoot, ItemBagLayout::kCount);
    // Items are not sold from here: the button stays hidden and untouchable.
    if (eng::ui::Widget* sell = FindWidget(m_pLayoutRoot, ItemBagLayout::kSellBtn)) {
        sell->setVisible(false);
        sell->setTouchEnabled(false);
    }
    // The screen is the data source from the start, but m_Items stays empty until onEnter calls
    // Refresh.
    m_pTable = CTableViewEX::create(this, kTableSize);
    if (!m_pTable) return false;
    m_pTable->setDirection(eng::ScrollViewDirection::Vertical);
    m_pTable->setVerticalFillOrder(eng::TableViewFillOrder::BottomUp);
    m_pTable->setBounceable(false);
    m_pTable->setPosition(kTablePosition);
    m_pTable->setDelegate(this);
    addChild(m_pTable, 1);
    return true;
}

void CItemListLayer::onEnter() {
    // Drops a use left from an earlier showing, so each entry starts with nothing pending.
    ClearPending();
    CGameBaseLayer::onEnter();
    ShowMainBottomLayer(this);
    ShowMainTopLayer(this);
    Refresh();
}

void CItemListLayer::onExit() {
    HideMainBottomLayer();
    HideMainTopLayer();
    CGameBaseLayer::onExit();
}

void CItemListLayer::ClearPending() {
    m_qwPendingId = 0;
    m_iPendingCount = 0;
    m_pPendingRow = nullptr;
}

void CItemListLayer::SetPendingUse(const Data::CItem* item, int count) {
    if (!item) return;
    m_qwPendingId = item->GetUniqueID();
    m_iPendingCount = count;
    m_pPendingRow = item->GetBase();
}

// List and table are renewed together, because m_Items holds plain pointers to the player's items.
// Once an item may have been destroyed, the old list must not be read again.
void CItemListLayer::Refresh() {
    Data::g_player.GetBag().getItemInBag(m_Items);
    if (m_pCount) m_pCount->setText(std::to_string(m_Items.size()));
    if (m_pTable) m_pTable->reloadData();
}

void CItemListLayer::ReceiveDropMsg() {
    // The stamina comes from the remembered table row, so it is added even if the item itself is
    // gone: 3 consumables with an effect value of 20 add 60. For a box only the pile changes here.
    if (m_qwPendingId != 0) {
        // The row and count are those the request was sent with; the pile is looked up again.
        if (m_pPendingRow && m_pPendingRow->GetItemType() == ItemUse::kConsumable)
            Data::g_player.AddCurTili(m_iPendingCount * m_pPendingRow->GetEffectValue());
        if (Data::CItem* item = Data::g_player.GetItem(m_qwPendingId)) {
            // A pile of 10 with 3 used leaves 7. If the pile has meanwhile shrunk to 2, the result
            // is held at 0, as -1 would become 65535 in the cast to uint16_t.
            const int left = std::max(0, static_cast<int>(item->GetPileNum()) - m_iPendingCount);
            item->SetPileNum(static_cast<uint16_t>(left));  // 0 destroys the item: not used after this
        } else {
            LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "used item %llu is gone: no pile lowered",
                            static_cast<unsigned long long>(m_qwPendingId));
        }
        ClearPending();
    } else {
        LogAssert("item use reply without a pending use", __FUNCTION__, __LINE__);
    }
    if (m_pTable) {
        // Read before Refresh, because reloading the table can move its content. If the lower
        // bound rises from -620 to -485, a saved y of -620 becomes -485. Should lo lie above hi,
        // lo wins, as it is applied last.
        const eng::Vec2 offset = m_pTable->getContentOffset();
        Refresh();
        // The same place, inside what the shorter list can show.
        const eng::Vec2 lo = m_pTable->minContainerOffset(), hi = m_pTable->maxContainerOffset();
        m_pTable->setContentOffset(eng::Vec2(offset.x, std::max(lo.y, std::min(hi.y, offset.y))), false);
    } else {
        Refresh();
    }
    // Reached with or without a pending use, so the waiting overlay put up by SendUse does not
    // stay over the screen.
    RemoveNetDelayLayer();
}

eng::Size CItemListLayer::cellSizeForTable(eng::TableView*) { return eng::Size(kCellWidth, kCellHeight); }

unsigned int CItemListLayer::numberOfCellsInTableView(eng::TableView*) { return static_cast<unsigned int>(m_Items.size()); }

eng::TableViewCell* CItemListLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    // A recycled cell still carries its row under this tag, while a new cell has none and gets one
    // below. If no row can be made, the table receives the bare cell, not null.
    auto* row = dynamic_cast<CItemListItem*>(cell->getChildByTag(CItemListItem::kItemTag));
    if (!row) {
        row = CItemListItem::create();
        if (!row) return cell;
        row->setPosition(kItemPosition);
        cell->addChild(row, 0, CItemListItem::kItemTag);
    }
    if (idx < m_Items.size()) row->SetItemInfo(m_Items[idx]);
    return cell;
}

}  // namespace Dunmarrow
