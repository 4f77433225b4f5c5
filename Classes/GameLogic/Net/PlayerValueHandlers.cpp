// Player-data messages that set role values: money, clocks, the elite mini-guide step, the
// version notice and the payment keys.
#include "GameLogic/Net/HandlerReading.h"
#include "GameLogic/Net/PlayerDataHandlers.h"

#include "Data/role/Player.h"
#include "Platform/PlatformBridge.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Seams/MoneySeams.h"
#include "engine/console.h"

namespace Dunmarrow {
namespace GameNet {

using detail::LogShortPayload;
using detail::PayloadReader;
using detail::TerminateField;

// Takes over single values instead of lists: a handler reads all its fields before it stores or
// forwards them, so a short payload is logged and the old value stays. Money and clocks go to
// g_player and the guide step to g_GuideId, while the version and key texts are terminated and
// handed to the Platform layer. This first handler is deliberately empty.
void Recv_NGL_Ignored(Net::_SNetPacket*) {}

void Recv_NGL_EVFRESH(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t kind = 0;
    uint32_t value = 0;
    if (!reader.u8(kind) || !reader.u32(value)) return LogShortPayload(__FUNCTION__, packet, 5);
    // The value goes to a setter, not an adder: it replaces the balance. Kinds other than 0 and 1
    // change no balance.
    if (kind == 0) {
        Data::g_player.SetCurGold(value);
    } else if (kind == 1) {
        Data::g_player.SetCurDiamond(value);
        if (g_pMoneyProductLayer) g_pMoneyProductLayer->SetMoneyProductBoardInfo();
    }
    // Any kind, also one this client does not know, reloads a running money bar.
    if (g_pTopMoneyLayer && g_pTopMoneyLayer->IsLayoutRunning()) g_pTopMoneyLayer->InitRoleInfo();
}

void Recv_NGL_SkillPointRecover(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint32_t value = 0;
    if (!reader.u32(value)) return LogShortPayload(__FUNCTION__, packet, 4);
    Data::g_player.SetInitSkillRefreshTime(value);
}

void Recv_NGL_Recover(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint32_t value = 0;
    if (!reader.u32(value)) return LogShortPayload(__FUNCTION__, packet, 4);
    Data::g_player.SetInitTiLiRefreshTime(value);
}

void Recv_NGL_EliterNovice(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint16_t step = 0;
    if (!reader.u16(step)) return LogShortPayload(__FUNCTION__, packet, 2);
    // Written straight to the global, without a range check or a screen refresh.
    g_GuideId = step;
}

void Recv_NGL_Version(Net::_SNetPacket* packet) {
    constexpr size_t kTextSize = 20;
    ByteReader reader = PayloadReader(packet);
    int32_t number = 0;
    char first[kTextSize] = {};
    char second[kTextSize] = {};
    // The order of the reads is the wire order; the whole message takes 4 + 20 + 20 = 44 bytes.
    if (!reader.i32(number) || !reader.bytes(first, kTextSize) || !reader.bytes(second, kTextSize))
        return LogShortPayload(__FUNCTION__, packet, 4 + 2 * kTextSize);
    // A text that fills all 20 bytes has no zero at its end, so both are terminated before the %s
    // output below reads them.
    TerminateField(first, kTextSize);
    TerminateField(second, kTextSize);
    eng::Console::writef("Recv_NGL_Version[%d]", number);
    eng::Console::writef("Recv_NGL_Version[%s]", first);
    eng::Console::writef("Recv_NGL_Version[%s]", second);
    Platform::UpdateVersionFromAppStore(number, first, second);
}

void Recv_NGL_PaymentKey(Net::_SNetPacket* packet) {
    // The wire sizes differ, 832 bytes in all, while each buffer row has the size of the largest
    // key. Reads and termination must therefore use kSizes[i], not the row length.
    constexpr size_t kSizes[3] = {64, 512, 256};
    char keys[3][512] = {};
    ByteReader reader = PayloadReader(packet);
    for (int i = 0; i < 3; ++i) {
        if (!reader.bytes(keys[i], kSizes[i])) {
            std::memset(keys, 0, sizeof keys);
            return LogShortPayload(__FUNCTION__, packet, kSizes[0] + kSizes[1] + kSizes[2]);
        }
        TerminateField(keys[i], kSizes[i]);
    }
    // The keys go to the channel SDK only: never to the console or the log.
    Platform::doSetSdkKey(keys[0], keys[1], keys[2]);
    // Volatile keeps the compiler from dropping these writes to a buffer that is not read again.
    // The loop covers all three rows, 1536 bytes, not just the bytes received.
    volatile char* wipe = &keys[0][0];
    for (size_t i = 0; i < sizeof keys; ++i) wipe[i] = 0;
}

}  // namespace GameNet
}  // namespace Dunmarrow
