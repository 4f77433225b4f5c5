#pragma once
// Receive dispatch: the manager holds one dispatcher per message type; each type has a table
// of handlers by message id. Handlers are listed, one line each, in GameNetHandlerList.cpp.
#include <cstdint>
#include <vector>

#include "GameLogic/Net/GameNetDefine.h"

namespace Dunmarrow {
namespace GameNet {

struct SNetHandlerEntry {
    uint8_t id;
    NetMsgHandler handler;
};

// Entries of a type's id table (0 for types without one).
int netIdTableSize(int type);
// The handler registered for (type, id), or null.
NetMsgHandler netHandlerOf(int type, int id);
// Stores a handler; an id outside the type's table logs an assertion line and is ignored.
bool RegisterNetHandler(int type, int id, NetMsgHandler handler);

// Registers the per-type dispatchers in the manager and fills every id table (start-up, after
// the manager exists; does nothing without one).
void initializeGameMsgTypeHandle();

// Each clears its type's table and registers the type's handlers.
void initialize_NMT_NONE();
void initialize_NMT_LS_Login();
void initialize_NMT_GS_Login();
void initialize_NMT_GS_GM();
void initialize_NMT_GS_HERO();
void initialize_NMT_GS_ITEM();
void initialize_NMT_GS_EQUIP();
void initialize_NMT_GS_ALLIANCE();
void initialize_NMT_GS_BATTLE();
void initialize_NMT_GS_SHOP();
void initialize_NMT_GS_FRIEND();
void initialize_NMT_GS_CHAT();
void initialize_NMT_GS_AWARD();
void initialize_NMT_GS_PRESENT();
void initialize_NMT_GS_RANK();
void initialize_NMT_GS_ACTIVITY();

void RegisterNet_NONE();
void RegisterNet_LS_Login();
void RegisterNet_GS_Login();
void RegisterNet_GS_GM();
void RegisterNet_GS_Hero();
void RegisterNet_GS_Battle();
void RegisterNet_GS_Shop();
void RegisterNet_GS_PRESENT();
void RegisterNet_GS_FRIEND();
void RegisterNet_GS_CHAT();
void RegisterNet_GS_AWARD();
void RegisterNet_GS_Item();
void RegisterNet_GS_Rank();
void RegisterNet_GS_Activity();
void RegisterNet_GS_Equip();
void RegisterNet_GS_Partner();

// The handler lists, one per type (GameNetHandlerList.cpp).
const std::vector<SNetHandlerEntry>& netHandlerList(int type);

}  // namespace GameNet
}  // namespace Dunmarrow
