// Guild replies and pushes over the player's guild record and its Data::CAllianceMember
// objects. Lists take only their whole records; names end inside their fields.
#include "GameLogic/Net/AllianceHandlers.h"

#include <vector>

#include "Config/GameString.h"
#include "Data/role/AllianceMember.h"
#include "Data/role/Player.h"
#include "Data/role/RecordIO.h"
#include "Engine/GameScene.h"
#include "GameLogic/Net/AwardFunctions.h"
#include "GameLogic/Net/HandlerReading.h"
#include "UI/Seams/GuildSeams.h"
#include "UI/Seams/RankShopSeams.h"
#include "UI/Tips/NetDelayLayer.h"

namespace Dunmarrow {
namespace GameNet {

// The member-list handler clears this one when it opens the guild home. The rank flag below is
// read here but not cleared, so whoever sets it must also reset it.
uint8_t g_bSendAllianceInfoMsg = 0;
uint8_t g_bAllianceRankInfo = 0;
uint8_t g_bFromMainBottomLayer2 = 0;

using detail::LogShortPayload;
using detail::PayloadReader;
using detail::ReadList;
using detail::TerminateField;

namespace {

constexpr unsigned kTipDissolved = 247;
constexpr unsigned kTipQuit = 234;
constexpr unsigned kTipExpelled = 235;
// Offsets into the raw guild record for the fields a donation changes: the level is one byte at
// 335, the values are four bytes each, at 336 to 339 and 343 to 346.
constexpr size_t kGuildLevelAt = 335;
constexpr size_t kGuildValueAt = 336;
constexpr size_t kGuildValue2At = 343;
// One level byte and four 32-bit numbers: 1 + 4 x 4 = 17.
constexpr size_t kContributeSize = 17;

// True also proves the pointer is set, so callers use g_pCongressHallLayer without another test.
bool congressHallRunning() { return g_pCongressHallLayer && g_pCongressHallLayer->IsRunning(); }

// The guild list after its 8-bit count.
bool readGuildList(Net::_SNetPacket* packet, std::vector<_SSCGuildListData>& out, const char* handler) {
    // False means that not even the count byte was there. A list cut short still returns true with
    // the whole records that came, and a count of 0 returns true with an empty list. The caller's
    // name is passed in so that the log names the real handler.
    ByteReader reader = PayloadReader(packet);
    uint8_t count = 0;
    if (!reader.u8(count)) {
        LogShortPayload(handler, packet, 1);
        return false;
    }
    ReadList(reader, count, handler, [&out](ByteReader& r) {
        _SSCGuildListData guild;  // both names start zeroed
        if (!Data::ReadRecord(r, guild)) return false;
        TerminateField(guild.szName, sizeof guild.szName);
        TerminateField(guild.szLeader, sizeof guild.szLeader);
        out.push_back(guild);
        return true;
    });
    return true;
}

// Shared by the member list and the member push, so the name is ended in both before anyone reads
// it. After false the record must not be used.
bool readMember(ByteReader& reader, SSAllianceMemberData& out) {
    if (!Data::ReadRecord(reader, out)) return false;
    TerminateField(out.sBase.szName, sizeof out.sBase.szName);
    return true;
}

bool readApplicant(ByteReader& reader, SSAllianceApplicantData& out) {
    if (!Data::ReadRecord(reader, out)) return false;
    TerminateField(out.szName, sizeof out.szName);
    return true;
}

// Updates the member with that role id, or puts a new one; an applicant becomes a member.
void putMember(const SSAllianceMemberData& record, bool fromApplicant) {
    // A known id is updated in place, so the object the player holds stays the same one and
    // pointers to it remain valid.
    if (Data::CAllianceMember* known = Data::g_player.IsTheAllianceMemberExistByUniqueId(record.sBase.qwRoleId)) {
        // The member push passes true and turns a waiting applicant into a member here; the member
        // list passes false and skips this step.
        if (fromApplicant) known->SetApplicant(0);
        known->InitData(&record);
        return;
    }
    Data::CAllianceMember* made = Data::CAllianceMember::ConstructAllianceMember(&record);
    // The player owns the object once PutAllianceMember accepts it. A refused one is still ours
    // and is deleted; a null result from the construction is skipped.
    if (made && !Data::g_player.PutAllianceMember(made)) delete made;
}

void putApplicant(const SSAllianceApplicantData& record) {
    // A known id is left untouched, member or applicant, so a late application record can't
    // overwrite a full member.
    if (Data::g_player.IsTheAllianceMemberExistByUniqueId(record.qwRoleId)) return;
    Data::CAllianceMember* made = Data::CAllianceMember::ConstructAllianceApplicant(&record);
    if (made && !Data::g_player.PutAllianceMember(made)) delete made;
}

void showTip(unsigned n) { Game::CRootScene::ShowSystemTips(Game::GameString(n)); }

// Gives 0 while there is no root scene.
unsigned currentInterface() { return Game::g_RootScene ? Game::g_RootScene->GetInterfaceLayerTag() : 0; }

// Leaving the guild by the player's own request: everything of it goes, the home screen opens.
void leaveGuild(unsigned tip) {
    RemoveNetDelayLayer();
    // The members must go before the card is told, because the card decides by looking for its
    // member.
    Data::g_player.CleanWholeAllianceMember();
    // The member card finds its member gone and closes with its box.
    if (g_pTopMemberTipsLayer) g_pTopMemberTipsLayer->RemoveLayerByServerDeleMember();
    showTip(tip);
    Game::CRootScene::OpenInterface(Game::UILT_HomePage);
}

// Writes the lowest byte first, whatever the byte order of the machine, and needs no alignment,
// which matters at an odd offset such as 343. 0x01020304 is stored as 04 03 02 01.
void putWord(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

void Recv_NET_GS_GUILD_INFO(Net::_SNetPacket* packet) {
    SSAllianceData guild;
    // A null packet is passed on as an empty payload, so it takes the same path as a short one and
    // the stored guild stays as it was.
    if (!Data::ReadRecord(packet ? packet->Data() : nullptr, packet ? packet->DataLen : 0, guild))
        return LogShortPayload(__FUNCTION__, packet, SSAllianceData::kSize);
    Data::g_player.InitalizeAllianceData(guild);
}

void Recv_NET_GS_GUILD_ApplicationList(Net::_SNetPacket* packet) {
    std::vector<_SSCGuildListData> guilds;
    if (!readGuildList(packet, guilds, __FUNCTION__)) return;
    // One reply serves two screens, and the flag tells which of them asked. The congress hall
    // below gets the list in either case while it is running.
    if (g_bAllianceRankInfo) {
        if (g_pRankListLayer) g_pRankListLayer->RecvAllianceRankInfo(guilds);
    } else if (g_pAllianceApplicationList) {
        g_pAllianceApplicationList->RecvMoreApplyInfo(guilds);
    }
    if (congressHallRunning()) g_pCongressHallLayer->RecvAllianceRankMsg(guilds);
    RemoveNetDelayLayer();
}

void Recv_NET_GS_GUILD_LIST_More(Net::_SNetPacket* packet) {
    std::vector<_SSCGuildListData> guilds;
    if (!readGuildList(packet, guilds, __FUNCTION__)) return;
    // Goes to the application list whatever g_bAllianceRankInfo says, unlike the handler above.
    if (g_pAllianceApplicationList) g_pAllianceApplicationList->RecvMoreApplyInfo(guilds);
    RemoveNetDelayLayer();
}

void Recv_NET_GS_GUILD_NameSearch(Net::_SNetPacket* packet) {
    std::vector<_SSCGuildListData> guilds;
    if (!readGuildList(packet, guilds, __FUNCTION__)) return;
    if (g_pAllianceApplicationList) g_pAllianceApplicationList->RecvNameSearchInfo(guilds);
    RemoveNetDelayLayer();
}

void Recv_NET_GS_GUILD_MemberList(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t last = 0;
    uint16_t count = 0;
    // The head is one byte and one 16-bit count, 3 bytes together.
    if (!reader.u8(last) || !reader.u16(count)) return LogShortPayload(__FUNCTION__, packet, 3);
    ReadList(reader, count, __FUNCTION__, [](ByteReader& r) {
        SSAllianceMemberData record;
        if (!readMember(r, record)) return false;
        putMember(record, false);
        return true;
    });
    // The list may come in several packets. Members are stored from each one, but the screens wait
    // for the packet marked 1, so they don't show a partial list.
    if (last != 1) return;
    // The flag makes the guild home open once per request of the guild entry.
    if (g_bSendAllianceInfoMsg) {
        // Cleared before the screen opens, so a later member list, sent without a new request,
        // doesn't pull the player into the guild home.
        g_bSendAllianceInfoMsg = 0;
        RemoveNetDelayLayer();
        if (g_pAllianceHomeLayer) g_pAllianceHomeLayer->SetLayerInfo();
        Game::CRootScene::OpenInterface(Game::UILT_AllianceHome);
    }
    if (congressHallRunning()) g_pCongressHallLayer->RecvMemberMsg();
}

// Kind 0 removes a member by role id, kind 1 adds or updates one. Another kind changes no member,
// yet the running hall is still refreshed.
void Recv_NET_GS_GUILD_MEMBER_CHANGE(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t kind = 0;
    if (!reader.u8(kind)) return LogShortPayload(__FUNCTION__, packet, 1);
    if (kind == 0) {
        uint64_t roleId = 0;
        // The kind byte and a 64-bit role id: 1 + 8 = 9.
        if (!reader.u64(roleId)) return LogShortPayload(__FUNCTION__, packet, 9);
        Data::g_player.DestoryAllianceMember(roleId);
        if (g_pTopMemberTipsLayer) g_pTopMemberTipsLayer->RemoveLayerByServerDeleMember();
    } else if (kind == 1) {
        SSAllianceMemberData record;
        if (!readMember(reader, record)) return LogShortPayload(__FUNCTION__, packet, 1 + SSAllianceMemberData::kSize);
        putMember(record, true);
    }
    if (congressHallRunning()) {
        RemoveNetDelayLayer();
        g_pCongressHallLayer->RecvMemberMsg();
    }
}

void Recv_NET_GS_GUILD_ApplicantList(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t refresh = 0;
    uint16_t count = 0;
    if (!reader.u8(refresh) || !reader.u16(count)) return LogShortPayload(__FUNCTION__, packet, 3);
    ReadList(reader, count, __FUNCTION__, [](ByteReader& r) {
        SSAllianceApplicantData record;
        if (!readApplicant(r, record)) return false;
        putApplicant(record);
        return true;
    });
    // The refresh byte decides about the redraw alone; the applicants above are stored whatever it
    // holds.
    if (refresh != 0 && congressHallRunning()) g_pCongressHallLayer->RecvApplicantMsg();
}

void Recv_NET_GS_GUILD_APPLICANT_CHANGE(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t kind = 0;
    if (!reader.u8(kind)) return LogShortPayload(__FUNCTION__, packet, 1);
    if (kind == 0) {
        uint64_t roleId = 0;
        if (!reader.u64(roleId)) return LogShortPayload(__FUNCTION__, packet, 9);
        Data::CAllianceMember* known = Data::g_player.IsTheAllianceMemberExistByUniqueId(roleId);
        // Members and applicants share one lookup, so the applicant test is needed: if the member
        // push has already accepted this player, the removal of the application must not delete
        // the new member.
        if (known && known->IsApplicant()) Data::g_player.DestoryAllianceMember(known);
    } else if (kind == 1) {
        SSAllianceApplicantData record;
        if (!readApplicant(reader, record))
            return LogShortPayload(__FUNCTION__, packet, 1 + SSAllianceApplicantData::kSize);
        putApplicant(record);
    }
    if (congressHallRunning()) {
        RemoveNetDelayLayer();
        g_pCongressHallLayer->RecvApplicantMsg();
    }
}

void Recv_NET_GS_GUILD_Nothing(Net::_SNetPacket*) {}

void Recv_NET_GS_GUILD_DESTORY(Net::_SNetPacket*) { leaveGuild(kTipDissolved); }

void Recv_NET_GS_GUILD_QUIT(Net::_SNetPacket*) { leaveGuild(kTipQuit); }

// Unlike leaveGuild, this can reach the player on a screen that has nothing to do with the guild,
// so the home screen opens only from a guild screen.
void Recv_NET_GS_GUILD_KICKMEMBER(Net::_SNetPacket*) {
    Data::g_player.CleanWholeAllianceMember();
    if (g_pTopMemberTipsLayer) g_pTopMemberTipsLayer->RemoveLayerByServerDeleMember();
    showTip(kTipExpelled);
    const unsigned current = currentInterface();
    // Depends on the order of the interface tags: a guild screen added outside this range would
    // stay open after the kick.
    if (current >= Game::UILT_AllianceHome && current <= Game::UILT_AllianceShopList)
        Game::CRootScene::OpenInterface(Game::UILT_HomePage);
}

void Recv_NET_GS_GUILD_CONTRIBUTE(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t level = 0;
    uint32_t value = 0, value2 = 0, contribution = 0, points = 0;
    // With all 17 bytes known to be present, the five reads below can't run short, so their
    // results are not tested and no part of a short reply is applied.
    if (reader.remaining() < kContributeSize) return LogShortPayload(__FUNCTION__, packet, kContributeSize);
    reader.u8(level);
    reader.u32(value);
    reader.u32(value2);
    reader.u32(contribution);
    reader.u32(points);
    // A copy is patched and handed back through the same call that takes a full guild record, so
    // the rest of the record keeps its values.
    SSAllianceData guild = Data::g_player.GetAllianceData();
    guild.byData[kGuildLevelAt] = level;
    putWord(&guild.byData[kGuildValueAt], value);
    putWord(&guild.byData[kGuildValue2At], value2);
    Data::g_player.InitalizeAllianceData(guild);
    if (Data::CAllianceMember* own = Data::g_player.GetOwnAllianceMember()) {
        // The same pattern for the player's own member entry: copy, change one field, store again.
        SSAllianceMemberData record = own->GetRecord();
        record.dwContribution = contribution;
        own->InitData(&record);
    }
    GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
    // The payload has no donation count, so one is added per reply. The points, by contrast, are a
    // total from the server and replace the old value.
    ++role.byGuildDonateUsed;
    role.dwGuildContribution = points;
    if (g_pDonatePlace) {
        RemoveNetDelayLayer();
        g_pDonatePlace->SetDonatePlaceInfo();
    }
}

void Recv_NET_GS_GUILD_SCORE_AWARD(Net::_SNetPacket* packet) {
    std::vector<SSAwardItem> awards;
    // The packet is parsed twice: here to build the entries, and again in DealReceAwardFromServer,
    // which applies the awards. An empty payload leaves the list empty.
    ReadAwardList(packet ? packet->Data() : nullptr, packet ? packet->DataLen : 0, awards);
    // Owned or not before the awards are applied.
    std::vector<SShowRaiseHero> entries;
    for (const SSAwardItem& a : awards) {
        SShowRaiseHero e;
        e.byKind = a.byKind;
        e.wId = a.wId;
        e.dwCount = a.dwCount;
        e.qwObjectId = a.qwObjectId;
        // Nothing is applied during this loop, so two copies of one new hero in the same list both
        // get 0.
        e.byAlreadyOwned = a.byKind == EDIT_HERO && Data::g_player.GetBag().IsHeroExistById(a.wId) ? 1 : 0;
        entries.push_back(e);
    }
    // Must come after the loop, or new heroes would count as already owned. False keeps the reward
    // animation closed, since the fly-in below shows these awards.
    DealReceAwardFromServer(packet, false);
    OpenDropItemFlyLayer(entries);
    if (g_pDonatePlace) g_pDonatePlace->RecvBoxMsg();
}

void Recv_NET_GS_GUILD_SHOP(Net::_SNetPacket* packet) {
    DealReceAwardFromServer(packet, true);
    if (g_pAllianceShopListLayer) g_pAllianceShopListLayer->RecvBuyMsg();
}

}  // namespace GameNet
}  // namespace Dunmarrow
