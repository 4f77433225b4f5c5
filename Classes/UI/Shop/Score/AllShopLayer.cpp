/*
 * Runs a tabbed shop screen whose active tab is kept in the shared score shop table, not in the
 * layer. BtnTab writes the kind there, then InitLayer rebuilds the list, header and footer, which
 * read it back, so the kind must be set first. A paid refresh records a snapshot of the offers and
 * the count of overlay removals; a scheduled check compares both until something changes or time
 * runs out, and InitBottomLayer then ends the wait.
 */
#include "UI/Shop/Score/AllShopLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/GroceryShopData.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Data/doc/ScoreShopData.h"
#include "Data/doc/TableAccess.h"
#include "Data/role/Player.h"
#include "Engine/GameEngine.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Shop/Score/PkShopItemLayer.h"
#include "UI/Shop/Score/ShopScoreLayouts.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

const eng::Size kTableSize(750, 720);
const eng::Vec2 kTableAt(8, 250);
const eng::Size kCellSize(768, 130);
constexpr int kFeeCap = 9;
constexpr const char kRefreshWaitKey[] = "refreshWait";

// The header's first group by tab: caption string, icon, icon scale.
struct STabLook {
    // Matches the shop kind kept in the shared table and is the key for tabLook and tab.
    int kind;
    const char* tabPath;
    unsigned caption;
    const char* icon;
    float iconScale;
};
// Row i describes m_apTabs[i]. The loops run to m_apTabs.size() and index this table, so both need
// the same length and order.
constexpr STabLook kTabs[] = {
    {SHOP_GROCERY, AllShopLayout::kTabGrocery, 7, ShopPictures::kGold, 1.1f},
    {SHOP_COMPETITION, AllShopLayout::kTabHonour, 127, ShopPictures::kHonour, 0.7f},
    {SHOP_PRESTIGE, AllShopLayout::kTabPrestige, 150, ShopPictures::kPrestige, 0.7f},
    {SHOP_WAR_MERIT, AllShopLayout::kTabWarMerit, 151, ShopPictures::kWarMerit, 1.0f},
};

const STabLook* tabLook(int kind) {
    for (const STabLook& t : kTabs)
        if (t.kind == kind) return &t;
    return nullptr;
}

CSpkScoreShopData* shopTable() { return GGameDataMgr ? &GGameDataMgr->m_PkScoreShopData : nullptr; }
// Falls back to grocery when there is no data manager, so the header and footer still have a tab
// to draw.
int currentKind() { return shopTable() ? shopTable()->GetShopKind() : SHOP_GROCERY; }

// Picks the balance that the tab's goods are paid with; grocery and any unlisted kind show gold.
long long tabAmount(int kind) {
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    switch (kind) {
        case SHOP_COMPETITION: return role.dwArenaPoints;
        case SHOP_PRESTIGE: return role.dwAdventurePoints;
        case SHOP_WAR_MERIT: return role.dwShopCurrency;
        default: return role.dwGold;
    }
}

// Slot 0 holds the refreshes used, and offer k takes slots 1 + 2k and 2 + 2k. Offer 9 lands in 19
// and 20, so 21 slots have room for ten offers and a larger kOfferNum needs a larger array here
// and in the header.
std::array<int, 21> offerSnapshot() {
    const CGroceryShopData* grocery = CGroceryShopData::ShareData();
    std::array<int, 21> s = {};
    s[0] = grocery->getFreshTime();
    for (int k = 0; k < CGroceryShopData::kOfferNum; ++k) {
        // Before any offers have arrived the ids are -1, so their first arrival also shows up as a
        // change.
        const SGroceryShop* entry = grocery->hasRecvData() ? grocery->getGroceryShopDataByRecvIndex(k) : nullptr;
        s[1 + 2 * k] = entry ? entry->iId : -1;
        s[2 + 2 * k] = grocery->getGroceryBuyTime(k);
    }
    return s;
}

void showWidget(eng::ui::Widget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}

}  // namespace

