/*
 * Runs a table of rank rows for one kind at a time, fed by CRankListData or, in guild mode, by
 * m_guilds. A kind button shows a list already held or sends a request, and new data is shown
 * through InitRankTableView or RecvAllianceRankInfo. Both reload the table and redraw the header,
 * footer and button highlight. The current rank type and g_bAllianceRankInfo are shared state that
 * the table callbacks read, so they must be set before a reload.
 */
#include "UI/Rank/RankListLayer.h"

#include <algorithm>
#include <cstdio>

#include "Core/Logger.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Activity/RankListData.h"
#include "UI/Guild/AllianceApplyItemLayer.h"
#include "UI/Guild/GuildRequests.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Rank/RankLayouts.h"
#include "UI/Rank/RankListItemLayer.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

const eng::Size kTableSize(745, 730);
const eng::Vec2 kTableAt(10, 245);
// With a table 730 high, 730 / 135 shows about 5.4 rows at once.
const eng::Size kCellSize(745, 135);
constexpr int kClickSound = 2;

// The screen's kind buttons (the wizard race has none here).
struct SKindButton {
    int kind;
    const char* path;
};
// init, kindButton and highlight all walk this table, so a new button needs only an entry here,
// plus a case in requestOf if it has a request of its own.
constexpr SKindButton kKindButtons[] = {
    {RLT_VALUE, RankListLayout::kValueBtn},     {RLT_MISSION_STAR, RankListLayout::kMissionStarBtn},
    {RLT_COMPETITION, RankListLayout::kCompetitionBtn}, {RLT_BRAVE, RankListLayout::kBraveBtn},
    {RLT_TITANS, RankListLayout::kTitansBtn},   {RLT_GONGHUI, RankListLayout::kGongHuiBtn},
};

// A kind without a case falls through to the guild list request, which is how RLT_GONGHUI gets its
// own.
GameNet::SNetRequest requestOf(int kind) {
    switch (kind) {
        case RLT_VALUE: return GameNet::Build_NET_GS_RANK_BATTLEVALUE();
        case RLT_MISSION_STAR: return GameNet::Build_NET_GS_RANK_TASK();
        case RLT_COMPETITION: return GameNet::Build_NET_GS_RANK_ARENA_TOP();
        case RLT_MAGIC: return GameNet::Build_NET_GS_RANK_WIZARD();
        case RLT_BRAVE: return GameNet::Build_NET_GS_RANK_ADVENTURE();
        case RLT_TITANS: return GameNet::Build_NET_GS_RANK_KILL_BOSS_HURT();
        default: return GameNet::Build_NET_GS_GUILD_ApplicationList();
    }
}

// Decides both the row count and the row type in the table callbacks, so the two must be asked
// under the same setting.
bool guildMode() { return GameNet::g_bAllianceRankInfo != 0; }

void setShown(eng::ui::Widget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}

// The format must hold exactly one %lld, as in both calls from InitTopInfo.
void setText(eng::ui::Widget* widget, const char* format, long long value) {
    auto* label = dynamic_cast<eng::ui::Label*>(widget);
    if (!label) return;
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    label->setText(text);
}

// The picture of a kind 1..7 from a table of 8, or null.
const char* pictureOf(const char* const (&table)[8], int kind) { return kind >= 0 && kind < 8 ? table[kind] : nullptr; }

}  // namespace

CRankListLayer::CRankListLayer() {
    if (g_pRankListLayer) logSecondInstance("CRankListLayer", __LINE__);
    // A second instance is logged but still takes over the pointer, so the newest one is the one
    // reached.
    g_pRankListLayer = this;
    logCreateNow("CRankListLayer", this, __FUNCTION__, __LINE__);
}

CRankListLayer::~CRankListLayer() {
    logDestroyNow("CRankListLayer", this, __FUNCTION__, __LINE__);
    // Cleared only while it still names this object: if A is created, then B, destroying A leaves
    // the pointer on B.
    if (g_pRankListLayer == this) g_pRankListLayer = nullptr;
    if (m_pTableView) {
        // The table is still a child here, as the base class is destroyed later. Detaching first
        // keeps it from calling a data source that is gone; the release then balances the retain
        // in InitRankTableView.
        m_pTableView->setDataSource(nullptr);
        m_pTableView->release();
    }
}

