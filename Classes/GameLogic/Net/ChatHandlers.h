#pragma once
// Receive handlers of the chat type (10): world and guild lines, world notices, GM notices,
// private messages from friends and the chat ban; the world-notice history and the private
// history they fill. Every text kept or shown is valid UTF-8 terminated inside its field.
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>

namespace Dunmarrow {
namespace Net {
struct _SNetPacket;
}

namespace GameNet {

// One world notice, 27 bytes packed.
struct S_Net_WorldNotice {
    static constexpr size_t kSize = 27;
    uint8_t byKind = 0;
    char szName[24] = {};
    uint16_t wValue = 0;
    template <class V> void Visit(V& v) { v(byKind); v(szName); v(wValue); }
};

// One GM notice, 304 bytes: the display time in seconds, then the notice the side bar shows.
struct SGMNoticeInfo {
    static constexpr size_t kSize = 304;
    int32_t iShowTime = 0;
    char szNotice[300] = {};
    template <class V> void Visit(V& v) { v(iShowTime); v(szNotice); }
};

struct SWholeWorldNoticeMsg {
    static constexpr int kMaxNotices = 20;
    uint8_t byCount = 0;
    S_Net_WorldNotice sNotices[kMaxNotices];
    // As the chat histories: a full history first drops its oldest notice.
    void PushBackData(const S_Net_WorldNotice& notice);
    void Clear() { *this = SWholeWorldNoticeMsg(); }
};
extern SWholeWorldNoticeMsg g_WholeWorldNoticeMsg;

// One private message: text whose first character is 's' (sent) or 'r' (received), and the
// time in seconds since 1970.
struct SRecordChatMsg {
    std::string strText;
    uint32_t dwTime = 0;
};
// Friend's role id to the private messages, oldest first; the friend screens save and read it.
extern std::map<uint64_t, std::list<SRecordChatMsg>> g_chatMap;

// Seconds left to show the GM notice; the frame loop counts it down with the side bar.
extern float g_fGmMsgRunTime;

// "Now" for the handlers, whole seconds since 1970 of the shell's wall clock (tests set it).
uint32_t GetNowSeconds();

void Recv_NET_GS_CHAT_RECV(Net::_SNetPacket* packet);
void Recv_NET_GS_CHAT_WORLD(Net::_SNetPacket* packet);
void Recv_NET_GS_WORLD_NOTICE(Net::_SNetPacket* packet);
void Recv_NET_GS_GM_NOTICE(Net::_SNetPacket* packet);
void Recv_NET_GS_CHAT_GUILD(Net::_SNetPacket* packet);
void Recv_NET_GS_CHAT_FORBID(Net::_SNetPacket* packet);

// Valid UTF-8 within the field (an empty text only when allowed), then terminated inside it at
// a character boundary. False leaves the field as it was.
bool CheckTextField(char* field, size_t size, bool mayBeEmpty);

// Registers the per-login reset of what the chat, friend, guild, rank and shop handlers keep
// across messages (histories, flags of lists in parts). Start-up, once.
void registerSocialReplyLoginResets();

}  // namespace GameNet
}  // namespace Dunmarrow
