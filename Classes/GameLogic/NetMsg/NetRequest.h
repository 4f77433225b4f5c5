#pragma once
// One request of the catalogue: its message key and exactly the payload bytes that go on the
// wire. Builders return a refused request (nothing to send) for input the payload cannot carry;
// they log why, the send function then sends nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GameLogic/NetMsg/NetMsgId.h"

namespace Dunmarrow {
namespace GameNet {

// The largest payload one send packet carries (the transport's limit).
constexpr size_t kMaxRequestPayload = 4095;
// The largest count an 8-bit count field carries.
constexpr size_t kMaxCount8 = 255;

struct SNetRequest {
    uint8_t type = NMT_NONE;
    uint8_t id = 0;
    std::vector<uint8_t> payload;
    bool refused = false;

    bool ok() const { return !refused; }
};

// Three 16-bit numbers, as a version travels.
struct SNetVersion {
    uint16_t major = 0, minor = 0, patch = 0;
};

// Writes packed little-endian fields, in order, into a request's payload.
class CPayloadWriter {
public:
    explicit CPayloadWriter(std::vector<uint8_t>& out) : m_out(out) {}
    CPayloadWriter& u8(uint8_t v) { return le(v); }
    CPayloadWriter& u16(uint16_t v) { return le(v); }
    CPayloadWriter& u32(uint32_t v) { return le(v); }
    CPayloadWriter& u64(uint64_t v) { return le(v); }
    CPayloadWriter& i32(int32_t v) { return le(static_cast<uint32_t>(v)); }
    CPayloadWriter& version(const SNetVersion& v) { return u16(v.major).u16(v.minor).u16(v.patch); }
    // A char[size] field: the text cut to size - 1 bytes at a character boundary, terminated,
    // the rest of the field zero.
    CPayloadWriter& text(const char* text, size_t size);
    CPayloadWriter& bytes(const void* data, size_t n);
    CPayloadWriter& zeros(size_t n) {
        m_out.insert(m_out.end(), n, 0);
        return *this;
    }

private:
    template <typename T>
    CPayloadWriter& le(T v) {
        for (size_t i = 0; i < sizeof(T); ++i) m_out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    std::vector<uint8_t>& m_out;
};

// A request with an empty payload, to be filled through a writer.
inline SNetRequest MakeNetRequest(uint8_t type, uint8_t id) {
    SNetRequest r;
    r.type = type;
    r.id = id;
    return r;
}

// A request whose payload `fill(CPayloadWriter&)` writes.
template <typename Fill>
SNetRequest BuildNetRequest(uint8_t type, uint8_t id, Fill&& fill) {
    SNetRequest r = MakeNetRequest(type, id);
    CPayloadWriter writer(r.payload);
    fill(writer);
    return r;
}

// The refused request for (type, id); logs "[TOLVE]: ERROR: request (%d,%d) refused: <why>".
SNetRequest RefuseNetRequest(uint8_t type, uint8_t id, const char* why);

// The refused request for a list of `count` entries that an 8-bit count cannot carry.
SNetRequest RefuseTooManyEntries(uint8_t type, uint8_t id, size_t count);

// "(type,id)" for log lines and test names.
std::string NetRequestName(uint8_t type, uint8_t id);

}  // namespace GameNet
}  // namespace Dunmarrow
