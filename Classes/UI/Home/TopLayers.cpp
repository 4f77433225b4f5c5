// The top bar, the money bar and the stamina and diamond prompts. Safe forms: today's stamina
// buys at or above the allowance count as none left (never a negative number left), the price
// index is bounded by the table, and the purchase is reported to analytics when the server's
// reply arrives, not when Yes is pressed.
#include "UI/Home/TopLayers.h"

#include <cstdio>
#include <cstring>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Core/CharSet.h"
#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "Platform/PlatformBridge.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/armature/armature.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"
#include "UI/Common/WidgetHelpers.h"

namespace Dunmarrow {

CMainTopLayer* g_pMainTopLayer = nullptr;
// Set while the money bar is on screen, unlike the top bar's pointer, which is claimed at
// construction.
CTopMoneyLayer* g_pTopMoneyBar = nullptr;
namespace {
// The stamina prompt is tracked twice: by this file-local pointer, which guards against a second
// prompt, and by g_pTiLiTipsLayer. Constructor, exit and destructor must keep the two in step.
CTiLiTipsLayer* s_pTiLiTipsLayer = nullptr;
}  // namespace

CTiLiTipsLayer* TiLiTipsLayer() { return s_pTiLiTipsLayer; }
CBuyDiamondTipsLayer* _pBuyDiamondTipsLayer = nullptr;

namespace {

constexpr int kClickSound = 2;
constexpr unsigned kStaminaRow = 1;  // the reset-purchase row of stamina buys
constexpr int kPortraitBase = 5;     // portrait number = gender + 5

// Returns a reference to the player record, not a copy, so values read through it follow later
// changes such as those made by ReceiveTiliBuyInfo.
const GameNet::_SSCPlayerData& role() { return Data::g_player.GetPlayerData(); }

// The cast gives null for a missing widget as well as for one that is not a label, so a layout
// lacking a field just leaves it unset.
void setText(eng::ui::Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(widget)) label->setText(text);
}

std::string number(long long value) { return std::to_string(value); }

// Today's stamina buys left at the player's VIP level; never below 0.
int staminaBuysLeft() {
    // Without game data there is no allowance to read, so buying counts as used up.
    if (!GGameDataMgr) return 0;
    const int allowance = GGameDataMgr->m_ResetPurchaseData.getVipResetTime(kStaminaRow);
    const int used = role().byTiliBuyUsed;
    // With an allowance of 5, 3 used leaves 2, and 7 used gives 0 instead of -2.
    return used >= allowance ? 0 : allowance - used;
}

void click() { EventSystem::Sound::playEffect(kClickSound); }
}  // namespace

// Shortens large amounts by cutting, not rounding. 99999 stays as it is, 123456 becomes 12万 and
// 250000000 becomes 2亿5000万.
std::string GetShowGoldNumMode(uint32_t n) {
    char text[64];
    if (n < 100000u) {
        std::snprintf(text, sizeof text, "%u", n);
    } else if (n < 100000000u) {
        std::snprintf(text, sizeof text, "%u%s", n / 10000u, "万");
    } else {
        // What remains above the whole 亿, counted in 万. For 100009999 the remainder 9999 gives 0,
        // so the text is just 1亿 without a 0万 behind it.
        const uint32_t m = (n % 100000000u) / 10000u;
        if (m == 0) {
            std::snprintf(text, sizeof text, "%u%s", n / 100000000u, "亿");
        } else {
            std::snprintf(text, sizeof text, "%u%s%u%s", n / 100000000u, "亿", m, "万");
        }
    }
    return text;
}

// images[0] takes the leading digit and images[1] the second one. Level 7 puts 7 in the first and
// hides the second; level 12 puts 1 in the first and 2 in the second. Either entry may be null.
void ShowVipLvlImg(eng::ui::ImageView* const images[2], int level) {
    if (!images) return;
    char file[96];
    if (images[1]) images[1]->setVisible(level > 9);
    if (level <= 9) {
        // One-digit levels use a different picture pattern from two-digit ones. A negative level
        // is drawn as 0.
        std::snprintf(file, sizeof file, TopLayout::kVipSmallDigit, level < 0 ? 0 : level);
        if (images[0]) images[0]->loadTexture(file);
        return;
    }
    std::snprintf(file, sizeof file, TopLayout::kVipDigit, (level / 10) % 10);
    if (images[0]) images[0]->loadTexture(file);
    std::snprintf(file, sizeof file, TopLayout::kVipDigit, level % 10);
    if (images[1]) images[1]->loadTexture(file);
}

