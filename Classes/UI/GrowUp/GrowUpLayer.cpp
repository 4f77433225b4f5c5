/*
 * Runs the growth-fund pop-up: opens a single instance, feeds its table with reward rows and marks
 * a claimed reward in the player data. init builds the table, and onEnter fills the price and the
 * buy button and holds the home page's scrolling until onExit gives it back. A claim starts in a
 * row, which leaves its cell in m_iGroupItemID; RefreshGroupItem then works from that value. The
 * rows share GrowUpRow and GrowUpBit with this layer, so both agree on which row and bit a cell
 * means.
 */
#include "UI/GrowUp/GrowUpLayer.h"

#include <algorithm>
#include <string>

#include "Core/Logger.h"
#include "Data/doc/AchieveData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/GrowUp/GrowUpItemLayer.h"
#include "UI/GrowUp/GrowUpLayouts.h"
#include "UI/Home/HomePageLayer.h"
#include "UI/Home/TopLayers.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

int32_t m_iGroupItemID = 0;
CGrowUpLayer* g_pGrouplayer = nullptr;

namespace {
constexpr int kClickSound = 2;
const eng::Size kTableSize(730, 620);
const eng::Vec2 kTableAt(20, 175);
const eng::Size kCellSize(729, 140);
const eng::Vec2 kRowAt(-20, 0);
// Whole rows that fit the table window: 620 / 140 gives 4.
constexpr int kVisibleRows = 4;

// Zero while there is no data manager, so GrowUpRow returns null before it would touch the
// manager.
int tableRows() { return GGameDataMgr ? GGameDataMgr->m_GrowUpData.GetGrowUpDataNum() : 0; }

void setHomeScrollTouch(bool enabled) {
    if (g_pHomeLayer) g_pHomeLayer->setScrollViewTouchEnable(enabled);
}

// The listener holds the layer as a plain pointer, so the widget must not report touches after the
// layer is gone. The widgets bound here come from the layer's own layout.
void bindEnded(eng::ui::Widget* widget, void (CGrowUpLayer::*handler)(), CGrowUpLayer* layer) {
    if (!widget) return;
    widget->addTouchEventListener([layer, handler](eng::Ref*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) (layer->*handler)();
    });
}
}  // namespace

const SGrowUpData* GrowUpRow(int index) {
    if (index < 0 || index >= tableRows()) return nullptr;
    return GGameDataMgr->m_GrowUpData.GetGrowUpDataByIndex(index);
}

// Whole division gives five levels one bit: 25 to 29 all give 5. The highest level that fits is
// 159, bit 31; 160 would give 32 and returns -1.
int GrowUpBit(int level) {
    if (level < 0 || level / 5 >= 32) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "growth-fund level %d has no claimed bit: not claimable", level);
        return -1;
    }
    return level / 5;
}

CGrowUpLayer::CGrowUpLayer() {
    DM_CLAIM_INSTANCE(g_pGrouplayer, CGrowUpLayer);
    g_pGrowUpLayer = this;
}

CGrowUpLayer::~CGrowUpLayer() {
    // The table holds this layer as its data source. Clearing it keeps the table from calling into
    // an object that is being destroyed.
    if (m_pTableView) m_pTableView->setDataSource(nullptr);
    if (g_pGrowUpLayer == this) g_pGrowUpLayer = nullptr;
    DM_DROP_INSTANCE(g_pGrouplayer, CGrowUpLayer);
}

eng::ui::Widget* CGrowUpLayer::find(const char* path) const { return LoginLayouts::FindWidget(m_pLayoutRoot, path); }

bool CGrowUpLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(GrowUpLayout::kFile, kPriority)) return false;
    bindEnded(find(GrowUpLayout::kBuyBtn), &CGrowUpLayer::BtnRecharge, this);
    bindEnded(find(GrowUpLayout::kInvestBtn), &CGrowUpLayer::BtnInvest, this);
    bindEnded(find(GrowUpLayout::kCloseBtn), &CGrowUpLayer::BtnClose, this);
    for (const char* hidden : {GrowUpLayout::kInvestBtn, GrowUpLayout::kPriceLabel, GrowUpLayout::kImage}) {
        if (eng::ui::Widget* w = find(hidden)) w->setVisible(false);
    }
    InitTableView();
    return true;
}

void CGrowUpLayer::onEnter() {
    CFilterLayer::onEnter();
    InitRechargeInfo();
    // Paired with the call in onExit: without that one the home page would stay unscrollable after
    // the pop-up closed.
    setHomeScrollTouch(false);
}

void CGrowUpLayer::onExit() {
    // Gone for the handlers once it leaves the overlay node.
    if (g_pGrowUpLayer == this) g_pGrowUpLayer = nullptr;
    leaveInstance(g_pGrouplayer, this);
    CFilterLayer::onExit();
    setHomeScrollTouch(true);
}

// The table is a child of the layer itself, not of the touch group, so each needs its own switch.
void CGrowUpLayer::setLevelTouchEnabled(bool enabled) {
    if (m_pTouchGroup) m_pTouchGroup->setTouchEnabled(enabled);
    if (m_pTableView) m_pTableView->setTouchEnabled(enabled);
}

