#pragma once
// Message types of the wire (the high byte of the message key) and the handler signature.
#include <cstdint>

namespace Dunmarrow {
namespace Net {
struct _SNetPacket;
}

namespace GameNet {

enum ENetMsgType : uint8_t {
    NMT_NONE = 0,
    NMT_LS_Login = 1,
    NMT_GS_Login = 2,
    NMT_GS_GM = 3,
    NMT_GS_HERO = 4,
    NMT_GS_BATTLE = 6,
    NMT_GS_SHOP = 7,
    NMT_GS_PRESENT = 8,
    NMT_GS_FRIEND = 9,
    NMT_GS_CHAT = 10,
    NMT_GS_AWARD = 11,
    NMT_GS_ITEM = 12,
    NMT_GS_RANK = 13,
    NMT_GS_ACTIVITY = 14,
    NMT_GS_EQUIP = 15,
    NMT_GS_ALLIANCE = 16,
    NMT_GS_PHONE = 17,
    NMT_Max = 18,
};

// A receive handler: reads the packet during the call only (it goes back to its pool after).
using NetMsgHandler = void (*)(Net::_SNetPacket* packet);

}  // namespace GameNet
}  // namespace Dunmarrow