std::string RoleNameText() {
    const char* name = role().szRoleName;
    const size_t field = sizeof role().szRoleName;
    // Bounded by the size of the field, so a name that fills it without a terminating zero is not
    // read beyond its end.
    const size_t length = strnlen(name, field);
    if (length == 0) return std::string();
    int32_t valid = 0, bad = 0;
    // When the check rejects the name, the length to keep is taken from bad instead of valid. The
    // text is cut there and not dropped.
    if (!IsLegalUtf8String(name, valid, bad, field)) valid = bad;
    return std::string(name, static_cast<size_t>(valid));
}

// --- top bar ---------------------------------------------------------------------------------

CMainTopLayer::CMainTopLayer() { DM_CLAIM_INSTANCE(g_pMainTopLayer, CMainTopLayer); }

CMainTopLayer::~CMainTopLayer() {
    // Releases the effect file behind the glow that init() puts on the recharge button.
    if (GGameDataMgr) GGameDataMgr->m_EffectAnimationData.removeArmatureFile(kRechargeGlowEffect);
    DM_DROP_INSTANCE(g_pMainTopLayer, CMainTopLayer);
}

eng::ui::Widget* CMainTopLayer::find(const char* path) const { return LoginLayouts::FindWidget(m_pLayoutRoot, path); }

bool CMainTopLayer::init() {
    if (!initializeLayerFromJsonFile(TopLayout::kFile, 0)) return false;
    OnTouchEnded(find(TopLayout::kBuyTiliBtn), [this] { BuyTiLiBtn(); });
    OnTouchEnded(find(TopLayout::kBuyDiamondBtn), [this] { BuyDiamondBtn(); });
    OnTouchEnded(find(TopLayout::kBuyGoldBtn), [this] { BuyGoldBtn(); });
    if (eng::ui::Widget* portrait = find(TopLayout::kPortrait)) {
        // The portrait is a picture rather than a button, so touch is switched on explicitly
        // before its handler is bound.
        portrait->setTouchEnabled(true);
        OnTouchEnded(portrait, [this] { PicBtn(); });
    }
    eng::ui::Widget* recharge = find(TopLayout::kBuyDiamondBtn);
    if (recharge && GGameDataMgr) {
        constexpr int kOwnLoop = -1;
        // The glow is placed at the button's centre in the button's own coordinates: a button of
        // 80 by 40 gets it at (40, 20). Being attached to the button, it moves along with it.
        const eng::Size size = recharge->getSize();
        eng::Armature* glow = GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(
            kRechargeGlowEffect, eng::Vec2(size.width / 2, size.height / 2), kOwnLoop, 1.0f, 0);
        if (glow) recharge->addNode(glow);
    }
    return true;
}

void CMainTopLayer::onEnter() {
    CGameBaseLayer::onEnter();
    // The bar is moved between parents by ShowMainTopLayer, and entering under a new one refreshes
    // its figures.
    InitRoleInfo();
}

void CMainTopLayer::setLevelTouchEnabled(bool enabled) {
    if (m_pTouchGroup) m_pTouchGroup->setTouchEnabled(enabled);
}

