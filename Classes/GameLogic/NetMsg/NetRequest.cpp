/*
 * Appends text and raw bytes to a request's payload and makes the refused requests builders return
 * for input they cannot encode. Both refusal functions log first, then return a request with an
 * empty payload and its refused flag set, so ok() is false.
 */
#include "GameLogic/NetMsg/NetRequest.h"

#include <cstring>

#include "Core/Logger.h"
#include "Core/TextUtil.h"

namespace Dunmarrow {
namespace GameNet {

CPayloadWriter& CPayloadWriter::text(const char* text, size_t size) {
    if (size == 0) return *this;
    // The field's start is kept as an offset because resize can move the storage; the pointer is
    // taken only afterwards.
    const size_t at = m_out.size();
    m_out.resize(at + size);
    appStrcpy(reinterpret_cast<char*>(m_out.data() + at), text, size);
    return *this;
}

CPayloadWriter& CPayloadWriter::bytes(const void* data, size_t n) {
    // Returning here lets a caller pass null with a zero length.
    if (n == 0) return *this;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    m_out.insert(m_out.end(), p, p + n);
    return *this;
}

SNetRequest RefuseNetRequest(uint8_t type, uint8_t id, const char* why) {
    Logger::LogError("[TOLVE]: ERROR: request (%d,%d) refused: %s", type, id, why);
    SNetRequest r = MakeNetRequest(type, id);
    r.refused = true;
    return r;
}

SNetRequest RefuseTooManyEntries(uint8_t type, uint8_t id, size_t count) {
    Logger::LogError("[TOLVE]: ERROR: request (%d,%d) refused: %zu entries, an 8-bit count holds 255", type, id,
                     count);
    SNetRequest r = MakeNetRequest(type, id);
    r.refused = true;
    return r;
}

std::string NetRequestName(uint8_t type, uint8_t id) {
    return "(" + std::to_string(type) + "," + std::to_string(id) + ")";
}

}  // namespace GameNet
}  // namespace Dunmarrow
