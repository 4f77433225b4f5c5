/*
 * Lists the stored presents and books claims as received when the server answers. m_byMode tells
 * which claim is open, one present or all. The reply comes in through RecvGiftBagMsgFromServer,
 * and refresh applies the mode to the store, clears it, then updates the table and the red dots.
 * ReloadGiftBag takes the same path but only sorts. The box is reachable through both s_pGiftLayer
 * and g_pGiftLayer, and gives up both names on exit.
 */
#include "UI/Gift/GiftLayer.h"

#include <string>

#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Gift/ActivateKeyLayer.h"
#include "UI/Gift/GiftData.h"
#include "UI/Gift/GiftItemLayer.h"
#include "UI/Gift/GiftLayouts.h"
#include "UI/Gift/GiftUi.h"
#include "UI/Gift/MailBoxLayer.h"
#include "UI/Home/SystemMenuLayer.h"
#include "UI/Seams/HomeBarSeam.h"
#include "engine/touch.h"
#include "engine/ui/image_view.h"

namespace Dunmarrow {

namespace {
CGiftLayer* s_pGiftLayer = nullptr;
const eng::Size kTableSize(750, 700);
const eng::Vec2 kTableAt(10, 200);
const eng::Size kCellSize(729, 140);
const eng::Vec2 kItemAt(-20, 0);
constexpr float kPressedScale = 1.1f;

CGiftData& store() { return *CGiftData::shereCGiftData(); }

// Null for a missing cell, a cell without an item and an item without an icon, so callers have a
// single pointer to test.
eng::ui::ImageView* cellIcon(eng::TableViewCell* cell) {
    auto* item = cell ? dynamic_cast<CGiftItemLayer*>(cell->getChildByTag(CGiftLayer::kItemTag)) : nullptr;
    return item ? item->Icon() : nullptr;
}
}  // namespace

CGiftLayer* CGiftLayer::ShareGiftBagLayerInstance() {
    if (s_pGiftLayer) return s_pGiftLayer;
    CGiftLayer* box = create();
    if (!box) return nullptr;
    // create returns an autoreleased box, so it is the overlay node that keeps it alive from here
    // on.
    Game::CRootScene::sharedRootScene()->Add1stNodeChild(box);
    return box;
}

CGiftLayer* CGiftLayer::Instance() { return s_pGiftLayer; }

CGiftLayer::CGiftLayer() {
    DM_CLAIM_INSTANCE(s_pGiftLayer, CGiftLayer);
    g_pGiftLayer = this;
}

CGiftLayer::~CGiftLayer() {
    DM_DROP_INSTANCE(s_pGiftLayer, CGiftLayer);
    // Compared first, so a box destroyed late does not wipe the name of a newer one.
    if (g_pGiftLayer == this) g_pGiftLayer = nullptr;
}

bool CGiftLayer::init() {
    if (!initializeLayerFromJsonFile(GiftLayout::kFile, kPriority)) return false;
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, GiftLayout::kReceiveAllBtn), [this] { BtnReceveAll(); });
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, GiftLayout::kCloseBtn), [this] { BtnClose(); });
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, GiftLayout::kGiftCodeBtn), [this] { BtnJHKey(); });
    InitTableView();
    return true;
}

void CGiftLayer::onExit() {
    if (m_pTable) m_pTable->ReleaseParentInfo();
    leaveInstance(s_pGiftLayer, this);
    if (g_pGiftLayer == this) g_pGiftLayer = nullptr;
    CFilterLayer::onExit();
}

void CGiftLayer::InitTableView() {
    // A repeated call must not add a second table, so it only refreshes the first.
    if (m_pTable) {
        RefreshTableView();
        return;
    }
    m_pTable = CTableViewEX::create(this, kTableSize);
    if (!m_pTable) return;
    // Enlarges the icon while a pressing finger is over it and restores it when the finger leaves
    // or lifts. The table's own touch record is passed along as the data pointer.
    m_pTable->setScaleSpriteCallback(eng::CallFuncND::create(
        [](eng::Node*, void* data) {
            auto* info = static_cast<STouchCellInfo*>(data);
            eng::ui::ImageView* icon = info ? cellIcon(info->pCell) : nullptr;
            if (!icon) return;
            const bool inside = info->bPressed && info->pTouch && isInsideTouch(info->pTouch, icon);
            icon->setScale(inside ? kPressedScale : 1.0f);
        },
        m_pTable->getPTouch()));
    m_pTable->setDirection(eng::ScrollViewDirection::Vertical);
    m_pTable->setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
    m_pTable->setPosition(kTableAt);
    m_pTable->setDelegate(this);
    m_pTable->setTouchPriority(kPriority);
    m_pTable->setTouchEnabled(true);
    addChild(m_pTable);
    m_pTable->reloadData();
}

