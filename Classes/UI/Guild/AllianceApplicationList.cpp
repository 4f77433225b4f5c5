/*
 * Keeps a sorted copy of the guilds from the latest answer and serves it to a table view as its
 * data source. Entering the scene asks for the list; the answers to the next-page and name-search
 * requests both replace the copy whole and reload the table. Rows hold a pointer to that copy and
 * an index, so each change of the vector is followed by a reload. A row also writes its apply
 * state into the copy, where it stays until the next answer or the exit from the scene.
 */
#include "UI/Guild/AllianceApplicationList.h"

#include <algorithm>
#include <string>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Guild/AllianceApplyItemLayer.h"
#include "UI/Guild/GuildLayouts.h"
#include "UI/Guild/GuildRequests.h"
#include "UI/Guild/GuildText.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

using namespace AllianceApplicationListLayout;
using LoginLayouts::Find;
using LoginLayouts::FindWidget;

const eng::Size kTableSize(730, 705);
const eng::Vec2 kTableAt(15, 270);
// A view 705 high over cells 155 high shows about four and a half rows at once.
const eng::Size kCellSize(730, 155);
constexpr int kClickSound = 2;

}  // namespace

CAllianceApplicationList::CAllianceApplicationList() {
    claimInstance<IAllianceApplicationList>(g_pAllianceApplicationList, this, "CAllianceApplicationList", __FUNCTION__,
                                            __LINE__);
}

CAllianceApplicationList::~CAllianceApplicationList() {
    dropInstance<IAllianceApplicationList>(g_pAllianceApplicationList, this, "CAllianceApplicationList", __FUNCTION__,
                                           __LINE__);
    // The table can outlive this object if something else still holds a reference, so its data
    // source is cleared before the release. The pointer is null when init stopped before creating
    // the table.
    if (m_pTableView) {
        m_pTableView->setDataSource(nullptr);
        m_pTableView->release();
    }
}

bool CAllianceApplicationList::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(kFile, true)) return false;
    OnTouchEnded(FindWidget(m_pLayoutRoot, kReturnBtn), [this] { ReturnBtn(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, kSearchBtn), [this] { SearchBtn(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, kMoreBtn), [this] { MoreBtn(); });
    InitInputText(FindWidget(m_pLayoutRoot, kInputBtn), Find<eng::ui::Label>(m_pLayoutRoot, kNameLabel), kInputTitle,
                  kInputHint);
    m_pTableView = CTableViewEX::create(this, kTableSize);
    if (!m_pTableView) return false;
    // Balanced by the release in the destructor; the child list holds its own reference apart from
    // this one.
    m_pTableView->retain();
    m_pTableView->setDirection(eng::ScrollViewDirection::Vertical);
    m_pTableView->setVerticalFillOrder(eng::TableViewFillOrder::BottomUp);
    m_pTableView->setBounceable(false);
    m_pTableView->setPosition(kTableAt);
    m_pTableView->setTouchPriority(kTablePriority);
    m_pTableView->setTouchEnabled(true);
    addChild(m_pTableView, 1);
    return true;
}

void CAllianceApplicationList::onEnter() {
    CInputTextBase::onEnter();
    // With no connection nothing is requested, and the table stays empty as the constructor or the
    // last onExit left it.
    if (!GuildCommon::CheckConnected()) return;
    GameNet::SendNetRequest(GameNet::Build_NET_GS_GUILD_ApplicationList(), GameNet::ENetWait::Spinner);
}

void CAllianceApplicationList::onExit() {
    CInputTextBase::onExit();
    m_guilds.clear();
    if (m_pTableView) m_pTableView->reloadData();  // no row outlives the list
    SetInputText("");
}

// The new guilds replace the old ones, so a further page is not appended. The stable sort keeps
// the incoming order among guilds with equal level and member count. The reload must follow the
// assignment, because the visible rows were filled from the former entries.
void CAllianceApplicationList::showList(const std::vector<GameNet::_SSCGuildListData>& guilds) {
    m_guilds = guilds;
    std::stable_sort(m_guilds.begin(), m_guilds.end(), bCompareApplicantItemFunc);
    if (m_pTableView) m_pTableView->reloadData();
}

void CAllianceApplicationList::RecvMoreApplyInfo(const std::vector<GameNet::_SSCGuildListData>& guilds) {
    showList(guilds);
}

void CAllianceApplicationList::RecvNameSearchInfo(const std::vector<GameNet::_SSCGuildListData>& guilds) {
    showList(guilds);
}

void CAllianceApplicationList::ReturnBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    Game::CRootScene::OpenInterface(Game::UILT_NotAllianceMember);
}

void CAllianceApplicationList::SearchBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    const std::string name = GetInputText();
    // The limit counts bytes, not characters: eight three-byte characters make 24 and pass, a
    // ninth makes 27 and is refused. An empty name is not stopped by this test.
    if (name.size() > kSearchMax) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kTipTooLong));
        return;
    }
    if (!IsWholeUtf8(name)) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "the search name (%d bytes) is not valid UTF-8: nothing sent",
                       static_cast<int>(name.size()));
        return;
    }
    if (!GuildCommon::CheckConnected()) return;
    if (!GameNet::SendNetRequest(GameNet::Build_NET_GS_GUILD_NameSearch(name.c_str()), GameNet::ENetWait::Spinner)) return;
    // Cleared only after the send was accepted, so a failed search leaves the typed name in place
    // for another try.
    SetInputText("");
}

void CAllianceApplicationList::MoreBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    if (!GuildCommon::CheckConnected()) return;
    GameNet::SendNetRequest(GameNet::Build_NET_GS_GUILD_LIST_More(), GameNet::ENetWait::Spinner);
}

eng::Size CAllianceApplicationList::cellSizeForTable(eng::TableView*) { return kCellSize; }

unsigned int CAllianceApplicationList::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned>(m_guilds.size());
}

// Reuses a cell that has scrolled out of view when there is one. The row is found by its tag, so
// it is built once per cell and only refilled afterwards. If the row cannot be made, the bare cell
// is returned.
eng::TableViewCell* CAllianceApplicationList::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    auto* row = dynamic_cast<CAllianceApplyItemLayer*>(cell->getChildByTag(kRowTag));
    if (!row) {
        row = CAllianceApplyItemLayer::create();
        if (!row) return cell;
        cell->addChild(row, 0, kRowTag);
    }
    // Bottom-up: the last cell is the top row, the first guild of the order.
    const int entry = static_cast<int>(m_guilds.size()) - 1 - static_cast<int>(idx);
    // With 10 guilds, cell 9 maps to entry 0 and cell 0 to entry 9. A reused row still carries its
    // former index, so it is filled again here each time.
    row->SetMsg(entry, m_guilds, true);
    return cell;
}

}  // namespace Dunmarrow
