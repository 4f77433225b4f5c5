/*
 * Fills one row of the recharge list and starts its purchase. The row takes one of three looks,
 * for a monthly card, a growth plan or a diamond pack, and BtnBuy repeats the tests that chose the
 * buy picture, so a row drawn as done is also refused. Payment goes to the channel SDK when a
 * platform id is set and otherwise out as a game request. The second of the last start is shared
 * by the rows, which stops a double tap from paying twice within it.
 */
#include "UI/Shop/Recharge/ShopItemLayer.h"

#include <cmath>
#include <cstdio>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Data/doc/GameDataManager.h"
#include "Data/login/LoginState.h"
#include "Data/role/Player.h"
#include "Engine/ShellClock.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "Platform/ChannelSdk.h"
#include "UI/Shop/Recharge/RechargeLayouts.h"
#include "UI/Shop/Recharge/RechargeUi.h"
#include "engine/ui/image_view.h"

namespace Dunmarrow {

using namespace RechargeUi;

namespace {
constexpr int kStringCurrency = 79;   // "%d %s": price, currency
constexpr int kStringDaysLeft = 80;   // before the days left
constexpr int kStringDaysUnit = 81;   // after them
constexpr int kStringPerDay = 82;     // before the daily diamonds of a new card
constexpr int kStringDiamonds = 8;

constexpr int kBuyPictureTag = 261;

// -1 matches no real clock second, so the first start passes.
double s_lastStartSecond = -1;

// Accepts 0 to count - 1 and gives null otherwise, also before the game data exists, so callers
// need to test just the pointer.
const SShopRechargeBaseData* rowAt(int index) {
    if (!GGameDataMgr || index < 0 || index >= GGameDataMgr->m_ShopRechargeData.GetShopRechargeNum()) return nullptr;
    return GGameDataMgr->m_ShopRechargeData.GetShopRechargeDataByIndex(index);
}

// Takes the count of the award's first entry; without data or award it is 0.
int monthlyCardDailyDiamonds() {
    const SAwardBaseData* award = GGameDataMgr ? GGameDataMgr->m_AwardBaseData.getMonthlyCardAward() : nullptr;
    return award ? award->aEntry[0].iCount : 0;
}
}  // namespace

void ResetRechargeStartClock() { s_lastStartSecond = -1; }

bool CShopItemLayer::init() {
    if (!initializeLayerFromJsonFile(RechargeLayout::kItemFile, kPriority)) return false;
    m_pBuy = dynamic_cast<eng::ui::ImageView*>(LoginLayouts::FindWidget(m_pLayoutRoot, RechargeLayout::kItemBuy));
    // Retagged after the lookup, which depends on the tag from the file.
    if (m_pBuy) m_pBuy->setTag(kBuyPictureTag);
    return true;
}

void CShopItemLayer::InitLayerInfo(int index) {
    const SShopRechargeBaseData* row = rowAt(index);
    // A bad index leaves both the displayed content and m_iRow as they were.
    if (!row) return;
    m_iRow = index;
    auto find = [this](const char* path) { return LoginLayouts::FindWidget(m_pLayoutRoot, path); };
    auto image = [&](const char* path) { return dynamic_cast<eng::ui::ImageView*>(find(path)); };
    char text[128];
    std::snprintf(text, sizeof text, "%d %s", row->iPrice, Game::GameString(kStringCurrency));
    SetText(find(RechargeLayout::kItemPrice), text);
    SetText(find(RechargeLayout::kItemBought), std::to_string(row->getBuyDiamond()));
    SetText(find(RechargeLayout::kItemReward), std::to_string(row->getRewardDiamond()));
    eng::ui::ImageView* buy = m_pBuy;
    eng::ui::ImageView* corner = image(RechargeLayout::kItemCorner);
    eng::ui::Widget* cardPic = find(RechargeLayout::kItemCardPic);
    const char* const texts[3] = {RechargeLayout::kItemText1, RechargeLayout::kItemText2, RechargeLayout::kItemText3};
    // The three branches set the visibility of the ribbon, texts, card picture and corner both
    // ways, because the list gives a reused item a different row.
    if (row->IsMonthlyCard()) {
        SetShown(find(RechargeLayout::kItemRibbon), true);
        for (const char* t : texts) SetShown(find(t), true);
        const int days = Data::g_player.GetPlayerData().byMonthCardDays;
        if (days > 0) {
            SetText(find(RechargeLayout::kItemText1), Game::GameString(kStringDaysLeft));
            SetText(find(RechargeLayout::kItemText2), std::to_string(days));
            SetText(find(RechargeLayout::kItemText3), Game::GameString(kStringDaysUnit));
            // With 30 days left the picture is the done one; with 3 it is the open one while the
            // texts still count the days.
            if (buy) buy->loadTexture(days > kCardDaysBeforeRebuy ? RechargeLayout::kPicBuyDone : RechargeLayout::kPicBuyOpen);
        } else {
            if (buy) buy->loadTexture(RechargeLayout::kPicBuyOpen);
            SetText(find(RechargeLayout::kItemText1), Game::GameString(kStringPerDay));
            SetText(find(RechargeLayout::kItemText2), std::to_string(monthlyCardDailyDiamonds()));
            SetText(find(RechargeLayout::kItemText3), Game::GameString(kStringDiamonds));
        }
        SetShown(cardPic, true);
        SetShown(corner, false);
    } else if (row->IsGrownthPlan()) {
        if (eng::ui::ImageView* ribbon = image(RechargeLayout::kItemRibbon)) {
            ribbon->loadTexture(RechargeLayout::kPicGrowRibbon);
            SetShown(ribbon, true);
        }
        for (const char* t : texts) SetShown(find(t), false);
        const bool bought = Data::g_player.GetGameFlag(Data::EGF_GROW_UP_BOUGHT);
        if (buy) buy->loadTexture(bought ? RechargeLayout::kPicBuyDone : RechargeLayout::kPicBuyOpen);
        SetShown(cardPic, true);
        if (corner) corner->loadTexture(RechargeLayout::kPicGrowCorner);
        SetShown(corner, true);
    } else {
        SetShown(find(RechargeLayout::kItemRibbon), false);
        for (const char* t : texts) SetShown(find(t), false);
        if (buy) buy->loadTexture(RechargeLayout::kPicBuyPack);
        if (corner) corner->loadTexture(RechargeLayout::kPicFirstCorner);
        // The corner of a diamond pack depends on the fee tag of its table row.
        SetShown(corner, row->getFeeTag());
        SetShown(cardPic, false);
    }
}

bool CShopItemLayer::BtnBuy(int index) {
    // Tested ahead of the click sound, so a tap while payment is closed brings just the tip.
    if (g_iOpenPay == 0) {
        ShowTip(kTipPayClosed);
        return false;
    }
    Click();
    const SShopRechargeBaseData* row = rowAt(index);
    if (!row) return false;
    // The same limit as the picture: 4 days left is refused, 3 days left can be renewed.
    if (row->IsMonthlyCard() && Data::g_player.GetPlayerData().byMonthCardDays > kCardDaysBeforeRebuy) {
        ShowTip(kTipCardStillRunning);
        return false;
    }
    if (row->IsGrownthPlan() && Data::g_player.GetGameFlag(Data::EGF_GROW_UP_BOUGHT)) return false;
    // Starts at 100.2 and 100.9 both floor to 100, so the second is refused, and 101.0 passes.
    // Testing for equality means a clock that was set back does not block buying.
    const double second = std::floor(Engine::wallClockSeconds());
    if (second == s_lastStartSecond) return false;
    if (Config::g_iPlatfromID != 0) {
        s_lastStartSecond = second;
        // The SDK is given the price, the bought and reward diamonds added together, and the table
        // index. True means the payment was started, not that it succeeded.
        Platform::doSdkPay(row->iPrice, row->getBuyDiamond() + row->getRewardDiamond(), index);
        return true;
    }
    // Tested before the second is recorded, so a tap while disconnected does not use it up.
    if (!CheckConnected()) return false;
    s_lastStartSecond = second;
    // The request identifies the purchase by its price alone. The result is whether it was sent,
    // and the second stays used even if sending fails.
    return GameNet::SendNetRequest(GameNet::Build_NET_GS_SHOP_CHARGE(static_cast<uint32_t>(row->iPrice)),
                                   GameNet::ENetWait::Spinner);
}

}  // namespace Dunmarrow
