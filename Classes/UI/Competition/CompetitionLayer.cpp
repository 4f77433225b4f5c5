/*
 * Builds the arena screen from its layout and acts as the data source of its two tables, the
 * ranked list and the honour shop. The current tab, m_iTab, decides which ranking the shared list
 * counts, while the shop table is recognised by its pointer. A tab press therefore sets m_iTab
 * before it reloads a table, because the reload calls back into the data source. Entering the
 * scene refreshes the figures at the top and returns to the challenge list. Both tables are
 * retained here and given up in the destructor.
 */
#include "UI/Competition/CompetitionLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Data/doc/ScoreShopData.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Activity/CompetitionRankData.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Competition/CompetitionItems.h"
#include "UI/Competition/CompetitionLayouts.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Stage/results/BattleReminder.h"
#include "UI/Stage/results/StageResults.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

const eng::Color3B CCompetitionLayer::kGreyedColour(66, 66, 66);

namespace {

CCompetitionLayer* s_pCompetitionLayer = nullptr;

constexpr int kClickSound = 2;
constexpr unsigned kNoChallengeLeftTip = 89;
const eng::Size kTableSize(720, 680);
const eng::Vec2 kTableAt(23, 261);
const eng::Size kCellSize(729, 138);
// Cancels the table's own x of 23, so a row starts at x 0 of this layer (23 - 23).
const eng::Vec2 kRowAt(-23, 0);
constexpr int kRowPriority = -1;

// Each tab's button and its two textures: every button first shows its own, the current one
// then its chosen one.
struct STabLook {
    const char* path;
    const char* normal;
    const char* chosen;
};
// In the order of ETab, which counts from 1: tab 3, the exchange, is kTabs[2].
constexpr STabLook kTabs[] = {
    {CompetitionLayout::kChallengeTab, "json/texture/btn/btn_jjc_001.png", "json/texture/btn/btn_jjc_002.png"},
    {CompetitionLayout::kTopTab, "json/texture/btn/btn_jjc_003.png", "json/texture/btn/btn_jjc_004.png"},
    {CompetitionLayout::kExchangeTab, "json/texture/btn/btn_jjc_005.png", "json/texture/btn/btn_jjc_006.png"},
};

// Null until the game data exists, so callers test the pointer first.
CSpkScoreShopData* shopTable() { return GGameDataMgr ? &GGameDataMgr->m_PkScoreShopData : nullptr; }

int challengesUsed() { return Data::g_player.GetPlayerData().byArenaChallengeUsed; }

void setText(eng::ui::Label* label, const std::string& text) {
    if (label) label->setText(text);
}

// A table the screen makes once: the given size and place, vertical, filled from the top. The
// screen tells its two tables apart by their pointers, so the data source is set only once the
// slot holds the table (making it already asks for cells).
void makeTable(CTableViewEX*& slot, eng::TableViewDataSource* source) {
    CTableViewEX* table = CTableViewEX::create(nullptr, kTableSize);
    // The slot stays null on failure, and the Init functions then give up without a table.
    if (!table) return;
    // This reference is what keeps the table alive while it is off the screen; the destructor
    // releases it.
    table->retain();
    table->setDirection(eng::ScrollViewDirection::Vertical);
    table->setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
    table->setPosition(kTableAt);
    // -1 - 1 = -2, one step apart from the -1 that the row classes declare for themselves.
    table->setTouchPriority(kRowPriority - 1);
    table->setTouchEnabled(true);
    slot = table;
    table->setDataSource(source);
}

// The cell's row under `tag`, made on first use and filled for the cell's index.
template <class Row>
eng::TableViewCell* rowCell(eng::TableView* table, unsigned int idx, int tag) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    // A brand-new cell has no child under the tag and the cast yields null, so the row is made
    // below; a reused cell already has its row.
    auto* row = dynamic_cast<Row*>(cell->getChildByTag(tag));
    if (!row) {
        row = Row::create();
        // The cell goes back empty rather than null, so the table still gets a cell for this
        // index.
        if (!row) return cell;
        row->setPosition(kRowAt);
        cell->addChild(row, 0, tag);
    }
    // Runs for new and reused rows alike; without it a reused cell would show the entry it held
    // before.
    row->InitItemInfo(static_cast<int>(idx));
    return cell;
}

}  // namespace

