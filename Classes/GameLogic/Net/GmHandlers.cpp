// The GM messages (3): the server sets the player's values and objects directly, without
// screens or tips.
//
// The hero record's three values are read as level (16 bits), evolution count (8) and ShengGe
// level (16), and the equipment entry's two as enhance level (16) and refine level (8): the
// only reading of the record fields that fits their widths.
#include "GameLogic/Net/GameReplyHandlers.h"

#include <algorithm>

#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/login/LoginValues.h"
#include "Data/role/Bag.h"
#include "Data/role/DebrisItem.h"
#include "Data/role/Equip.h"
#include "Data/role/Hero.h"
#include "Data/role/Item.h"
#include "Data/role/Player.h"
#include "Data/role/RecordIO.h"
#include "GameLogic/Net/HandlerReading.h"

namespace Dunmarrow {
namespace GameNet {

using detail::LogShortPayload;
using detail::PayloadReader;
using detail::ReadList;

namespace {

// Used when the server sends story value 0. It splits into chapter 101 and slot 0.
constexpr uint32_t kFirstMission = 10101;
constexpr uint32_t kMaxSkillPoints = 20;

// Values of the leading kind byte of a GM data message. A kind not listed here is ignored.
enum EGmDataKind {
    GM_TILI = 1,
    GM_PK_POINTS = 2,
    GM_GOLD = 3,
    GM_DIAMOND = 4,
    GM_LEVEL = 5,
    GM_SKILL_POINTS = 8,
    GM_STORY = 9,
    GM_EXP = 10,
    GM_ARENA_POINTS = 11,
    GM_ADVENTURE_POINTS = 12,
    GM_SHOP_CURRENCY = 13,
    GM_VIP_LEVEL = 14,
};

const CChapterBaseDataList* chapters() { return GGameDataMgr ? &GGameDataMgr->m_ChapterBaseData : nullptr; }

// Chapter, index and mission id of the progress from a mission id, as the task info sets them.
void setProgressMission(uint32_t missionId) {
    // Mission 10203 gives chapter 102 and, from its last digit 3, slot 2. A last digit of 0 also
    // means slot 0. The given id is stored before the table is consulted, so it stays when the
    // chapter row is missing.
    Data::SPassMissionInfo& progress = Data::g_PassMissionInfo;
    const uint32_t digit = missionId % 10;
    progress.dwStoryId = missionId / 100;
    progress.dwMissionNum = digit ? digit - 1 : 0;
    progress.dwMissionId = missionId;
    const SChapterBaseData* row = chapters() ? chapters()->GetChapterBaseByID(static_cast<int>(progress.dwStoryId)) : nullptr;
    if (!row) return LogAssert("error wStoryId", __FUNCTION__, __LINE__);
    // The last digit can give a slot up to 8, so the bound is checked before aiMission is indexed.
    if (progress.dwMissionNum >= static_cast<uint32_t>(SChapterBaseData::kMissionSlots)) {
        return LogAssert("error wMisssionId", __FUNCTION__, __LINE__);
    }
    // The table has the last word. The tens digit plays no part in the split, so 10213 lands on
    // the same slot as 10203 and the mismatch is reported.
    progress.dwMissionId = static_cast<uint32_t>(row->aiMission[progress.dwMissionNum]);
    if (progress.dwMissionId != missionId) LogAssert("error wMisssionId", __FUNCTION__, __LINE__);
}

void jumpStory(uint32_t value) {
    const CChapterBaseDataList* table = chapters();
    Data::SPassMissionInfo& progress = Data::g_PassMissionInfo;
    // An elite mission id moves only the elite progress; the normal progress stays as it is.
    if (table && table->GetChapterBaseByEliteMissionID(static_cast<int>(value))) {
        progress.dwEliteMissionId = value;
        return;
    }
    // Has to be looked up before setProgressMission overwrites dwStoryId, or the chapter being
    // left would be lost.
    const SChapterBaseData* before = table ? table->GetChapterBaseByID(static_cast<int>(progress.dwStoryId)) : nullptr;
    setProgressMission(value == 0 ? kFirstMission : value);
    const SChapterBaseData* after = table ? table->GetChapterBaseByID(static_cast<int>(progress.dwStoryId)) : nullptr;
    // A jump backwards or within the same big chapter leaves the elite progress alone.
    if (!before || !after || before->iBigChapter >= after->iBigChapter) return;
    // Leaving a big chapter opens the elite missions from the first chapter of the one left.
    const SChapterBaseData* first = table->GetChapterBaseByID(before->iId - before->iPosInBigChapter + 1);
    // A chapter with iId 105 and iPosInBigChapter 5 leads to row 101. This relies on consecutive
    // ids within a big chapter and on positions counted from 1.
    if (first) {
        progress.dwEliteMissionId = static_cast<uint32_t>(first->iEliteMission);
    } else {
        LogAssert("elite chapter row missing", __FUNCTION__, __LINE__);
    }
    // Reports a jump that left the big chapter from a row other than its last one. The elite
    // progress has already been set by then.
    if (table->GetEndChapterBaseByBigID(before->iBigChapter) != before) LogAssert(nullptr, __FUNCTION__, __LINE__);
}

}  // namespace

void Recv_NET_GS_GM_HERO(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    SSCHero record;
    uint16_t level = 0;
    // The head is 1 + 2 + 8 + 2 + 1 + 2 = 16 bytes, and nothing is changed unless all of it is
    // there.
    if (!reader.skip(1) || !reader.u16(record.wHeroId) || !reader.u64(record.qwUniqueId) || !reader.u16(level) ||
        !reader.u8(record.byEvoTimes) || !reader.u16(record.wShengGeLvl)) {
        return LogShortPayload(__FUNCTION__, packet, 16);
    }
    // Level 0 is the order to remove the hero with this unique id.
    if (level == 0) {
        Data::g_player.DestoryHero(record.qwUniqueId);
        return;
    }
    record.wLevel = level;
    Data::CHero* hero = Data::CHero::ConstructHero(record);
    // PutHero takes the hero over only when it answers true; a refused one still belongs to this
    // function.
    if (hero && !Data::g_player.PutHero(hero)) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "hero %llu already owned", static_cast<unsigned long long>(record.qwUniqueId));
        delete hero;
    }
}

