/*
 * Runs the guild hall: an information panel, and one table shared by the member, applicant and
 * ranking tabs. ShiftFunc is the centre. It records the tab in m_iTab, refreshes the tab's data
 * and reloads the table, whose callbacks read m_iTab to choose the list and the kind of row. The
 * Recv methods take in new data and reload the table only while their own tab is open. A new
 * emblem or join mode is sent first, then written to the local record and shown without waiting
 * for an answer.
 */
#include "UI/Guild/Hall/CongressHallLayer.h"

#include <algorithm>
#include <cstdio>

#include "Core/Logger.h"
#include "Data/doc/AllianceData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/AllianceMember.h"
#include "Engine/GameScene.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Guild/AllianceApplyItemLayer.h"
#include "UI/Guild/AlliancePicSelectTipsLayer.h"
#include "UI/Guild/GuildRecord.h"
#include "UI/Guild/GuildRequests.h"
#include "UI/Guild/Hall/AllianceBoxTipsLayer.h"
#include "UI/Guild/Hall/CongressItemLayer.h"
#include "UI/Guild/Hall/HallGuild.h"
#include "UI/Guild/Hall/HallLayouts.h"
#include "UI/Guild/Hall/TopMemberTipsLayer.h"
#include "UI/Home/MainBottomLayer.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

using namespace CongressHallLayout;
using LoginLayouts::FindWidget;

const eng::Vec2 kTablePosition(15, 208);
const eng::Size kTableSize(730, 820);
// Where the ranking tab stands for officers, who see the applicants tab as well; for others it
// moves into that tab's place.
const eng::Vec2 kOfficerRankingTabAt(620, 1068);
constexpr float kRankingRowX = -8;
constexpr float kMemberRowX = -15;
constexpr int kJoinAtOnce = 1, kJoinByApproval = 2;

// Both init, which wires the buttons, and ShiftFunc, which highlights them, walk this list, so a
// new tab button is added here once.
const struct {
    const char* path;
    int tab;
} kTabButtons[] = {{kInfoTab, CCongressHallLayer::kTabInfo},
                   {kMembersTab, CCongressHallLayer::kTabMembers},
                   {kApplicantsTab, CCongressHallLayer::kTabApplicants},
                   {kRankingTab, CCongressHallLayer::kTabRanking}};

std::string number(const char* format, long long a) {
    char text[48];
    std::snprintf(text, sizeof text, format, a);
    return text;
}

std::string pair(long long a, long long b) {
    char text[64];
    std::snprintf(text, sizeof text, "%lld/%lld", a, b);
    return text;
}

void setShown(eng::ui::Widget* w, bool on) {
    if (w) w->setVisible(on);
}

// Touch goes with visibility, so a hidden panel is not left enabled for touches.
void setActive(eng::ui::Widget* w, bool on) {
    if (!w) return;
    w->setVisible(on);
    w->setTouchEnabled(on);
}

// Null when the game data is not loaded or the table has no such level; callers must test it.
const SAllianceLvlData* levelRow(int level) {
    return GGameDataMgr ? GGameDataMgr->m_AllianceLvlData.GetAllianceLvlData(level) : nullptr;
}

int levelCount() {
    return GGameDataMgr ? GGameDataMgr->m_AllianceLvlData.GetAllianceLvlNum() : 0;
}

}  // namespace

// The global holds the interface type, so the cast gives null both when no hall exists and when
// another implementation is registered.
CCongressHallLayer* CCongressHallLayer::Instance() { return dynamic_cast<CCongressHallLayer*>(g_pCongressHallLayer); }

CCongressHallLayer::CCongressHallLayer() {
    if (g_pCongressHallLayer) logSecondInstance("CCongressHallLayer", __LINE__);
    g_pCongressHallLayer = this;
    logCreateNow("CCongressHallLayer", this, __FUNCTION__, __LINE__);
}