CCompetitionLayer* CompetitionLayer() { return s_pCompetitionLayer; }

CCompetitionLayer::CCompetitionLayer() {
    DM_CLAIM_INSTANCE(s_pCompetitionLayer, CCompetitionLayer);
    // Set in the constructor because init already makes table rows, and rows reach the screen
    // through this pointer.
    g_pCompetitionLayer = this;
}

CCompetitionLayer::~CCompetitionLayer() {
    // OfferMoreChallenges hands this screen to the reminder as its owner, so that link is cut
    // before the screen is gone.
    ForgetBattleReminderOwner(this);
    DM_DROP_INSTANCE(s_pCompetitionLayer, CCompetitionLayer);
    // Cleared only while it still names this screen, so another screen that has since taken the
    // pointer keeps it.
    if (g_pCompetitionLayer == static_cast<ICompetitionLayer*>(this)) g_pCompetitionLayer = nullptr;
    for (CTableViewEX* table : {m_pRankTable, m_pExchangeTable}) {
        if (!table) continue;
        // A table on the screen is still held by its parent after the release below, so it must
        // lose its pointer to this object first.
        table->setDataSource(nullptr);
        table->release();
    }
}

bool CCompetitionLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(CompetitionLayout::kFile, true)) return false;
    using LoginLayouts::Find;
    // Tab number i + 1 lands in m_apTabs[i]; tabButton does the reverse step.
    for (int i = 0; i < 3; ++i) m_apTabs[i] = Find<eng::ui::Button>(m_pLayoutRoot, kTabs[i].path);
    OnTouchEnded(m_apTabs[0], [this] { BtnCompetition(); });
    OnTouchEnded(m_apTabs[1], [this] { BtnRank(); });
    OnTouchEnded(m_apTabs[2], [this] { BtnExchange(); });
    m_pBuyMoreBtn = Find<eng::ui::Button>(m_pLayoutRoot, CompetitionLayout::kBuyMoreBtn);
    OnTouchEnded(m_pBuyMoreBtn, [this] { BtnAddChangeNum(); });
    m_pOwnRank = Find<eng::ui::Label>(m_pLayoutRoot, CompetitionLayout::kOwnRank);
    m_pHonour = Find<eng::ui::Label>(m_pLayoutRoot, CompetitionLayout::kHonour);
    m_pChallengesLeft = Find<eng::ui::Label>(m_pLayoutRoot, CompetitionLayout::kChallengesLeft);
    // Must come before InitRankTableView, whose reload reads the tab to choose the list.
    m_iTab = kTabChallenge;
    setBtnTexture(m_iTab);
    InitRankTableView();
    return true;
}

eng::ui::Button* CCompetitionLayer::tabButton(int tab) const {
    // Any number outside 1 to 3 gives null instead of reading beyond the array.
    return tab >= kTabChallenge && tab <= kTabExchange ? m_apTabs[tab - 1] : nullptr;
}

void CCompetitionLayer::onEnter() {
    CGameBaseLayer::onEnter();
    OpenDifferentLayerNoviceGuide();
    RemoveNetDelayLayer();
    ShowMainBottomLayer(this);
    InitTopInfo();
    // Every visit starts on the challenge list.
    if (m_iTab == kTabExchange) detach(m_pExchangeTable);
    m_iTab = kTabChallenge;
    setBtnTexture(m_iTab);
    // Called even if the challenge tab was already current, so the rows are filled again from the
    // present ranking data.
    InitRankTableView();
}

