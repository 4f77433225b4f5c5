#pragma once
// A ring allocator for packets: blocks are handed out in order and come back, roughly in
// order, through FIFO queues. Only the used count returns space to the ring.
#include <cstdint>

#include "NetWork/Lock.h"
#include "NetWork/NetPacket.h"

namespace Dunmarrow {
namespace Net {

constexpr int NM_PoolReserve = 8192;  // a block is lent only while more than this is free

class CNetMemoryPool {
public:
    CNetMemoryPool() = default;
    ~CNetMemoryPool();
    CNetMemoryPool(const CNetMemoryPool&) = delete;
    CNetMemoryPool& operator=(const CNetMemoryPool&) = delete;

    void Initialize(int kind, int size);
    // A packet with room for length payload bytes, or null when the pool is exhausted.
    _SNetPacket* ExtractFreePacket(int length);
    void ReleasUsedPacket(_SNetPacket* packet);
    // Forgets every lent packet at once (a new connection). Takes the pool's lock: the other
    // thread may be lending or releasing at that moment. The write position stays where it
    // is, so a packet the other thread still holds is not handed out again at once.
    void ResetStatus();

    // A packet lent before the last reset (it must be neither sent nor released).
    bool IsStale(const _SNetPacket* packet);

    static uint32_t BlockSizeFor(int length) {
        return static_cast<uint32_t>((length + NM_PacketHeaderLen + 3) & ~3);
    }

    int Kind() const { return m_kind; }
    int Size() const { return m_size; }
    int Used();
    int Count();

private:
    CLightLock m_lock;
    int m_kind = 0;
    int m_size = 0;
    int m_used = 0;
    int m_count = 0;
    uint32_t m_generation = 0;
    uint8_t* m_start = nullptr;
    uint8_t* m_end = nullptr;
    uint8_t* m_next = nullptr;
};

}  // namespace Net
}  // namespace Dunmarrow
