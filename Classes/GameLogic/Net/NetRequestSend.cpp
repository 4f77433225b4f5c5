/*
 * Carries prepared requests to the network by two routes that share the same refusal and size
 * checks. SendNetRequest goes through the game manager, or through a sink when one is set, and can
 * then show a wait overlay by way of a hook. PushNetRequest writes straight into a given transport
 * unit and uses neither sink nor hook. Both return false when the request is refused or no packet
 * can be had.
 */
#include "GameLogic/Net/NetRequestSend.h"

#include <cstring>

#include "Core/Logger.h"
#include "GameLogic/Net/GameNetManager.h"
#include "NetWork/NetPacket.h"
#include "NetWork/NetTcp.h"

namespace Dunmarrow {
namespace GameNet {

static_assert(kMaxRequestPayload == static_cast<size_t>(Net::NM_MaxPackDataLen),
              "the catalogue's payload limit is the send packet's");

namespace {

// Both stay empty until set; an empty hook means no overlay and an empty sink means the real
// network.
std::function<void(bool)> g_netDelayHook;
NetRequestSink g_sink;

// False for what no packet may carry; the builder has logged a refusal already.
bool sendable(const SNetRequest& request) {
    if (request.refused) return false;
    if (request.payload.size() > kMaxRequestPayload) {
        Logger::LogError("[TOLVE]: ERROR: request (%d,%d) refused: %zu payload bytes, a packet holds %zu",
                         request.type, request.id, request.payload.size(), kMaxRequestPayload);
        return false;
    }
    return true;
}

void writePayload(Net::_SNetPacket* packet, const SNetRequest& request) {
    if (!request.payload.empty())
        packet->WriteBytes(request.payload.data(), static_cast<uint32_t>(request.payload.size()));
}

void logNoPacket(const SNetRequest& request) {
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no send packet for request (%d,%d); dropped", request.type, request.id);
}

}  // namespace

bool SendNetRequest(const SNetRequest& request, ENetWait wait) {
    if (!sendable(request)) return false;
    // A sink replaces the manager altogether, so no manager or packet is needed. It sees only
    // requests that passed the checks, and the wait hook still runs afterwards.
    if (g_sink) {
        g_sink(request.type, request.id, request.payload);
    } else {
        CGameNetManager* manager = g_GameNetManager;
        if (!manager) return false;
        Net::_SNetPacket* packet =
            manager->GetNewSendMsg(request.type, request.id, static_cast<int>(request.payload.size()));
        if (!packet) {
            logNoPacket(request);
            return false;
        }
        writePayload(packet, request);
        manager->SendOneMsg(packet);
    }
    // After the send: a request that could not be lent leaves no overlay behind.
    if (wait != ENetWait::None && g_netDelayHook) g_netDelayHook(wait == ENetWait::Spinner);
    return true;
}

bool PushNetRequest(Net::NetTcpUnit& unit, const SNetRequest& request) {
    if (!sendable(request)) return false;
    const int length = static_cast<int>(request.payload.size());
    Net::_SNetPacket* packet = unit.NewSendPacket(length);
    if (!packet) {
        logNoPacket(request);
        return false;
    }
    // The unit is given only a length, so the type and id are filled in here; the manager route
    // passes them to GetNewSendMsg instead.
    packet->MsgType = request.type;
    packet->MsgId = request.id;
    std::memset(packet->Data(), 0, static_cast<size_t>(length));
    writePayload(packet, request);
    // Unlike the manager route, the result reports whether the unit took the packet.
    return unit.PushSendPacket(packet);
}

void setNetDelayHook(std::function<void(bool)> hook) { g_netDelayHook = std::move(hook); }

void setNetRequestSink(NetRequestSink sink) { g_sink = std::move(sink); }

}  // namespace GameNet
}  // namespace Dunmarrow