void CCompetitionLayer::onExit() {
    HideMainBottomLayer();
    CGameBaseLayer::onExit();
    // Leaving the screen is itself a step of the guide: only at step 1192, and while the guide
    // overlay exists, does the exit call for an arrow step.
    if (g_GuideId == kGuideLeaveStep && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
}

eng::Size CCompetitionLayer::cellSizeForTable(eng::TableView*) { return kCellSize; }

unsigned int CCompetitionLayer::numberOfCellsInTableView(eng::TableView* table) {
    const CCompetitionRankData& arena = *CCompetitionRankData::ShareData();
    int n = 0;
    // The shop is tested by pointer, not by tab, so each table gets its own count even when it is
    // reloaded while the other one shows.
    if (table == m_pExchangeTable) n = shopTable() ? shopTable()->GetDataNum() : 0;
    else if (m_iTab == kTabTop) n = arena.getAreanRankCount();
    else n = arena.getCompetitionRankCount();
    // A negative count would wrap round when made unsigned: -1 would ask for 4294967295 cells.
    return static_cast<unsigned>(std::max(n, 0));
}

eng::TableViewCell* CCompetitionLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    if (table == m_pExchangeTable) return rowCell<CCompetitionExchangeItem>(table, idx, kExchangeRowTag);
    return rowCell<CCompetitionRankItem>(table, idx, kRankRowTag);
}

void CCompetitionLayer::InitTopInfo() {
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    setText(m_pHonour, std::to_string(role.dwArenaPoints));
    setText(m_pOwnRank, std::to_string(CCompetitionRankData::ShareData()->getSelfRank()));
    // With 3 used the label reads 7/10 and the buy button is grey and dead; with 10 used it reads
    // 0/10 and the button works; 12 used gives the same as 10.
    const int used = challengesUsed();
    // More than the allowance from the server still shows none left, never a negative count.
    const int left = std::max(0, kDailyChallenges - used);
    char line[32];
    std::snprintf(line, sizeof line, "%d/%d", left, kDailyChallenges);
    setText(m_pChallengesLeft, line);
    if (m_pBuyMoreBtn) {
        const bool allUsed = used >= kDailyChallenges;
        m_pBuyMoreBtn->setTouchEnabled(allUsed);
        m_pBuyMoreBtn->setColor(allUsed ? eng::Color3B(255, 255, 255) : kGreyedColour);
    }
}

// May be called while the exchange tab shows: the detached table then reloads with the challenge
// list, since only kTabTop selects the top list, and the next rank tab press reloads it again.
void CCompetitionLayer::RefreshRankTableView() {
    if (!m_pRankTable) return;
    m_pRankTable->reloadData();  // back at the list's start
    if (m_iTab == kTabChallenge) SetTriggerViewIdx();
}

void CCompetitionLayer::RefreshExchangeTableView() {
    if (!m_pExchangeTable) return;
    // A reload keeps the place in the list, within the new list's bounds.
    const eng::Vec2 offset = m_pExchangeTable->getContentOffset();
    m_pExchangeTable->reloadData();
    // The bounds are read after the reload, because they depend on the new number of rows.
    const eng::Vec2 low = m_pExchangeTable->minContainerOffset();
    const eng::Vec2 high = m_pExchangeTable->maxContainerOffset();
    // std::clamp is undefined when its low bound exceeds its high one, so the two are sorted
    // first. With bounds of -700 and 0, an old offset of -900 becomes -700 and one of -300 stays.
    m_pExchangeTable->setContentOffset(
        eng::Vec2(offset.x, std::clamp(offset.y, std::min(low.y, high.y), std::max(low.y, high.y))), false);
}

void CCompetitionLayer::SetTriggerViewIdx() {
    const CCompetitionRankData& arena = *CCompetitionRankData::ShareData();
    const int own = arena.getMyCompetitionIndex();
    if (!m_pRankTable || own < 0 || own >= arena.getCompetitionRankCount()) return;  // no own row to show
    // The table counts its cells from the top, so the own row's index is the one to bring up.
    m_pRankTable->triggerViewIdx(own);
}

