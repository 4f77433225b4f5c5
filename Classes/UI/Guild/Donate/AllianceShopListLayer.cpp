/*
 * Runs the shop screen around a table of reusable goods rows. Each entry forgets any awaited
 * purchase, copies the goods of the current guild level and reloads the table, which is created at
 * the first fill. A row that has sent a request hands its goods to SetAwaitedPurchase, and
 * RecvBuyMsg uses that copy to lower the contribution and then redraws the labels.
 */
#include "UI/Guild/Donate/AllianceShopListLayer.h"

#include <string>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Guild/Donate/AllianceShopItemLayer.h"
#include "UI/Guild/Donate/DonateLayouts.h"
#include "UI/Guild/GuildRecord.h"
#include "UI/Guild/Donate/GuildShopRules.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Home/TopLayers.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

const eng::Size kTableSize(730, 790);
const eng::Vec2 kTableAt(15, 180);
const eng::Size kCellSize(730, 145);
constexpr float kRowX = -15;
constexpr int kClickSound = 2;
constexpr unsigned kSecondTabTip = 245;

// Null when the data manager does not exist or the lookup gives no row for the level; the callers
// handle both alike.
const SAllianceLvlData* levelRow() {
    return GGameDataMgr ? GGameDataMgr->m_AllianceLvlData.GetAllianceLvlData(GuildRecord::Level()) : nullptr;
}

void setText(eng::ui::Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(widget)) label->setText(text);
}

}  // namespace

CAllianceShopListLayer::CAllianceShopListLayer() {
    if (g_pAllianceShopListLayer) logSecondInstance("CAllianceShopListLayer", __LINE__);
    g_pAllianceShopListLayer = this;
    logCreateNow("CAllianceShopListLayer", this, __FUNCTION__, __LINE__);
}

CAllianceShopListLayer::~CAllianceShopListLayer() {
    logDestroyNow("CAllianceShopListLayer", this, __FUNCTION__, __LINE__);
    // Cleared only while it still names this object, so an older screen destroyed late does not
    // wipe the pointer of a newer one.
    if (g_pAllianceShopListLayer == this) g_pAllianceShopListLayer = nullptr;
    if (m_pTableView) {
        // The table may outlive this destructor body as a child node, so it must stop calling this
        // object for cells before the own reference is released.
        m_pTableView->setDataSource(nullptr);
        m_pTableView->release();
    }
}

bool CAllianceShopListLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(AllianceShopLayout::kFile)) return false;
    using LoginLayouts::FindWidget;
    OnTouchEnded(FindWidget(m_pLayoutRoot, AllianceShopLayout::kReturnBtn), [] {
        EventSystem::Sound::playEffect(kClickSound);
        Game::CRootScene::OpenInterface(Game::UILT_AllianceHome);
    });
    OnTouchEnded(FindWidget(m_pLayoutRoot, AllianceShopLayout::kFirstTab), [this] {
        EventSystem::Sound::playEffect(kClickSound);
        BtnFirstTab();
    });
    OnTouchEnded(FindWidget(m_pLayoutRoot, AllianceShopLayout::kSecondTab), [this] {
        EventSystem::Sound::playEffect(kClickSound);
        BtnSecondTab();
    });
    BtnFirstTab();
    return true;
}

eng::ui::Button* CAllianceShopListLayer::tab(int i) const {
    const char* path = i == 0 ? AllianceShopLayout::kFirstTab : i == 1 ? AllianceShopLayout::kSecondTab : nullptr;
    return path ? LoginLayouts::Find<eng::ui::Button>(m_pLayoutRoot, path) : nullptr;
}

void CAllianceShopListLayer::onEnter() {
    // A purchase refused on an earlier visit is forgotten here, before anything is bought.
    m_oAwaited.reset();
    CGameBaseLayer::onEnter();
    ShowMainBottomLayer(this);
    ShowTopMoneyLayer(this);
    SetShopMsg();
}

