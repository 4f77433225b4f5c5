#pragma once
// A received packet (type, id) holding a payload, laid out as the network thread hands it to
// the handlers; it lives as long as the object. For tests that call handlers directly.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "NetWork/NetPacket.h"

namespace dmtest {

class ReceivedPacket {
public:
    ReceivedPacket(uint8_t type, uint8_t id, const std::vector<uint8_t>& payload)
        : m_block(Dunmarrow::Net::NM_PacketHeaderLen + payload.size() + 1, 0) {
        Dunmarrow::Net::_SNetPacket* p = get();
        p->MsgType = type;
        p->MsgId = id;
        p->DataLen = static_cast<uint16_t>(payload.size());
        std::copy(payload.begin(), payload.end(), p->Data());
    }
    Dunmarrow::Net::_SNetPacket* get() { return reinterpret_cast<Dunmarrow::Net::_SNetPacket*>(m_block.data()); }

private:
    std::vector<uint8_t> m_block;
};

}  // namespace dmtest