void CCompetitionLayer::setLevelTouchEnabled(bool enabled) {
    if (m_pRankTable) m_pRankTable->setTouchEnabled(enabled);
    if (m_pTouchGroup) m_pTouchGroup->setTouchEnabled(enabled);
}

// Covers three cases: the first call makes the table, a call after detach puts it back on the
// screen, and a call while it shows only reloads. The parent test keeps it from being added twice.
void CCompetitionLayer::InitRankTableView() {
    if (!m_pRankTable) makeTable(m_pRankTable, this);
    if (!m_pRankTable) return;
    if (!m_pRankTable->getParent()) addChild(m_pRankTable, 1);
    m_pRankTable->reloadData();
    // A reload starts the table at its top again: the own row is brought up once more.
    if (m_iTab == kTabChallenge) SetTriggerViewIdx();
}

// Works like InitRankTableView, but the shop has no own row to bring up.
void CCompetitionLayer::InitExchangeTableView() {
    if (!m_pExchangeTable) makeTable(m_pExchangeTable, this);
    if (!m_pExchangeTable) return;
    if (!m_pExchangeTable->getParent()) addChild(m_pExchangeTable, 1);
    m_pExchangeTable->reloadData();
}

void CCompetitionLayer::detach(CTableViewEX* table) {
    // Kept for the next visit of its tab: only taken off the screen, its actions kept.
    if (table && table->getParent()) table->removeFromParentAndCleanup(false);
}

void CCompetitionLayer::setBtnTexture(int tab) {
    for (int i = 0; i < 3; ++i)
        if (m_apTabs[i]) m_apTabs[i]->loadTextureNormal(kTabs[i].normal);
    // An unknown tab leaves all three buttons in their normal look; kTabs is indexed only after
    // tabButton has accepted the number.
    if (eng::ui::Button* current = tabButton(tab)) current->loadTextureNormal(kTabs[tab - 1].chosen);
}

void CCompetitionLayer::selectRankTab(int tab) {
    EventSystem::Sound::playEffect(kClickSound);
    // Pressing the current tab clicks but does not reload, so the player's place in the list is
    // kept.
    if (m_iTab == tab) return;
    // The challenge and top lists share one table, so only a switch from the exchange has
    // something to take off.
    if (m_iTab == kTabExchange) detach(m_pExchangeTable);
    m_iTab = tab;
    setBtnTexture(tab);
    InitRankTableView();
}

void CCompetitionLayer::BtnCompetition() { selectRankTab(kTabChallenge); }

void CCompetitionLayer::BtnRank() { selectRankTab(kTabTop); }

void CCompetitionLayer::BtnExchange() {
    EventSystem::Sound::playEffect(kClickSound);
    if (m_iTab == kTabExchange) return;
    // The shop kind must be chosen before InitExchangeTableView, whose reload asks the same shop
    // object for its number of rows.
    if (CSpkScoreShopData* shop = shopTable()) shop->SetShopKind(SHOP_COMPETITION);
    m_iTab = kTabExchange;
    setBtnTexture(m_iTab);
    detach(m_pRankTable);
    InitExchangeTableView();
}

void CCompetitionLayer::OfferMoreChallenges() {
    if (CGmameResetBuyTimesData::ShareData()->judgePvPResettime()) {
        OpenPopup(kBattleReminderPopup, BattleReminderArgs{EBattleReminderType::Competition, this, 0});
    } else {
        Game::CRootScene::ShowSystemTips(Game::GameString(kNoChallengeLeftTip));
    }
}

void CCompetitionLayer::BtnAddChangeNum() {
    EventSystem::Sound::playEffect(kClickSound);
    // InitTopInfo lets this button take touches only once all ten challenges are used.
    OfferMoreChallenges();
}

void RegisterCompetitionScreens() {
    // Only stores the factory; a screen is made each time the factory is called.
    Game::RegisterInterfaceFactory(Game::UILT_Competition,
                                   [] { return static_cast<eng::Node*>(CCompetitionLayer::create()); });
}

}  // namespace Dunmarrow
