// Receive handlers of the login road. Every payload is read through ByteReader: a fixed record
// shorter than its size is ignored whole with one log line, and a count never reaches past the
// records actually present.
#include <algorithm>
#include <cstring>
#include <vector>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Config/LoginInfoFile.h"
#include "Core/Logger.h"
#include "Data/doc/DailyTaskData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/GuideData.h"
#include "Data/doc/MissionData.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Data/role/DebrisItem.h"
#include "Data/role/Equip.h"
#include "Data/role/Hero.h"
#include "Data/role/Item.h"
#include "Data/login/LoginState.h"
#include "Data/login/LoginValues.h"
#include "Data/role/Player.h"
#include "Engine/GameEngine.h"
#include "Engine/GameScene.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/LoginRoad.h"
#include "NetWork/NetPacket.h"
#include "Platform/ChannelSdk.h"
#include "Platform/PlatformBridge.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Tips/NetDelayLayer.h"
#include "UI/Seams/EventSeams.h"
#include "UI/Seams/RankShopSeams.h"
#include "UI/Tips/NetDisconnectTipsLayer.h"

namespace Dunmarrow {

namespace GameNet {

namespace {

// Codes 1 to 7 map to strings 265 to 271, so code 7 and the fallback below share string 271.
constexpr int kLoginErrorFirstString = 264;  // + code for codes 1..7
constexpr int kLoginErrorOtherString = 271;
constexpr int kChannelAggregator = 13;
constexpr uint32_t kFirstMission = 10101;
constexpr uint32_t kStartAnimationMission = 10000;
constexpr int kMaxStars = 3;
constexpr int kAuguryDailyCount = 10;

// Unlock levels (entries of g_iLevelLimit) under which a saved guide step stays as it is.
enum { Open_HeroEvo = 1, Open_Friend = 2, Open_EquipRefine = 8, Open_HeroShenGe = 13 };
// Pairs a guide step with the g_iLevelLimit entry to compare against: a player below that level
// stays on the step when it is the saved one.
struct SGuideHold {
    int step;
    int levelEntry;
};
const SGuideHold kGuideHolds[] = {
    {1200, Open_HeroEvo}, {1300, Open_Friend}, {1400, Open_EquipRefine}, {1500, Open_HeroShenGe}};

// Interfaces of the road released when the game is entered: mission map, role name, role
// choice, server list, server choice, logo.
const unsigned kRoadInterfaces[] = {17, Game::UILT_CreateName, Game::UILT_PlayerSelect, Game::UILT_ServerList,
                                    Game::UILT_LoginSelectSever, Game::UILT_Logo};

// Terminates a text inside its field.
template <size_t N>
void terminate(char (&field)[N]) {
    // A text that fills the whole field loses its last character. A shorter one is unchanged,
    // since its own terminator comes first.
    field[N - 1] = '\0';
}

// Callers return on false before they apply anything, so a short record leaves the current player
// as it was.
bool readRoleRecord(const Net::_SNetPacket* packet, _SSCPlayerData& record, const char* handler) {
    if (!Data::ReadRecord(packet->Data(), packet->DataLen, record)) {
        LOG_TRACE_FATAL(handler, __LINE__, "role record of %d bytes ignored (%zu expected)",
                        static_cast<int>(packet->DataLen), _SSCPlayerData::kSize);
        return false;
    }
    return true;
}

// The guide step to resume at, from the one the server saved.
int resumeGuideStep(int saved, int level) {
    // A hold wins over the guide table. A saved 1300 stays 1300 while the level is under
    // g_iLevelLimit[2]; from that level on, the table row's iResume decides.
    for (const SGuideHold& hold : kGuideHolds)
        if (saved == hold.step && level < g_iLevelLimit[hold.levelEntry]) return saved;
    const SFreshmanGuide* row = GGameDataMgr ? GGameDataMgr->m_FreshmanGuideData.getFreshmanGuideInfo(saved) : nullptr;
    // With no data manager or no row for the step, the saved step is used unchanged.
    return row ? row->iResume : saved;
}

// Steps shared by the role record and the reconnect reply, on the record before the player
// takes it.
void applyRoleRecord(_SSCPlayerData& record, bool takeOpenPay) {
    // The record is taken by non-const reference because cAuguryCount is rewritten in place. That
    // has to happen before InitializeActorData, which receives the corrected record. With
    // takeOpenPay false, as on a reconnect, g_iOpenPay keeps its earlier value.
    g_wOpenFuncLvl = record.wOpenFuncLvl;
    if (takeOpenPay) g_iOpenPay = record.byOpenPay;
    Data::g_PassMissionInfo.dwPlotId = record.dwPlotId;
    Data::g_player.SetTiliInitTime(static_cast<int32_t>(record.dwTiliCountDown));
    // The server sends the augury count used; the player keeps what is left of the 10. A used
    // count above 10 leaves 0 (it wrapped the byte before).
    const int used = static_cast<uint8_t>(record.cAuguryCount);
    // Used 3 leaves 7 and used 12 leaves 0. The unsigned read matters for large bytes: 255 taken
    // as signed would be -1 and clamp to a full 10 instead of 0.
    record.cAuguryCount = static_cast<int8_t>(std::clamp(kAuguryDailyCount - used, 0, kAuguryDailyCount));
    Data::g_player.InitializeActorData(record);
}

// The last login, saved with the live list and the server last connected.
void saveLoginWithServerList() {
    // The buffers are sized up front and never grow, so the pointers collected below stay valid
    // for the save call. They die with this function.
    std::vector<Data::ServerInfoBytes> records(Data::g_gsServerList.size());
    std::vector<const uint8_t*> pointers;
    for (size_t i = 0; i < records.size(); ++i) {
        Data::WriteRecord(Data::g_gsServerList[i], records[i].data(), records[i].size());
        pointers.push_back(records[i].data());
    }
    Config::saveLoginInfo(pointers.data(), pointers.size(), Data::g_ServerIndex);
}

// Reads `claimed` records of `size` bytes; fewer when the payload ends first (logged once).
template <typename F>
void forEachRecord(ByteReader& reader, size_t claimed, size_t size, const char* what, F&& take) {
    // Whole records only: with 5 claimed, 23 bytes left and a size of 5, four are read and the
    // last 3 bytes stay in the reader. The callback must consume exactly `size` bytes, or each
    // later record starts at the wrong offset.
    const size_t present = std::min(claimed, reader.remaining() / size);
    if (present < claimed)
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "%s: %zu claimed, %zu present", what, claimed, present);
    for (size_t i = 0; i < present; ++i) take(reader);
}

}  // namespace

void Recv_NLL_Nothing(Net::_SNetPacket*) {}
void Recv_NGL_Nothing(Net::_SNetPacket*) {}

void Recv_NLL_Login_Merge(Net::_SNetPacket* packet) {
    // Taken down before any check, so a short or refused reply does not leave the wait overlay on
    // screen.
    RemoveNetDelayLayer();
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "Recv_NLL_Login_Merge() start!");
    ByteReader reader(packet->Data(), packet->DataLen);
    int32_t code = 0;
    uint64_t key = 0;
    uint16_t count = 0;
    char account[72] = {};
    // The fixed part is 4 + 8 + 2 + 72 = 86 bytes, which is kLoginReplyHeaderSize. A failure reply
    // needs all of it too, because the length is checked before the code.
    reader.i32(code);
    reader.u64(key);
    reader.u16(count);
    reader.bytes(account, sizeof account);
    if (!reader.ok()) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "login reply of %d bytes ignored (%d at least)",
                        static_cast<int>(packet->DataLen), kLoginReplyHeaderSize);
        return;
    }
    // A refusal returns before the key, the account and the server list are touched, so the
    // earlier values remain.
    if (code != 0) {
        const int string = (code >= 1 && code <= 7) ? kLoginErrorFirstString + code : kLoginErrorOtherString;
        Game::CRootScene::ShowSystemTips(Game::GameString(static_cast<unsigned>(string)));
        Logger::LogError("[TOLVE]: ERROR: Login fail, receive error no[%d] from login server!", code);
        return;
    }
    // The key and account are stored ahead of the count check, so they are replaced even when the
    // reply lists no servers.
    Data::g_qwRandKey = key;
    terminate(account);
    // Clearing the whole destination first leaves no tail of a longer, earlier account name.
    std::memset(Data::g_szLoginAccount, 0, sizeof Data::g_szLoginAccount);
    std::memcpy(Data::g_szLoginAccount, account, sizeof account);
    // No servers to choose from: the network is reset, the old list stays and no screen opens.
    if (count == 0) {
        resetGameNet();
        return;
    }
    Data::g_iPlayerAction = 1;
    Data::g_gsServerList.clear();
    // The cap comes before the read, so servers past kMaxGameServers are left unread and are not
    // logged as absent.
    const size_t wanted = std::min<size_t>(count, Data::kMaxGameServers);
    forEachRecord(reader, wanted, _SGameServerInfo::kSize, "game servers", [](ByteReader& r) {
        _SGameServerInfo server;
        Data::ReadRecord(r, server);
        // These are fixed-width fields straight from the payload, which need not end in a zero.
        // They are terminated before the entry joins the list that other code reads as text.
        terminate(server.szIp);
        terminate(server.szIp2);
        terminate(server.szName);
        Data::g_gsServerList.push_back(server);
    });
    Game::CRootScene::OpenInterface(Game::UILT_LoginSelectSever);
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "Recv_NLL_Login_Merge() - OpenInterface(Game::UILT_LoginSelectSever) Done");
}

