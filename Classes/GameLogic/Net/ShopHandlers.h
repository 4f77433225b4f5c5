#pragma once
// Receive handlers of the shop type (7): summons, shop purchases, recharges, resets of challenge
// counts, stamina and skill-point purchases, gold purchases, the world-boss revive and the
// random shop's offers.
#include <cstdint>

#include "Data/role/RoleRecords.h"

namespace Dunmarrow {
namespace Net {
struct _SNetPacket;
}

namespace GameNet {

// One summoned award as the summon screen receives it.
struct SNetDropLottery {
    SSAwardItem sAward;
    // Kind 1: the player had a hero of that base id before this award was applied; else 0.
    uint8_t byAlreadyOwned = 0;
};

void Recv_NET_GS_SHOP_NONE(Net::_SNetPacket* packet);
void Recv_NET_GS_SHOP_LOTTERY(Net::_SNetPacket* packet);
void Recv_NET_GS_SHOP_SCORE(Net::_SNetPacket* packet);
void Recv_NET_GS_SHOP_CHALLENGE_RESET(Net::_SNetPacket* packet);
void Recv_NET_GS_SHOP_TILI(Net::_SNetPacket* packet);
void Recv_NET_GS_SHOP_CHARGE(Net::_SNetPacket* packet);
void Recv_NET_GS_SHOP_COMPETITION(Net::_SNetPacket* packet);
void Recv_NET_GS_SHOP_REVIVE_IN_BOSS(Net::_SNetPacket* packet);
void Recv_NET_GS_SHOP_AUTOATTACK(Net::_SNetPacket* packet);
void Recv_NET_GS_SHOP_RANDOMSHOP_BUY(Net::_SNetPacket* packet);
void Recv_NET_GS_SHOP_RANDOMSHOP_FRESH(Net::_SNetPacket* packet);
void Recv_NET_GS_SHOP_MONEY_PRODUCT(Net::_SNetPacket* packet);
void Recv_NET_GS_SHOP_VIPLEVEL_PRESENT(Net::_SNetPacket* packet);

}  // namespace GameNet
}  // namespace Dunmarrow
