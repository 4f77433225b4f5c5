/*
 * Runs the box that sells skill points for diamonds. Entering the scene calls SetInfo, which works
 * out the price and the purchases left; OnBtnYes relies on those numbers to offer a recharge, show
 * a tip or send the request. The reply arrives in ReceiveBuySkillPointsInfo, which updates the
 * player's data, refreshes the skills page and removes the box. s_pBuySkillLayer keeps a second
 * box from opening.
 */
#include "UI/HeroDetail/BuySkillPointsTipsLayer.h"

#include <string>

#include "Config/GameString.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "Platform/PlatformBridge.h"
#include "UI/HeroDetail/HeroDetailLayouts.h"
#include "UI/HeroDetail/HeroDetailSeams.h"
#include "UI/Home/TopLayers.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

CBuySkillPointsTipsLayer* s_pBuySkillLayer = nullptr;

constexpr int kClickSound = 2;
constexpr unsigned kNoPurchaseLeftText = 77;
constexpr int kAnalyticsKind = 4;

void setText(eng::ui::Widget* root, const char* path, const std::string& text) {
    if (auto* label = LoginLayouts::Find<eng::ui::Label>(root, path)) label->setText(text);
}

// Acts only when the touch ends on the widget; a widget the layout lacks is skipped.
void onEnded(eng::ui::Widget* widget, std::function<void()> action) {
    if (!widget) return;
    widget->addTouchEventListener([action = std::move(action)](eng::Ref*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) action();
    });
}

}  // namespace

CBuySkillPointsTipsLayer* BuySkillPointsTipsLayer() { return s_pBuySkillLayer; }

CBuySkillPointsTipsLayer::CBuySkillPointsTipsLayer() {
    DM_CLAIM_INSTANCE(s_pBuySkillLayer, CBuySkillPointsTipsLayer);
    g_pBuySkillTipsTipsLayer = this;
}

CBuySkillPointsTipsLayer::~CBuySkillPointsTipsLayer() {
    DM_DROP_INSTANCE(s_pBuySkillLayer, CBuySkillPointsTipsLayer);
    if (g_pBuySkillTipsTipsLayer == this) g_pBuySkillTipsTipsLayer = nullptr;
}

bool CBuySkillPointsTipsLayer::init() {
    if (!initializeLayerFromJsonFile(BuySkillLayout::kFile, kPriority)) return false;
    onEnded(LoginLayouts::FindWidget(m_pLayoutRoot, BuySkillLayout::kYesBtn), [this] { OnBtnYes(); });
    onEnded(LoginLayouts::FindWidget(m_pLayoutRoot, BuySkillLayout::kNoBtn), [this] { OnBtnNo(); });
    return true;
}

void CBuySkillPointsTipsLayer::onEnter() {
    CFilterLayer::onEnter();
    SetInfo();
}

void CBuySkillPointsTipsLayer::onExit() {
    leaveInstance(s_pBuySkillLayer, this);
    // Cleared here as well as in the destructor, so a box that has left the scene is not reached
    // through the global while it still exists.
    if (g_pBuySkillTipsTipsLayer == this) g_pBuySkillTipsTipsLayer = nullptr;
    CFilterLayer::onExit();
}

void CBuySkillPointsTipsLayer::SetInfo() {
    const int used = Data::g_player.GetPlayerData().bySkillBuyUsed;
    const SResetPurchaseData* row = nullptr;
    int allowed = 0;
    if (GGameDataMgr) {
        row = GGameDataMgr->m_ResetPurchaseData.getResetTimesBaseData(kSkillPointsKind);  // logs a missing row
        allowed = GGameDataMgr->m_ResetPurchaseData.getVipResetTime(kSkillPointsKind);
    }
    // The count of used purchases is also the index of the next price, so it must stay below
    // kPrices. With 2 used and 5 allowed, the price is aiPrice[2] and 3 purchases are left;
    // without a row or a price both numbers are 0.
    m_bHasPrice = row && used < SResetPurchaseData::kPrices;
    m_iPrice = m_bHasPrice ? row->aiPrice[used] : 0;
    m_iLeft = m_bHasPrice && used < allowed ? allowed - used : 0;
    setText(m_pLayoutRoot, BuySkillLayout::kLeft, std::to_string(m_iLeft));
    setText(m_pLayoutRoot, BuySkillLayout::kPrice, std::to_string(m_iPrice));
}

void CBuySkillPointsTipsLayer::OnBtnYes() {
    EventSystem::Sound::playEffect(kClickSound);
    if (m_bSent) return;  // one purchase per box: its reply closes it
    // The diamonds are checked before the purchases left, so a player short of both sees the
    // recharge box. Without a price this check is skipped, m_iLeft is 0 and the tip below appears.
    if (m_bHasPrice && static_cast<long long>(Data::g_player.GetPlayerData().dwDiamond) < m_iPrice) {
        CreateChargeTipsLayer();
        // Only the overlay node holds the box: this removal destroys it, so nothing may follow.
        removeFromParentAndCleanup(true);
        return;
    }
    if (m_iLeft < 1) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kNoPurchaseLeftText));
        return;
    }
    // If the request could not be sent, m_bSent stays false and the button can be tried again.
    m_bSent = GameNet::SendNetRequest(GameNet::Build_NET_GS_SHOP_TILI(kSkillPointsKind), GameNet::ENetWait::Spinner);
}

void CBuySkillPointsTipsLayer::OnBtnNo() {
    EventSystem::Sound::playEffect(kClickSound);
    removeFromParentAndCleanup(true);
}

void CBuySkillPointsTipsLayer::ReceiveBuySkillPointsInfo() {
    GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
    // Stops at 255, because the byte would otherwise wrap to 0 and make it look as if nothing had
    // been bought.
    if (role.bySkillBuyUsed < 255) ++role.bySkillBuyUsed;
    Data::g_player.AddCurSkillTips(kPointsPerPurchase);
    // Reported only for a purchase this box sent. m_iPrice is still the price SetInfo read before
    // the count above went up.
    if (m_bSent) Platform::TalkingData::doPurchase(kAnalyticsKind, m_iPrice);
    m_bSent = false;
    RefreshSkillsPage();
    RemoveNetDelayLayer();
    // The removal comes last, since it may destroy the box and no member may be touched
    // afterwards.
    removeFromParentAndCleanup(true);
}

void OpenBuySkillPointsTipsLayer() {
    if (s_pBuySkillLayer) return;
    if (CBuySkillPointsTipsLayer* box = CBuySkillPointsTipsLayer::create())
        Game::CRootScene::sharedRootScene()->Add1stNodeChild(box);
}

}  // namespace Dunmarrow
