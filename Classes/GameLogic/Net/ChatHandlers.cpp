// Chat replies and pushes. A line is dropped whole when a text it carries fails the UTF-8
// check: the histories, the side bar and the saved private history only ever hold texts that
// end inside their fields.
#include "GameLogic/Net/ChatHandlers.h"

#include <cstring>

#include "Data/role/Friend.h"
#include "Data/role/Player.h"
#include "Data/role/RecordIO.h"
#include "Engine/ShellClock.h"
#include "GameLogic/Net/ChatMessages.h"
#include "GameLogic/Net/HandlerReading.h"
#include "UI/Seams/HomeBarSeam.h"
#include "UI/Seams/SocialSeams.h"

namespace Dunmarrow {
namespace GameNet {

SWholeWorldNoticeMsg g_WholeWorldNoticeMsg;
std::map<uint64_t, std::list<SRecordChatMsg>> g_chatMap;
float g_fGmMsgRunTime = 0.f;

using detail::LogShortPayload;
using detail::PayloadReader;

namespace {

constexpr size_t kPrivateTextSize = 120;

// A line of the world or guild channel: dropped when short, badly coded or the player's own
// echo (the request stored it already).
void receiveChannelLine(Net::_SNetPacket* packet, EChatHistory history, int channel, bool ticker,
                        const char* handler) {
    ByteReader reader = PayloadReader(packet);
    SChatWorld line;
    // The size is tested first so that a false from ReadChatLine can only mean a bad text, and the
    // log line below tells the truth.
    if (reader.remaining() < SChatWorld::kSize) return LogShortPayload(handler, packet, SChatWorld::kSize);
    if (!ReadChatLine(reader, line)) {
        LOG_TRACE_INFO(handler, __LINE__, "chat line with an invalid text dropped");
        return;
    }
    if (line.qwRoleId == Data::g_player.GetPlayerData().qwRoleID) return;
    // The history index and the channel number are separate arguments: the chat window uses 0 for
    // world, 1 for guild and 2 for notices, though only the first two have a history here. Layers
    // may be closed, so each is tested while the history is kept regardless.
    g_AllChatMsg[history].PushBackData(line);
    if (g_pChatMsgLayer) g_pChatMsgLayer->UpdateTableViewByServer(channel);
    if (ticker && g_pMainBottomLayer2) g_pMainBottomLayer2->PushOneChatMsg(line);
}

}  // namespace

uint32_t GetNowSeconds() { return static_cast<uint32_t>(Engine::wallClockSeconds()); }

bool CheckTextField(char* field, size_t size, bool mayBeEmpty) {
    // The scan stops at the field's end, so a text without a zero byte is measured and not
    // overrun. An empty text needs no terminating, as its first byte is already zero.
    const size_t length = strnlen(field, size);
    if (length == 0) return mayBeEmpty;
    int32_t validLength = 0;
    int32_t badAt = 0;
    if (!IsLegalUtf8String(field, validLength, badAt, size)) return false;
    // Only reached with valid text, which is why a refused field stays unchanged. A field filled
    // to its last byte loses its final character here to make room for the zero.
    detail::TerminateField(field, size);
    return true;
}

void SWholeWorldNoticeMsg::PushBackData(const S_Net_WorldNotice& notice) {
    if (byCount > kMaxNotices) byCount = kMaxNotices;
    // With 20 notices stored, the last 19 move down one place, the count drops to 19, and the new
    // notice goes into slot 19. The ranges overlap, hence memmove.
    if (byCount == kMaxNotices) {
        std::memmove(&sNotices[0], &sNotices[1], sizeof(S_Net_WorldNotice) * (kMaxNotices - 1));
        --byCount;
    }
    S_Net_WorldNotice& slot = sNotices[byCount];
    slot = notice;
    // The name is written again over zeros, so bytes after its first zero byte do not enter the
    // history.
    std::memset(slot.szName, 0, sizeof slot.szName);
    std::memcpy(slot.szName, notice.szName, strnlen(notice.szName, sizeof notice.szName));
    ++byCount;
}

void Recv_NET_GS_CHAT_RECV(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint64_t roleId = 0;
    char text[kPrivateTextSize] = {};
    if (!reader.u64(roleId) || !reader.bytes(text, sizeof text))
        return LogShortPayload(__FUNCTION__, packet, 8 + kPrivateTextSize);
    // Messages from anyone not in the friend list are dropped without a log line.
    Data::CFriend* sender = Data::g_player.GetFriend(roleId);
    if (!sender) return;
    // Shown in the window and saved to the history file: a bad text goes nowhere.
    if (!CheckTextField(text, sizeof text, false)) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "private message with an invalid text dropped");
        return;
    }
    sender->SetUnreadChat(1);
    // The list for a friend is created by the first message. "hi" is stored as "rhi", and the time
    // is this device's clock at arrival, as the packet carries none. The text was terminated
    // above, so building a string from it stays inside the buffer.
    g_chatMap[roleId].push_back({std::string("r") + text, GetNowSeconds()});
    if (g_pFriendMessageLayer) g_pFriendMessageLayer->RefreshFriendMessageLayer(roleId);
    if (g_pFriendRankLayer) g_pFriendRankLayer->UpdateMailFlag(true);
    if (g_pMainBottomLayer2) g_pMainBottomLayer2->ShowFriendRedLabel();
}

