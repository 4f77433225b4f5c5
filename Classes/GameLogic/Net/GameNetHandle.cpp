/*
 * Routes a received packet to its handler in two steps. The manager picks a dispatcher by message
 * type, and that dispatcher checks the packet's MsgId against the type's rule and calls the
 * function stored in the type's row of one shared table. The rows are filled at start-up from the
 * handler lists, through the same checked registration call that is open to other code. Packets
 * whose slot is empty are dropped without a log line. The rules table sets the valid ids for
 * dispatch, lookup and registration alike.
 */
#include "GameLogic/Net/GameNetHandle.h"

#include <cstring>

#include "Core/Logger.h"
#include "GameLogic/Net/GameNetManager.h"
#include "NetWork/NetPacket.h"

namespace Dunmarrow {
namespace GameNet {
namespace {

// How a type's dispatcher treats ids: from 0 within the table, or from 1 up to the last id
// with an assertion line (named after the type) for ids past the end.
struct STypeRule {
    // One past the highest valid id, also for types that count from 1: size 10 means ids up to 9.
    uint8_t size;
    bool fromOne;
    // Read only when fromOne is set, so the other rows can leave it null.
    const char* rangeAssert;
};

// Width of every row in g_idTables. It must be at least the largest size in kTypeRules, now 101,
// because ids are checked against that size and not against this width.
constexpr int kMaxIdTable = 101;

// Indexed by message type, so the rows must stay in the numeric order of the types. A type added
// before NMT_Max without a row here gets size 0, and its packets and registrations are turned
// away.
const STypeRule kTypeRules[NMT_Max] = {
    {1, false, nullptr},                     // 0 NMT_NONE: ignored
    {101, false, nullptr},                   // 1 NMT_LS_Login
    {41, false, nullptr},                    // 2 NMT_GS_Login
    {8, false, nullptr},                     // 3 NMT_GS_GM
    {12, false, nullptr},                    // 4 NMT_GS_HERO
    {0, false, nullptr},                     // 5 none
    {28, false, nullptr},                    // 6 NMT_GS_BATTLE
    {13, false, nullptr},                    // 7 NMT_GS_SHOP
    {3, true, "Recv_NMT_GS_GIFT"},           // 8 NMT_GS_PRESENT
    {10, true, "Recv_NMT_GS_FRIEND"},        // 9
    {7, true, "Recv_NMT_GS_CHAT"},           // 10
    {20, true, "Recv_NMT_GS_AWARD"},         // 11
    {4, false, nullptr},                     // 12 NMT_GS_ITEM
    {9, true, "Recv_NMT_GS_RANK"},           // 13
    {9, true, "Recv_NMT_GS_ACTIVITY"},       // 14
    {9, false, nullptr},                     // 15 NMT_GS_EQUIP
    {24, false, nullptr},                    // 16 NMT_GS_ALLIANCE
    {0, false, nullptr},                     // 17 NMT_GS_PHONE: requests only
};

// Static storage starts zeroed, so slots are null until registration and a packet that arrives
// earlier finds no handler.
NetMsgHandler g_idTables[NMT_Max][kMaxIdTable];

void dispatchById(int type, Net::_SNetPacket* packet) {
    const STypeRule& rule = kTypeRules[type];
    const int id = packet->MsgId;
    // Dropped before the table is looked at, so a handler registered for this type would not be
    // called from here.
    if (type == NMT_NONE) return;
    if (rule.fromOne) {
        // For size 3 the ids 1 and 2 pass, while 3 and above log the type's name and stop.
        if (id > rule.size - 1) {
            LogAssert(rule.rangeAssert, __FUNCTION__, __LINE__);
            return;
        }
        // Id 0 is dropped silently. A handler stored there can be looked up but is not dispatched.
        if (id < 1) return;
    } else if (id >= rule.size) {
        return;
    }
    if (NetMsgHandler handler = g_idTables[type][id]) handler(packet);
}

// A handler receives just the packet, so the type is built into the function: each type gets its
// own instantiation.
template <int Type>
void Recv_NMT(Net::_SNetPacket* packet) {
    dispatchById(Type, packet);
}

// Clears the full row, not just the first size entries; sizeof sees the array here, not a pointer.
void clearTable(int type) { std::memset(g_idTables[type], 0, sizeof g_idTables[type]); }

void registerList(int type) {
    // The result is not checked: an entry with an id out of range is logged and skipped, and the
    // rest are still stored. If an id is listed twice, the later entry wins.
    for (const SNetHandlerEntry& entry : netHandlerList(type)) RegisterNetHandler(type, entry.id, entry.handler);
}

}  // namespace

int netIdTableSize(int type) { return (type >= 0 && type < NMT_Max) ? kTypeRules[type].size : 0; }

NetMsgHandler netHandlerOf(int type, int id) {
    // An unknown type has size 0, so this one test also keeps a bad type from indexing the table.
    if (id < 0 || id >= netIdTableSize(type)) return nullptr;
    return g_idTables[type][id];
}

bool RegisterNetHandler(int type, int id, NetMsgHandler handler) {
    if (id < 0 || id >= netIdTableSize(type)) {
        LogAssert("id < table size", __FUNCTION__, __LINE__);
        return false;
    }
    // Replaces whatever was there; a null handler empties the slot.
    g_idTables[type][id] = handler;
    return true;
}

// These functions store without clearing, so slots that the list does not name keep their
// handlers.
void RegisterNet_NONE() { registerList(NMT_NONE); }
void RegisterNet_LS_Login() { registerList(NMT_LS_Login); }
void RegisterNet_GS_Login() { registerList(NMT_GS_Login); }
void RegisterNet_GS_GM() { registerList(NMT_GS_GM); }
void RegisterNet_GS_Hero() { registerList(NMT_GS_HERO); }
void RegisterNet_GS_Battle() { registerList(NMT_GS_BATTLE); }
void RegisterNet_GS_Shop() { registerList(NMT_GS_SHOP); }
void RegisterNet_GS_PRESENT() { registerList(NMT_GS_PRESENT); }
void RegisterNet_GS_FRIEND() { registerList(NMT_GS_FRIEND); }
void RegisterNet_GS_CHAT() { registerList(NMT_GS_CHAT); }
void RegisterNet_GS_AWARD() { registerList(NMT_GS_AWARD); }
void RegisterNet_GS_Item() { registerList(NMT_GS_ITEM); }
void RegisterNet_GS_Rank() { registerList(NMT_GS_RANK); }
void RegisterNet_GS_Activity() { registerList(NMT_GS_ACTIVITY); }
void RegisterNet_GS_Equip() { registerList(NMT_GS_EQUIP); }
void RegisterNet_GS_Partner() { registerList(NMT_GS_ALLIANCE); }

// Clearing first makes a repeated call restore exactly the listed handlers and drop those
// registered in between.
void initialize_NMT_NONE() { clearTable(NMT_NONE); RegisterNet_NONE(); }
void initialize_NMT_LS_Login() { clearTable(NMT_LS_Login); RegisterNet_LS_Login(); }
void initialize_NMT_GS_Login() { clearTable(NMT_GS_Login); RegisterNet_GS_Login(); }
void initialize_NMT_GS_GM() { clearTable(NMT_GS_GM); RegisterNet_GS_GM(); }
void initialize_NMT_GS_HERO() { clearTable(NMT_GS_HERO); RegisterNet_GS_Hero(); }
void initialize_NMT_GS_ITEM() { clearTable(NMT_GS_ITEM); RegisterNet_GS_Item(); }
void initialize_NMT_GS_EQUIP() { clearTable(NMT_GS_EQUIP); RegisterNet_GS_Equip(); }
void initialize_NMT_GS_ALLIANCE() { clearTable(NMT_GS_ALLIANCE); RegisterNet_GS_Partner(); }
void initialize_NMT_GS_BATTLE() { clearTable(NMT_GS_BATTLE); RegisterNet_GS_Battle(); }
void initialize_NMT_GS_SHOP() { clearTable(NMT_GS_SHOP); RegisterNet_GS_Shop(); }
void initialize_NMT_GS_FRIEND() { clearTable(NMT_GS_FRIEND); RegisterNet_GS_FRIEND(); }
void initialize_NMT_GS_CHAT() { clearTable(NMT_GS_CHAT); RegisterNet_GS_CHAT(); }
void initialize_NMT_GS_AWARD() { clearTable(NMT_GS_AWARD); RegisterNet_GS_AWARD(); }
void initialize_NMT_GS_PRESENT() { clearTable(NMT_GS_PRESENT); RegisterNet_GS_PRESENT(); }
void initialize_NMT_GS_RANK() { clearTable(NMT_GS_RANK); RegisterNet_GS_Rank(); }
void initialize_NMT_GS_ACTIVITY() { clearTable(NMT_GS_ACTIVITY); RegisterNet_GS_Activity(); }

void initializeGameMsgTypeHandle() {
    CGameNetManager* manager = g_GameNetManager;
    // The tables stay unfilled too in this case, so the call has to be repeated once the manager
    // exists.
    if (!manager) return;
    manager->RegisterNetMsgProc(NMT_NONE, &Recv_NMT<NMT_NONE>);
    manager->RegisterNetMsgProc(NMT_LS_Login, &Recv_NMT<NMT_LS_Login>);
    manager->RegisterNetMsgProc(NMT_GS_Login, &Recv_NMT<NMT_GS_Login>);
    manager->RegisterNetMsgProc(NMT_GS_GM, &Recv_NMT<NMT_GS_GM>);
    manager->RegisterNetMsgProc(NMT_GS_HERO, &Recv_NMT<NMT_GS_HERO>);
    manager->RegisterNetMsgProc(NMT_GS_EQUIP, &Recv_NMT<NMT_GS_EQUIP>);
    manager->RegisterNetMsgProc(NMT_GS_ITEM, &Recv_NMT<NMT_GS_ITEM>);
    manager->RegisterNetMsgProc(NMT_GS_ALLIANCE, &Recv_NMT<NMT_GS_ALLIANCE>);
    manager->RegisterNetMsgProc(NMT_GS_BATTLE, &Recv_NMT<NMT_GS_BATTLE>);
    manager->RegisterNetMsgProc(NMT_GS_SHOP, &Recv_NMT<NMT_GS_SHOP>);
    manager->RegisterNetMsgProc(NMT_GS_FRIEND, &Recv_NMT<NMT_GS_FRIEND>);
    manager->RegisterNetMsgProc(NMT_GS_CHAT, &Recv_NMT<NMT_GS_CHAT>);
    manager->RegisterNetMsgProc(NMT_GS_AWARD, &Recv_NMT<NMT_GS_AWARD>);
    manager->RegisterNetMsgProc(NMT_GS_PRESENT, &Recv_NMT<NMT_GS_PRESENT>);
    manager->RegisterNetMsgProc(NMT_GS_RANK, &Recv_NMT<NMT_GS_RANK>);
    manager->RegisterNetMsgProc(NMT_GS_ACTIVITY, &Recv_NMT<NMT_GS_ACTIVITY>);

    // The order is free, since each call touches only its own type's row.
    initialize_NMT_NONE();
    initialize_NMT_LS_Login();
    initialize_NMT_GS_Login();
    initialize_NMT_GS_GM();
    initialize_NMT_GS_HERO();
    initialize_NMT_GS_ITEM();
    initialize_NMT_GS_EQUIP();
    initialize_NMT_GS_ALLIANCE();
    initialize_NMT_GS_BATTLE();
    initialize_NMT_GS_SHOP();
    initialize_NMT_GS_FRIEND();
    initialize_NMT_GS_CHAT();
    initialize_NMT_GS_AWARD();
    initialize_NMT_GS_PRESENT();
    initialize_NMT_GS_RANK();
    initialize_NMT_GS_ACTIVITY();
}

}  // namespace GameNet
}  // namespace Dunmarrow
