#pragma once
// The events hub's pages and the activity screens that the award replies refresh. The pages
// are reached through the hub (`IEventMainLayer`), the prayer page and the screens through
// their own pointers, null while the page or screen does not exist.
namespace Dunmarrow {
namespace Net {
struct _SNetPacket;
}

// The hub's sign-in page and its charge-succession page: redraw their claim buttons.
class IInnerEverydaySign {
public:
    virtual ~IInnerEverydaySign() = default;
    virtual void RefreshBtnState() = 0;
};

class IChargeSuccession {
public:
    virtual ~IChargeSuccession() = default;
    virtual void RefreshBtnState() = 0;
    // A recharge changed the consecutive days: every row again, no claim applied.
    virtual void RefreshAllBtnState() {}
};

class IInnerAchieve {
public:
    virtual ~IInnerAchieve() = default;
    // Reads the achievement reply (the packet is the handler's for the call only).
    virtual void ReceiveFromServer(Net::_SNetPacket* packet) = 0;
};

class IPrayLayer {
public:
    virtual ~IPrayLayer() = default;
    virtual void ReceivePrayMsg(Net::_SNetPacket* packet) = 0;
};
extern IPrayLayer* g_pPrayLayer;

// The growth-fund box.
class IGrowUpLayer {
public:
    virtual ~IGrowUpLayer() = default;
    virtual void RefreshGroupItem() = 0;
    virtual void InitRechargeInfo() = 0;
    virtual void RefreshTableView() = 0;
};
extern IGrowUpLayer* g_pGrowUpLayer;

// The chapter star-reward box.
class IBattleLvRewardLayer {
public:
    virtual ~IBattleLvRewardLayer() = default;
    virtual void ReceiveFromServerRefresh() = 0;
};
extern IBattleLvRewardLayer* g_pBattleLvRewardLayer;

// The seven-day carnival list and its all-rewards box.
class ISevenDayCarnivalLayer {
public:
    virtual ~ISevenDayCarnivalLayer() = default;
    virtual void RefreshTableView(bool keepOffset) = 0;
};
extern ISevenDayCarnivalLayer* g_pSevenDayCarnivalLayer;

class ISevenDayAllRewardLayer {
public:
    virtual ~ISevenDayAllRewardLayer() = default;
    virtual void InitBtn() = 0;
};
extern ISevenDayAllRewardLayer* g_pSevenDayAllRewardLayer;

// The battle-value activity screen and the limited-activity screen.
class IBattleValueActivityLayer {
public:
    virtual ~IBattleValueActivityLayer() = default;
    // After its award reply.
    virtual void RefreshTableView() {}
    // After the battle-value rank list arrived.
    virtual void InitRankTableView() {}
};
extern IBattleValueActivityLayer* g_pBattleValueActivityLayer;

class ILimiteActivityLayer {
public:
    virtual ~ILimiteActivityLayer() = default;
    virtual void RefreshTableView() = 0;
};
extern ILimiteActivityLayer* g_pLimiteActivityLayer;

}  // namespace Dunmarrow