void CAllianceShopListLayer::onExit() {
    CGameBaseLayer::onExit();
    HideMainBottomLayer();
    HideTopMoneyLayer();
}

eng::Size CAllianceShopListLayer::cellSizeForTable(eng::TableView*) { return kCellSize; }

unsigned int CAllianceShopListLayer::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned>(m_goods.size());
}

eng::TableViewCell* CAllianceShopListLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    // A used cell normally carries its goods row already, found by kRowTag. A new cell has none
    // and gets one below, so rows are built only for the cells the table needs at once.
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    auto* row = dynamic_cast<CAllianceShopItemLayer*>(cell->getChildByTag(kRowTag));
    if (!row) {
        row = CAllianceShopItemLayer::create(kRowPriority);
        // An empty cell is returned rather than null, and the next use of that cell tries again to
        // build the row.
        if (!row) return cell;
        row->setPosition(eng::Vec2(kRowX, 0));
        cell->addChild(row, 0, kRowTag);
    }
    // The goods are set on new and reused rows alike, since a reused row still shows its former
    // entry.
    if (idx < m_goods.size()) row->SetGoods(m_goods[idx]);
    return cell;
}

void CAllianceShopListLayer::showLabels(const SAllianceLvlData* row) {
    // Without a level row both labels keep their last text.
    if (!row) return;
    setText(LoginLayouts::FindWidget(m_pLayoutRoot, AllianceShopLayout::kGoodsCount), std::to_string(row->vShop.size()));
    setText(LoginLayouts::FindWidget(m_pLayoutRoot, AllianceShopLayout::kContribution),
            std::to_string(Data::g_player.GetPlayerData().dwGuildContribution));
}

void CAllianceShopListLayer::SetShopMsg() {
    const SAllianceLvlData* row = levelRow();
    // No level row gives an empty list, so the table shows no goods.
    m_goods = row ? row->vShop : std::vector<SAllianceShopItemData>();
    showLabels(row);
    if (!m_pTableView) {
        m_pTableView = CTableViewEX::create(this, kTableSize);
        // The pointer stays null on failure, so the next call tries to create the table again.
        if (!m_pTableView) return;
        // Own reference besides the one held as a child, released in the destructor.
        m_pTableView->retain();
        m_pTableView->setDirection(eng::ScrollViewDirection::Vertical);
        m_pTableView->setVerticalFillOrder(eng::TableViewFillOrder::BottomUp);
        m_pTableView->setBounceable(false);
        m_pTableView->setPosition(kTableAt);
        m_pTableView->setTouchPriority(kRowPriority - 1);
        m_pTableView->setTouchEnabled(true);
        addChild(m_pTableView, 1);
    }
    // Runs on every call, not just the first, because the table asks for the cell count and
    // contents again only after a reload.
    m_pTableView->reloadData();
}

// The delay layer goes first, whether or not a purchase is awaited. The price comes from the entry
// kept at sending time, so a guild level that changed in between does not alter it. The goods list
// itself is not refilled here.
void CAllianceShopListLayer::RecvBuyMsg() {
    RemoveNetDelayLayer();
    if (m_oAwaited) {
        GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
        role.dwGuildContribution = GuildShopRules::ContributionAfterPurchase(*m_oAwaited, role.dwGuildContribution);
        // Emptied so that a second answer cannot take the same price twice.
        m_oAwaited.reset();
    }
    showLabels(levelRow());
}

void CAllianceShopListLayer::BtnFirstTab() {
    if (eng::ui::Button* first = tab(0)) first->setBrightStyle(eng::ui::BrightStyle::Highlight);
}

// Shows a tip and leaves the first tab highlighted and the goods as they are.
void CAllianceShopListLayer::BtnSecondTab() { Game::CRootScene::ShowSystemTips(Game::GameString(kSecondTabTip)); }

}  // namespace Dunmarrow
