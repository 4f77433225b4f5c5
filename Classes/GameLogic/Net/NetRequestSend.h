#pragma once
// The one send function of the catalogue's requests: lends a packet of exactly the payload's
// length from the network manager, writes the payload, queues it and, when the caller awaits
// the reply, shows the waiting overlay. A refused request or a null packet ends the request:
// nothing is sent and no overlay is shown.
//
// The overlay belongs to the shell, above this library: the shell installs it as a hook at
// start-up, so the network front never reaches upwards.
#include <cstdint>
#include <functional>
#include <vector>

#include "GameLogic/NetMsg/NetRequest.h"

namespace Dunmarrow {
namespace Net {
class NetTcpUnit;
}

namespace GameNet {

enum class ENetWait : uint8_t {
    None,         // no reply awaited (or the reply changes no screen)
    Spinner,      // the waiting overlay with its spinner
    NoSpinner,    // the waiting overlay without its spinner (guide steps)
};

// True when the request was queued (or recorded by the sink).
bool SendNetRequest(const SNetRequest& request, ENetWait wait = ENetWait::None);

// The network thread's variant for the login road's read-key callbacks: lends from the unit
// and pushes onto its queue directly (SendOneMsg may run a main-thread hook); never shows an
// overlay.
bool PushNetRequest(Net::NetTcpUnit& unit, const SNetRequest& request);

// Where the waiting overlay comes from (the shell installs AddNetDelayLayer); null: none.
void setNetDelayHook(std::function<void(bool showSpinner)> hook);

// While set, requests go to the sink instead of the network manager (tests record them);
// null restores the manager.
using NetRequestSink = std::function<void(uint8_t type, uint8_t id, const std::vector<uint8_t>& payload)>;
void setNetRequestSink(NetRequestSink sink);

}  // namespace GameNet
}  // namespace Dunmarrow