CCongressHallLayer::~CCongressHallLayer() {
    logDestroyNow("CCongressHallLayer", this, __FUNCTION__, __LINE__);
    // Cleared only if it still names this hall: when a second one was created meanwhile, the
    // global belongs to that one.
    if (g_pCongressHallLayer == static_cast<ICongressHallLayer*>(this)) g_pCongressHallLayer = nullptr;
    if (m_pTable) {
        // The table refers back to the hall as data source and delegate. Both links are cut before
        // the hall's own reference is released, so a table still held elsewhere cannot call a
        // destroyed hall.
        m_pTable->setDataSource(nullptr);
        m_pTable->setDelegate(nullptr);
        m_pTable->release();
    }
}

bool CCongressHallLayer::init() {
    if (!initializeLayerFromJsonFile(kFile)) return false;
    for (const auto& t : kTabButtons) {
        // Copied by value into the handler, which runs long after the loop has ended.
        const int tab = t.tab;
        OnTouchEnded(FindWidget(m_pLayoutRoot, t.path), [this, tab] {
            GuildHall::PlayClick();
            ShiftFunc(tab);
        });
    }
    // The applicants tab's place in the layout is remembered because placeTabs puts the ranking
    // tab there for members who are not officers.
    if (eng::ui::Widget* applicants = FindWidget(m_pLayoutRoot, kApplicantsTab))
        m_applicantsTabAt = applicants->getPosition();
    OnTouchEnded(FindWidget(m_pLayoutRoot, kReturnBtn), [] {
        GuildHall::PlayClick();
        Game::CRootScene::OpenInterface(Game::UILT_AllianceHome);
    });
    OnTouchEnded(FindWidget(m_pLayoutRoot, kEmblem), [this] { OnEmblem(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, kJoinModeSwitch), [this] { OnJoinModeSwitch(); });
    return true;
}

// Opens on the information tab. This fills the panel again on a later entry only because onExit
// resets m_iTab to kNoTab; otherwise ShiftFunc would see the same tab and return early.
void CCongressHallLayer::onEnter() {
    ShowMainBottomLayer(this);
    CInputTextBase::onEnter();
    ShiftFunc(kTabInfo);
}

void CCongressHallLayer::onExit() {
    // The hall's pop-ups go with it: none outlives the screen it acts on.
    if (CTopMemberTipsLayer* card = CTopMemberTipsLayer::Instance()) card->Close();
    if (g_pAllianceBoxTipsLayer) g_pAllianceBoxTipsLayer->removeFromParentAndCleanup(true);
    CInputTextBase::onExit();
    HideMainBottomLayer();
    m_iTab = kNoTab;
}

// Shows or hides the applicants tab and closes the gap it leaves by moving the ranking tab. It may
// be called repeatedly, since the positions are absolute.
void CCongressHallLayer::placeTabs(bool officer) {
    if (auto* applicants = LoginLayouts::Find<eng::ui::Button>(m_pLayoutRoot, kApplicantsTab)) {
        applicants->setVisible(officer);
        applicants->setTouchEnabled(officer);
        applicants->setEnabled(officer);
    }
    if (eng::ui::Widget* ranking = FindWidget(m_pLayoutRoot, kRankingTab))
        ranking->setPosition(officer ? kOfficerRankingTabAt : m_applicantsTabAt);
}

// Reads the rank again rather than assuming one, and touches only the tab buttons; the open tab
// stays as it is.
void CCongressHallLayer::ToNormalMember() { placeTabs(GuildHall::IsOfficer()); }

// Creates the table on first use and puts it back on the screen when needed. The retain matters:
// ShiftFunc takes the table off its parent for the information tab, and without the hall's own
// reference that could destroy it while m_pTable still points to it.
void CCongressHallLayer::ensureTable() {
    if (!m_pTable) {
        m_pTable = CTableViewEX::create(this, kTableSize);
        if (!m_pTable) return;
        m_pTable->retain();
        m_pTable->setDirection(eng::ScrollViewDirection::Vertical);
        m_pTable->setBounceable(false);
        m_pTable->setPosition(kTablePosition);
        m_pTable->setDelegate(this);
    }
    if (!m_pTable->getParent()) addChild(m_pTable, 1);
}

// Switches tabs in a fixed order. The officer's controls are updated before the early returns, so
// even a repeated tap on the open tab brings them up to date with the rank. m_iTab must be set
// before the reload, because the table's callbacks choose their data by it.
void CCongressHallLayer::ShiftFunc(int tab) {
    const bool officer = GuildHall::IsOfficer();
    placeTabs(officer);
    setShown(FindWidget(m_pLayoutRoot, kOfficerButton), officer);
    setShown(FindWidget(m_pLayoutRoot, kJoinModeSwitch), officer);
    setShown(FindWidget(m_pLayoutRoot, kOfficerMark), officer);
    // The rank is tested here too, so a call made from elsewhere cannot open the applicants tab
    // for an ordinary member.
    if (tab == kTabApplicants && !officer) return;
    if (tab == m_iTab) return;
    m_iTab = tab;
    setActive(FindWidget(m_pLayoutRoot, kInfoPanel), tab == kTabInfo);
    if (tab == kTabInfo) {
        SetLayout1Info();
        // Without cleanup, as the table is kept for the next list tab and ensureTable adds it
        // again.
        if (m_pTable && m_pTable->getParent()) m_pTable->removeFromParentAndCleanup(false);
    } else if (tab >= kTabMembers && tab <= kTabRanking) {
        ensureTable();
        // The member and applicant ids are read afresh on opening the tab, while the ranking shows
        // what RecvAllianceRankMsg last stored.
        if (tab == kTabMembers) m_Members = GuildHall::MemberIds(false);
        if (tab == kTabApplicants) m_Applicants = GuildHall::MemberIds(true);
        if (m_pTable) {
            m_pTable->setVerticalFillOrder(tab == kTabRanking ? eng::TableViewFillOrder::TopDown
                                                              : eng::TableViewFillOrder::BottomUp);
            m_pTable->reloadData();
        }
    }
    // All the buttons are set again, so the highlight leaves the former tab as it reaches the new
    // one.
    for (const auto& b : kTabButtons) {
        if (auto* button = LoginLayouts::Find<eng::ui::Button>(m_pLayoutRoot, b.path))
            button->setBrightStyle(b.tab == m_iTab ? eng::ui::BrightStyle::Highlight : eng::ui::BrightStyle::Normal);
    }
}

void CCongressHallLayer::showEmblem(int emblem) {
    // Emblems 1 to 20 have pictures; another number keeps the layout's.
    if (GuildRecord::IsEmblemValid(emblem))
        LoadNumberedPicture(FindWidget(m_pLayoutRoot, kEmblem), GuildHallPictures::kEmblemFormat, emblem);
    else
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "guild emblem %d: no such picture", emblem);
}

