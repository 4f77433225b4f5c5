/*
 * Turns raw chat records into checked lines and keeps them in two fixed-size histories.
 * ReadChatLine parses a record and validates and terminates both texts; PushBackData then appends
 * the line, dropping the oldest when the history is full. PushBackData does not check the
 * encoding, so lines should pass through ReadChatLine first.
 */
#include "GameLogic/Net/ChatMessages.h"

#include <cstring>

#include "Core/CharSet.h"
#include "Data/role/RecordIO.h"

namespace Dunmarrow {
namespace GameNet {

SAllChatWorlMsg g_AllChatMsg[2];

namespace {

// Valid UTF-8 within the field, then terminated inside it at a character boundary.
bool checkAndTerminate(char* field, size_t size, bool mayBeEmpty) {
    const size_t length = strnlen(field, size);
    if (length == 0) return mayBeEmpty;
    int32_t validLength = 0;
    int32_t badAt = 0;
    if (!IsLegalUtf8String(field, validLength, badAt, size)) return false;
    // At most size - 1 bytes are kept. If a full 24-byte name ends in a three-byte character, the
    // cut falls back from 23 to 21, so no partial character remains.
    const size_t keep = Utf8CutLength(field, length, size - 1);
    std::memset(field + keep, 0, size - keep);
    return true;
}

void copyText(char* dst, const char* src, size_t size) {
    const size_t length = strnlen(src, size);
    std::memset(dst, 0, size);
    std::memcpy(dst, src, length);
}

}  // namespace

bool ReadChatLine(ByteReader& reader, SChatWorld& out) {
    // Read into a local, so a refused line leaves the caller's object untouched.
    SChatWorld line;
    if (!Data::ReadRecord(reader, line)) return false;
    if (!checkAndTerminate(line.szName, sizeof line.szName, true)) return false;
    if (!checkAndTerminate(line.szText, sizeof line.szText, false)) return false;
    out = line;
    return true;
}

void SAllChatWorlMsg::PushBackData(const SChatWorld& line) {
    if (byCount > kMaxLines) byCount = kMaxLines;  // never index past the array
    if (byCount == kMaxLines) {
        // Overlapping move of 19 lines; the new one then takes slot 19.
        std::memmove(&sLines[0], &sLines[1], sizeof(SChatWorld) * (kMaxLines - 1));
        --byCount;
    }
    SChatWorld& slot = sLines[byCount];
    slot = line;
    copyText(slot.szName, line.szName, sizeof slot.szName);
    copyText(slot.szText, line.szText, sizeof slot.szText);
    ++byCount;
}

}  // namespace GameNet
}  // namespace Dunmarrow
