/*
 * Keeps three friend lists taken from the player's bag and shows the one of the current tab in a
 * single table. SetBtnState is the full refresh: it redraws the tab buttons and the title, refills
 * the lists, then sets the dots and reloads the table. The two Receive methods refill just the
 * list their answer concerns. The table reads m_Lists through the data source methods, so a list
 * has to be refilled before the reload. Rows send the single requests themselves; OnAll sends
 * those for a whole tab.
 */
#include "UI/Friend/FriendMailLayer.h"

#include <algorithm>

#include "Data/role/Bag.h"
#include "Data/role/Friend.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Friend/FriendCommon.h"
#include "UI/Friend/FriendLayouts.h"
#include "UI/Friend/FriendMailItemLayer.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

const eng::Vec2 kTablePosition(5, 275);
const eng::Size kTableSize(748, 640);
constexpr int kTabGuideStep = 1413;
constexpr unsigned kClaimLimitTip = 185;
// The bag's lists of each tab: unread chats, requests, gifts (claimed first).
constexpr int kBagKinds[CFriendMailLayer::kTabCount] = {1, 2, 16};
constexpr uint8_t kGiftClaimable = 1;

// Indexed by ETab, so the order must follow the enum. The null pictures of the first entry are
// what makes SetBtnState hide the "All" button on the unread tab.
const SMailTabLook kLooks[CFriendMailLayer::kTabCount] = {
    {"json/texture/pic/pic_new_haoyou_004.png", nullptr, nullptr, 570, "json/texture/btn/btn_chakan_001.png",
     "json/texture/btn/btn_chakan_002.png"},
    {"json/texture/pic/pic_new_haoyou_003.png", "json/texture/btn/btn_new_haoyou_012.png",
     "json/texture/btn/btn_new_haoyou_013.png", 620, "json/texture/btn/btn_haoyou_025.png",
     "json/texture/btn/btn_haoyou_026.png"},
    {"json/texture/pic/pic_new_haoyou_002.png", "json/texture/btn/btn_lingqu_001.png",
     "json/texture/btn/btn_lingqu_002.png", 600, "json/texture/btn/btn_lingqu_004.png",
     "json/texture/btn/btn_lingqu_005.png"},
};

using LoginLayouts::Find;
using LoginLayouts::FindWidget;
using namespace FriendMailLayout;

void setText(eng::ui::Widget* root, const char* path, const std::string& text) {
    if (auto* label = Find<eng::ui::Label>(root, path)) label->setText(text);
}

}  // namespace

// Out of range tabs are clamped, so the reference is always to a real entry: -1 gives the look of
// tab 0, and 7 that of tab 2.
const SMailTabLook& MailTabLook(int tab) { return kLooks[std::clamp(tab, 0, CFriendMailLayer::kTabCount - 1)]; }

// The global holds the interface; the cast gives null when it is empty or holds another
// implementation.
CFriendMailLayer* CFriendMailLayer::Instance() { return dynamic_cast<CFriendMailLayer*>(g_pFriendMailLayer); }

CFriendMailLayer::CFriendMailLayer() {
    // A second instance is only logged; it still takes over the global pointer.
    if (g_pFriendMailLayer) logSecondInstance("CFriendMailLayer", __LINE__);
    g_pFriendMailLayer = this;
    logCreateNow("CFriendMailLayer", this, __FUNCTION__, __LINE__);
}

CFriendMailLayer::~CFriendMailLayer() {
    logDestroyNow("CFriendMailLayer", this, __FUNCTION__, __LINE__);
    // Cleared only while it still points here, so an older instance that dies late does not
    // unregister the newer one.
    if (g_pFriendMailLayer == static_cast<IFriendMailLayer*>(this)) g_pFriendMailLayer = nullptr;
    // The table calls back through these two pointers; they are dropped so that it cannot reach
    // this layer if it outlives it.
    if (m_pTable) {
        m_pTable->setDataSource(nullptr);
        m_pTable->setDelegate(nullptr);
    }
}