// Only mode 2 shows the approval picture; any other value, 0 included, shows the picture for
// joining at once.
void CCongressHallLayer::showJoinMode() {
    if (auto* picture = LoginLayouts::Find<eng::ui::ImageView>(m_pLayoutRoot, kJoinModePicture))
        picture->loadTexture(GuildRecord::JoinMode() == kJoinByApproval ? GuildHallPictures::kJoinByApproval
                                                                           : GuildHallPictures::kJoinAtOnce);
}

// Fills the information panel from the guild record and the row of its level. Without a row it
// returns before changing anything, so the labels and touch states keep their former values.
void CCongressHallLayer::SetLayout1Info() {
    const int level = GuildRecord::Level();
    const SAllianceLvlData* row = levelRow(level);
    if (!row) return;
    // The top level equals the number of level rows: with 10 rows, level 10 shows the maximum mark
    // and level 9 still shows what the next level brings.
    const bool max = level == levelCount();
    setShown(FindWidget(m_pLayoutRoot, kMaxLevelMark), max);
    setShown(FindWidget(m_pLayoutRoot, kNextLevelPanel), !max);
    showJoinMode();
    GuildHall::SetLabelText(m_pLayoutRoot, kName, GuildRecord::Name());
    const std::string notice = GuildRecord::Notice();
    GuildHall::SetLabelText(m_pLayoutRoot, kNotice, notice);
    setShown(FindWidget(m_pLayoutRoot, kEmptyNotice), notice.empty());
    GuildHall::SetLabelText(m_pLayoutRoot, kLevel, number("%lld", level));
    const long long experience = GuildRecord::Experience();
    const long long needed = row->aiInfo[0];
    GuildHall::SetLabelText(m_pLayoutRoot, kExp, pair(experience, needed));
    // Nothing needed (or the top level) is a full bar, never a division by zero.
    float percent = 100;
    // Computed in 64 bits and capped: 450 of 600 gives 75, while 700 of 600 would give 116 and is
    // shown as 100.
    if (!max && needed > 0) percent = static_cast<float>(std::min<long long>(experience * 100 / needed, 100));
    if (auto* bar = LoginLayouts::Find<eng::ui::LoadingBar>(m_pLayoutRoot, kExpBar)) bar->setPercent(percent);
    GuildHall::SetLabelText(m_pLayoutRoot, kMembers, pair(GuildHall::MemberCount(), row->aiInfo[2]));
    showEmblem(GuildRecord::Emblem());
    GuildHall::SetLabelText(m_pLayoutRoot, kMemberLimit, number("%lld", row->aiInfo[2]));
    GuildHall::SetLabelText(m_pLayoutRoot, kGoodsCount, number("%lld", row->iShopSize));
    if (!max) {
        if (const SAllianceLvlData* next = levelRow(level + 1)) {
            // The gain in member places is the difference of two rows: limits of 30 and 40 show
            // +10. The gain in goods is read ready-made from the current level's row.
            const long long more = static_cast<long long>(next->aiInfo[2]) - row->aiInfo[2];
            GuildHall::SetLabelText(m_pLayoutRoot, kNextMemberLimit, number("+%lld", more));
            GuildHall::SetLabelText(m_pLayoutRoot, kNextGoodsCount, number("+%lld", row->iShopSizeIncrease));
        }
    }
    if (eng::ui::Widget* input = FindWidget(m_pLayoutRoot, kNoticeInput)) input->setTouchEnabled(false);
    const bool officer = GuildHall::IsOfficer();
    // Only touch is set here; OnJoinModeSwitch and OnEmblem test the rank again when they run.
    if (eng::ui::Widget* w = FindWidget(m_pLayoutRoot, kJoinModeSwitch)) w->setTouchEnabled(officer);
    if (eng::ui::Widget* w = FindWidget(m_pLayoutRoot, kEmblem)) w->setTouchEnabled(officer);
}