void Recv_NGL_ERROR(Net::_SNetPacket* packet) {
    // The overlay and the waiting equip layer are dealt with before the payload is read, so even a
    // message too short to hold a code releases them.
    RemoveNetDelayLayer();
    // A refused request gets no reply of its own: the screen that awaits one hears it here.
    if (g_pCallEquipLayer) g_pCallEquipLayer->OnRequestRefused();
    ByteReader reader(packet->Data(), packet->DataLen);
    uint32_t code = 0;
    if (!reader.u32(code)) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "error message of %d bytes ignored", static_cast<int>(packet->DataLen));
        return;
    }
    const char* text = Game::ErrorTips(code);
    if (text && *text) Game::CRootScene::ShowSystemTips(text);
    // These two codes raise the disconnect box in addition to the tip above.
    if (code == 4 || code == 10) AddNetDisconnectTipsLayer(text);
}

void Recv_NGL_Register(Net::_SNetPacket*) { Game::CRootScene::OpenInterface(Game::UILT_PlayerSelect); }

void Recv_NGL_RoleInfo(Net::_SNetPacket* packet) {
    _SSCPlayerData record;
    if (!readRoleRecord(packet, record, __FUNCTION__)) return;
    // Value 2 is what the phase query set in installLoginRoad tests for. It is set only once the
    // record has been read whole.
    Data::g_iPlayerAction = 2;
    // The reload comes first so that applyRoleRecord then fills in the reloaded player.
    Data::g_player.ReloadAllData();
    // A zero step from the server keeps the current g_GuideId, for example the 1000 set by the
    // create-role command.
    if (record.wGuideStep != 0) g_GuideId = static_cast<uint16_t>(resumeGuideStep(record.wGuideStep, record.wLevel));
    applyRoleRecord(record, true);
    saveLoginWithServerList();
    CEveryDayUIData::SharedBaseData()->initializeDataFromServer();
    // The flag passed on is true after the create-role command, which sets g_bCreateRole to 1.
    if (Config::g_iPlatfromID == kChannelAggregator) Platform::submitRoleInfomation(Data::g_bCreateRole != 0);
}