void CGrowUpLayer::InitTableView() {
    // A repeated call reuses the table instead of adding a second child.
    if (m_pTableView) {
        RefreshTableView();
        return;
    }
    m_pTableView = CTableViewEX::create(this, kTableSize);
    if (!m_pTableView) return;
    m_pTableView->setDirection(eng::ScrollViewDirection::Vertical);
    m_pTableView->setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
    m_pTableView->setPosition(kTableAt);
    m_pTableView->setTouchPriority(kTablePriority);
    m_pTableView->setTouchEnabled(true);
    addChild(m_pTableView, 1);
    m_pTableView->reloadData();
}

void CGrowUpLayer::RefreshTableView() {
    if (!m_pTableView) return;
    m_pTableView->reloadData();
    m_pTableView->setContentOffset(m_pTableView->minContainerOffset(), false);
}

void CGrowUpLayer::InitRechargeInfo() {
    // Without a growth table there is no row 0 and the label shows 0.
    const SGrowUpData* price = GrowUpRow(0);
    if (auto* label = dynamic_cast<eng::ui::Label*>(find(GrowUpLayout::kPriceLabel)))
        label->setText(std::to_string(price ? price->iReward : 0));
    if (!Data::g_player.GetGameFlag(CGrowUpData::kFundBoughtFlag)) return;
    if (auto* buy = dynamic_cast<eng::ui::Button*>(find(GrowUpLayout::kBuyBtn))) {
        buy->loadTextures(GrowUpPictures::kBought, GrowUpPictures::kBought, GrowUpPictures::kBought);
        buy->setTouchEnabled(false);
    }
}

// The order matters: the reload reads the claimed bits again, so the bit must be set first. The
// reload also scrolls to the top, so the table is moved to its new place last.
void CGrowUpLayer::RefreshGroupItem() {
    SetGroupData();
    RefreshTableView();
    SetTriggerViewIdx();
}

void CGrowUpLayer::SetGroupData() {
    const SGrowUpData* row = GrowUpRow(m_iGroupItemID + 1);
    if (!row) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no growth-fund row for cell %d: nothing marked", m_iGroupItemID);
        return;
    }
    const int bit = GrowUpBit(row->iLevel);
    if (bit < 0) return;
    GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
    // Level 75 gives bit 15, the last one in State1; level 80 gives bit 16, which is bit 0 of
    // State2. claimedBits in the row's code joins the words the same way.
    if (bit < 16)
        role.wGrowUpState1 = static_cast<uint16_t>(role.wGrowUpState1 | (1u << bit));
    else
        role.wGrowUpState2 = static_cast<uint16_t>(role.wGrowUpState2 | (1u << (bit - 16)));
}

void CGrowUpLayer::SetTriggerViewIdx() {
    if (!m_pTableView) return;
    const int n = tableRows();
    const int id = m_iGroupItemID;
    // The index falls as the cell number grows, in steps of four rows. With n = 21, cells 0 to 3
    // all give 20 / 4 = 5, while cell 10 gives 10 / 4 = 2. The lower bound of 0 covers an empty
    // table or a cell number beyond it.
    m_pTableView->triggerViewIdx(std::max((id > 3 ? n - id - 1 : n - 1) / kVisibleRows, 0));
}

void CGrowUpLayer::BtnRecharge() {
    EventSystem::Sound::playEffect(kClickSound);
    // Pop-up factories receive a std::any, which gives a value back only under the exact type
    // stored, so the pointer goes in as its base type.
    OpenPopup(kRechargeShopDoor, static_cast<CGameBaseLayer*>(this));
}

void CGrowUpLayer::BtnClose() {
    EventSystem::Sound::playEffect(kClickSound);
    // This may drop the last reference to the layer, so no member is used after it.
    removeFromParentAndCleanup(true);
}

eng::Size CGrowUpLayer::cellSizeForTable(eng::TableView*) { return kCellSize; }

unsigned int CGrowUpLayer::numberOfCellsInTableView(eng::TableView*) {
    // Row 0 is the price: an empty table has no reward rows, not minus one.
    return static_cast<unsigned>(std::max(tableRows() - 1, 0));
}

eng::TableViewCell* CGrowUpLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    // A reused cell already carries its row under kRowTag and is only filled anew. If no row can
    // be created the bare cell is returned, so the table still gets a cell.
    auto* row = dynamic_cast<CGrowUpItemLayer*>(cell->getChildByTag(kRowTag));
    if (!row) {
        row = CGrowUpItemLayer::create();
        if (!row) return cell;
        row->setPosition(kRowAt);
        cell->addChild(row, 0, kRowTag);
    }
    row->InitLayerInfo(static_cast<int>(idx));
    return cell;
}

// While a pop-up is open it is returned as it is, and `topLevel` is not passed on to it.
CGrowUpLayer* OpenGrowUpLayer(CGameBaseLayer* topLevel) {
    if (g_pGrouplayer) return g_pGrouplayer;
    CGrowUpLayer* layer = CGrowUpLayer::create();
    if (!layer) return nullptr;
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(layer);
    layer->initTopLevel(topLevel, false);
    return layer;
}

}  // namespace Dunmarrow
