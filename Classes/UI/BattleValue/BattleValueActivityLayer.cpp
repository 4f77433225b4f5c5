/*
 * Runs the three tabs over one table view. A tab press changes the button pictures, empties the
 * old cells, stores the new tab and reloads the table, which then calls back into the data source
 * methods here. Those methods read m_iTab, so it must be set before a reload. The countdown label
 * is rewritten each frame from a global until that reaches zero.
 */
#include "UI/BattleValue/BattleValueActivityLayer.h"

#include <algorithm>
#include <cstdio>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/PlayerDataHandlers.h"
#include "UI/Activity/RankListData.h"
#include "UI/BattleValue/ActivityCellItemLayer.h"
#include "UI/BattleValue/BattleValueLayouts.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Rank/RankListItemLayer.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

// A height of 720 over cells of 135 shows five whole rows and a third of a sixth.
const eng::Size kTableSize(745, 720);
const eng::Vec2 kTableAt(11, 174);
const eng::Size kCellSize(745, 135);
constexpr unsigned kCountdownText = 228, kOverText = 217;

// The tab buttons and their pictures (btn_zhandouli_%03d), selected and not.
struct STabButton {
    int tab;
    const char* path;
    int selected, unselected;
};
// The picture numbers go into kTabFormat: the reward tab shows btn_zhandouli_002.png when selected
// and btn_zhandouli_001.png when not.
constexpr STabButton kTabs[] = {
    {BVT_REWARD, BattleValueLayout::kRewardTabBtn, 2, 1},
    {BVT_FINISHED, BattleValueLayout::kFinishedTabBtn, 4, 3},
    {BVT_RANK, BattleValueLayout::kRankTabBtn, 6, 5},
};

// A missing widget, or one that is no label, is skipped. The buffer holds the longest 64-bit
// number, 20 characters and the terminator.
void setNumber(eng::ui::Widget* widget, long long value) {
    auto* label = dynamic_cast<eng::ui::Label*>(widget);
    if (!label) return;
    char text[24];
    std::snprintf(text, sizeof text, "%lld", value);
    label->setText(text);
}

// A negative ranking count is raised to 0, because the table takes the count as unsigned and -1
// would become a huge number of cells.
int rowCount(int tab) {
    const CActivityTypeIDData* types = GGameDataMgr ? &GGameDataMgr->m_ActivityTypeIDData : nullptr;
    switch (tab) {
        case BVT_FINISHED: return types ? types->getFinishedNum() : 0;
        case BVT_REWARD: return types ? types->getRewardNum() : 0;
        case BVT_RANK: return std::max(CRankListData::ShareData()->getRankDataItemNum(), 0);
        default: return 0;
    }
}

}  // namespace

// Tag 0 stands for no tab; tableCellAtIndex then adds no row to the cell.
int CBattleValueActivityLayer::CellTagOf(int tab) {
    switch (tab) {
        case BVT_REWARD: return kRewardCellTag;
        case BVT_FINISHED: return kFinishedCellTag;
        case BVT_RANK: return kRankCellTag;
        default: return 0;
    }
}

// The newest instance takes the global over. The destructor clears it only if it still names the
// dying object, so an older one going late does not wipe its successor.
CBattleValueActivityLayer::CBattleValueActivityLayer() {
    if (g_pBattleValueActivityLayer) logSecondInstance("CBattleValueActivityLayer", __LINE__);
    g_pBattleValueActivityLayer = this;
    logCreateNow("CBattleValueActivityLayer", this, __FUNCTION__, __LINE__);
}

CBattleValueActivityLayer::~CBattleValueActivityLayer() {
    logDestroyNow("CBattleValueActivityLayer", this, __FUNCTION__, __LINE__);
    if (g_pBattleValueActivityLayer == this) g_pBattleValueActivityLayer = nullptr;
    // The table is also a child and can outlive this release until the base class lets go of it,
    // so it must lose its pointer to this data source first.
    if (m_pTableView) {
        m_pTableView->setDataSource(nullptr);
        m_pTableView->release();
    }
}

eng::ui::Widget* CBattleValueActivityLayer::find(const char* path) const {
    return LoginLayouts::FindWidget(m_pLayoutRoot, path);
}

bool CBattleValueActivityLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(BattleValueLayout::kFile, true)) return false;
    for (const STabButton& t : kTabs) {
        // Tabs run from 1 to 3 and the array from 0, so BVT_FINISHED sits in slot 0 and BVT_RANK
        // in slot 2.
        m_pTabBtn[t.tab - 1] = dynamic_cast<eng::ui::Button*>(find(t.path));
        OnTouchEnded(m_pTabBtn[t.tab - 1], [this, tab = t.tab] { BtnTab(tab); });
    }
    m_pCountdown = dynamic_cast<eng::ui::Label*>(find(BattleValueLayout::kCountdown));
    return true;
}

void CBattleValueActivityLayer::onEnter() {
    CGameBaseLayer::onEnter();
    ShowMainBottomLayer(this);
    // The rank-reward tab again; the table reloads only when the ranking reply arrives, so the
    // cells of the tab the last visit ended on are emptied now.
    if (m_iTab != BVT_REWARD) clearCells();
    // Must come before m_iTab is set: ChangeBtnImage leaves the button pictures alone when the tab
    // equals m_iTab. On the first visit m_iTab is BVT_NONE, so they are loaded.
    ChangeBtnImage(BVT_REWARD);
    m_iTab = BVT_REWARD;
    // Needed at each visit, since onExit and a finished countdown both stop the updates.
    scheduleUpdate();
}

void CBattleValueActivityLayer::onExit() {
    unscheduleUpdate();
    HideMainBottomLayer();
    CRankListData::ShareData()->clearAllRankData();
    CGameBaseLayer::onExit();
}

