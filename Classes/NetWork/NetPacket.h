#pragma once
// One pooled message: a packed 20-byte header followed, in the same pool block, by its payload.
#include <cstdint>
#include <cstring>

namespace Dunmarrow {
namespace Net {

constexpr int NM_MaxPackDataLen = 4095;     // largest payload a send packet may carry
constexpr int NM_MaxRecvDataLen = 4096;     // largest payload a received frame may carry
constexpr int NM_PacketHeaderLen = 20;

enum ENetPoolKind : uint16_t { NPK_Recv = 1, NPK_Send = 2 };

#pragma pack(push, 1)
struct _SNetPacket {
    uint8_t MsgId;         // low byte of the message key
    uint8_t MsgType;       // high byte of the message key
    uint16_t DataLen;      // payload bytes; for a send packet the length that goes on the wire
    uint16_t PoolType;     // ENetPoolKind of the owning pool
    int16_t UsedRef;       // 1 while lent
    uint32_t BlockSize;    // pool bytes taken, header included
    uint32_t Cursor;       // where a writer or reader stands in the payload
    // Which reset of its pool the packet was lent under: a packet lent before a reset is
    // stale and is never given back into the reset pool. Takes the place of a payload
    // pointer, which would not fit the 20-byte header on a 64-bit build.
    uint32_t Generation;

    uint8_t* Data() { return reinterpret_cast<uint8_t*>(this) + NM_PacketHeaderLen; }
    const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(this) + NM_PacketHeaderLen; }
    uint16_t MsgKey() const { return static_cast<uint16_t>(MsgId | (MsgType << 8)); }

    // Writes a little-endian value at the cursor and advances it; false (nothing written) when
    // it would pass the payload length.
    template <typename T>
    bool Write(T value) {
        if (Cursor + sizeof(T) > DataLen) return false;
        std::memcpy(Data() + Cursor, &value, sizeof(T));
        Cursor += sizeof(T);
        return true;
    }
    bool WriteBytes(const void* bytes, uint32_t length) {
        if (Cursor + length > DataLen) return false;
        std::memcpy(Data() + Cursor, bytes, length);
        Cursor += length;
        return true;
    }

    // A reader over a received payload.
    struct Iterator {
        const uint8_t* Ptr;
        uint16_t Pos;
        uint16_t Len;

        explicit Iterator(const _SNetPacket& p) : Ptr(p.Data()), Pos(0), Len(p.DataLen) {}
        uint16_t Remaining() const { return static_cast<uint16_t>(Len - Pos); }
        // Address of the next byte, advancing by one; null at the end of the payload.
        template <typename T>
        const T* PopPtr() {
            static_assert(sizeof(T) == 1, "PopPtr walks the payload byte by byte");
            if (Pos >= Len) return nullptr;
            return reinterpret_cast<const T*>(Ptr + Pos++);
        }
        // Copies the next sizeof(T) bytes; false (nothing read) when fewer remain.
        template <typename T>
        bool Read(T& out) {
            if (Remaining() < sizeof(T)) return false;
            std::memcpy(&out, Ptr + Pos, sizeof(T));
            Pos = static_cast<uint16_t>(Pos + sizeof(T));
            return true;
        }
    };
};
#pragma pack(pop)

static_assert(sizeof(_SNetPacket) == NM_PacketHeaderLen, "packet header must stay 20 bytes");

}  // namespace Net
}  // namespace Dunmarrow
