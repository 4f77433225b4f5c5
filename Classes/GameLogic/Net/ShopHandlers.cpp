// Shop replies: each applies what the server granted or counted to the player and the tables'
// state objects, then refreshes the screens concerned through their seam pointers.
#include "GameLogic/Net/ShopHandlers.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "Data/doc/ActivityUIHooks.h"
#include "Data/doc/CrazyAdventureData.h"
#include "Data/doc/DailyTaskData.h"
#include "Data/doc/GroceryShopData.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Data/role/Player.h"
#include "GameLogic/Net/AwardFunctions.h"
#include "GameLogic/Net/HandlerReading.h"
#include "Platform/PlatformBridge.h"
#include "UI/Activity/KillBossData.h"
#include "UI/Seams/EventSeams.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Seams/RankShopSeams.h"
#include "UI/Tips/NetDelayLayer.h"

namespace Dunmarrow {
namespace GameNet {

using detail::LogShortPayload;
using detail::PayloadReader;

namespace {

// Carries out what the server confirmed for shop requests. Awards go through ReadAwardList and
// AddOneItemAward or through DealReceAwardFromServer, while the other replies read fixed fields
// into the role record and the shared data objects. The award and charge handlers change that
// state first and refresh screens afterwards. A screen may be closed at any time, even by a
// refresh call made here, so its pointer is tested before use and sometimes again after such a
// call.
constexpr int kRevivePurchase = 9;  // the analytics kind of a world-boss revive

// One row ties a draw type to the two counters it moves. Types 1 and 2 share daily kind 3 and
// activity kind 10, types 3 and 4 share daily kind 2 and activity kind 11; within a pair just the
// amount differs, 1 or 10.
struct SSummonCount {
    int drawType, dailyKind, dailyAmount, activityKind, activityAmount;
};
// What one summon counts, by the draw type of its request.
constexpr SSummonCount kSummonCounts[] = {
    {1, 3, 1, 10, 1},
    {2, 3, 10, 10, 10},
    {3, 2, 1, 11, 1},
    {4, 2, 10, 11, 10},
};

// The seven-day and limited progress always move together.
void addActivityProgress(int kind, int amount) {
    // The two receivers are tested separately, so one still counts when the other is absent.
    if (g_pSevenDayUIData) g_pSevenDayUIData->addSevenDayTypeProgress(kind, amount);
    if (g_pLimitUiData) g_pLimitUiData->addLimitProgress(kind, amount);
}

void refreshTabbedShop() {
    // Both the pointer and the open flag must be set; an existing layer that is not flagged open
    // is left alone.
    if (!g_pAllShopListLayer || !g_cAllShopOpenFlag) return;
    g_pAllShopListLayer->updateData();
    g_pAllShopListLayer->InitLayer();
}

// A null packet reads as an empty payload, so callers need only their size check.
const uint8_t* payloadData(const Net::_SNetPacket* packet) { return packet ? packet->Data() : nullptr; }
size_t payloadSize(const Net::_SNetPacket* packet) { return packet ? packet->DataLen : 0; }

// These constants serve three different messages, and their values overlap: 1 is stamina in the
// purchase reply but the month card in the charge reply. Compare each only with the kind byte of
// its own message.
constexpr int kResetMission = 2;
constexpr int kResetArena = 3;
constexpr int kResetActivity = 4;
constexpr int kResetAdventure = 8;
constexpr int kBuyStamina = 1;
constexpr int kBuySkillPoints = 7;
constexpr int kMonthCard = 1;
// The charge fields add up to 1 + 4 + 4 + 4 + 2 + 2 + 1 = 18 bytes.
constexpr size_t kChargeSize = 18;
constexpr size_t kOfferHead = 6;
constexpr size_t kOfferSize = 3;

}  // namespace

void Recv_NET_GS_SHOP_NONE(Net::_SNetPacket*) {}
void Recv_NET_GS_SHOP_AUTOATTACK(Net::_SNetPacket*) {}

void Recv_NET_GS_SHOP_LOTTERY(Net::_SNetPacket* packet) {
    // Removed before anything is parsed, so the overlay goes away whatever the payload holds.
    RemoveNetDelayLayer();
    std::vector<SSAwardItem> awards;
    ReadAwardList(payloadData(packet), payloadSize(packet), awards);
    std::vector<SNetDropLottery> list;
    // Ownership check and grant alternate award by award. If one draw brings the same new hero
    // twice, the first entry is marked as new and the second as already owned.
    for (const SSAwardItem& award : awards) {
        SNetDropLottery entry;
        entry.sAward = award;
        // Taken before the award makes the player own the hero.
        entry.byAlreadyOwned = award.byKind == EDIT_HERO && Data::g_player.GetBag().IsHeroExistById(award.wId) ? 1 : 0;
        list.push_back(entry);
        AddOneItemAward(award);
    }
    if (!g_pCallEquipLayer) return;  // applied, nothing counted
    g_pCallEquipLayer->ReceiveLotteryDataFromServerForCall(list);
    // Tested again because the layer may have closed while it took the list. The draw type is then
    // 0, which matches no row, and nothing is counted.
    const int drawType = g_pCallEquipLayer ? g_pCallEquipLayer->GetDrawType() : 0;
    // For draw type 2 this adds 10 to daily kind 3 and 10 to activity kind 10.
    for (const SSummonCount& c : kSummonCounts) {
        if (c.drawType != drawType) continue;
        CEveryDayUIData::SharedBaseData()->addEveryDayTaskSchedule(c.dailyKind, c.dailyAmount);
        addActivityProgress(c.activityKind, c.activityAmount);
    }
}

void Recv_NET_GS_SHOP_SCORE(Net::_SNetPacket* packet) {
    DealReceAwardFromServer(packet, true);
    if (g_PkShopLayer) g_PkShopLayer->updateLayer();
    refreshTabbedShop();
}

void Recv_NET_GS_SHOP_RANDOMSHOP_BUY(Net::_SNetPacket* packet) {
    DealReceAwardFromServer(packet, true);
    refreshTabbedShop();
}

void Recv_NET_GS_SHOP_COMPETITION(Net::_SNetPacket* packet) {
    DealReceAwardFromServer(packet, true);
    // An open tabbed shop takes the whole refresh; the separate shop value popup and the arena
    // screen are updated only when it is not open.
    if (g_pAllShopListLayer && g_cAllShopOpenFlag) {
        refreshTabbedShop();
        return;
    }
    subShopValueRecvBuyMsg();
    if (g_pCompetitionLayer) {
        g_pCompetitionLayer->InitTopInfo();
        g_pCompetitionLayer->RefreshExchangeTableView();
    }
}

void Recv_NET_GS_SHOP_VIPLEVEL_PRESENT(Net::_SNetPacket* packet) {
    DealReceAwardFromServer(packet, true);
    if (g_ShopLayer) g_ShopLayer->refreshVipGiftBtnState();
}

void Recv_NET_GS_SHOP_RANDOMSHOP_FRESH(Net::_SNetPacket* packet) {
    const uint8_t* data = payloadData(packet);
    const size_t size = payloadSize(packet);
    if (size < kOfferHead) return LogShortPayload(__FUNCTION__, packet, kOfferHead);
    // Zeroed first, so offers the server did not send reach the shop data as zeros and not as
    // leftovers.
    uint8_t record[strGerceryRecvInfo::kWireSize] = {};
    std::copy(data, data + kOfferHead, record);
    // Only whole offers count: 17 bytes give (17 - 6) / 3 = 3 offers and the last two bytes are
    // dropped. The cap limits the copy when the payload holds more offers than the shop has
    // places.
    const size_t offers = std::min<size_t>((size - kOfferHead) / kOfferSize, CGroceryShopData::kOfferNum);
    std::copy(data + kOfferHead, data + kOfferHead + offers * kOfferSize, record + kOfferHead);
    CGroceryShopData::ShareData()->setRecvGroceryData(record, sizeof record);
    if (g_pAllShopListLayer && g_cAllShopOpenFlag) g_pAllShopListLayer->InitLayer();
}

void Recv_NET_GS_SHOP_CHARGE(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t kind = 0;
    uint32_t amount = 0, vipCharge = 0, value = 0;
    uint16_t days = 0, tag = 0;
    uint8_t monthDays = 0;
    // One check covers all seven fields, which is why the results of the reads below can be
    // ignored.
    if (reader.remaining() < kChargeSize) return LogShortPayload(__FUNCTION__, packet, kChargeSize);
    reader.u8(kind);
    reader.u32(amount);
    reader.u32(vipCharge);
    reader.u32(value);
    reader.u16(days);
    reader.u16(tag);
    reader.u8(monthDays);
    Data::CPlayer& player = Data::g_player;
    GameNet::_SSCPlayerData& role = player.GetMutablePlayerData();
    // Saved before setFeeRewardTag replaces it; the shop refresh further down needs the tag from
    // before this charge.
    const uint16_t oldTag = role.wFeeRewardTag;
    player.setFeeRewardTag(tag);
    player.SetCZSuccessionDays(days);
    // The amount and the VIP charge are increments added to running totals, whereas the recharge
    // value, the days and the tag replace what was stored. Applying one reply twice would count
    // its increments twice.
    player.AddCumulativeCharge(amount);
    role.dwVipChargeTotal += vipCharge;
    role.dwRechargeValue = value;
    player.SetGrowUpVipLevel();
    player.SetAuguryLeftTime();
    CEveryDayUIData::SharedBaseData()->changeEveryDataByPlayerLvUp();
    // The last byte of the payload has a meaning only for this kind; for others it is read and
    // ignored.
    if (kind == kMonthCard) {
        player.setMonthlyCardDays(monthDays);
        if (g_ShopLayer) g_ShopLayer->refreshByMonthlyCard(amount, oldTag);
    } else if (g_ShopLayer) {
        if (g_pEventMainLayer && g_pEventMainLayer->HasActivityPage(1)) g_pEventMainLayer->RemoveNoUseActivityLayer(1);
        // The hub may have closed the shop page with its own.
        if (g_ShopLayer) g_ShopLayer->refreshByTag(amount, oldTag);
    }
    if (g_ShopLayer) g_ShopLayer->SetCurVipLvlInfo();
    RemoveNetDelayLayer();
}

void Recv_NET_GS_SHOP_CHALLENGE_RESET(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t kind = 0;
    uint32_t id = 0;
    if (!reader.u8(kind) || !reader.u32(id)) return LogShortPayload(__FUNCTION__, packet, 5);
    GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
    switch (kind) {
        case kResetMission: CGmameResetBuyTimesData::ShareData()->setMissionChallengeData(id, 2, 1); break;
        case kResetArena:
            // The reset clears the used challenges and is itself counted: 5 used with 1 reset
            // becomes 0 used with 2 resets.
            role.byArenaChallengeUsed = 0;
            ++role.byArenaResetUsed;
            break;
        case kResetActivity:
            // The id arrives with 32 bits, but activities are keyed by 16, so just the low half is
            // passed on.
            CGmameResetBuyTimesData::ShareData()->resertActivityChallenge(static_cast<unsigned short>(id));
            break;
        case kResetAdventure:
            Data::g_player.SetGameFlag(Data::EGF_CRAZY_ADVENTURE_LOST, false);
            CCrazyAdventureData::ShareData()->restartActivity();
            if (g_pCrazyAdventureLayer) g_pCrazyAdventureLayer->updateLayer();
            break;
        default: break;
    }
    // Called for every kind, including those the switch does not handle, and after the state has
    // been reset.
    if (g_pBattleReminder) g_pBattleReminder->RecvMsgFromServer(kind, id);
}

void Recv_NET_GS_SHOP_TILI(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t kind = 0;
    if (!reader.u8(kind)) return LogShortPayload(__FUNCTION__, packet, 1);
    if (kind == kBuyStamina) {
        if (g_pTiLiTipsLayer) g_pTiLiTipsLayer->ReceiveTiliBuyInfo();
        // Counted whether or not the tips layer is open. The skill point purchase below adds no
        // such progress.
        addActivityProgress(5, 1);
    } else if (kind == kBuySkillPoints) {
        if (g_pBuySkillTipsTipsLayer) g_pBuySkillTipsTipsLayer->ReceiveBuySkillPointsInfo();
    }
}

void Recv_NET_GS_SHOP_MONEY_PRODUCT(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    SMoneySuccessInfo info;
    uint8_t single = 0, ten = 0;
    // Gold, bonus and the two counts take 4 + 1 + 1 + 1 = 7 bytes, and the role changes only when
    // all were read.
    if (!reader.u32(info.dwGold) || !reader.u8(info.byBonus) || !reader.u8(single) || !reader.u8(ten))
        return LogShortPayload(__FUNCTION__, packet, 7);
    GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
    // The reply carries the counts themselves, so they overwrite the stored ones and are not
    // added.
    role.byGoldBuySingle = single;
    role.byGoldBuyTen = ten;
    OpenPopup(kMoneySuccessPopup, info);  // the gold itself comes with the player values
    RemoveNetDelayLayer();
}

void Recv_NET_GS_SHOP_REVIVE_IN_BOSS(Net::_SNetPacket*) {
    CKillBossData* boss = CKillBossData::ShareData();
    boss->setReviveTime(0);
    // Reported here, not at the send: a refused revive never reaches this reply.
    if (const std::optional<int> price = boss->takeRevivePriceInFlight())
        Platform::TalkingData::doPurchase(kRevivePurchase, *price);
    // The payload is not read, so the revive is counted here, one for each reply.
    ++Data::g_player.GetMutablePlayerData().byWorldBossReviveNum;
    RemoveNetDelayLayer();
}

}  // namespace GameNet
}  // namespace Dunmarrow