bool CFriendMailLayer::init() {
    if (!initializeLayerFromJsonFile(kFile, kPriority)) return false;
    for (int tab = 0; tab < kTabCount; ++tab) OnTouchEnded(FindWidget(m_pLayoutRoot, kTabs[tab]), [this, tab] { OnTab(tab); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, kAllBtn), [this] { OnAll(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, kCloseBtn), [this] { OnClose(); });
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

// Each opening starts on the unread tab. The lists are first filled here, through SetBtnState,
// because init leaves them empty.
void CFriendMailLayer::onEnter() {
    CFilterLayer::onEnter();
    m_iTab = kUnreadTab;
    SetBtnState();
}

void CFriendMailLayer::onExit() { CFilterLayer::onExit(); }

void CFriendMailLayer::RebuildLists() {
    for (int tab = 0; tab < kTabCount; ++tab) Data::g_player.GetBag().getFriendInBag(m_Lists[tab], kBagKinds[tab]);
}

// The data comes first, because the lowest offset depends on the content height, which changes
// with the number of rows. The jump is not animated.
void CFriendMailLayer::ReloadToTop() {
    if (!m_pTable) return;
    m_pTable->reloadData();
    m_pTable->setContentOffset(m_pTable->minContainerOffset(), false);
}

void CFriendMailLayer::SetTitleCount(int count) { setText(m_pLayoutRoot, kTitleCount, std::to_string(count)); }

// The tab indexes kTabDots without a check and must be 0 to 2.
void CFriendMailLayer::SetTabDot(int tab, bool shown) {
    if (eng::ui::Widget* dot = FindWidget(m_pLayoutRoot, kTabDots[tab])) dot->setVisible(shown);
}

// Claimed gifts stay in the list, so a list that is not empty does not yet mean there is something
// to claim. The gift dot and "claim all" both depend on this test.
bool CFriendMailLayer::HasClaimableGift() const {
    const auto& gifts = m_Lists[kGiftTab];
    return std::any_of(gifts.begin(), gifts.end(), [](const Data::CFriend* f) { return f->GetRecord().byTiliGift == kGiftClaimable; });
}

// m_iTab must be set before the call, as the pictures, the count and the rows all follow it.
void CFriendMailLayer::SetBtnState() {
    for (int tab = 0; tab < kTabCount; ++tab) {
        if (eng::ui::Widget* button = FindWidget(m_pLayoutRoot, kTabs[tab]))
            button->setBrightStyle(tab == m_iTab ? eng::ui::BrightStyle::Highlight : eng::ui::BrightStyle::Normal);
    }
    setText(m_pLayoutRoot, kFriendCount, FriendUi::FriendCountText());
    const SMailTabLook& look = MailTabLook(m_iTab);
    if (auto* all = Find<eng::ui::Button>(m_pLayoutRoot, kAllBtn)) {
        const bool shown = look.allNormal != nullptr;
        all->setVisible(shown);
        all->setTouchEnabled(shown);
        if (shown) all->loadTextures(look.allNormal, look.allPressed, look.allNormal);
    }
    if (auto* title = Find<eng::ui::ImageView>(m_pLayoutRoot, kTitle)) title->loadTexture(look.title);
    RebuildLists();
    // The gift tab shows the claims left, not the rows: five listed gifts with two claims left
    // show 2. The other tabs show the length of their list.
    SetTitleCount(m_iTab == kGiftTab ? FriendUi::GiftClaimsLeft() : static_cast<int>(m_Lists[m_iTab].size()));
    SetTabDot(kUnreadTab, !m_Lists[kUnreadTab].empty());
    SetTabDot(kRequestTab, !m_Lists[kRequestTab].empty());
    SetTabDot(kGiftTab, HasClaimableGift());
    ReloadToTop();
}

// To be called once the player's data holds the change, since the requests are read again from the
// bag. The other two lists keep their content.
void CFriendMailLayer::ReceiveMsgApplyFromServer() {
    Data::g_player.GetBag().getFriendInBag(m_Lists[kRequestTab], kBagKinds[kRequestTab]);
    ReloadToTop();
    SetTitleCount(static_cast<int>(m_Lists[kRequestTab].size()));
    setText(m_pLayoutRoot, kFriendCount, FriendUi::FriendCountText());
    SetTabDot(kRequestTab, !m_Lists[kRequestTab].empty());
}

// Claiming changes both the records and the claims left, so the count and the dot are worked out
// anew along with the rows.
void CFriendMailLayer::ReceiveLingQuTiLiMsgFromServer() {
    Data::g_player.GetBag().getFriendInBag(m_Lists[kGiftTab], kBagKinds[kGiftTab]);
    SetTitleCount(FriendUi::GiftClaimsLeft());
    ReloadToTop();
    SetTabDot(kGiftTab, HasClaimableGift());
}

void CFriendMailLayer::OnTab(int tab) {
    FriendUi::PlayClick();
    // The clamp protects the later uses of m_iTab as an index into m_Lists.
    m_iTab = std::clamp(tab, 0, kTabCount - 1);
    SetBtnState();
    OpenNercomerGuide(kTabGuideStep);
}

// Requests and gifts are sent as one message each; on the unread tab only the click sounds.
// Nothing is changed locally, so the rows stay until the lists are refilled.
void CFriendMailLayer::OnAll() {
    FriendUi::PlayClick();
    if (m_iTab == kRequestTab) {
        const auto& requests = m_Lists[kRequestTab];
        if (requests.empty() || !FriendUi::TestConnection()) return;
        std::vector<uint64_t> ids;
        // With 300 requests the ids at index 0 to 254 go out and 45 are left.
        for (size_t i = 0; i < requests.size() && i < kAcceptAllMax; ++i) ids.push_back(requests[i]->GetUniqueID());
        GameNet::SendNetRequest(GameNet::Build_NET_GS_FRIEND_HANDLE_All(ids), GameNet::ENetWait::Spinner);
    } else if (m_iTab == kGiftTab) {
        // With nothing to claim the press ends silently; the limit tip appears only when a gift is
        // waiting but no claim is left.
        if (!HasClaimableGift()) return;
        if (FriendUi::GiftClaimsLeft() == 0) return FriendUi::ShowTip(kClaimLimitTip);
        if (!FriendUi::TestConnection()) return;
        GameNet::SendNetRequest(GameNet::Build_NET_GS_FRIEND_RECIVEPHYSICAL_All(), GameNet::ENetWait::Spinner);
    }
}

void CFriendMailLayer::OnClose() {
    FriendUi::PlayClick();
    // Passing false lets the list's dot follow the player's flags again, now that mail may have
    // been handled. The removal stays last because it can destroy this layer.
    if (g_pFriendRankLayer) g_pFriendRankLayer->UpdateMailFlag(false);
    removeFromParentAndCleanup(true);
}

eng::Size CFriendMailLayer::cellSizeForTable(eng::TableView*) { return eng::Size(kCellWidth, kCellHeight); }

unsigned int CFriendMailLayer::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned int>(m_Lists[m_iTab].size());
}

// A reused cell already carries its row under kRowTag, so a row is created only for a new cell. If
// that fails the bare cell is returned, so the table still gets one. An index past the end leaves
// the row's old content.
eng::TableViewCell* CFriendMailLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    auto* row = dynamic_cast<CFriendMailItemLayer*>(cell->getChildByTag(FriendUi::kRowTag));
    if (!row) {
        row = CFriendMailItemLayer::create();
        if (!row) return cell;
        cell->addChild(row, 0, FriendUi::kRowTag);
    }
    const auto& shown = m_Lists[m_iTab];
    if (idx < shown.size()) row->SetFriendMsg(shown[idx], m_iTab);
    return cell;
}

// The constructor sets g_pFriendMailLayer, so testing it is enough to keep a second press from
// opening another box.
void OpenFriendMailLayer() {
    if (g_pFriendMailLayer) return;
    if (CFriendMailLayer* layer = CFriendMailLayer::create()) Game::CRootScene::sharedRootScene()->Add2ndNodeChild(layer);
}

}  // namespace Dunmarrow
