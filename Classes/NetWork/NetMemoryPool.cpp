/*
 * Lends packets from one malloc'ed ring and counts the bytes on loan. ExtractFreePacket cuts a
 * block at m_next and ReleasUsedPacket gives its size back to m_used; both run under m_lock.
 * ResetStatus raises m_generation, which turns every packet lent before into a stale one.
 */
#include "NetWork/NetMemoryPool.h"

#include <cstdlib>

#include "Core/Logger.h"
#include "engine/console.h"

namespace Dunmarrow {
namespace Net {

CNetMemoryPool::~CNetMemoryPool() { std::free(m_start); }

// Takes no lock and frees the previous ring, so it must run before the pool is shared and while no
// packet is on loan.
void CNetMemoryPool::Initialize(int kind, int size) {
    DM_ASSERT_INFO(size > NM_MaxPackDataLen + 1, "PoolSize > NM_MaxPackDataLen");
    m_kind = kind;
    m_size = size > 0 ? size : 0;
    m_used = 0;
    m_count = 0;
    std::free(m_start);
    m_start = static_cast<uint8_t*>(std::malloc(m_size > 0 ? m_size : 1));
    m_end = m_start + m_size;
    m_next = m_start;
}

_SNetPacket* CNetMemoryPool::ExtractFreePacket(int length) {
    if (length < 0) return nullptr;
    CAutoLock guard(m_lock);
    // With a size of 65536, lending stops once 57344 bytes are used, as exactly 8192 are then
    // free.
    if (m_size - m_used <= NM_PoolReserve) return nullptr;
    DM_ASSERT_INFO(length <= NM_MaxPackDataLen, "PacketSize<NM_MaxPackDataLen");
    const uint32_t block = BlockSizeFor(length);
    if (block > static_cast<uint32_t>(m_size)) return nullptr;
    // A block must be contiguous: with 536 bytes left before m_end, a block of 600 starts again at
    // m_start. The skipped tail is not counted in m_used.
    if (static_cast<size_t>(m_end - m_next) < block) m_next = m_start;  // the tail stays empty

    _SNetPacket* packet = reinterpret_cast<_SNetPacket*>(m_next);
    m_used += static_cast<int>(block);
    m_count += 1;
    packet->MsgId = 0;
    packet->MsgType = 0;
    packet->DataLen = static_cast<uint16_t>(length);
    packet->PoolType = static_cast<uint16_t>(m_kind);
    packet->UsedRef = 1;
    // Release subtracts this stored size, so m_used drops by exactly what was added here.
    packet->BlockSize = block;
    packet->Cursor = 0;
    packet->Generation = m_generation;
    m_next += block;
    return packet;
}

void CNetMemoryPool::ReleasUsedPacket(_SNetPacket* packet) {
    if (!packet) return;
    CAutoLock guard(m_lock);
    // This check comes first because the reset already zeroed the counters; subtracting an old
    // block again would make m_used too small.
    if (packet->Generation != m_generation) {
        // Lent before the last reset: its block was already forgotten with the reset.
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "stale packet of an earlier connection dropped");
        return;
    }
    DM_ASSERT_INFO(packet->UsedRef > 0, "Packet->UsedRef > 0");
    DM_ASSERT_INFO(packet->PoolType == m_kind, "Packet->Type == _NetType");
    packet->UsedRef -= 1;
    if (packet->UsedRef == 0) {
        m_used -= static_cast<int>(packet->BlockSize);
        m_count -= 1;
        if (m_used < 0) {
            eng::Console::writef("NMT_type=%d, msgId=%d", packet->MsgType, packet->MsgId);
            DM_ASSERT_INFO(m_used >= 0, "_PoolUsedSize >= 0");
        }
    } else if (packet->UsedRef < 0) {
        DM_ASSERT_INFO(packet->UsedRef >= 0, "Packet->UsedRef >= 0");
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "packet not released!");
    }
}

void CNetMemoryPool::ResetStatus() {
    CAutoLock guard(m_lock);
    m_used = 0;
    m_count = 0;
    m_generation += 1;
}

// The packet must not be null; unlike ReleasUsedPacket, this reads it unchecked.
bool CNetMemoryPool::IsStale(const _SNetPacket* packet) {
    CAutoLock guard(m_lock);
    return packet->Generation != m_generation;
}

int CNetMemoryPool::Used() {
    CAutoLock guard(m_lock);
    return m_used;
}

int CNetMemoryPool::Count() {
    CAutoLock guard(m_lock);
    return m_count;
}

}  // namespace Net
}  // namespace Dunmarrow