void CBattleValueActivityLayer::update(float) { initCDTimeLabel(); }

// Splits the seconds left into days, hours, minutes and seconds: 93784 gives 1, 2, 3 and 4. At
// zero it stops the updates, so the closing text is written once and not every frame.
void CBattleValueActivityLayer::initCDTimeLabel() {
    const int s = g_iBattleValueActivityCdTime;
    if (s <= 0) {
        unscheduleUpdate();
        if (m_pCountdown) m_pCountdown->setText(Game::GameString(kOverText));
        return;
    }
    if (!m_pCountdown) return;
    m_pCountdown->setText(Game::FormatGameString(
        kCountdownText, {s / 86400, (s % 86400) / 3600, ((s % 86400) % 3600) / 60, s % 60}));
}

// Compares with m_iTab but does not change it; the caller does that afterwards. The banner is
// loaded even when the tab stays the same.
void CBattleValueActivityLayer::ChangeBtnImage(int tab) {
    if (tab != m_iTab) {
        char path[64];
        for (const STabButton& t : kTabs) {
            eng::ui::Button* button = m_pTabBtn[t.tab - 1];
            if (!button) continue;
            std::snprintf(path, sizeof path, BattleValuePictures::kTabFormat, t.tab == tab ? t.selected : t.unselected);
            button->loadTextureNormal(path);
        }
    }
    if (auto* banner = dynamic_cast<eng::ui::ImageView*>(find(BattleValueLayout::kBanner)))
        banner->loadTexture(tab == BVT_FINISHED ? BattleValuePictures::kBannerFinished : BattleValuePictures::kBannerOther);
}

// The pictures go first, while m_iTab still holds the old tab.
void CBattleValueActivityLayer::BtnTab(int tab) {
    EventSystem::Sound::playEffect(kClickSound);
    ChangeBtnImage(tab);
    ChangeCellInfo(tab);
}

void CBattleValueActivityLayer::clearCells() {
    if (!m_pTableView) return;
    // The count is that of the tab still in m_iTab, so ChangeCellInfo calls this before it stores
    // the new one.
    const int rows = rowCount(m_iTab);
    for (int i = 0; i < rows; ++i)
        if (eng::TableViewCell* cell = m_pTableView->cellAtIndex(static_cast<unsigned>(i))) cell->removeAllChildren();
}

void CBattleValueActivityLayer::ChangeCellInfo(int tab) {
    // Pressing the current tab again keeps the table and its scroll position as they are.
    if (tab == m_iTab) return;
    clearCells();
    m_iTab = tab;
    InitRankTableView();
}

// Makes the table on the first call and only reloads it later. ChangeCellInfo calls this too, so a
// tab press can also be what makes the table. The own value and rank are refreshed either way.
void CBattleValueActivityLayer::InitRankTableView() {
    if (m_pTableView) {
        RefreshTableView();
    } else {
        m_pTableView = CTableViewEX::create(this, kTableSize);
        if (!m_pTableView) return;
        // This reference belongs to m_pTableView and is given back in the destructor.
        m_pTableView->retain();
        m_pTableView->setDirection(eng::ScrollViewDirection::Vertical);
        m_pTableView->setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
        m_pTableView->setPosition(kTableAt);
        m_pTableView->setTouchPriority(kTablePriority);
        m_pTableView->setTouchEnabled(true);
        addChild(m_pTableView, 1);
        // Comes after the direction and fill order, which the layout of the cells depends on.
        m_pTableView->reloadData();
    }
    InitLabel();
}

void CBattleValueActivityLayer::RefreshTableView() {
    if (m_pTableView) m_pTableView->reloadData();  // which starts at the top again
}

void CBattleValueActivityLayer::InitLabel() {
    const CRankListData* ranks = CRankListData::ShareData();
    setNumber(find(BattleValueLayout::kOwnValue), ranks->getSelfValue());
    setNumber(find(BattleValueLayout::kOwnRank), ranks->getSelfRank());
}

eng::Size CBattleValueActivityLayer::cellSizeForTable(eng::TableView*) { return kCellSize; }

unsigned int CBattleValueActivityLayer::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned>(rowCount(m_iTab));
}

// Reuses a cell together with its row when the tab matches, and only refills it. A cell last used
// for the ranking (tag 3000) and now needed for rank rewards (tag 1000) loses its old child and
// gets a new row.
eng::TableViewCell* CBattleValueActivityLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    if (!cell) return nullptr;
    const int tag = CellTagOf(m_iTab);
    for (const int other : {kRewardCellTag, kFinishedCellTag, kRankCellTag})
        if (other != tag)
            if (eng::Node* old = cell->getChildByTag(other)) cell->removeChild(old, true);
    const int index = static_cast<int>(idx);
    if (m_iTab == BVT_RANK) {
        // A missing child gives null through the cast, so a new cell and a stripped one take the
        // same path. If the row cannot be made, the cell stays empty.
        auto* row = dynamic_cast<CRankListItemLayer*>(cell->getChildByTag(tag));
        if (!row && (row = CRankListItemLayer::create())) {
            row->setPosition(eng::Vec2(kRowX, 0));
            cell->addChild(row, 0, tag);
        }
        if (row) row->InitItemInfo(index);
    } else if (tag != 0) {
        // Both reward tabs use the same row class under different tags, and InitItemInfo sets the
        // look from the tab.
        auto* row = dynamic_cast<CActivityCellItemLayer*>(cell->getChildByTag(tag));
        if (!row && (row = CActivityCellItemLayer::create())) {
            row->setPosition(eng::Vec2(kRowX, 0));
            cell->addChild(row, 0, tag);
        }
        if (row) row->InitItemInfo(m_iTab, index);
    }
    return cell;
}

}  // namespace Dunmarrow
