#pragma once
// The events hub (`CEventMainLayer`), its plot-competition page and its augury page, as the
// player-data handlers call them. Null while the hub or the page does not exist.
namespace Dunmarrow {
namespace Net {
struct _SNetPacket;
}
class IInnerEverydaySign;
class IInnerAchieve;
class IChargeSuccession;

class IPlotCompetition {
public:
    virtual ~IPlotCompetition() = default;
    // Redraws every entry from the player's plot-competition numbers.
    virtual void RecDoneNumFromServer() = 0;
    // Redraws the claim buttons after a plot-competition award.
    virtual void RefreshBtnState() {}
};

class IEventMainLayer {
public:
    virtual ~IEventMainLayer() = default;
    // Recomputes the red mark of every listed page.
    virtual void CheckAddRedFlag() = 0;
    // The hub's plot-competition page, or null when the hub holds none.
    virtual IPlotCompetition* GetPlotCompetitionPage() = 0;
    // A reconnect brought a new role record: the hub re-reads its activities.
    virtual void RefreshEventActivityForReconnect() {}
    // The award replies' calls (UI/Seams/EventPageSeams.h holds the pages); a page the hub does
    // not hold answers null.
    virtual void ReceiveFromServerForOpenServerAward() {}
    virtual void updateEventLayer(int /*page*/) {}
    virtual IInnerEverydaySign* GetEverydaySignPage() { return nullptr; }
    virtual IInnerAchieve* GetAchievePage() { return nullptr; }
    virtual IChargeSuccession* GetChargeSuccessionPage() { return nullptr; }
    // The recharge reply: whether the hub lists a page of that event type, and its removal.
    virtual bool HasActivityPage(int /*type*/) const { return false; }
    virtual void RemoveNoUseActivityLayer(int /*type*/) {}
    // The player model's page hooks, handed on by the screens' player hooks: a page's refresh
    // (4 month card), the countdowns of the plot and consecutive-charge pages, the consecutive
    // page's buttons and an extra-charge step (`change` is the player model's
    // EExtraChargeChange: 0 remove the page, 1 switch, 2 show the time).
    virtual void UpdateEventPage(int /*kind*/) {}
    virtual void ShowCZSuccessionTime() {}
    virtual void ShowPlotCompetitionTime() {}
    virtual void RefreshCZSuccessionButtons() {}
    virtual void ExtraChargeStep(bool /*total*/, int /*change*/, int /*step*/, bool /*fromServer*/) {}
};
extern IEventMainLayer* g_pEventMainLayer;

// The pray window (0 or 1, -1 outside) of the local time now, as the pray page tells it; the
// events screens install it at start (none: -1).
void SetPrayWindowSource(int (*source)());
int CurrentPrayWindowFromSource();

class IAuguryLayer {
public:
    virtual ~IAuguryLayer() = default;
    // Reads the augury message (the packet is the handler's for the call only).
    virtual void ReceiveAuguryInfo(Net::_SNetPacket* packet) = 0;
};
extern IAuguryLayer* g_pAuguryLayer;

}  // namespace Dunmarrow