// Rewrites the whole bar from the player record. If the level has no row, the needed experience
// counts as 0: the label ends in "/0" and the progress bar stays empty.
void CMainTopLayer::InitRoleInfo() {
    const GameNet::_SSCPlayerData& r = role();
    const SPlayerBaseData* levelRow = GGameDataMgr ? GGameDataMgr->m_PlayerBaseData.GetPlayerBaseByLvl(r.wLevel) : nullptr;
    const long long needed = levelRow ? levelRow->GetLevelUpExp() : 0;
    setText(find(TopLayout::kBattleValue), number(Data::g_player.GetWholeDeckHeroBattleVal()));
    if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(find(TopLayout::kExpBar))) {
        // Calculated in floating point, so multiplying by 100 cannot overflow the integer: 250 of
        // 1000 gives 25.0. The test on needed prevents a division by zero.
        bar->setPercent(needed > 0 ? static_cast<float>(static_cast<double>(r.dwExp) * 100.0 / static_cast<double>(needed)) : 0.0f);
    }
    setText(find(TopLayout::kExpLabel), number(r.dwExp) + "/" + number(needed));
    UpdateTiliInfo();
    setText(find(TopLayout::kName), RoleNameText());
    setText(find(TopLayout::kLevel), number(r.wLevel));
    setText(find(TopLayout::kDiamonds), number(r.dwDiamond));
    // Gold is shortened here, while the money bar shows the full number.
    setText(find(TopLayout::kGold), GetShowGoldNumMode(r.dwGold));
    if (auto* portrait = dynamic_cast<eng::ui::ImageView*>(find(TopLayout::kPortrait))) {
        char file[96];
        // A gender value of 1 selects picture 6.
        std::snprintf(file, sizeof file, TopLayout::kPortraitPicture, r.byGender + kPortraitBase);
        portrait->loadTexture(file);
    }
    const bool vip = r.wVipLevel != 0;
    // VIP level 0 hides the badge and both digits.
    for (const char* path : {TopLayout::kVipPicture, TopLayout::kVipTens, TopLayout::kVipUnits}) {
        if (eng::ui::Widget* image = find(path)) image->setVisible(vip);
    }
    if (vip) {
        eng::ui::ImageView* digits[2] = {dynamic_cast<eng::ui::ImageView*>(find(TopLayout::kVipUnits)),
                                         dynamic_cast<eng::ui::ImageView*>(find(TopLayout::kVipTens))};
        // Has to follow the loop above, which shows both digit pictures. For a level up to 9 this
        // call hides the second one again.
        ShowVipLvlImg(digits, r.wVipLevel);
    }
}

// Rewrites just the stamina label, so a stamina change does not need the full InitRoleInfo.
// Without a row for the level the maximum reads 0.
void CMainTopLayer::UpdateTiliInfo() {
    const GameNet::_SSCPlayerData& r = role();
    const SPlayerBaseData* levelRow = GGameDataMgr ? GGameDataMgr->m_PlayerBaseData.GetPlayerBaseByLvl(r.wLevel) : nullptr;
    setText(find(TopLayout::kTiliLabel), number(r.dwTili) + "/" + number(levelRow ? levelRow->GetMaxStamina() : 0));
}

void CMainTopLayer::BuyTiLiBtn() {
    click();
    // Checked here as well as in CreateTiLiTipsLayer, because that function returns 0 silently and
    // the player would get no message.
    if (staminaBuysLeft() == 0) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kNoStaminaBuysString));
        return;
    }
    CreateTiLiTipsLayer();
}

void CMainTopLayer::BuyDiamondBtn() {
    click();
    // Hands this bar to the shop, whereas the diamond prompt passes null because it has already
    // been removed by then.
    OpenPopup(kRechargeShopDoor, static_cast<CGameBaseLayer*>(this));
}

void CMainTopLayer::BuyGoldBtn() {
    click();
    OpenPopup(kGoldPurchaseDoor);
}

void CMainTopLayer::PicBtn() {
    click();
    OpenPopup(kRoleCardDoor);
}

void ShowMainTopLayer(eng::Node* parent) {
    if (!parent) return;
    if (!g_pMainTopLayer) {
        CMainTopLayer* bar = CMainTopLayer::create();
        if (!bar) return;
        bar->retain();  // the slot's own reference, dropped by the per-login release
    }
    // The constructor has claimed the global, so it is set even on the first call. The bar leaves
    // its old parent before joining the new one, and the retained reference keeps it alive in
    // between.
    g_pMainTopLayer->removeFromParentAndCleanup(true);
    parent->addChild(g_pMainTopLayer);
}

// Takes the bar off screen but does not destroy it: the extra reference from ShowMainTopLayer
// remains, and the next show reuses the same object.
void HideMainTopLayer() {
    if (g_pMainTopLayer) g_pMainTopLayer->removeFromParentAndCleanup(true);
}

// --- money bar -------------------------------------------------------------------------------

CTopMoneyLayer::~CTopMoneyLayer() {
    // The pointer is compared first so that an old bar going away cannot clear one that already
    // belongs to a newer bar.
    if (g_pTopMoneyLayer == this) g_pTopMoneyLayer = nullptr;
    leaveInstance(g_pTopMoneyBar, this);
}

