/*
 * Runs the recharge and VIP pop-up: a header with the level and charge progress, and a table of
 * rows to buy from. A touch on a row's buy picture goes through tableCellTouched to BtnBuy, and
 * the cell that started a purchase is remembered until one of the refresh methods redraws it and
 * opens the result box. The layer holds its own references to the table and to its opener until
 * the destructor. The openers at the end keep a single pop-up and put it on the first overlay
 * node.
 */
#include "UI/Shop/Recharge/ShopLayer.h"

#include <algorithm>
#include <cstdio>

#include "Data/doc/GameDataManager.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "UI/Home/TopLayers.h"
#include "UI/Seams/EventSeams.h"
#include "UI/Shop/Recharge/PayTipLayer.h"
#include "UI/Shop/Recharge/RechargeLayouts.h"
#include "UI/Shop/Recharge/RechargeUi.h"
#include "UI/Shop/Recharge/ShopItemLayer.h"
#include "engine/action.h"
#include "engine/touch.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/page_view.h"

namespace Dunmarrow {

using namespace RechargeUi;

namespace {
CShopLayer* s_pShopLayer = nullptr;
constexpr int kEventsHubMonthCardPage = 4;
const eng::Size kTableSize(745, 730);
const eng::Vec2 kTableAt(0, 173);
const eng::Size kCellSize(620, 135);
const eng::Vec2 kItemAt(0, -5);
constexpr float kPressedScale = 1.1f;

int rechargeRows() { return GGameDataMgr ? GGameDataMgr->m_ShopRechargeData.GetShopRechargeNum() : 0; }
int highestVip() { return GGameDataMgr ? GGameDataMgr->m_VipBaseData.GetVipBaseNum() : 0; }
// A level missing from the table needs 0, which the header treats as a full bar.
int chargeNeeded(int level) {
    const SVipBaseData* row = GGameDataMgr ? GGameDataMgr->m_VipBaseData.GetVipBaseDataByVipLvl(level) : nullptr;
    return row ? row->iChargeNeeded : 0;
}
}  // namespace

CShopLayer* ShopLayerInstance() { return s_pShopLayer; }

CShopLayer::CShopLayer() {
    DM_CLAIM_INSTANCE(s_pShopLayer, CShopLayer);
    // A second global beside s_pShopLayer; both are set here and cleared on exit, so they have to
    // be kept in step.
    g_ShopLayer = this;
}

CShopLayer::~CShopLayer() {
    DM_DROP_INSTANCE(s_pShopLayer, CShopLayer);
    // Compared first, because an old layer may be destroyed after a newer one has taken the
    // pointer.
    if (g_ShopLayer == this) g_ShopLayer = nullptr;
    // Balances the retain in initTable. The table was created with this layer as its parent, so
    // that tie is dropped before the reference.
    if (m_pTable) {
        m_pTable->ReleaseParentInfo();
        m_pTable->release();
    }
    if (m_pHeldTop) m_pHeldTop->release();
}

eng::ui::Widget* CShopLayer::find(const char* path) const { return LoginLayouts::FindWidget(m_pLayoutRoot, path); }

bool CShopLayer::init() {
    if (!initializeLayerFromJsonFile(RechargeLayout::kShopFile, kPriority)) return false;
    // Null if the widget is missing or not a Button; the touch wiring below accepts null.
    m_pSwitch = dynamic_cast<eng::ui::Button*>(find(RechargeLayout::kShopSwitch));
    m_pPrev = find(RechargeLayout::kShopPrev);
    m_pNext = find(RechargeLayout::kShopNext);
    OnTouchEnded(find(RechargeLayout::kShopClose), [this] { Close(); });
    OnTouchEnded(m_pSwitch, [this] { SwitchMode(); });
    OnTouchEnded(m_pPrev, [this] { TurnPage(-1); });
    OnTouchEnded(m_pNext, [this] { TurnPage(1); });
    // The pages are prepared and then hidden together with their arrows, so the pop-up opens on
    // the recharge list.
    initPages();
    SetShown(m_pPages, false);
    SetShown(m_pPrev, false);
    SetShown(m_pNext, false);
    initTable();
    SetCurVipLvlInfo();
    return true;
}

void CShopLayer::initTable() {
    m_pTable = CTableViewEX::create(this, kTableSize);
    if (!m_pTable) return;
    // An extra reference besides the one from addChild, so m_pTable stays valid until the
    // destructor even once the children are removed.
    m_pTable->retain();
    // Gives the buy picture its pressed look: 1.1 times its size while the finger is down inside
    // it, and 1.0 as soon as it leaves or lifts. The rest of the row does not react.
    m_pTable->setScaleSpriteCallback(eng::CallFuncND::create(
        [](eng::Node*, void* data) {
            auto* info = static_cast<STouchCellInfo*>(data);
            if (!info || !info->pCell) return;
            auto* item = dynamic_cast<CShopItemLayer*>(info->pCell->getChildByTag(kItemTag));
            eng::ui::ImageView* buy = item ? item->BuyPicture() : nullptr;
            if (!buy) return;
            const bool inside = info->bPressed && info->pTouch && isInsideTouch(info->pTouch, buy);
            buy->setScale(inside ? kPressedScale : 1.0f);
        },
        m_pTable->getPTouch()));
    m_pTable->setDirection(eng::ScrollViewDirection::Vertical);
    m_pTable->setVerticalFillOrder(eng::TableViewFillOrder::BottomUp);
    m_pTable->setTouchPriority(kTablePriority);
    m_pTable->setPosition(kTableAt);
    // Has to be set before reloadData, which asks the delegate for the cell count, sizes and
    // cells.
    m_pTable->setDelegate(this);
    m_pTable->setTouchEnabled(true);
    addChild(m_pTable);
    m_pTable->reloadData();
}

void CShopLayer::onExit() {
    // Repeated here because the layer can go without Close, as when CPayTipLayer::OnHelp removes
    // it directly.
    if (m_pTable) m_pTable->ReleaseParentInfo();
    leaveInstance(s_pShopLayer, this);
    if (g_ShopLayer == this) g_ShopLayer = nullptr;
    CFilterLayer::onExit();
}

void CShopLayer::SetOpener(CGameBaseLayer* parent, bool enabled) {
    // The first opener is kept and later ones are ignored, so the one retain matches the one
    // release in the destructor.
    if (!parent || m_pHeldTop) return;
    m_pHeldTop = parent;
    m_pHeldTop->retain();
    initTopLevel(parent, enabled);
}

void CShopLayer::Close() {
    Click();
    // Done before the removal, which may destroy this layer.
    if (m_pTable) m_pTable->ReleaseParentInfo();
    removeFromParentAndCleanup(true);  // only the overlay node holds it: nothing may follow
}

// --- header ---

void CShopLayer::SetCurVipLvlInfo() {
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    const int vip = role.wVipLevel;
    const int top = highestVip();
    eng::ui::ImageView* const digits[2] = {dynamic_cast<eng::ui::ImageView*>(find(RechargeLayout::kShopDigitFirst)),
                                           dynamic_cast<eng::ui::ImageView*>(find(RechargeLayout::kShopDigitSecond))};
    ShowVipLvlImg(digits, vip);
    auto* bar = dynamic_cast<eng::ui::LoadingBar*>(find(RechargeLayout::kShopBar));
    char text[64];
    if (vip >= top) {
        // At (or, after a table change, above) the highest level: the top view.
        const int needed = chargeNeeded(top);
        SetShown(find(RechargeLayout::kShopNextGroup), false);
        if (bar) bar->setPercent(100);
        std::snprintf(text, sizeof text, "%d/%d", needed, needed);
        SetText(find(RechargeLayout::kShopProgress), text);
        return;
    }
    const int next = vip + 1;
    // Held in 64 bits because the percentage multiplies the total by 100, which would overflow 32
    // bits from about 43 million on.
    const int64_t needed = chargeNeeded(next);
    const int64_t total = role.dwVipChargeTotal;
    SetShown(find(RechargeLayout::kShopNextGroup), true);
    // With 1000 needed and 250 charged this shows 750, the progress reads 250/1000 and the bar
    // stands at 25. A total beyond the need shows 0 instead of a negative number.
    SetText(find(RechargeLayout::kShopNeeded), std::to_string(std::max<int64_t>(0, needed - total)));
    eng::ui::ImageView* const nextDigits[2] = {dynamic_cast<eng::ui::ImageView*>(find(RechargeLayout::kShopNextFirst)),
                                               dynamic_cast<eng::ui::ImageView*>(find(RechargeLayout::kShopNextSecond))};
    ShowVipLvlImg(nextDigits, next);
    std::snprintf(text, sizeof text, "%lld/%lld", static_cast<long long>(total), static_cast<long long>(needed));
    SetText(find(RechargeLayout::kShopProgress), text);
    // The first test avoids a division by zero when the next level has no requirement. The
    // division rounds down, so 999 of 1000 gives 99, and a larger total is capped at 100.
    if (bar) bar->setPercent(needed <= 0 ? 100.0f : static_cast<float>(std::min<int64_t>(100, total * 100 / needed)));
}

// --- recharge list ---

eng::Size CShopLayer::cellSizeForTable(eng::TableView*) { return kCellSize; }

unsigned int CShopLayer::numberOfCellsInTableView(eng::TableView*) {
    // A negative count cast to unsigned would turn into a huge number of cells.
    return static_cast<unsigned int>(std::max(0, rechargeRows()));
}

// A reused cell already carries its item, so just a new cell gets one, and both are then filled
// the same way. With 8 rows, cell 7 at the top shows table row 0 and cell 0 shows row 7.
eng::TableViewCell* CShopLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    CShopItemLayer* item = nullptr;
    if (cell) {
        item = dynamic_cast<CShopItemLayer*>(cell->getChildByTag(kItemTag));
    } else {
        cell = eng::TableViewCell::create();
        item = CShopItemLayer::create();
        if (item) {
            item->setPosition(kItemAt);
            cell->addChild(item, 0, kItemTag);
        }
    }
    // Bottom-up: the last cell is the top row, so the rows read in table order from the top.
    if (item) item->InitLayerInfo(rechargeRows() - static_cast<int>(idx) - 1);
    return cell;
}

