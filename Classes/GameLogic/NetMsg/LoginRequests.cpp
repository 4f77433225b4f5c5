// Builders of the login road (types 1 and 2), the GM command (type 3) and the phone
// information (type 17). The road's callbacks run them on the network thread: they touch no
// shared state.
#include <algorithm>
#include <cstring>

#include "Core/TextUtil.h"
#include "GameLogic/NetMsg/NetRequests.h"

namespace Dunmarrow {
namespace GameNet {

namespace {

// Total size of the merged login payload in both its forms: a 16-byte head plus 1024 bytes of
// body.
constexpr size_t kLoginMergeSize = 1040;
constexpr size_t kAccountField = 72;
constexpr size_t kPasswordField = 24;
constexpr size_t kDeviceField = 20;
constexpr size_t kLoginTextField = 1024;
constexpr char kFixedDeviceText[] = "0f-18-19-23-34-32";
constexpr uint16_t kProtocolMark = 2;

constexpr size_t kRoleNameField = 24;

// Largest text that fits the 2048-byte payload beside the 16-bit length and the closing zero: 2048
// - 2 - 1 = 2045.
constexpr size_t kPhoneTextMax = 2045;
constexpr size_t kPhonePayloadMax = 2048;

// Writes 16 bytes: two 16-bit values and two versions of six bytes each. The zero fill of the
// account form subtracts this 16, so a new field here must be matched there.
void writeLoginHead(CPayloadWriter& w, uint16_t platformId, const SNetVersion& app, const SNetVersion& res) {
    w.u16(platformId).u16(kProtocolMark).version(app).version(res);
}

// Shared by the first login and the reconnect, which differ only in message id. The platform id is
// 32 bits wide here, against 16 in the login-server head. The literal 0 holds a place after
// serverId; dropping it would shift the fields behind it.
SNetRequest gameLogin(uint8_t id, const char* account, uint64_t loginKey, int32_t platformId, uint16_t serverId,
                      const SNetVersion& app, const SNetVersion& res) {
    return BuildNetRequest(NMT_GS_Login, id, [&](CPayloadWriter& w) {
        w.text(account, kAccountField).u64(loginKey).i32(platformId).u16(serverId).u16(0).u16(kProtocolMark);
        w.version(app).version(res);
    });
}

}  // namespace

SNetRequest Build_NLL_Login_Merge_Account(const SNetVersion& app, const SNetVersion& res, const char* account,
                                          const char* password) {
    return BuildNetRequest(NMT_LS_Login, NLL_Login_Merge, [&](CPayloadWriter& w) {
        writeLoginHead(w, 0, app, res);
        w.text(account, kAccountField).text(password, kPasswordField).text(kFixedDeviceText, kDeviceField);
        // Fills the account form up to the full size: 1040 - 16 - 72 - 24 - 20 = 908 zero bytes.
        // Widening a field above shrinks the fill, so the total stays 1040.
        w.zeros(kLoginMergeSize - 16 - kAccountField - kPasswordField - kDeviceField);
    });
}

SNetRequest Build_NLL_Login_Merge_Channel(uint16_t platformId, const SNetVersion& app, const SNetVersion& res,
                                          const char* loginText) {
    return BuildNetRequest(NMT_LS_Login, NLL_Login_Merge, [&](CPayloadWriter& w) {
        writeLoginHead(w, platformId, app, res);
        w.text(loginText, kLoginTextField);
    });
}

SNetRequest Build_NLL_Login_Merge(int32_t platformId, const SNetVersion& app, const SNetVersion& res,
                                  const char* account, const char* password, const char* loginText) {
    // The head has room for only the low 16 bits of the platform id, while the choice of form
    // tests the full value. Platform 0 uses account and password and ignores loginText; another
    // platform sends loginText and ignores those two.
    const uint16_t platform = static_cast<uint16_t>(platformId);
    if (platformId == 0) return Build_NLL_Login_Merge_Account(app, res, account, password);
    return Build_NLL_Login_Merge_Channel(platform, app, res, loginText);
}

SNetRequest Build_NGL_CreatRole(const char* roleName, uint8_t gender) {
    return BuildNetRequest(NMT_GS_Login, NGL_CreatRole,
                           [&](CPayloadWriter& w) { w.text(roleName, kRoleNameField).u8(gender); });
}

SNetRequest Build_NGL_TimeLapse() { return MakeNetRequest(NMT_GS_Login, NGL_TimeLapse); }

SNetRequest Build_NGL_SaveBattleVal(const std::vector<int32_t>& battleValues) {
    // No count is sent, so the receiver has to work it out from the payload length, four bytes a
    // value. Dividing the limit, rather than multiplying the size, keeps the test free of
    // overflow.
    if (battleValues.size() > kMaxRequestPayload / 4)
        return RefuseNetRequest(NMT_GS_Login, NGL_SaveBattleVal, "more battle values than one payload holds");
    return BuildNetRequest(NMT_GS_Login, NGL_SaveBattleVal, [&](CPayloadWriter& w) {
        for (int32_t v : battleValues) w.i32(v);
    });
}

SNetRequest Build_NGL_NoviceGuide(uint16_t guideStep) {
    return BuildNetRequest(NMT_GS_Login, NGL_NoviceGuide, [&](CPayloadWriter& w) { w.u16(guideStep); });
}

SNetRequest Build_NGL_PlotDialogue(uint32_t plotId) {
    return BuildNetRequest(NMT_GS_Login, NGL_PlotDialogue, [&](CPayloadWriter& w) { w.u32(plotId); });
}

SNetRequest Build_NGL_OpenFunction(uint16_t openFuncLevel) {
    return BuildNetRequest(NMT_GS_Login, NGL_OpenFunction, [&](CPayloadWriter& w) { w.u16(openFuncLevel); });
}

SNetRequest Build_NGL_GameLogin(const char* account, uint64_t loginKey, int32_t platformId, uint16_t serverId,
                                const SNetVersion& app, const SNetVersion& res) {
    return gameLogin(NGL_GameLogin, account, loginKey, platformId, serverId, app, res);
}

SNetRequest Build_NGL_Login_ReConnect(const char* account, uint64_t loginKey, int32_t platformId,
                                      uint16_t serverId, const SNetVersion& app, const SNetVersion& res) {
    return gameLogin(NGL_Login_ReConnect, account, loginKey, platformId, serverId, app, res);
}

SNetRequest Build_NGL_Augury_RecoverTime() {
    return BuildNetRequest(NMT_GS_Login, NGL_Augury_RecoverTime, [](CPayloadWriter& w) { w.u8(1); });
}

SNetRequest Build_NGL_EliterNovice() { return MakeNetRequest(NMT_GS_Login, NGL_EliterNovice); }

SNetRequest Build_NGL_PlotCompetition() { return MakeNetRequest(NMT_GS_Login, NGL_PlotCompetition); }

SNetRequest Build_NET_GM_SEND(const char* command) {
    const size_t length = command ? std::strlen(command) : 0;
    // A longer command would need a packet the frame cannot carry, and the failed frame would
    // reset the connection.
    if (length + 1 > kMaxRequestPayload)
        return RefuseNetRequest(NMT_GS_GM, NET_GM_SEND, "GM command longer than one payload holds");
    return BuildNetRequest(NMT_GS_GM, NET_GM_SEND, [&](CPayloadWriter& w) { w.bytes(command, length).u8(0); });
}

SNetRequest BuildFriendSearchRequest(const char* text, uint8_t gmFlag) {
    static constexpr char kGmPrefix[] = "/gm ";
    // sizeof counts the closing zero, so 5 - 1 = 4 characters are compared.
    const size_t prefix = sizeof kGmPrefix - 1;
    // Only text longer than the prefix becomes a command: "/gm x" is sent whole, prefix included,
    // while the bare prefix, a null text or a gmFlag other than 1 goes to the friend search. The
    // null test must come before strlen.
    if (gmFlag == 1 && text && std::strlen(text) > prefix && std::strncmp(text, kGmPrefix, prefix) == 0)
        return Build_NET_GM_SEND(text);
    return Build_NET_GS_FRIEND_SEARCH(text);
}

SNetRequest Build_NET_GS_PHONE_INFO(const char* deviceText) {
    // Cut where a character begins, so the server never sees half a character.
    char text[kPhoneTextMax + 1];
    appStrcpy(text, deviceText, sizeof text);
    const size_t length = std::strlen(text);
    // Rounds length + 4 up to a multiple of four: length 5 gives 12, so 12 - 2 - 5 - 1 = 4 zeros
    // follow the terminator. Length 2045 would give 2052, which the cap brings to 2048, leaving no
    // zeros. The result is never below length + 3, so the subtraction below cannot wrap.
    const size_t payload = std::min((length + 7) & ~size_t{3}, kPhonePayloadMax);
    return BuildNetRequest(NMT_GS_PHONE, NET_GS_PHONE_INFO, [&](CPayloadWriter& w) {
        w.u16(static_cast<uint16_t>(length)).bytes(text, length).u8(0);
        w.zeros(payload - 2 - length - 1);
    });
}

}  // namespace GameNet
}  // namespace Dunmarrow
