// The VIP side of the recharge pop-up: the mode switch, the pages of every VIP level (page 0 of
// the layout cloned for each further level), the arrows and the gift purchase.
#include <algorithm>

#include "Data/doc/GameDataManager.h"
#include "Data/role/Player.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Shop/Recharge/PrivilegeLines.h"
#include "UI/Shop/Recharge/RechargeLayouts.h"
#include "UI/Shop/Recharge/RechargeUi.h"
#include "UI/Shop/Recharge/ShopLayer.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/page_view.h"
#include "engine/ui/scroll_widgets.h"

namespace Dunmarrow {

using namespace RechargeUi;

namespace {
constexpr int kStringVipTitle = 212;  // "%d": the page's level
constexpr int kStringGiftTitle = 207; // "%d": the page's level

// Null without the data manager; callers stop on a null row.
const SVipBaseData* vipRow(int level) {
    return GGameDataMgr ? GGameDataMgr->m_VipBaseData.GetVipBaseDataByVipLvl(level) : nullptr;
}
int vipLevels() { return GGameDataMgr ? GGameDataMgr->m_VipBaseData.GetVipBaseNum() : 0; }

eng::ui::Widget* onPage(eng::ui::Widget* page, const char* path) { return LoginLayouts::FindWidget(page, path); }
}  // namespace

// Pages are indexed from 0 and VIP levels from 1, so page p belongs to level p + 1 throughout.
void CShopLayer::initPages() {
    m_pPages = dynamic_cast<eng::ui::PageView*>(find(RechargeLayout::kShopPages));
    if (!m_pPages || m_pPages->getPageCount() == 0) return;
    eng::ui::Layout* model = m_pPages->getPage(0);
    // The layout's first page serves level 1, so cloning starts at 2: with five levels it runs for
    // 2 to 5. With no level data the loop does nothing and the layout's own page remains.
    for (int level = 2; level <= vipLevels(); ++level) {
        if (auto* page = dynamic_cast<eng::ui::Layout*>(model->clone())) m_pPages->addPage(page);
    }
    // Bound after the cloning, so clones and model alike get a handler. Each one captures its own
    // p by value and buys for that page.
    for (int p = 0; p < m_pPages->getPageCount(); ++p)
        OnTouchEnded(onPage(m_pPages->getPage(p), RechargeLayout::kPageBuy), [this, p] { BuyVipGift(p); });
    // A drag may still turn the page: fill what it shows.
    m_pPages->addEventListener([this](eng::Ref*, eng::ui::PageViewEventType) {
        if (m_pPages) FillVipPage(m_pPages->getCurPageIndex());
    });
}

// Flips the mode rather than setting one, so a caller that wants a particular mode has to look at
// Mode() first.
void CShopLayer::SwitchMode() {
    Click();
    m_iMode = m_iMode == kModeVip ? kModeRecharge : kModeVip;
    const bool vip = m_iMode == kModeVip;
    SetShown(m_pPages, vip);
    if (!vip) {
        SetShown(m_pPrev, false);
        SetShown(m_pNext, false);
        if (m_pSwitch) m_pSwitch->loadTextures(RechargeLayout::kPicSwitchRecharge, "", "");
        // The parent test keeps a table that is already attached from being added twice.
        if (m_pTable && !m_pTable->getParent()) addChild(m_pTable);
        return;
    }
    // Detached without cleanup, because the same table is added back on the next switch instead of
    // being rebuilt.
    if (m_pTable && m_pTable->getParent()) m_pTable->removeFromParentAndCleanup(false);
    if (m_pSwitch) m_pSwitch->loadTextures(RechargeLayout::kPicBuyPack, RechargeLayout::kPicBuyPressed, "");
    if (!m_pPages || m_pPages->getPageCount() == 0) return;
    // VIP 0 shows the VIP 1 page; a level past the pages shows the last.
    const int vipLevel = Data::g_player.GetPlayerData().wVipLevel;
    // VIP 0 gives -1, clamped to 0; VIP 12 with ten pages gives 11, clamped to 9. The empty check
    // above matters here, since no pages would make the upper bound -1, below the lower one.
    const int page = std::clamp(vipLevel - 1, 0, m_pPages->getPageCount() - 1);
    m_pPages->scrollToPage(page);
    // Filled with the target index at once, so the contents do not depend on the page event.
    FillVipPage(page);
}

void CShopLayer::TurnPage(int step) {
    Click();
    if (!m_pPages) return;
    const int page = m_pPages->getCurPageIndex() + step;
    // Steps past either end are dropped, not wrapped around.
    if (page < 0 || page >= m_pPages->getPageCount()) return;
    m_pPages->scrollToPage(page);
    FillVipPage(page);
}

// Safe to repeat for a page: texts, gifts and the bought state are set again from the table row
// and the player's flags. An index out of range or a missing row returns before the arrows change.
void CShopLayer::FillVipPage(int p) {
    if (!m_pPages || p < 0 || p >= m_pPages->getPageCount()) return;
    const int level = p + 1;
    const SVipBaseData* row = vipRow(level);
    eng::ui::Layout* page = m_pPages->getPage(p);
    if (!row || !page) return;
    SetShown(m_pPrev, p > 0);
    SetShown(m_pNext, p + 1 < m_pPages->getPageCount());
    const bool bought = Data::g_player.GetVipGifBagFlag(level);
    if (eng::ui::Widget* buy = onPage(page, RechargeLayout::kPageBuy)) buy->setEnabled(!bought);
    SetShown(onPage(page, RechargeLayout::kPageBought), bought);
    VipPrivilege::FillPrivilegeLines(dynamic_cast<eng::ui::ScrollView*>(onPage(page, RechargeLayout::kPageLines)),
                                     row->vPrivilegeLines);
    // Goes through all the gift slots, not just iGiftCount, so the layout's unused pictures are
    // hidden.
    for (int i = 0; i < CVipBaseData::kGiftMax; ++i) {
        auto* picture = dynamic_cast<eng::ui::ImageView*>(onPage(page, RechargeLayout::kPageGifts[i]));
        if (!picture) continue;
        if (i < row->iGiftCount) {
            const SAwardTriple& gift = row->aGift[i];
            ShowGiftImage(picture, gift.iKind, gift.iId, gift.iCount, eng::Color3B(255, 255, 255));
        } else {
            picture->setVisible(false);
        }
    }
    SetText(onPage(page, RechargeLayout::kPageTitle), Game::FormatGameStringInt(kStringVipTitle, level));
    SetText(onPage(page, RechargeLayout::kPageGiftTitle), Game::FormatGameStringInt(kStringGiftTitle, level));
    SetText(onPage(page, RechargeLayout::kPagePrice), std::to_string(row->iGiftPrice));
}

// Checks level, diamonds and connection in that order, and the first failure ends the purchase
// before anything is sent. Page 3 needs VIP 4 and sends 4.
void CShopLayer::BuyVipGift(int p) {
    const SVipBaseData* row = vipRow(p + 1);
    if (!row) return;
    Click();
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    if (role.wVipLevel < p + 1) return ShowTip(kTipVipTooLow);
    // Widened to signed 64 bits so that a large diamond total is not read as negative. The
    // diamonds are only compared here, not deducted.
    if (static_cast<int64_t>(role.dwDiamond) < row->iGiftPrice) return ShowTip(kTipNoDiamonds);
    if (!CheckConnected()) return;
    // The page is remembered only if the request went out; a failed send leaves m_iGiftPage as it
    // was.
    if (GameNet::SendNetRequest(GameNet::Build_NET_GS_SHOP_VIPLEVEL_PRESENT(static_cast<uint16_t>(p + 1)),
                                GameNet::ENetWait::Spinner))
        m_iGiftPage = p;
}

void CShopLayer::refreshVipGiftBtnState() {
    RemoveNetDelayLayer();
    // Only the pending request's page is marked; a reply with none pending brings its awards only.
    const int p = m_iGiftPage;
    // Cleared before the early returns below, so the request counts as answered even when its page
    // can't be found.
    m_iGiftPage = -1;
    if (p < 0) return;
    // The flag is set before the page lookup, so a later FillVipPage shows the gift as bought even
    // if no widget is updated now.
    Data::g_player.SetVipGifgBagFlag(p + 1, true);
    eng::ui::Layout* page = m_pPages ? m_pPages->getPage(p) : nullptr;
    if (!page) return;
    // The same two widgets FillVipPage derives from the flag, updated on the bought page even if
    // another one is showing.
    if (eng::ui::Widget* buy = onPage(page, RechargeLayout::kPageBuy)) buy->setEnabled(false);
    SetShown(onPage(page, RechargeLayout::kPageBought), true);
}

}  // namespace Dunmarrow