void Recv_NGL_ItemInfo(Net::_SNetPacket* packet) {
    ByteReader reader(packet->Data(), packet->DataLen);
    uint16_t debris = 0, heroes = 0, equips = 0, items = 0;
    uint8_t skipped = 0;
    // The header is 9 bytes: three 16-bit counts, one 8-bit count and a last 16-bit count.
    reader.u16(debris);
    reader.u16(heroes);
    reader.u16(equips);
    reader.u8(skipped);
    reader.u16(items);
    if (!reader.ok()) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "objects list of %d bytes ignored", static_cast<int>(packet->DataLen));
        return;
    }
    Data::CPlayer& player = Data::g_player;
    // The body runs heroes, debris, equipment, skipped, items (the header counts d, h, e, s, i).
    forEachRecord(reader, heroes, SSCHero::kSize, "heroes", [&](ByteReader& r) {
        SSCHero record;
        Data::ReadRecord(r, record);
        // Ownership passes to the player only when PutHero accepts the hero; a refused one is
        // deleted here. A record from which no hero is built is passed over. Equipment and items
        // below follow the same rule.
        if (Data::CHero* hero = Data::CHero::ConstructHero(record))
            if (!player.PutHero(hero)) delete hero;
    });
    // Five bytes each: a 16-bit id, an 8-bit kind and a 16-bit count, widened into the award form
    // that the debris factory takes.
    forEachRecord(reader, debris, 5, "debris", [](ByteReader& r) {
        SSAwardItem award;
        uint16_t id = 0, count = 0;
        r.u16(id);
        r.u8(award.byKind);
        r.u16(count);
        award.wId = id;
        award.dwCount = count;
        Data::CDebrisItem::CreateDebrisByAward(award);
    });
    forEachRecord(reader, equips, SSCEquip::kSize, "equipment", [&](ByteReader& r) {
        SSCEquip record;
        Data::ReadRecord(r, record);
        if (Data::CEquip* equip = Data::CEquip::ConstructEquip(&record))
            if (!player.PutEquip(equip)) delete equip;
    });
    // The content is not used, but the bytes must be consumed so that the items after them are
    // read from the right offset.
    forEachRecord(reader, skipped, 5, "skipped records", [](ByteReader& r) { r.skip(5); });
    forEachRecord(reader, items, SSCItem::kSize, "items", [&](ByteReader& r) {
        SSCItem record;
        Data::ReadRecord(r, record);
        if (Data::CItem* item = Data::CItem::ConstructItem(&record))
            if (!player.PutItem(item)) delete item;
    });
}