void CShopLayer::tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) {
    if (!cell) return;
    auto* item = dynamic_cast<CShopItemLayer*>(cell->getChildByTag(kItemTag));
    eng::ui::ImageView* buy = item ? item->BuyPicture() : nullptr;
    const auto* view = dynamic_cast<CTableViewEX*>(table);
    const eng::Touch* touch = view ? view->getTheTouch() : nullptr;
    // A touch that ends elsewhere in the row buys nothing, so scrolling across the list is
    // harmless.
    if (!buy || !touch || !isInsideTouch(touch, buy)) return;
    buy->setScale(1.0f);
    const int index = cell->getIdx();
    // Two different indexes: BtnBuy wants the table row, while the later redraw wants the cell,
    // which counts from the bottom. The cell is remembered just when a purchase was really
    // started.
    if (item->BtnBuy(item->RowIndex())) m_iLastCell = index;
}

void CShopLayer::refreshByTag(uint32_t amount, uint16_t oldTag) {
    // -1 means no purchase was started from this list, and the upper bound covers a table that has
    // since become shorter. In both cases the result box still opens.
    if (m_pTable && m_iLastCell >= 0 && m_iLastCell < rechargeRows())
        m_pTable->updateCellAtIndex(static_cast<unsigned int>(m_iLastCell));
    m_iLastCell = -1;
    openPayTip(amount, oldTag, false);
}

