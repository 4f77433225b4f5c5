/*
 * Builds one bag row from its layout, fills it from an item and turns a press on the Use button
 * into a count pop-up or a direct request. SetItemInfo is called again whenever the table recycles
 * the row, so the row keeps only the item's id between calls. BtnOperation follows one touch
 * through its phases, with m_bMoved as the memory between them. A request sent from here must be
 * reported to the bag with SetPendingUse, because the bag settles the reply from that record.
 */
#include "UI/Item/ItemListItem.h"

#include <string>

#include "Core/Logger.h"
#include "Data/doc/EquipData.h"
#include "Data/role/Item.h"
#include "Data/role/Player.h"
#include "Event/EventMsg.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/HeroDisplay.h"
#include "UI/Common/RewardTable.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Item/ItemBagLayouts.h"
#include "UI/Item/ItemListLayer.h"
#include "UI/Item/ItemUse.h"
#include "UI/Item/UseTipsLayer.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

constexpr int kClickSound = 2;
constexpr int kWidePile = 100;  // a pile above this sits further right on the picture

using LoginLayouts::Find;
using LoginLayouts::FindWidget;

}  // namespace

bool CItemListItem::init() {
    if (!eng::Layer::init()) return false;
    m_pRoot = eng::ui::LayoutReader::loadPanel(ItemRowLayout::kFile);
    if (!m_pRoot) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "row layout %s not loaded", ItemRowLayout::kFile);
        return false;
    }
    m_pTouchGroup = TouchGroupEx::create();
    if (!m_pTouchGroup) return false;
    m_pTouchGroup->m_iTouchPriority = 0;
    m_pTouchGroup->m_bSwallow = false;  // the table under the row still sees the drag
    m_pTouchGroup->addWidget(m_pRoot);
    addChild(m_pTouchGroup);
    // The picture takes its touches and does nothing with them.
    if (eng::ui::Widget* picture = FindWidget(m_pRoot, ItemRowLayout::kPicture)) picture->setTouchEnabled(true);
    // The listener passes every touch phase on, not just a finished click, because BtnOperation
    // needs the movement to tell a drag from a press.
    if (eng::ui::Widget* use = FindWidget(m_pRoot, ItemRowLayout::kUseBtn))
        use->addTouchEventListener([this, use](eng::Ref*, eng::ui::TouchEventType type) { BtnOperation(use, type); });
    return true;
}

// Id 0 means that no item was set, so the player's bag is not searched for it.
Data::CItem* CItemListItem::item() const { return m_qwItemId ? Data::g_player.GetItem(m_qwItemId) : nullptr; }

void CItemListItem::SetItemInfo(Data::CItem* item) {
    m_qwItemId = item ? item->GetUniqueID() : 0;
    const SItemBaseData* row = item ? item->GetBase() : nullptr;
    if (!row || !m_pRoot) return;
    eng::ui::Widget* picture = FindWidget(m_pRoot, ItemRowLayout::kPicture);
    LoadNumberedPicture(picture, RewardTable::kItemPicFormat, row->GetPicId());
    if (picture) AddQualityPic(picture, row->GetQuality());
    if (auto* pile = Find<eng::ui::Label>(m_pRoot, ItemRowLayout::kPile)) {
        pile->setText(std::to_string(item->GetPileNum()));
        // The anchor is the point of the text that lies on the label's position. A pile of 100 is
        // still centred, while 101 is held at 0.7 of its width.
        pile->setAnchorPoint(item->GetPileNum() > kWidePile ? eng::Vec2(0.7f, 0.5f) : eng::Vec2(0.5f, 0.5f));
    }
    if (auto* name = Find<eng::ui::Label>(m_pRoot, ItemRowLayout::kName)) {
        name->setText(row->szName ? row->szName : "");
        name->setColor(GetQualityColor(row->GetQuality()));
    }
    if (auto* description = Find<eng::ui::Label>(m_pRoot, ItemRowLayout::kDescription))
        description->setText(row->szDescription ? row->szDescription : "");
    if (eng::ui::Widget* use = FindWidget(m_pRoot, ItemRowLayout::kUseBtn)) {
        // Set in both directions, because a recycled row may have shown an item of the other kind
        // before.
        const bool usable = ItemUse::IsUsable(row);
        use->setVisible(usable);
        use->setTouchEnabled(usable);
    }
}

// Began clears m_bMoved, and once set it stays set until the next touch, so a finger that drags
// away and comes back still counts as a drag. A touch that ends in another way than Ended has no
// effect.
void CItemListItem::BtnOperation(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    if (type == eng::ui::TouchEventType::Began) {
        m_bMoved = false;
        return;
    }
    if (type == eng::ui::TouchEventType::Moved) {
        if (sender && sender->isTouchMovedBeyondX(kDragDistance)) m_bMoved = true;
        return;
    }
    if (type != eng::ui::TouchEventType::Ended) return;
    EventSystem::Sound::playEffect(kClickSound);
    CItemListLayer* bag = CItemListLayer::Instance();
    if (bag && sender && bag->IsInIgnoreRect(sender->getTouchEndPos())) m_bMoved = true;
    Data::CItem* shown = item();
    if (m_bMoved || !shown) return;
    // With more than one in the pile the player picks a number first, and the pop-up then sends
    // the request and records it with the bag.
    if (shown->GetPileNum() > 1) {
        OpenUseTipsLayer(shown);
        return;
    }
    g_iUseItemNum = 1;
    // Recorded only when the request was queued. Otherwise the bag would hold a pending use that
    // no reply belongs to, and a later reply would lower the wrong pile.
    if (ItemUse::SendUse(shown, 1) && bag) bag->SetPendingUse(shown, 1);
}

}  // namespace Dunmarrow