CAllShopLayer::CAllShopLayer() {
    if (g_pAllShopListLayer) logSecondInstance("CAllShopLayer", __LINE__);
    // The newest instance takes over the global pointer, even when another one is still alive.
    g_pAllShopListLayer = this;
    logCreateNow("CAllShopLayer", this, __FUNCTION__, __LINE__);
}

CAllShopLayer::~CAllShopLayer() {
    logDestroyNow("CAllShopLayer", this, __FUNCTION__, __LINE__);
    // Cleared only if it still names this layer, so destroying an older instance does not unhook a
    // newer one.
    if (g_pAllShopListLayer == this) g_pAllShopListLayer = nullptr;
    if (m_pTableView) {
        // The source is cut before the release: if something else still holds the table, it must
        // not call back into a destroyed layer.
        m_pTableView->setDataSource(nullptr);
        m_pTableView->release();
    }
}

bool CAllShopLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(AllShopLayout::kFile, true)) return false;
    using LoginLayouts::Find;
    for (size_t i = 0; i < m_apTabs.size(); ++i) {
        m_apTabs[i] = Find<eng::ui::Button>(m_pLayoutRoot, kTabs[i].tabPath);
        // Copied into a local so the handler captures the kind by value and does not depend on the
        // loop index.
        const int kind = kTabs[i].kind;
        if (m_apTabs[i])
            m_apTabs[i]->addTouchEventListener([this, kind](eng::Ref*, eng::ui::TouchEventType type) {
                if (type == eng::ui::TouchEventType::Ended) BtnTab(kind);
            });
    }
    m_pRefreshBtn = Find<eng::ui::Button>(m_pLayoutRoot, AllShopLayout::kRefreshBtn);
    if (m_pRefreshBtn)
        m_pRefreshBtn->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) BtnRefresh();
        });
    return true;
}

eng::ui::Button* CAllShopLayer::tab(int kind) const {
    for (size_t i = 0; i < m_apTabs.size(); ++i)
        if (kTabs[i].kind == kind) return m_apTabs[i];
    return nullptr;
}

// The table view is not built in init but by the first BtnTab call here. Every entry starts on
// grocery, whichever tab was open before.
void CAllShopLayer::onEnter() {
    CGameBaseLayer::onEnter();
    ShowMainBottomLayer(this);
    g_cAllShopOpenFlag = 1;
    // The grocery tab is the one highlighted on entering: its list is the one shown.
    if (CSpkScoreShopData* table = shopTable()) table->SetShopKind(SHOP_GROCERY);
    BtnTab(SHOP_GROCERY);
}

void CAllShopLayer::onExit() {
    // Cleared first, so the flag is already down while the bar and the base class are taken apart.
    g_cAllShopOpenFlag = 0;
    HideMainBottomLayer();
    CGameBaseLayer::onExit();
}

eng::Size CAllShopLayer::cellSizeForTable(eng::TableView*) { return kCellSize; }

unsigned int CAllShopLayer::numberOfCellsInTableView(eng::TableView*) {
    const int n = shopTable() ? shopTable()->GetDataNum() : 0;
    // A negative count would become a huge unsigned one, -1 turning into 4294967295 rows, so it is
    // raised to 0.
    return static_cast<unsigned>(std::max(n, 0));
}

eng::TableViewCell* CAllShopLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    return ShopRowCell(table, idx, kRowPriority);
}

void CAllShopLayer::InitLayer() {
    InitTableView();
    InitTopLayer();
    InitBottomLayer();
}

void CAllShopLayer::updateData() { subShopValueRecvBuyMsg(); }

