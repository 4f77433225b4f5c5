#pragma once
// The events hub (`CEventMainLayer`), its plot-competition page and its augury page, as the
// player-data handlers call them. Null while the hub or the page does not exist.
namespace Dunmarrow {
namespace Net {
struct _SNetPacket;
}

class IPlotCompetition {
public:
    virtual ~IPlotCompetition() = default;
    // Redraws every entry from the player's plot-competition numbers.
    virtual void RecDoneNumFromServer() = 0;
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
    // The recharge reply: whether the hub lists a page of that event type, and its removal.
    virtual bool HasActivityPage(int /*type*/) const { return false; }
    virtual void RemoveNoUseActivityLayer(int /*type*/) {}
};
extern IEventMainLayer* g_pEventMainLayer;

class IAuguryLayer {
public:
    virtual ~IAuguryLayer() = default;
    // Reads the augury message (the packet is the handler's for the call only).
    virtual void ReceiveAuguryInfo(Net::_SNetPacket* packet) = 0;
};
extern IAuguryLayer* g_pAuguryLayer;

}  // namespace Dunmarrow
