#pragma once
// One present or mail of the present list (257 bytes packed), as the gift data keeps it.
#include <cstddef>
#include <cstdint>

namespace Dunmarrow {
namespace GameNet {

struct SPresentAttachment {
    uint8_t byKind = 0;
    uint16_t wId = 0;
    int32_t iCount = 0;
    template <class V> void Visit(V& v) { v(byKind); v(wId); v(iCount); }
};

struct _SSCPresent_Login {
    static constexpr size_t kSize = 257;
    static constexpr int kAttachments = 5;
    uint64_t qwPresentId = 0;
    uint8_t byUnused8[24] = {};
    char szTitle[50] = {};     // terminated inside the field by the reader
    char szContent[100] = {};  // likewise
    SPresentAttachment sAttachment[kAttachments];
    uint8_t byUnused217[35] = {};
    int32_t iSendTime = 0;
    uint8_t byState = 0;  // 0 not received, 1 received

    template <class V> void Visit(V& v) {
        v(qwPresentId); v(byUnused8); v(szTitle); v(szContent); v(sAttachment); v(byUnused217);
        v(iSendTime); v(byState);
    }
};

}  // namespace GameNet
}  // namespace Dunmarrow