// Creates the table on the first call and only reloads it afterwards. If creation fails, the
// pointer stays null and the next call tries again.
void CAllShopLayer::InitTableView() {
    if (!m_pTableView) {
        m_pTableView = CTableViewEX::create(this, kTableSize);
        if (!m_pTableView) return;
        // This reference belongs to the layer and is given back in the destructor.
        m_pTableView->retain();
        m_pTableView->setDirection(eng::ScrollViewDirection::Vertical);
        m_pTableView->setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
        m_pTableView->setPosition(kTableAt);
        m_pTableView->setTouchPriority(kRowPriority - 1);
        m_pTableView->setTouchEnabled(true);
        addChild(m_pTableView, 1);
        m_pTableView->reloadData();
        return;
    }
    // A reload keeps the place in the list, within the new list's bounds.
    const eng::Vec2 offset = m_pTableView->getContentOffset();
    m_pTableView->reloadData();
    const eng::Vec2 low = m_pTableView->minContainerOffset();
    const eng::Vec2 high = m_pTableView->maxContainerOffset();
    // std::clamp needs its lower bound first, and min and max ensure that whichever way round the
    // two offsets come. With bounds of -500 and 0, an old offset of -800 becomes -500.
    m_pTableView->setContentOffset(eng::Vec2(offset.x, std::clamp(offset.y, std::min(low.y, high.y), std::max(low.y, high.y))), false);
}

void CAllShopLayer::InitTopLayer() {
    using LoginLayouts::Find;
    using LoginLayouts::FindWidget;
    const int kind = currentKind();
    const STabLook* look = tabLook(kind);
    // A kind without a row in kTabs leaves the header as it was.
    if (!look) return;
    if (auto* caption = Find<eng::ui::Label>(m_pLayoutRoot, AllShopLayout::kFirstCaption))
        caption->setText(Game::GameString(look->caption));
    if (auto* icon = Find<eng::ui::ImageView>(m_pLayoutRoot, AllShopLayout::kFirstIcon)) {
        icon->loadTexture(look->icon);
        icon->setScale(look->iconScale);
    }
    if (auto* amount = Find<eng::ui::Label>(m_pLayoutRoot, AllShopLayout::kFirstAmount))
        amount->setText(std::to_string(tabAmount(kind)));
    // Only the grocery tab shows a second currency, the diamonds. Their text is updated on the
    // other tabs too, while hidden.
    const bool grocery = kind == SHOP_GROCERY;
    for (const char* path : {AllShopLayout::kSecondCaption, AllShopLayout::kSecondIcon, AllShopLayout::kSecondAmount})
        showWidget(FindWidget(m_pLayoutRoot, path), grocery);
    if (auto* diamonds = Find<eng::ui::Label>(m_pLayoutRoot, AllShopLayout::kSecondAmount))
        diamonds->setText(std::to_string(Data::g_player.GetPlayerData().dwDiamond));
}

void CAllShopLayer::InitBottomLayer() {
    using LoginLayouts::Find;
    using LoginLayouts::FindWidget;
    const bool grocery = currentKind() == SHOP_GROCERY;
    for (const char* path : {AllShopLayout::kFooterNote, AllShopLayout::kCountDown, AllShopLayout::kFeeCaption,
                             AllShopLayout::kFeeIcon, AllShopLayout::kFee})
        showWidget(FindWidget(m_pLayoutRoot, path), grocery);
    // Runs before the return for other tabs, so a wait can also end while another shop is shown,
    // and before the button is set below, so it can be freed in the same pass.
    if (m_bRefreshPending && refreshAnswered()) {
        m_bRefreshPending = false;
        unschedule(kRefreshWaitKey);
    }
    if (m_pRefreshBtn) {
        m_pRefreshBtn->setVisible(grocery);
        m_pRefreshBtn->setTouchEnabled(grocery);
    }
    // What follows concerns the countdown, the fee and the button, which are hidden on the other
    // tabs.
    if (!grocery) return;
    InitCountDownTime();
    const CResetPurchaseBaseData* reset = Tables::ResetPurchase();
    const SResetPurchaseData* fees = reset ? reset->getResetTimesBaseData(CResetPurchaseBaseData::RESET_SHOP_REFRESH) : nullptr;
    const int used = CGroceryShopData::ShareData()->getFreshTime();
    // Without the reset table no refreshes are allowed, so the footer shows the closed state.
    const int allowed = reset ? reset->getVipResetTime(CResetPurchaseBaseData::RESET_SHOP_REFRESH) : 0;
    // The fee stops rising by index at kFeeCap: 3 refreshes used reads price 3, and 12 used reads
    // price 9.
    const int feeAt = std::min(used, kFeeCap);
    // Also guards the array read below: the price is looked up only when the table exists and the
    // index lies inside it.
    const bool open = fees && used < allowed && feeAt < SResetPurchaseData::kPrices;
    auto* fee = Find<eng::ui::Label>(m_pLayoutRoot, AllShopLayout::kFee);
    if (fee) fee->setText(open ? std::to_string(fees->aiPrice[feeAt]) : "0");
    if (!m_pRefreshBtn) return;
    m_pRefreshBtn->loadTextureNormal(open ? ShopPictures::kRefreshOn : ShopPictures::kRefreshOff);
    // Overrides the plain enable above, so redrawing the footer during a wait does not free the
    // button.
    m_pRefreshBtn->setTouchEnabled(open && !m_bRefreshPending);
}

