#pragma once
// Receive handlers of the guild type (16): the player's guild record, its members and
// applicants, guild lists and searches, leaving, kicks and dissolution, donations, donation-box
// awards and the guild shop.
#include <cstddef>
#include <cstdint>

namespace Dunmarrow {
namespace Net {
struct _SNetPacket;
}

namespace GameNet {

// One guild of a list, 61 bytes.
struct _SSCGuildListData {
    static constexpr size_t kSize = 61;
    uint32_t dwGuildId = 0;
    char szName[27] = {};
    uint8_t byEmblem = 0;     // 1 to 20
    uint8_t byLevel = 0;
    char szLeader[24] = {};
    uint16_t wMemberNum = 0;
    uint8_t byApplied = 0;    // 1: the player's application waits
    uint8_t byJoinMode = 0;   // 1 anyone joins at once, 2 the guild approves
    template <class V> void Visit(V& v) {
        v(dwGuildId); v(szName); v(byEmblem); v(byLevel); v(szLeader); v(wMemberNum); v(byApplied); v(byJoinMode);
    }
};

// Set by the guild entry button while it waits for the member list.
extern uint8_t g_bSendAllianceInfoMsg;
// Set while the rank list asked for the guild list.
extern uint8_t g_bAllianceRankInfo;
// Shared with the home side bar and the rank list, which set and read it.
extern uint8_t g_bFromMainBottomLayer2;

void Recv_NET_GS_GUILD_INFO(Net::_SNetPacket* packet);
void Recv_NET_GS_GUILD_ApplicationList(Net::_SNetPacket* packet);
void Recv_NET_GS_GUILD_LIST_More(Net::_SNetPacket* packet);
void Recv_NET_GS_GUILD_MemberList(Net::_SNetPacket* packet);
void Recv_NET_GS_GUILD_MEMBER_CHANGE(Net::_SNetPacket* packet);
void Recv_NET_GS_GUILD_ApplicantList(Net::_SNetPacket* packet);
void Recv_NET_GS_GUILD_APPLICANT_CHANGE(Net::_SNetPacket* packet);
// Ids 8, 11, 12, 13, 14, 16 and 17: the answers that change nothing here.
void Recv_NET_GS_GUILD_Nothing(Net::_SNetPacket* packet);
void Recv_NET_GS_GUILD_DESTORY(Net::_SNetPacket* packet);
void Recv_NET_GS_GUILD_QUIT(Net::_SNetPacket* packet);
void Recv_NET_GS_GUILD_KICKMEMBER(Net::_SNetPacket* packet);
void Recv_NET_GS_GUILD_CONTRIBUTE(Net::_SNetPacket* packet);
void Recv_NET_GS_GUILD_SCORE_AWARD(Net::_SNetPacket* packet);
void Recv_NET_GS_GUILD_SHOP(Net::_SNetPacket* packet);
void Recv_NET_GS_GUILD_NameSearch(Net::_SNetPacket* packet);

}  // namespace GameNet
}  // namespace Dunmarrow