void Recv_NGL_TaskInfo(Net::_SNetPacket* packet) {
    ByteReader reader(packet->Data(), packet->DataLen);
    uint32_t current = 0, elite = 0, count = 0;
    reader.u32(current);
    reader.u32(elite);
    reader.u32(count);
    if (!reader.ok()) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "task info of %d bytes ignored", static_cast<int>(packet->DataLen));
        return;
    }
    Data::SPassMissionInfo& progress = Data::g_PassMissionInfo;
    // Cleared first because the list may hold no record for the current mission.
    progress.byChallenged = 0;
    forEachRecord(reader, count, SMissionChallengeDataInfo::kWireSize, "mission records", [&](ByteReader& r) {
        SMissionChallengeDataInfo record{};
        r.u32(record.dwMissionId);
        r.u8(record.cTimes);
        r.u8(record.cResetTimes);
        r.u8(record.cStar);
        // Clamped before the record is stored, so a received 5 is kept as 3 stars.
        record.cStar = std::min<uint8_t>(record.cStar, kMaxStars);
        CGmameResetBuyTimesData::ShareData()->createMissionChallengeData(&record);
        if (record.dwMissionId == current) progress.byChallenged = record.cStar != 0 ? 1 : 0;
    });

    // Mission 10203 gives story 102 and index 2, its last digit less one. A current mission of 0
    // becomes 10101, story 101 and index 0. A last digit of 0 also gives index 0, which avoids
    // wrapping the unsigned value.
    const uint32_t mission = current == 0 ? kFirstMission : current;
    progress.dwStoryId = mission / 100;
    progress.dwMissionNum = mission % 10 == 0 ? 0 : mission % 10 - 1;
    progress.dwMissionId = mission;
    const SChapterBaseData* chapter =
        GGameDataMgr ? GGameDataMgr->m_ChapterBaseData.GetChapterBaseByID(static_cast<int>(progress.dwStoryId)) : nullptr;
    if (chapter) {
        // The chapter table has the final word: when its id differs from the received one, the
        // table's id is kept and the mismatch is logged.
        progress.dwMissionId = static_cast<uint32_t>(chapter->aiMission[progress.dwMissionNum]);
        if (progress.dwMissionId != mission) LogAssert("error wMisssionId", __FUNCTION__, __LINE__);
    } else {
        // The received id stays the progress.
        LogAssert("error wStoryId", __FUNCTION__, __LINE__);
    }
    progress.dwEliteMissionId = elite;

    // Needs the heroes and equipment already in the bag, where Recv_NGL_ItemInfo puts them.
    DealwithEquipToOwner();
    for (unsigned id : kRoadInterfaces) Game::CRootScene::ReleaseInterface(id);

    Platform::TalkingData::initLoginAccount(Data::g_player.GetPlayerData().byGender);
    // g_iCollectFlag limits this report to once per login; the per-login reset in installLoginRoad
    // sets it back to 0.
    if (Config::g_iPlatfromID != 0 && !g_iCollectFlag) {
        g_iCollectFlag = 1;
        Platform::collectRoleLoginInfo(g_iPlayStartAnumationState == 0 ? 2 : 1);
    }
    if (g_iPlayStartAnumationState == 0) {
        // Only the mission id is replaced for the opening animation; the story and index worked
        // out above stay.
        progress.dwMissionId = kStartAnimationMission;
        Game::CRootScene::OpenInterface(Game::UILT_StartArmature);
    } else {
        Game::CRootScene::OpenInterface(Game::UILT_HomePage);
    }
    g_bEnterGameFlag = 1;
    g_fConnectControlSec = 0;
}

