/*
 * Runs the pop-up that asks how many items of a pile to use. OpenUseTipsLayer creates it, or takes
 * the one already open, and hands it an item. The buttons change the shared g_iUseItemNum, and the
 * limit is worked out from the current pile at each press. UseBtn sends the request, leaves the
 * record for the reply with the bag and closes the pop-up.
 */
#include "UI/Item/UseTipsLayer.h"

#include <algorithm>
#include <string>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Data/doc/EquipData.h"
#include "Data/role/Item.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/RewardTable.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Item/ItemBagLayouts.h"
#include "UI/Item/ItemListLayer.h"
#include "UI/Item/ItemUse.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CUseTipsLayer* g_pUseTipsLayer = nullptr;

namespace {

constexpr unsigned kAtMostText = 165, kAtATimeText = 166;
constexpr float kRichFontSize = 25;
const eng::Size kRichSize(230, 25);
const eng::Vec2 kRichPosition(270, -6);
const eng::Color3B kOrange(255, 171, 3);
const eng::Color3B kWhite(255, 255, 255);
constexpr int kRichTag = 900;

using LoginLayouts::Find;
using LoginLayouts::FindWidget;

// A label that is not found in the layout is passed over.
void setText(eng::ui::Widget* root, const char* path, const std::string& text) {
    if (auto* label = Find<eng::ui::Label>(root, path)) label->setText(text);
}

}  // namespace

CUseTipsLayer::CUseTipsLayer() { DM_CLAIM_INSTANCE(g_pUseTipsLayer, CUseTipsLayer); }

CUseTipsLayer::~CUseTipsLayer() { DM_DROP_INSTANCE(g_pUseTipsLayer, CUseTipsLayer); }

bool CUseTipsLayer::init() {
    if (!initializeLayerFromJsonFile(UseTipsLayout::kFile, kPriority)) return false;
    using namespace UseTipsLayout;
    OnTouchEnded(FindWidget(m_pLayoutRoot, kPlusBtn), [this] { SelectBtn(kPlus); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, kMinusBtn), [this] { SelectBtn(kMinus); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, kMaxBtn), [this] { SelectBtn(kMax); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, kUseBtn), [this] { UseBtn(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, kCloseBtn), [this] { CloseBtn(); });
    return true;
}

void CUseTipsLayer::onExit() {
    leaveInstance(g_pUseTipsLayer, this);
    CFilterLayer::onExit();
}

Data::CItem* CUseTipsLayer::GetItem() const { return m_qwItemId ? Data::g_player.GetItem(m_qwItemId) : nullptr; }

// The count goes back to 1 for each item and is shown before the early return, so the label and
// g_iUseItemNum agree even when the item has no table row.
void CUseTipsLayer::SetItemInfo(Data::CItem* item) {
    m_qwItemId = item ? item->GetUniqueID() : 0;
    g_iUseItemNum = 1;
    const SItemBaseData* row = item ? item->GetBase() : nullptr;
    using namespace UseTipsLayout;
    eng::ui::Widget* picture = FindWidget(m_pLayoutRoot, kPicture);
    ShowCount();
    if (!row || !picture) return;
    LoadNumberedPicture(picture, RewardTable::kItemPicFormat, row->GetPicId());
    if (auto* name = Find<eng::ui::Label>(m_pLayoutRoot, kName)) {
        name->setText(row->szName ? row->szName : "");
        name->setColor(GetQualityColor(row->GetQuality()));
    }
    setText(m_pLayoutRoot, kPile, std::to_string(item->GetPileNum()));

    // An open pop-up can be given another item, so the line made for the previous one is removed
    // first. Without this the texts would pile up on the picture.
    if (eng::Node* old = picture->getChildByTag(kRichTag)) picture->removeChild(old);
    eng::ui::RichText* line = eng::ui::RichText::create();
    if (!line) return;
    // With fitting to the content switched off, the line keeps the size set next.
    line->ignoreContentAdaptWithSize(false);
    line->setSize(kRichSize);
    line->setAnchorPoint(eng::Vec2(0, 0.5f));
    line->setPosition(kRichPosition);
    // One line in three pieces: the white number stands between two orange texts from the string
    // table. It is taken from kMaxCount, so it follows the limit, and it reads 100 even for a
    // smaller pile.
    const struct {
        eng::Color3B colour;
        std::string text;
    } parts[] = {{kOrange, Game::GameString(kAtMostText)},
                 {kWhite, std::to_string(ItemUse::kMaxCount)},
                 {kOrange, Game::GameString(kAtATimeText)}};
    int tag = 0;
    for (const auto& part : parts)
        line->pushBackElement(
            eng::ui::RichElementText::create(tag++, part.colour, 255, part.text, g_sBlackFontName, kRichFontSize));
    picture->addChild(line, 0, kRichTag);
}

void CUseTipsLayer::ShowCount() { setText(m_pLayoutRoot, UseTipsLayout::kCount, std::to_string(g_iUseItemNum)); }

// With a pile of 3 the count moves between 1 and 3, and Max sets 3. If the item is gone, the limit
// falls to 1. An unknown tag leaves both the count and the label alone.
void CUseTipsLayer::SelectBtn(int tag) {
    const Data::CItem* item = GetItem();
    const int most = ItemUse::MaxCount(item ? item->GetPileNum() : 1);
    switch (tag) {
    case kPlus:
        if (g_iUseItemNum < most) ++g_iUseItemNum;
        break;
    case kMinus:
        if (g_iUseItemNum > 1) --g_iUseItemNum;
        break;
    case kMax: g_iUseItemNum = most; break;
    default: return;
    }
    ShowCount();
}

void CUseTipsLayer::UseBtn() {
    Data::CItem* item = GetItem();
    if (!item) return;
    const int type = item->GetItemType();
    if (type != ItemUse::kConsumable && type != ItemUse::kBox) return;
    // The count never passes what the pile holds now, nor 100.
    const int count = std::min(std::max(g_iUseItemNum, 1), ItemUse::MaxCount(item->GetPileNum()));
    // Written back so that the shared count matches the request: 5 chosen from a pile that has
    // since dropped to 3 sends 3.
    g_iUseItemNum = count;
    // When nothing was queued the pop-up stays open, so the player can press again.
    if (!ItemUse::SendUse(item, count)) return;
    // Must be the same count as was sent, because ReceiveDropMsg lowers the pile and adds stamina
    // by it.
    if (CItemListLayer* bag = CItemListLayer::Instance()) bag->SetPendingUse(item, count);
    // Only the overlay node holds the pop-up: this removal destroys it, so nothing may follow.
    removeFromParentAndCleanup(true);
}

// Closes without sending anything. As in UseBtn, the object may be destroyed by this call, so no
// member may be used after it.
void CUseTipsLayer::CloseBtn() { removeFromParentAndCleanup(true); }

// A new pop-up is autoreleased and has to be added to the root scene at once to stay alive. If one
// is already open, it just switches to the given item and no second one is stacked on it.
void OpenUseTipsLayer(Data::CItem* item) {
    CUseTipsLayer* tips = g_pUseTipsLayer;
    if (!tips) {
        tips = CUseTipsLayer::create();
        if (!tips) return;
        Game::CRootScene::sharedRootScene()->Add2ndNodeChild(tips);
    }
    tips->SetItemInfo(item);
}

}  // namespace Dunmarrow