// The list is renewed whichever tab is open, but the table is reloaded only on the members tab, as
// on another it is showing different data.
void CCongressHallLayer::RebuildMemberList() {
    m_Members = GuildHall::MemberIds(false);
    if (m_iTab == kTabMembers && m_pTable) m_pTable->reloadData();
}

void CCongressHallLayer::RecvMemberMsg() {
    RebuildMemberList();
    const int count = static_cast<int>(m_Members.size());
    // The stored count follows the list just rebuilt, so the rebuild has to come first.
    GuildHall::SetGuildMemberCount(count);
    GuildHall::SetLabelText(m_pLayoutRoot, kMembers, number("%lld", count));
}

void CCongressHallLayer::RecvApplicantMsg() {
    // Nothing is lost by ignoring the news on another tab, since ShiftFunc reads the applicants
    // again when theirs is opened.
    if (m_iTab != kTabApplicants) return;
    m_Applicants = GuildHall::MemberIds(true);
    if (m_pTable) m_pTable->reloadData();
}

void CCongressHallLayer::RecvAllianceRankMsg(const std::vector<GameNet::_SSCGuildListData>& guilds) {
    m_Ranking = guilds;
    // A stable sort keeps guilds that compare equal in the order they were received.
    std::stable_sort(m_Ranking.begin(), m_Ranking.end(), bCompareApplicantItemFunc);
    if (m_iTab == kTabRanking && m_pTable) m_pTable->reloadData();
}