void Recv_NET_GS_CHAT_WORLD(Net::_SNetPacket* packet) {
    receiveChannelLine(packet, CHAT_WORLD, 0, true, __FUNCTION__);
}

void Recv_NET_GS_CHAT_GUILD(Net::_SNetPacket* packet) {
    receiveChannelLine(packet, CHAT_GUILD, 1, false, __FUNCTION__);
}

void Recv_NET_GS_WORLD_NOTICE(Net::_SNetPacket* packet) {
    S_Net_WorldNotice notice;
    // A null packet is passed as an empty payload, which fails the read and takes the
    // short-payload path.
    if (!Data::ReadRecord(packet ? packet->Data() : nullptr, packet ? packet->DataLen : 0, notice))
        return LogShortPayload(__FUNCTION__, packet, S_Net_WorldNotice::kSize);
    // A notice may have an empty name, unlike a chat text. The check terminates the name in place,
    // so the history and the side bar get the same terminated copy.
    if (!CheckTextField(notice.szName, sizeof notice.szName, true)) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "world notice with an invalid name dropped");
        return;
    }
    g_WholeWorldNoticeMsg.PushBackData(notice);
    if (g_pChatMsgLayer) g_pChatMsgLayer->UpdateTableViewByServer(2);
    if (g_pMainBottomLayer2) g_pMainBottomLayer2->PushOneNoticeMsg(notice);
}

void Recv_NET_GS_GM_NOTICE(Net::_SNetPacket* packet) {
    if (!g_pMainBottomLayer2) return;  // only the side bar shows it
    SGMNoticeInfo notice;
    if (!Data::ReadRecord(packet ? packet->Data() : nullptr, packet ? packet->DataLen : 0, notice))
        return LogShortPayload(__FUNCTION__, packet, SGMNoticeInfo::kSize);
    if (!CheckTextField(notice.szNotice, sizeof notice.szNotice, true)) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "GM notice with an invalid text dropped");
        return;
    }
    g_pMainBottomLayer2->ShowGmMsg(notice);
    // Set only for a notice that was shown, so a refused one does not disturb the countdown of the
    // one on screen.
    g_fGmMsgRunTime = static_cast<float>(notice.iShowTime);
}

void Recv_NET_GS_CHAT_FORBID(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint32_t secondsLeft = 0;
    uint32_t second = 0;
    if (!reader.u32(secondsLeft) || !reader.u32(second)) return LogShortPayload(__FUNCTION__, packet, 8);
    GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
    // The server sends time left, the role record keeps an end time: 600 seconds left at clock
    // 1000 is stored as 1600. Zero left gives the current second.
    role.dwChatBanEnd = GetNowSeconds() + secondsLeft;  // an end time from here on
    role.dwChatBanLength = second;
}

}  // namespace GameNet
}  // namespace Dunmarrow