bool CRankListLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(RankListLayout::kFile, true)) return false;
    for (const SKindButton& b : kKindButtons) {
        auto* button = LoginLayouts::Find<eng::ui::Button>(m_pLayoutRoot, b.path);
        if (!button) continue;
        // Copied into the lambda by value, since the listener outlives the loop.
        const int kind = b.kind;
        button->addTouchEventListener([this, kind](eng::Ref*, eng::ui::TouchEventType type) {
            if (type != eng::ui::TouchEventType::Ended) return;
            EventSystem::Sound::playEffect(kClickSound);
            // Value and guild have their own handlers: the first sends no request, the second
            // sends one at each press. The remaining kinds share the check for a held list.
            if (kind == RLT_VALUE)
                BtnValue();
            else if (kind == RLT_GONGHUI)
                BtnGongHui();
            else
                showOrRequest(kind);
        });
    }
    return true;
}

eng::ui::Button* CRankListLayer::kindButton(int kind) const {
    for (const SKindButton& b : kKindButtons)
        if (b.kind == kind) return LoginLayouts::Find<eng::ui::Button>(m_pLayoutRoot, b.path);
    return nullptr;
}

void CRankListLayer::onEnter() {
    CGameBaseLayer::onEnter();
    ShowMainBottomLayer(this);
    // The opener chose the kind and asked for its list: show the screen of that kind meanwhile.
    InitRankTableView();
}

void CRankListLayer::onExit() {
    // Every visit starts with empty lists, and a guild list answered after leaving goes to the
    // guild list screen again.
    GameNet::g_bAllianceRankInfo = 0;
    m_guilds.clear();
    CRankListData::ShareData()->clearAllRankData();
    // Comes after guild mode is off and both sources are empty, so the table drops its old rows
    // instead of keeping them for the next visit.
    if (m_pTableView) m_pTableView->reloadData();
    HideMainBottomLayer();
    CGameBaseLayer::onExit();
}

eng::Size CRankListLayer::cellSizeForTable(eng::TableView*) { return kCellSize; }

unsigned int CRankListLayer::numberOfCellsInTableView(eng::TableView*) {
    if (guildMode()) return static_cast<unsigned>(m_guilds.size());
    // A negative count is raised to 0 first; cast directly, -1 would become 4294967295 cells.
    return static_cast<unsigned>(std::max(CRankListData::ShareData()->getRankDataItemNum(), 0));
}

eng::TableViewCell* CRankListLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    // Reuses a cell that scrolled out of view; a new one is made only when there is none to reuse.
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    // A cell shows either kind of row: the old one goes, whatever it was.
    if (eng::Node* old = cell->getChildByTag(kRowTag)) cell->removeChild(old, true);
    eng::Node* row = nullptr;
    if (guildMode()) {
        CAllianceApplyItemLayer* guildRow = CAllianceApplyItemLayer::create();
        if (guildRow) guildRow->SetMsg(static_cast<int>(idx), m_guilds, false);
        row = guildRow;
    } else {
        CRankListItemLayer* rankRow = CRankListItemLayer::create();
        if (rankRow) rankRow->InitItemInfo(static_cast<int>(idx));
        row = rankRow;
    }
    // If the row could not be created, the cell is still returned, just without content.
    if (row) {
        row->setPosition(eng::Vec2(kRowX, 0));
        cell->addChild(row, 0, kRowTag);
    }
    return cell;
}

void CRankListLayer::InitRankTableView() {
    // The table is built on the first call and kept; later calls only reload it and redraw what
    // surrounds it.
    if (!m_pTableView) {
        m_pTableView = CTableViewEX::create(this, kTableSize);
        if (!m_pTableView) return;
        // The extra reference keeps the member pointer valid independently of the parent's child
        // list.
        m_pTableView->retain();
        m_pTableView->setDirection(eng::ScrollViewDirection::Vertical);
        m_pTableView->setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
        m_pTableView->setPosition(kTableAt);
        m_pTableView->setTouchPriority(kTablePriority);
        m_pTableView->setTouchEnabled(true);
        addChild(m_pTableView, 1);
    }
    m_pTableView->reloadData();  // and back to the list's start
    InitTopInfo();
    InitBottomInfo();
    highlight();
}

void CRankListLayer::RecvAllianceRankInfo(const std::vector<GameNet::_SSCGuildListData>& guilds) {
    // Copied because the list is sorted in place and read again whenever a cell is built. The
    // stable sort keeps guilds that compare equal in the order they arrived.
    m_guilds = guilds;
    std::stable_sort(m_guilds.begin(), m_guilds.end(), bCompareApplicantItemFunc);
    InitRankTableView();
}

