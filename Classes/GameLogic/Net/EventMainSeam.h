#pragma once
// The events hub as the reconnect reply calls it. The hub's screen implements it and sets the
// pointer while it exists; until then the pointer stays null and nothing is refreshed.
namespace Dunmarrow {
namespace Game {

class IEventMainLayer {
public:
    virtual ~IEventMainLayer() = default;
    virtual void RefreshEventActivityForReconnect() = 0;
};

extern IEventMainLayer* g_pEventMainLayer;

}  // namespace Game
}  // namespace Dunmarrow