void Recv_NGL_Login_ReConnect(Net::_SNetPacket* packet) {
    // The connect type and overlay are cleared before the record is checked, so a short reply also
    // ends the waiting state.
    g_iConnectType.store(0);
    RemoveNetDelayLayer();
    _SSCPlayerData record;
    if (!readRoleRecord(packet, record, __FUNCTION__)) return;
    // Unlike the first role record, this neither reloads the player nor moves the guide step, and
    // it leaves the pay switch alone.
    applyRoleRecord(record, false);
    if (g_pEventMainLayer) g_pEventMainLayer->RefreshEventActivityForReconnect();
}

void DealwithEquipToOwner() {
    Data::CPlayer& player = Data::g_player;
    player.InitPassive_AddAll_SkillProVal();
    std::vector<Data::CHero*> heroes;
    player.GetBag().getHeroInBag(heroes, false);
    for (Data::CHero* hero : heroes) hero->CalculateHeroYFPro();
    std::vector<Data::CEquip*> equips;
    player.GetBag().getEquipInBag(equips);
    for (Data::CEquip* equip : equips) {
        const int slot = equip->GetEquipPos();
        // Slots count from 1. A piece reporting any other position is passed over and its owner is
        // not touched.
        if (slot < 1 || slot > Data::kHeroEquipSlots) continue;
        for (Data::CHero* hero : heroes) {
            // The hero's record of what it wears decides: the unique id in that slot must equal
            // the piece's own. The search stops at the first match, so a piece gets one owner.
            if (hero->GetEquipUniqueIdByPos(slot) == equip->GetUniqueID()) {
                equip->SetOwner(hero);
                break;
            }
        }
    }
    player.SetFateRecalculation(true);
}

}  // namespace GameNet
}  // namespace Dunmarrow