bool CTopMoneyLayer::init() { return initializeLayerFromJsonFile(TopLayout::kMoneyFile); }

void CTopMoneyLayer::onEnter() {
    CGameBaseLayer::onEnter();
    // Published at entry and not in the constructor, so a bar that was created but not added does
    // not stop ShowTopMoneyLayer from making another.
    g_pTopMoneyBar = this;
    g_pTopMoneyLayer = this;
    InitRoleInfo();
}

void CTopMoneyLayer::onExit() {
    if (g_pTopMoneyLayer == this) g_pTopMoneyLayer = nullptr;
    leaveInstance(g_pTopMoneyBar, this);
    CGameBaseLayer::onExit();
}

void CTopMoneyLayer::InitRoleInfo() {
    setText(LoginLayouts::FindWidget(m_pLayoutRoot, TopLayout::kMoneyDiamonds), number(role().dwDiamond));
    setText(LoginLayouts::FindWidget(m_pLayoutRoot, TopLayout::kMoneyGold), number(role().dwGold));
}

// Unlike the top bar, a money bar already on screen is not moved: a call with another parent is
// ignored until HideTopMoneyLayer has run.
void ShowTopMoneyLayer(eng::Node* parent) {
    if (!parent || g_pTopMoneyBar) return;
    if (CTopMoneyLayer* bar = CTopMoneyLayer::create()) parent->addChild(bar);
}

void HideTopMoneyLayer() {
    // Only its parent holds it: this removal destroys it.
    if (g_pTopMoneyBar) g_pTopMoneyBar->removeFromParentAndCleanup(true);
}

// --- buy stamina -----------------------------------------------------------------------------

CTiLiTipsLayer::CTiLiTipsLayer() {
    DM_CLAIM_INSTANCE(s_pTiLiTipsLayer, CTiLiTipsLayer);
    g_pTiLiTipsLayer = this;
}

CTiLiTipsLayer::~CTiLiTipsLayer() {
    DM_DROP_INSTANCE(s_pTiLiTipsLayer, CTiLiTipsLayer);
    if (g_pTiLiTipsLayer == this) g_pTiLiTipsLayer = nullptr;
}

bool CTiLiTipsLayer::init() {
    if (!initializeLayerFromJsonFile(TopLayout::kTiliTipsFile, kPriority)) return false;
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, TopLayout::kTiliYes), [this] { OnBtnYes(); });
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, TopLayout::kTiliNo), [this] { OnBtnNo(); });
    return true;
}

void CTiLiTipsLayer::onEnter() {
    CFilterLayer::onEnter();
    // The price and the count are worked out as the prompt appears, from the purchases recorded at
    // that moment.
    SetInfo();
}

void CTiLiTipsLayer::onExit() {
    leaveInstance(s_pTiLiTipsLayer, this);
    if (g_pTiLiTipsLayer == this) g_pTiLiTipsLayer = nullptr;
    CFilterLayer::onExit();
}

// Fills in the price and the number of buys left. The count already used selects the price, so
// after two buys the lookup is made with 2.
void CTiLiTipsLayer::SetInfo() {
    const int used = role().byTiliBuyUsed;
    int price = 0;
    if (GGameDataMgr) {
        // A missing row is reported, and the price lookup still follows.
        if (!GGameDataMgr->m_ResetPurchaseData.getResetTimesBaseData(kStaminaRow)) LogAssert(nullptr, "CTiLiTipsLayer", __LINE__);
        price = GGameDataMgr->m_ResetPurchaseData.getResetPrice(kStaminaRow, used);
    }
    // The multiplied price is kept because OnBtnYes compares it with the player's diamonds and
    // ReceiveTiliBuyInfo reports it. A table price of 50 at a rate of 2 is stored and shown as
    // 100.
    m_iPrice = price * g_iMultipleCostRate;
    setText(LoginLayouts::FindWidget(m_pLayoutRoot, TopLayout::kTiliLeft), number(staminaBuysLeft()));
    setText(LoginLayouts::FindWidget(m_pLayoutRoot, TopLayout::kTiliPrice), number(m_iPrice));
}