void CAllShopLayer::InitCountDownTime() {
    auto* label = LoginLayouts::Find<eng::ui::Label>(m_pLayoutRoot, AllShopLayout::kCountDown);
    if (!label) return;
    const unsigned left = CGroceryShopData::ShareData()->getGroceryShopCountDown();
    char text[32];
    // 3725 seconds gives 01:02:05. Hours are not wrapped at 24, and the buffer holds even the
    // largest 32-bit value.
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", left / 3600, left / 60 % 60, left % 60);
    label->setText(text);
}

void CAllShopLayer::BtnTab(int kind) {
    if (CSpkScoreShopData* table = shopTable()) table->SetShopKind(kind);
    InitLayer();
    // Buttons are matched by kind, so exactly the rows of kTabs with this kind are highlighted and
    // the others go back to normal.
    for (size_t i = 0; i < m_apTabs.size(); ++i)
        if (m_apTabs[i])
            m_apTabs[i]->setBrightStyle(kTabs[i].kind == kind ? eng::ui::BrightStyle::Highlight : eng::ui::BrightStyle::Normal);
}

void CAllShopLayer::BtnRefresh() {
    // Blocks a second request even if this is called other than by the button.
    if (m_bRefreshPending) return;
    // Offline, the disconnect event is raised and no wait begins, so the button stays usable.
    if (!Engine::isGameConnected()) {
        GameNet::g_iGameNetStatus = 3;
        EventSystem::Net::generateDisconnectMsg();
        return;
    }
    // The wait state is set only after a successful send; otherwise the button would be locked
    // with no answer to come.
    if (!GameNet::SendNetRequest(GameNet::Build_NET_GS_SHOP_RANDOMSHOP_FRESH())) return;
    m_bRefreshPending = true;
    m_fRefreshWait = 0;
    m_uAnswersAtRefresh = NetDelayRemovals();
    m_aOffersAtRefresh = offerSnapshot();
    if (m_pRefreshBtn) m_pRefreshBtn->setTouchEnabled(false);
    schedule(kRefreshWaitKey, [this](float dt) { refreshWait(dt); });
}

// Any single differing slot is enough: refreshes used going from 3 to 4 ends the wait even if the
// offers happen to be the same. The removal count is tested for a difference from the stored one,
// not against zero.
bool CAllShopLayer::refreshAnswered() const {
    // The new offers, or an error answer (it asks the waiting overlay to go).
    return offerSnapshot() != m_aOffersAtRefresh || NetDelayRemovals() != m_uAnswersAtRefresh ||
           m_fRefreshWait >= kRefreshWaitSeconds;
}

// The scheduled check, which adds up elapsed time until refreshAnswered holds. The time must be
// added first, since the limit is tested there.
void CAllShopLayer::refreshWait(float dt) {
    m_fRefreshWait += dt;
    if (!refreshAnswered()) return;
    // Logged only when the limit was reached; an earlier answer ends the wait silently.
    if (m_fRefreshWait >= kRefreshWaitSeconds)
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no answer to the shop refresh in %.0f s: the button is free again",
                       kRefreshWaitSeconds);
    InitBottomLayer();  // clears the wait and unschedules
}

}  // namespace Dunmarrow
