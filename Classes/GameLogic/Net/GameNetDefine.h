#pragma once
// The handler signature; message types and ids come from the catalogue.
#include <cstdint>

#include "GameLogic/NetMsg/NetMsgId.h"  // the message types and ids

namespace Dunmarrow {
namespace Net {
struct _SNetPacket;
}

namespace GameNet {

// A receive handler: reads the packet during the call only (it goes back to its pool after).
using NetMsgHandler = void (*)(Net::_SNetPacket* packet);

}  // namespace GameNet
}  // namespace Dunmarrow