void CTiLiTipsLayer::OnBtnYes() {
    click();
    // The diamonds are widened to a signed 64-bit value before comparing, so a large count cannot
    // turn negative. Having exactly the price is enough.
    if (static_cast<long long>(role().dwDiamond) < m_iPrice) {
        CreateChargeTipsLayer();
        // Only the overlay node holds it: this removal destroys it, so nothing may follow.
        removeFromParentAndCleanup(true);
        return;
    }
    // The prompt stays open while the request is under way. ReceiveTiliBuyInfo closes it, and
    // needs its stored price until then.
    GameNet::SendNetRequest(GameNet::Build_NET_GS_SHOP_TILI(1), GameNet::ENetWait::Spinner);
}

void CTiLiTipsLayer::OnBtnNo() {
    click();
    removeFromParentAndCleanup(true);
}

// Applies a successful purchase to the local record: one more buy used and the stamina added. The
// diamond count is not changed here.
void CTiLiTipsLayer::ReceiveTiliBuyInfo() {
    GameNet::_SSCPlayerData& r = Data::g_player.GetMutablePlayerData();
    // The counter is a single byte. Stopping at 255 keeps it from wrapping to 0, which would bring
    // back the full allowance.
    if (r.byTiliBuyUsed < 255) ++r.byTiliBuyUsed;
    Data::g_player.AddCurTili(kStaminaPerBuy);
    // Uses the stored price because the counter has just moved on, and a new lookup would use the
    // next purchase's index. It must also come before the removal, which can destroy this object.
    Platform::TalkingData::doPurchase(3, m_iPrice);
    RemoveNetDelayLayer();
    removeFromParentAndCleanup(true);
}

// Returns 0 when no buys are left and nothing is opened, otherwise 1. The 1 also covers a prompt
// that was already open and one that could not be created, so it does not prove a new prompt
// exists.
int CreateTiLiTipsLayer() {
    if (staminaBuysLeft() == 0) return 0;
    if (!s_pTiLiTipsLayer) {
        if (CTiLiTipsLayer* tips = CTiLiTipsLayer::create()) Game::CRootScene::sharedRootScene()->Add1stNodeChild(tips);
    }
    return 1;
}

// --- not enough diamonds ---------------------------------------------------------------------

CBuyDiamondTipsLayer::CBuyDiamondTipsLayer() { DM_CLAIM_INSTANCE(_pBuyDiamondTipsLayer, CBuyDiamondTipsLayer); }

CBuyDiamondTipsLayer::~CBuyDiamondTipsLayer() { DM_DROP_INSTANCE(_pBuyDiamondTipsLayer, CBuyDiamondTipsLayer); }

bool CBuyDiamondTipsLayer::init() {
    if (!initializeLayerFromJsonFile(TopLayout::kChargeTipsFile, kPriority)) return false;
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, TopLayout::kChargeYes), [this] { OnBtnYes(); });
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, TopLayout::kChargeNo), [this] { OnBtnNo(); });
    return true;
}

void CBuyDiamondTipsLayer::onExit() {
    // Clears the slot at exit, so CreateChargeTipsLayer can open a fresh prompt even if this
    // object is still referenced elsewhere.
    leaveInstance(_pBuyDiamondTipsLayer, this);
    CFilterLayer::onExit();
}

void CBuyDiamondTipsLayer::OnBtnYes() {
    click();
    removeFromParentAndCleanup(true);  // the pop-up is gone after this: only free calls follow
    // The cast gives the argument the same type as in BuyDiamondBtn; a bare nullptr would be a
    // std::nullptr_t instead.
    OpenPopup(kRechargeShopDoor, static_cast<CGameBaseLayer*>(nullptr));
}

void CBuyDiamondTipsLayer::OnBtnNo() {
    click();
    removeFromParentAndCleanup(true);
}

// Repeated calls while the prompt is open have no effect. It goes on the first overlay node, like
// the stamina prompt that opens it when diamonds run short.
void CreateChargeTipsLayer() {
    if (_pBuyDiamondTipsLayer) return;
    if (CBuyDiamondTipsLayer* tips = CBuyDiamondTipsLayer::create()) Game::CRootScene::sharedRootScene()->Add1stNodeChild(tips);
}

}  // namespace Dunmarrow