void CShopLayer::refreshByMonthlyCard(uint32_t amount, uint16_t oldTag) {
    // The events pop-up, if open, has its monthly card page updated too, since the card's state
    // has changed.
    if (g_pEventMainLayer) g_pEventMainLayer->updateEventLayer(kEventsHubMonthCardPage);
    if (m_pTable && m_iLastCell >= 0 && m_iLastCell < rechargeRows())
        m_pTable->updateCellAtIndex(static_cast<unsigned int>(m_iLastCell));
    m_iLastCell = -1;
    openPayTip(amount, oldTag, true);
}

void CShopLayer::openPayTip(uint32_t amount, uint16_t oldTag, bool monthlyCard) {
    // Goes on the overlay node rather than on this layer, so the box stands on its own when the
    // shop is closed.
    if (CPayTipLayer* tip = CPayTipLayer::create(amount, oldTag, monthlyCard))
        Game::CRootScene::sharedRootScene()->Add1stNodeChild(tip);
}

// --- openers ---

CShopLayer* OpenShopLayer(CGameBaseLayer* parent, bool flag) {
    // An open pop-up is returned as it is, and the new parent and flag are not used.
    if (s_pShopLayer) return s_pShopLayer;
    CShopLayer* layer = CShopLayer::create();
    if (!layer) return nullptr;
    // Adding the autoreleased layer gives it an owner before the opener is attached.
    Game::CRootScene::sharedRootScene()->Add1stNodeChild(layer);
    layer->SetOpener(parent, flag);
    return layer;
}

CShopLayer* OpenVipLayer(CGameBaseLayer* parent, bool flag) {
    CShopLayer* layer = OpenShopLayer(parent, flag);
    // SwitchMode takes no target mode, so the test keeps a pop-up already on the VIP pages from
    // being switched away.
    if (layer && layer->Mode() != CShopLayer::kModeVip) layer->SwitchMode();
    return layer;
}

}  // namespace Dunmarrow
