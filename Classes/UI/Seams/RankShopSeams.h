#pragma once
// The rank screens, the event rank screen, the summon screen, the purchase boxes, the shops,
// the arena screen, the recharge page and the pre-battle reminder, as the rank and shop handlers
// call them. Null while the object does not exist.
#include <cstdint>
#include <functional>
#include <vector>

// The battle-value activity and the adventure screen serve the award and battle replies too:
// one interface each.
#include "UI/Seams/BattleReplySeams.h"
#include "UI/Seams/EventPageSeams.h"

namespace eng {
class Node;
}

namespace Dunmarrow {
namespace GameNet {
struct SNetDropLottery;
struct _SSCGuildListData;
}

class IRankListLayer {
public:
    virtual ~IRankListLayer() = default;
    virtual void InitRankTableView() = 0;
    // The guild list the rank list asked for (g_bAllianceRankInfo set).
    virtual void RecvAllianceRankInfo(const std::vector<GameNet::_SSCGuildListData>& /*guilds*/) {}
};
extern IRankListLayer* g_pRankListLayer;

// The event rank screen (`CEventWizardRankLayer`). Its object sets g_EventWizardRankLayer while
// it exists and clears it in its destructor, so the pointer never names a screen that is gone
// (the per-login release empties the second overlay node and destroys it).
class IEventWizardRankLayer {
public:
    virtual ~IEventWizardRankLayer() = default;
    // Builds itself for kind 0 wizard race, 1 world boss, 2 adventure.
    virtual void initializeLayer(int kind) = 0;
    // The node added to the second overlay node (it holds the object).
    virtual eng::Node* GetLayerNode() = 0;
};
extern IEventWizardRankLayer* g_EventWizardRankLayer;
// What CEventWizardRankLayer::create() is; the screen's issue registers it (empty: none).
using EventWizardRankFactory = std::function<IEventWizardRankLayer*()>;
void RegisterEventWizardRankFactory(EventWizardRankFactory factory);
const EventWizardRankFactory& EventWizardRankFactoryOf();
// The wizard race's rank-reward list (`CEventWizardRankRewardLayer`), opened through the pop-up
// registration point (no argument) by the wizard race screen.
inline constexpr const char kEventWizardRankRewardPopup[] = "CEventWizardRankRewardLayer";

class ICallEquipLayer {
public:
    virtual ~ICallEquipLayer() = default;
    // 1 single silver, 2 ten silver, 3 single jewel, 4 ten jewel: what the request carried.
    virtual int GetDrawType() const = 0;
    virtual void ReceiveLotteryDataFromServerForCall(const std::vector<GameNet::SNetDropLottery>& list) = 0;
    // The player model's second tick while the jewel countdown runs (through the player hooks).
    virtual void RefreshJewelTime() {}
    // The server's error message (2,1) ended the awaited request: a draw still awaited was refused.
    virtual void OnRequestRefused() {}
};
extern ICallEquipLayer* g_pCallEquipLayer;

class ITiLiTipsLayer {
public:
    virtual ~ITiLiTipsLayer() = default;
    virtual void ReceiveTiliBuyInfo() = 0;
};
extern ITiLiTipsLayer* g_pTiLiTipsLayer;

class IBuySkillPointsTipsLayer {
public:
    virtual ~IBuySkillPointsTipsLayer() = default;
    virtual void ReceiveBuySkillPointsInfo() = 0;
};
extern IBuySkillPointsTipsLayer* g_pBuySkillTipsTipsLayer;

class IPkShopLayer {
public:
    virtual ~IPkShopLayer() = default;
    virtual void updateLayer() = 0;
};
extern IPkShopLayer* g_PkShopLayer;

class IAllShopLayer {
public:
    virtual ~IAllShopLayer() = default;
    virtual void updateData() = 0;
    virtual void InitLayer() = 0;
};
extern IAllShopLayer* g_pAllShopListLayer;
// Set while the tabbed shop shows its lists.
extern uint8_t g_cAllShopOpenFlag;

class ICompetitionLayer {
public:
    virtual ~ICompetitionLayer() = default;
    virtual void InitTopInfo() {}
    virtual void RefreshExchangeTableView() {}
    // Also after an arena battle (the battle data calls it).
    virtual void RefreshRankTableView() {}
};
extern ICompetitionLayer* g_pCompetitionLayer;
// Books the arena shop's last purchase (`subShopValueRecvBuyMsg`); the shop screens install it
// (empty: nothing is booked).
void SetShopValueBooking(std::function<void()> booking);
void subShopValueRecvBuyMsg();

class IShopLayer {
public:
    virtual ~IShopLayer() = default;
    virtual void refreshVipGiftBtnState() = 0;
    virtual void SetCurVipLvlInfo() = 0;
    virtual void refreshByTag(uint32_t amount, uint16_t oldTag) = 0;
    virtual void refreshByMonthlyCard(uint32_t amount, uint16_t oldTag) = 0;
};
extern IShopLayer* g_ShopLayer;

class IBattleReminder {
public:
    virtual ~IBattleReminder() = default;
    virtual void RecvMsgFromServer(int kind, uint32_t id) = 0;
};
extern IBattleReminder* g_pBattleReminder;

// The gold purchase success board (`CMoneySuccessLayer::ShareMoneySuccessInstance` and its
// `SetSuccessBoardInfo(gold, bonus)`), opened through the pop-up registration point.
inline constexpr const char kMoneySuccessPopup[] = "CMoneySuccessLayer";
struct SMoneySuccessInfo {
    uint32_t dwGold = 0;
    uint8_t byBonus = 0;  // 0 shows none
};

}  // namespace Dunmarrow