void CRankListLayer::InitTopInfo() {
    using LoginLayouts::FindWidget;
    const CRankListData* ranks = CRankListData::ShareData();
    const int kind = ranks->getRankType();
    setText(FindWidget(m_pLayoutRoot, RankListLayout::kOwnRank), "%lld", ranks->getSelfRank());
    const bool ranked = kind != RLT_GONGHUI;
    setShown(FindWidget(m_pLayoutRoot, RankListLayout::kOwnRankGroup), ranked);
    setShown(FindWidget(m_pLayoutRoot, RankListLayout::kOwnRank), ranked);
    const char* picture = pictureOf(RankPictures::kOwnValue, kind);
    // The arena kind shows the own rank without a value, the guild kind shows neither, and other
    // kinds show both.
    const bool valued = kind != RLT_COMPETITION && kind != RLT_GONGHUI;
    auto* valuePic = LoginLayouts::Find<eng::ui::ImageView>(m_pLayoutRoot, RankListLayout::kOwnValuePic);
    setShown(valuePic, valued);
    setShown(FindWidget(m_pLayoutRoot, RankListLayout::kOwnValue), valued);
    // The hidden picture and value keep their old content, which is replaced when a kind with a
    // value is shown next.
    if (!valued) return;
    if (valuePic && picture) valuePic->loadTexture(picture);
    setText(FindWidget(m_pLayoutRoot, RankListLayout::kOwnValue), "%lld", ranks->getSelfValue());
}

void CRankListLayer::InitBottomInfo() {
    const char* picture = pictureOf(RankPictures::kFooter, CRankListData::ShareData()->getRankType());
    auto* footer = LoginLayouts::Find<eng::ui::ImageView>(m_pLayoutRoot, RankListLayout::kFooter);
    // By the kFooter table, kinds 3 to 6 have a footer; for a null entry or a kind outside the
    // table it is hidden.
    setShown(footer, picture != nullptr);
    if (footer && picture) footer->loadTexture(picture);
}

void CRankListLayer::highlight() {
    const int kind = CRankListData::ShareData()->getRankType();
    // Sets every button, not just the chosen one, so the earlier highlight goes in the same pass.
    // A kind without a button, such as RLT_MAGIC, leaves them all normal.
    for (const SKindButton& b : kKindButtons)
        if (auto* button = LoginLayouts::Find<eng::ui::Button>(m_pLayoutRoot, b.path))
            button->setBrightStyle(b.kind == kind ? eng::ui::BrightStyle::Highlight : eng::ui::BrightStyle::Normal);
}

void CRankListLayer::chooseKind(int kind) {
    CRankListData::ShareData()->setRankType(kind);
    GameNet::g_bAllianceRankInfo = 0;
}

void CRankListLayer::BtnValue() {
    chooseKind(RLT_VALUE);
    InitRankTableView();  // the list the opening asked for; never asked again
}

void CRankListLayer::showOrRequest(int kind) {
    CRankListData* ranks = CRankListData::ShareData();
    // The arena list is counted in a store of its own, while the other kinds are counted in
    // CRankListData.
    const int cached = kind == RLT_COMPETITION ? CCompetitionRankData::ShareData()->getAreanRankCount()
                                               : ranks->getRankCount(kind);
    // Only a request needs the server; without it nothing changes.
    if (cached == 0 && !GuildCommon::CheckConnected()) return;
    // Must come before InitRankTableView, which reads the current kind for the rows, header,
    // footer and highlight.
    chooseKind(kind);
    if (cached > 0) {
        InitRankTableView();
        return;
    }
    ranks->clearRankData(kind);
    GameNet::SendNetRequest(requestOf(kind), GameNet::ENetWait::Spinner);
    InitRankTableView();  // the empty list under the waiting overlay until the reply
}

void CRankListLayer::BtnGongHui() {
    if (!GuildCommon::CheckConnected()) return;
    chooseKind(RLT_GONGHUI);
    // Has to follow chooseKind, which sets the flag back to 0, and precede the request, so that
    // guild mode is already on when the reply arrives.
    GameNet::g_bAllianceRankInfo = 1;
    GameNet::SendNetRequest(requestOf(RLT_GONGHUI), GameNet::ENetWait::Spinner);
}

}  // namespace Dunmarrow