void CGiftLayer::RefreshTableView() {
    if (!m_pTable) return;
    m_pTable->reloadData();
    m_pTable->setContentOffset(m_pTable->minContainerOffset(), false);
}

eng::Size CGiftLayer::cellSizeForTable(eng::TableView*) { return kCellSize; }

unsigned int CGiftLayer::numberOfCellsInTableView(eng::TableView*) {
    // The table asks for the count at a reload, so setting the label here keeps the number shown
    // in step with the rows.
    const int count = store().getGiftDataNum();
    GiftUi::SetText(LoginLayouts::FindWidget(m_pLayoutRoot, GiftLayout::kNumLabel), std::to_string(count));
    return static_cast<unsigned int>(count);
}

eng::TableViewCell* CGiftLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    CGiftItemLayer* item = nullptr;
    if (cell) {
        // If the item could not be created earlier, the cell went out empty; a reuse then finds
        // null here and leaves it empty.
        item = dynamic_cast<CGiftItemLayer*>(cell->getChildByTag(kItemTag));
    } else {
        cell = eng::TableViewCell::create();
        item = CGiftItemLayer::create();
        if (item) {
            item->setPosition(kItemAt);
            cell->addChild(item, 0, kItemTag);
        }
    }
    if (item) item->InitLayerInfo(static_cast<int>(idx));
    return cell;
}

void CGiftLayer::tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) {
    eng::ui::ImageView* icon = cellIcon(cell);
    const auto* view = dynamic_cast<CTableViewEX*>(table);
    const eng::Touch* touch = view ? view->getTheTouch() : nullptr;
    // The table reports a touch on the cell as a whole, but only one that lies over the icon opens
    // the detail.
    if (!icon || !touch || !isInsideTouch(touch, icon)) return;
    icon->setScale(1.0f);
    CGiftItemLayer::BtnReceve(static_cast<int>(cell->getIdx()));
}

void CGiftLayer::BtnReceveAll() {
    GiftUi::Click();
    if (store().getGiftDataNum() == 0) return;
    if (!GameNet::SendNetRequest(GameNet::Build_NET_GS_PRESNET_OPEN_All(), GameNet::ENetWait::Spinner)) return;
    // Set only once the request has gone out. Set after a failed send, it would make the next
    // reply mark the whole store as received.
    m_byMode = kModeAll;
}

void CGiftLayer::BtnJHKey() {
    GiftUi::Click();
    // A second tap must not stack another code box over the open one.
    if (g_pActivateKeyLayer) return;
    CActivateKeyLayer* box = CActivateKeyLayer::create();
    if (!box) return;
    addChild(box);
    // A mode left from an earlier claim would be applied to the next reply; cleared, that reply
    // books no present.
    m_byMode = kModeNone;
}

void CGiftLayer::BtnClose() {
    GiftUi::Click();
    if (m_pTable) m_pTable->ReleaseParentInfo();
    removeFromParentAndCleanup(true);  // only the overlay node holds it: nothing may follow
}

void CGiftLayer::RecvGiftBagMsgFromServer() { refresh(true); }

void CGiftLayer::ReloadGiftBag() { refresh(false); }

void CGiftLayer::refresh(bool applyClaim) {
    // The detail was opened by store position, and the sorting below can move its present, so it
    // is closed first.
    if (g_pMailBoxLayer) g_pMailBoxLayer->removeFromParentAndCleanup(true);
    if (applyClaim) {
        if (m_byMode == kModeOne) store().SetGiftDataFlagById(store().getClaimPresentId(), CGiftData::kReceived);
        if (m_byMode == kModeAll) store().SetAllGiftDataFlag(CGiftData::kReceived);
        // A claim is booked once: a further reply changes no state until a new claim sets the
        // mode.
        m_byMode = kModeNone;
    } else {
        // The setters above sort by themselves; this path changes no state and has to sort
        // explicitly.
        store().SortMailGift();
    }
    // Comes after the booking, so that the rows and both red dots show the new states.
    RefreshTableView();
    if (g_pMainBottomLayer2) g_pMainBottomLayer2->updateSetRedLabel();
    if (g_pMenulayer) g_pMenulayer->updateRedLabel(store().IsCanReadMail());
    if (g_pActivateKeyLayer) g_pActivateKeyLayer->removeFromParentAndCleanup(true);
}

}  // namespace Dunmarrow
