#pragma once
// Chat lines as the server sends them and the two histories (world, guild) that the chat
// screen and the home side bar show. A history keeps the last 20 lines, oldest first.
#include <cstddef>
#include <cstdint>

namespace Dunmarrow {
class ByteReader;

namespace GameNet {

// One chat line, 163 bytes packed.
struct SChatWorld {
    static constexpr size_t kSize = 163;
    static constexpr size_t kNameSize = 24;
    static constexpr size_t kTextSize = 120;
    static constexpr size_t kTextOffset = 43;

    uint64_t qwRoleId = 0;
    char szName[kNameSize] = {};
    uint8_t byLook = 0;  // hero picture number - 5
    uint16_t wLevel = 0;
    int32_t iCardNumber = 0;
    uint32_t dwTime = 0;  // seconds since 1970
    char szText[kTextSize] = {};

    template <class V> void Visit(V& v) {
        v(qwRoleId); v(szName); v(byLook); v(wLevel); v(iCardNumber); v(dwTime); v(szText);
    }
};

// Reads one line and checks its two texts: each must be valid UTF-8 within its field (the name
// may be empty, the text may not); each is then terminated inside its field, cut at a character
// boundary. False for a short record or a bad text; the reader has then moved past the record
// when it was whole.
bool ReadChatLine(ByteReader& reader, SChatWorld& out);

struct SAllChatWorlMsg {
    static constexpr int kMaxLines = 20;
    uint8_t byCount = 0;
    SChatWorld sLines[kMaxLines];

    // Appends a copy (every field, the texts up to their first zero byte within their fields);
    // a full history first moves every line one place towards the start.
    void PushBackData(const SChatWorld& line);
    void Clear() { *this = SAllChatWorlMsg(); }
};

enum EChatHistory { CHAT_WORLD = 0, CHAT_GUILD = 1 };
// World (first) and guild (second) histories.
extern SAllChatWorlMsg g_AllChatMsg[2];

}  // namespace GameNet
}  // namespace Dunmarrow