void Recv_NET_GS_GM_DATA(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t kind = 0;
    uint32_t value = 0;
    if (!reader.u8(kind) || !reader.u32(value)) return LogShortPayload(__FUNCTION__, packet, 5);
    Data::CPlayer& player = Data::g_player;
    _SSCPlayerData& role = player.GetMutablePlayerData();
    switch (kind) {
        case GM_TILI: player.SetCurTili(value); break;
        // Clamped because the field has 16 bits: 70000 becomes 65535, where a plain cast would
        // give 4464.
        case GM_PK_POINTS: role.wPkPoints = static_cast<uint16_t>(std::min<uint32_t>(value, UINT16_MAX)); break;
        case GM_GOLD:
            player.SetCurGold(value);
            // The maximum is only raised, so setting a smaller amount of gold keeps the old one.
            if (role.qwMaxGold < value) role.qwMaxGold = value;
            break;
        case GM_DIAMOND: player.SetCurDiamond(value); break;
        case GM_LEVEL: player.SetLevel(static_cast<uint16_t>(std::min<uint32_t>(value, UINT16_MAX))); break;
        case GM_SKILL_POINTS: {
            // AddCurSkillTips takes a difference, not a total. A value of 50 is capped to 20, so 5
            // held points give +15 and 25 held points give -5; the signed 64-bit subtraction keeps
            // the negative case from wrapping.
            const int64_t target = std::min<uint32_t>(value, kMaxSkillPoints);
            player.AddCurSkillTips(static_cast<int>(target - static_cast<int64_t>(role.dwSkillPoints)));
            break;
        }
        case GM_STORY: jumpStory(value); break;
        case GM_EXP: player.SetExp(value); break;
        case GM_ARENA_POINTS: role.dwArenaPoints = value; break;
        case GM_ADVENTURE_POINTS: role.dwAdventurePoints = value; break;
        case GM_SHOP_CURRENCY: role.dwShopCurrency = value; break;
        case GM_VIP_LEVEL: role.wVipLevel = static_cast<uint16_t>(std::min<uint32_t>(value, UINT16_MAX)); break;
        default: break;
    }
}

void Recv_NET_GS_GM_DEBRIS(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    SSAwardItem award;
    uint16_t count = 0;
    if (!reader.u16(award.wId) || !reader.u8(award.byKind) || !reader.u16(count)) {
        return LogShortPayload(__FUNCTION__, packet, 5);
    }
    award.dwCount = count;
    // The kind is checked before any pile is touched, so a wrong kind changes nothing.
    if (award.byKind != 7 && award.byKind != 8) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "award kind %d is no fragment kind: ignored", award.byKind);
        return;
    }
    // The pile is emptied first so that the award tops it up to exactly the count.
    if (Data::CDebrisItem* pile = Data::g_player.GetTheDebrisForIdAndType(award.byKind, award.wId)) pile->SetDebrisPileNum(0);
    Data::CDebrisItem::CreateDebrisByAward(award);
}

void Recv_NET_GS_GM_EQUIP(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t count = 0;
    if (!reader.u8(count)) return LogShortPayload(__FUNCTION__, packet, 1);
    // Each record takes 14 bytes. False means a record cut short and ends the list; entries read
    // before it stay applied.
    ReadList(reader, count, __FUNCTION__, [](ByteReader& r) {
        SSCEquip record;
        if (!r.skip(1) || !r.u16(record.wEquipId) || !r.u64(record.qwUniqueId) || !r.u16(record.wEnhanceLvl) ||
            !r.u8(record.byRefineLvl)) {
            return false;
        }
        Data::CEquip* equip = Data::CEquip::ConstructEquip(&record);
        // Equipment the player does not accept is freed here, and the list goes on.
        if (equip && !Data::g_player.PutEquip(equip)) delete equip;
        return true;
    });
}

// The payload is not read: the message itself is the order to clear both values.
void Recv_NET_GS_GM_CHARGE(Net::_SNetPacket*) {
    Data::g_player.setMonthlyCardDays(0);
    Data::g_player.setFeeRewardTag(0);
}

void Recv_NET_GS_GM_ITEM(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint16_t count = 0;
    if (!reader.u16(count)) return LogShortPayload(__FUNCTION__, packet, 2);
    ReadList(reader, count, __FUNCTION__, [](ByteReader& r) {
        SSCItem record;
        if (!r.skip(1) || !Data::ReadRecord(r, record)) return false;
        // An item already in the bag gets its count replaced, not increased: 5 held and 3 received
        // leave 3.
        if (Data::CItem* held = Data::g_player.GetBag().getItemInBagById(record.wItemId)) {
            held->SetPileNum(record.wPileNum);
            return true;
        }
        Data::CItem* item = Data::CItem::ConstructItem(&record);
        // Answers true although nothing was added, because the record itself was whole. False
        // would end the list and log it as too short.
        if (!item) return true;
        if (!Data::g_player.PutItem(item)) {
            delete item;
            return true;
        }
        // Set once more after PutItem, so that the pile ends at the server's count whatever the
        // steps before left in it.
        item->SetPileNum(record.wPileNum);
        return true;
    });
}

}  // namespace GameNet
}  // namespace Dunmarrow