void CCongressHallLayer::OnEmblem() {
    GuildHall::PlayClick();
    // Besides the rank, an open picker ends the call, so quick taps cannot stack a second one.
    if (!GuildHall::IsOfficer() || g_pAlliancePicSelectLayer) return;
    CAlliancePicSelectTipsLayer* picker = CAlliancePicSelectTipsLayer::create();
    if (!picker) return;
    // The picker is the hall's child: its callback cannot outlive the hall it names.
    addChild(picker, 10);
    picker->SetCallFunc([this](int emblem) { PicSelectFunc(emblem); }, GuildRecord::Emblem());
}

// The order carries the rule: a valid number, a connection and an accepted request must all come
// before the local change. If one fails, the record and the picture keep the old emblem.
void CCongressHallLayer::PicSelectFunc(int emblem) {
    if (!GuildRecord::IsEmblemValid(emblem)) return;
    if (!GuildCommon::CheckConnected()) return;
    if (!GameNet::SendNetRequest(GameNet::Build_NET_GS_GUILD_ICON(static_cast<uint8_t>(emblem)))) return;
    GuildRecord::SetEmblem(emblem);
    showEmblem(emblem);
}

void CCongressHallLayer::OnJoinModeSwitch() {
    GuildHall::PlayClick();
    if (!GuildHall::IsOfficer()) return;
    // An odd mode becomes 2 and an even one 1, so 1 and 2 alternate and a stored 0 turns into 1.
    const int mode = GuildRecord::JoinMode() % 2 == 1 ? kJoinByApproval : kJoinAtOnce;
    if (!GuildCommon::CheckConnected()) return;
    if (!GameNet::SendNetRequest(GameNet::Build_NET_GS_GUILD_STATE_CHANGE(static_cast<uint8_t>(mode)))) return;
    // Reached only when the request was accepted for sending; showJoinMode then reads the new mode
    // back from the record.
    GuildRecord::SetJoinMode(mode);
    showJoinMode();
}

eng::Size CCongressHallLayer::cellSizeForTable(eng::TableView*) { return eng::Size(kCellWidth, kCellHeight); }

// The count must come from the same list that tableCellAtIndex reads for the tab. The information
// tab and kNoTab have no rows.
unsigned int CCongressHallLayer::numberOfCellsInTableView(eng::TableView*) {
    switch (m_iTab) {
        case kTabMembers: return static_cast<unsigned int>(m_Members.size());
        case kTabApplicants: return static_cast<unsigned int>(m_Applicants.size());
        case kTabRanking: return static_cast<unsigned int>(m_Ranking.size());
        default: return 0;
    }
}

// Builds the cell for one index, reusing a cell the table has given up where possible. The row's
// tag is how the next fill finds and removes it, so both kinds of row must be added under kRowTag.
eng::TableViewCell* CCongressHallLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    if (!cell) return nullptr;
    // Each fill puts a new row of the tab's kind in place of the old one.
    if (eng::Node* old = cell->getChildByTag(kRowTag)) old->removeFromParentAndCleanup(true);
    if (m_iTab == kTabRanking) {
        if (CAllianceApplyItemLayer* row = CAllianceApplyItemLayer::create()) {
            row->setPosition(eng::Vec2(kRankingRowX, 0));
            cell->addChild(row, 0, kRowTag);
            // The row is given the whole ranking and its index in it, not a single entry.
            row->SetMsg(static_cast<int>(idx), m_Ranking, false);
        }
        return cell;
    }
    const std::vector<uint64_t>& ids = m_iTab == kTabApplicants ? m_Applicants : m_Members;
    // Members are looked up by id at the time of filling, not held as pointers. One who has left
    // since the ids were gathered gives null, and the cell then gets a row without member data.
    const Data::CAllianceMember* m = idx < ids.size() ? GuildHall::FindMember(ids[idx]) : nullptr;
    if (CCongressItemLayer* row = CCongressItemLayer::create()) {
        row->setPosition(eng::Vec2(kMemberRowX, 0));
        cell->addChild(row, 0, kRowTag);
        if (m) row->SetCongressItemInfo(m);
    }
    return cell;
}

}  // namespace Dunmarrow
