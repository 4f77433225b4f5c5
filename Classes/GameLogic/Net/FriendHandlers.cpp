// Friend replies and pushes. The two counts of the player (pending applications, friends) move
// only with the objects whose application flag actually changes, so they always match the
// objects held.
#include "GameLogic/Net/FriendHandlers.h"

#include "Data/doc/PlayerLevelData.h"
#include "Data/role/Friend.h"
#include "Data/role/Player.h"
#include "Data/role/RecordIO.h"
#include "GameLogic/Net/HandlerReading.h"
#include "UI/Seams/HomeBarSeam.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Seams/SocialSeams.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/console.h"

namespace Dunmarrow {
namespace GameNet {

using detail::LogShortPayload;
using detail::PayloadReader;
using detail::ReadList;

namespace {

// Values of byTiliGift in a friend's record: the gift push stores kGiftWaiting and the claim reply
// stores kGiftClaimed, both through setGiftFlag.
constexpr uint8_t kGiftWaiting = 1;
constexpr uint8_t kGiftClaimed = 2;

// The name is passed through TerminateField with the full field size directly after the read, so
// every handler here that takes a record gets it already treated.
bool readFriend(ByteReader& reader, SSCFriendData& out) {
    if (!Data::ReadRecord(reader, out)) return false;
    detail::TerminateField(out.szName, sizeof out.szName);
    return true;
}

// The one record of (9,1), (9,2) and (9,5); false (and the log line) when it is not whole.
bool readSingleFriend(Net::_SNetPacket* packet, SSCFriendData& out, const char* handler) {
    ByteReader reader = PayloadReader(packet);
    if (readFriend(reader, out)) return true;
    LogShortPayload(handler, packet, SSCFriendData::kSize);
    return false;
}

// A new friend object put into the player; null (nothing kept) when the player refuses it.
Data::CFriend* putNewFriend(const SSCFriendData& record, uint8_t application, uint8_t newFriend) {
    // Both flags are set before the object is handed over, so PutFriend already sees the final
    // application flag.
    Data::CFriend* made = Data::CFriend::ConstructFullFriend(&record);
    if (!made) return nullptr;
    made->SetApplication(application);
    made->SetNewFriend(newFriend);
    if (!Data::g_player.PutFriend(made)) {
        // The object was not taken over, so it is still owned here and must be freed. After a
        // successful PutFriend the returned pointer is just a view of the player's object.
        delete made;
        return nullptr;
    }
    return made;
}

// Works on a copy of the whole record and writes it back with one byte changed, so the friend's
// other details go back as they were read.
void setGiftFlag(Data::CFriend* f, uint8_t flag) {
    SSCFriendData record = f->GetRecord();
    record.byTiliGift = flag;
    f->SetDetailInfo(record);
}

void logUnknownFriend(const char* handler, uint64_t roleId) {
    LOG_TRACE_INFO(handler, __LINE__, "can not find the friend %llu", static_cast<unsigned long long>(roleId));
}

// Role ids after a count byte: only the whole ones.
std::vector<uint64_t> readRoleIds(ByteReader& reader, int count, const char* handler) {
    // The result can be shorter than count when the payload ends early, so callers work from the
    // ids returned and not from the count byte.
    std::vector<uint64_t> ids;
    ReadList(reader, count, handler, [&ids](ByteReader& r) {
        uint64_t id = 0;
        if (!r.u64(id)) return false;
        ids.push_back(id);
        return true;
    });
    return ids;
}

}  // namespace

// Normally completes an application that is already held. A role the player does not hold yet is
// put in directly as a friend, with application 0 and marked new.
void Recv_NET_GS_FRIEND_ADD(Net::_SNetPacket* packet) {
    SSCFriendData record;
    if (!readSingleFriend(packet, record, __FUNCTION__)) return;
    Data::CFriend* f = Data::g_player.GetFriend(record.qwRoleId);
    if (f) {
        // A held object is expected to be a pending application (flag 1) at this point.
        DM_ASSERT(f->GetApplication() == 1);
        f->SetDetailInfo(record);
    } else {
        f = putNewFriend(record, 0, 1);
    }
    // f is null when the player refused the new object; the list on screen is still refreshed.
    if (f) {
        // The flag is changed through the player and not on the object itself, because the
        // player's two counts have to move with it.
        Data::g_player.SetFriendApplication(f, 0);
        f->SetNewFriend(1);
    }
    if (g_pFriendRankLayer) g_pFriendRankLayer->UpdateTableView();
}

void Recv_NET_GS_FRIEND_SEARCH(Net::_SNetPacket* packet) {
    SSCFriendData record;
    if (!readSingleFriend(packet, record, __FUNCTION__)) return;
    // The result is stored before the popup opens, so it is there when the popup starts.
    Data::AddOneSearchFriend(record);
    OpenPopup(kFriendSearchPopup);
    RemoveNetDelayLayer();
}

void Recv_NET_GS_FRIEND_SEARCH_RANDOM(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t open = 0;
    uint16_t count = 0;
    // The fixed head is 3 bytes: one for the open flag and two for the count.
    if (!reader.u8(open) || !reader.u16(count)) return LogShortPayload(__FUNCTION__, packet, 3);
    ReadList(reader, count, __FUNCTION__, [](ByteReader& r) {
        SSCFriendData record;
        if (!readFriend(r, record)) return false;
        Data::AddSearchRandomFriend(record);
        return true;
    });
    // With any other value the results are stored without opening the popup.
    if (open == 1) OpenPopup(kFriendSearchPopup);
    RemoveNetDelayLayer();
}

// One application byte applies to the whole packet, so pending applications and friends come in
// separate lists. It is used for new objects only; a role already held gets fresh details and
// keeps its flag.
void Recv_NET_GS_FRIEND_LIST(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t application = 0;
    uint16_t count = 0;
    if (!reader.u8(application) || !reader.u16(count)) return LogShortPayload(__FUNCTION__, packet, 3);
    ReadList(reader, count, __FUNCTION__, [application](ByteReader& r) {
        SSCFriendData record;
        if (!readFriend(r, record)) return false;
        if (Data::CFriend* known = Data::g_player.GetFriend(record.qwRoleId)) {
            known->SetDetailInfo(record);
        } else {
            // Any nonzero byNewFriend becomes 1. A record the player refuses is dropped and
            // reading goes on with the next one.
            putNewFriend(record, application, record.byNewFriend != 0 ? 1 : 0);
        }
        return true;
    });
}

void Recv_NET_GS_FRIEND_APPLY(Net::_SNetPacket* packet) {
    SSCFriendData record;
    if (!readSingleFriend(packet, record, __FUNCTION__)) return;
    if (Data::g_player.GetFriend(record.qwRoleId)) return;  // a known player: nothing changes
    // Enters as a pending application (1) that is not yet a new friend (0); Recv_NET_GS_FRIEND_ADD
    // or an accepting Recv_NET_GS_FRIEND_HANDLE later turns it into a friend.
    putNewFriend(record, 1, 0);
    RemoveNetDelayLayer();
    if (g_pFriendMailLayer) g_pFriendMailLayer->ReceiveMsgApplyFromServer();
    if (g_pFriendRankLayer) g_pFriendRankLayer->UpdateMailFlag(true);
    if (g_pMainBottomLayer2) g_pMainBottomLayer2->ShowFriendRedLabel();
}

// The first byte selects the layout. A refusal carries a single role id, 1 + 8 = 9 bytes. An
// acceptance carries a count byte and that many ids, so three accepted players take 1 + 1 + 24 =
// 26 bytes.
void Recv_NET_GS_FRIEND_HANDLE(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t accepted = 0;
    if (!reader.u8(accepted)) return LogShortPayload(__FUNCTION__, packet, 1);
    if (accepted == 0) {
        uint64_t roleId = 0;
        if (!reader.u64(roleId)) return LogShortPayload(__FUNCTION__, packet, 9);
        // A refused application is removed as an object, by the same call that deletes a friend.
        Data::g_player.DestoryFriend(roleId);
    } else {
        uint8_t count = 0;
        if (!reader.u8(count)) return LogShortPayload(__FUNCTION__, packet, 2);
        for (uint64_t roleId : readRoleIds(reader, count, __FUNCTION__)) {
            Data::CFriend* f = Data::g_player.GetFriend(roleId);
            if (!f) {
                logUnknownFriend(__FUNCTION__, roleId);
                // One unknown id does not stop the others from being accepted.
                continue;
            }
            Data::g_player.SetFriendApplication(f, 0);
            f->SetNewFriend(1);
        }
    }
    RemoveNetDelayLayer();
    if (g_pFriendMailLayer) g_pFriendMailLayer->ReceiveMsgApplyFromServer();
    if (g_pFriendRankLayer) {
        g_pFriendRankLayer->UpdateTableView();
        g_pFriendRankLayer->UpdateMailFlag(false);
    }
}

// The delay layer is removed before anything is read, so it goes away on each of the early returns
// too. Kind 0 is just logged, kind 1 announces a gift from the given role, and other kinds are
// ignored.
void Recv_NET_GS_FRIEND_ENCOURAGE(Net::_SNetPacket* packet) {
    RemoveNetDelayLayer();
    ByteReader reader = PayloadReader(packet);
    uint8_t kind = 0;
    if (!reader.u8(kind)) return LogShortPayload(__FUNCTION__, packet, 1);
    if (kind == 0) {
        eng::Console::writef("Recv_NET_GS_FRIEND_ENCOURAGE: deal with give friend tili pPacket");
        return;
    }
    if (kind != 1) return;
    uint64_t roleId = 0;
    if (!reader.u64(roleId)) return LogShortPayload(__FUNCTION__, packet, 9);
    // The screens below are refreshed even when the sender is not a held friend.
    if (Data::CFriend* f = Data::g_player.GetFriend(roleId)) setGiftFlag(f, kGiftWaiting);
    if (g_pFriendMailLayer) g_pFriendMailLayer->ReceiveLingQuTiLiMsgFromServer();
    if (g_pMainBottomLayer2) g_pMainBottomLayer2->ShowFriendRedLabel();
    if (g_pFriendRankLayer) g_pFriendRankLayer->UpdateMailFlag(false);
}

void Recv_NET_GS_FRIEND_DELETE(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint64_t roleId = 0;
    if (!reader.u64(roleId)) return LogShortPayload(__FUNCTION__, packet, 8);
    // The friend is removed first, so the refreshes below work on the list without it.
    Data::g_player.DestoryFriend(roleId);
    if (g_pDeckHeroesLayer) g_pDeckHeroesLayer->CloseLayer();
    RemoveNetDelayLayer();
    if (g_pFriendRankLayer) {
        g_pFriendRankLayer->UpdateTableView();
        g_pFriendRankLayer->UpdateMailFlag(false);
    }
    if (g_pFriendMailLayer && g_pFriendMailLayer->IsRunning()) g_pFriendMailLayer->SetBtnState();
}

// Marks the gifts as claimed, counts them towards the day's limit and adds the stamina. With a
// limit of 10, 9 already received, 2 stamina per gift and three ids, the count stops at 10 while
// the stamina grows by 3 * 2 = 6.
void Recv_NET_GS_FRIEND_RECIVEPHYSICAL(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t count = 0;
    if (!reader.u8(count)) return LogShortPayload(__FUNCTION__, packet, 1);
    const SPlayerBaseData* row = Data::g_player.GetPlayerLevelRow();
    // Without a level row both values are 0: the gifts are still marked as claimed, but neither
    // the day's count nor the stamina moves.
    const int cap = row ? row->Get(SPlayerBaseData::kGiftsReceivedPerDay) : 0;
    const int perGift = row ? row->Get(SPlayerBaseData::kStaminaPerGift) : 0;
    GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
    // Kept in a variable because the stamina below is computed from the number of ids actually
    // read.
    const std::vector<uint64_t> ids = readRoleIds(reader, count, __FUNCTION__);
    for (uint64_t roleId : ids) {
        if (Data::CFriend* f = Data::g_player.GetFriend(roleId)) setGiftFlag(f, kGiftClaimed);
        else logUnknownFriend(__FUNCTION__, roleId);
        // Ids of unknown friends count here as well, just as they do for the stamina.
        if (role.byTiliGiftReceived < cap) ++role.byTiliGiftReceived;
    }
    // Every claimed gift gives its stamina, also past the day's count.
    Data::g_player.AddCurTili(static_cast<int>(ids.size()) * perGift);
    RemoveNetDelayLayer();
    if (g_pFriendMailLayer) g_pFriendMailLayer->ReceiveLingQuTiLiMsgFromServer();
    if (g_pMainBottomLayer2) g_pMainBottomLayer2->ShowFriendRedLabel();
    if (g_pFriendRankLayer) g_pFriendRankLayer->UpdateMailFlag(false);
}

}  // namespace GameNet
}  // namespace Dunmarrow
