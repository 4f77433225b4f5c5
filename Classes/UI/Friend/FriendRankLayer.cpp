/*
 * Shows the player's friends in a table, with their number, a mail dot and the buttons to the mail
 * box and the search. Entering the screen puts up the top and bottom bars, reads the friends from
 * the bag and reloads the table, which asks this layer for its cells. Rows call back into it to
 * update the mail dot and to test whether a touch ended in the strip below the table. m_Friends
 * must be refilled before a reload, because the data source methods read it directly.
 */
#include "UI/Friend/FriendRankLayer.h"

#include <cstdio>

#include "Data/role/Bag.h"
#include "Data/role/Friend.h"
#include "Data/role/Player.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Friend/FriendCommon.h"
#include "UI/Friend/FriendLayouts.h"
#include "UI/Friend/FriendMailLayer.h"
#include "UI/Friend/FriendRankItemLayer.h"
#include "UI/Friend/FriendSearchLayer.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Home/TopLayers.h"
#include "UI/Common/WidgetHelpers.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

const eng::Vec2 kTablePosition(10, 260);
const eng::Size kTableSize(748, 720);
// The strip below the table, in the layout's points: hidden rows still receive touches there.
const eng::Rect kIgnoreRect(44, 170, 200, 70);
constexpr int kMailGuideStep = 1411;
constexpr int kSearchGuideGroup = 43;
// The friend list of the bag: list kind 0, give-away flag ascending.
constexpr int kListedFriends = 4;
constexpr int kMailNews = 1 | 2 | 8;  // unread chats, pending requests, gifts to claim

using LoginLayouts::Find;
using LoginLayouts::FindWidget;
using namespace FriendRankLayout;

// The guide overlay may not be there, so the pointer is tested first.
void advanceGuideArrow() {
    if (g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
}

}  // namespace

// Rows use this to reach IsInIgnoreRect and have to expect null.
CFriendRankLayer* CFriendRankLayer::Instance() { return dynamic_cast<CFriendRankLayer*>(g_pFriendRankLayer); }

CFriendRankLayer::CFriendRankLayer() {
    // A second instance is logged but still becomes the registered one; the destructor therefore
    // clears the pointer only if it is its own.
    if (g_pFriendRankLayer) logSecondInstance("CFriendRankLayer", __LINE__);
    g_pFriendRankLayer = this;
    logCreateNow("CFriendRankLayer", this, __FUNCTION__, __LINE__);
}

CFriendRankLayer::~CFriendRankLayer() {
    logDestroyNow("CFriendRankLayer", this, __FUNCTION__, __LINE__);
    if (g_pFriendRankLayer == static_cast<IFriendRankLayer*>(this)) g_pFriendRankLayer = nullptr;
    // Cuts the table's way back to this layer, in case something else still holds the table.
    if (m_pTable) {
        m_pTable->setDataSource(nullptr);
        m_pTable->setDelegate(nullptr);
    }
}

bool CFriendRankLayer::init() {
    if (!initializeLayerFromJsonFile(kFile)) return false;
    if (eng::ui::Widget* hidden = FindWidget(m_pLayoutRoot, kHiddenLabel)) hidden->setVisible(false);
    OnTouchEnded(FindWidget(m_pLayoutRoot, kMailBtn), [this] { OnMailBtn(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, kSearchBtn), [this] { OnSearchBtn(); });
    m_pTable = CTableViewEX::create(this, kTableSize);
    if (!m_pTable) return false;
    m_pTable->setDirection(eng::ScrollViewDirection::Vertical);
    m_pTable->setVerticalFillOrder(eng::TableViewFillOrder::BottomUp);
    m_pTable->setBounceable(false);
    m_pTable->setTouchPriority(kTablePriority);
    m_pTable->setPosition(kTablePosition);
    m_pTable->setDelegate(this);
    addChild(m_pTable, 1);
    return true;
}

// The dot is updated after the table because rows filled during the reload may force it on; the
// call with false then lets the player's flags decide.
void CFriendRankLayer::onEnter() {
    ShowMainBottomLayer(this);
    ShowMainTopLayer(this);
    UpdateTableView();
    UpdateMailFlag(false);
    CGameBaseLayer::onEnter();
    OpenDifferentLayerNoviceGuide();
}

// Takes down the bars that onEnter put up. The list is kept, but the next onEnter reads it again.
void CFriendRankLayer::onExit() {
    HideMainBottomLayer();
    HideMainTopLayer();
    CGameBaseLayer::onExit();
}

// The label reads friends held over the limit, for example 12/50. The buffer is large enough: two
// ints of up to 11 characters, the slash and the end mark need 24 of the 32 bytes.
void CFriendRankLayer::UpdateTableView() {
    Data::g_player.GetBag().getFriendInBag(m_Friends, kListedFriends);
    if (auto* count = Find<eng::ui::Label>(m_pLayoutRoot, kCount)) {
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(m_Friends.size()), FriendUi::FriendLimit());
        count->setText(text);
    }
    if (m_pTable) m_pTable->reloadData();
}

// False does not mean hide: it shows the dot when HasFriendInfoFlag reports news. True shows it
// whatever the flags say.
void CFriendRankLayer::UpdateMailFlag(bool force) {
    if (eng::ui::Widget* dot = FindWidget(m_pLayoutRoot, kMailDot))
        dot->setVisible(force || Data::g_player.HasFriendInfoFlag(kMailNews));
}

void CFriendRankLayer::OnMailBtn() {
    FriendUi::PlayClick();
    if (IsNercomerGuideIds(kMailGuideStep, 0)) advanceGuideArrow();
    OpenFriendMailLayer();
}

void CFriendRankLayer::OnSearchBtn() {
    FriendUi::PlayClick();
    if (IsTheSameGuideStepIds(kSearchGuideGroup, 0)) advanceGuideArrow();
    SendRandomSearchFriendCmd();
}

// The touch comes in world points and is converted to the layout's own, in which the strip covers
// x 44 to 244 and y 170 to 240. A converted point of (100, 200) is ignored, while (100, 250) is
// not. Without a layout nothing is ignored.
bool CFriendRankLayer::IsInIgnoreRect(const eng::Vec2& worldPoint) const {
    return m_pLayoutRoot && kIgnoreRect.containsPoint(m_pLayoutRoot->convertToNodeSpace(worldPoint));
}

eng::Size CFriendRankLayer::cellSizeForTable(eng::TableView*) { return eng::Size(kCellWidth, kCellHeight); }

unsigned int CFriendRankLayer::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned int>(m_Friends.size());
}

// Rows live inside the cells and are found again by kRowTag, so scrolling refills existing rows
// instead of loading the layout each time. If a row cannot be created, the empty cell is still
// returned.
eng::TableViewCell* CFriendRankLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    auto* row = dynamic_cast<CFriendRankItemLayer*>(cell->getChildByTag(FriendUi::kRowTag));
    if (!row) {
        row = CFriendRankItemLayer::create();
        if (!row) return cell;
        cell->addChild(row, 0, FriendUi::kRowTag);
    }
    // An index past the end leaves the row unchanged instead of reading outside the list.
    if (idx < m_Friends.size()) row->SetFriendInfo(m_Friends[idx]);
    return cell;
}

}  // namespace Dunmarrow
