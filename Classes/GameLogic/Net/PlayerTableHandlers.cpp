// Player-data messages that write the static tables' state and the reset-count data: the
// activity tries, achievements, score-shop counts, the adventure run and chapter rewards.
#include "GameLogic/Net/HandlerReading.h"
#include "GameLogic/Net/PlayerDataHandlers.h"

#include "Data/doc/GameDataManager.h"
#include "Data/doc/ResetPurchaseData.h"
#include "UI/Seams/HomeBarSeam.h"

namespace Dunmarrow {
namespace GameNet {

using detail::LogShortPayload;
using detail::PayloadReader;
using detail::ReadList;

// Copies the server's counts and flags into the shared table objects. Each handler checks its
// head, fetches its target once and lets ReadList apply one fixed-size row at a time, so a list
// that breaks off keeps the rows already applied. Targets reached through GGameDataMgr may be
// null, in which case the rows are read and discarded; the activity tries and the adventure run
// live in ShareData objects instead.
void Recv_NGL_ACTIVITY(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t count = 0;
    if (!reader.u8(count)) return LogShortPayload(__FUNCTION__, packet, 1);
    CGmameResetBuyTimesData* counts = CGmameResetBuyTimesData::ShareData();
    // The new list replaces the old one, so a count of 0 empties it. This comes after the head
    // check, and a packet without a count leaves the old entries alone.
    counts->releaseActivitys();
    ReadList(reader, count, __FUNCTION__, [&](ByteReader& r) {
        uint8_t bytes[_SSCActivityInfo::kWireSize];
        _SSCActivityInfo record{};
        // Each row is taken as raw bytes and then decoded; failure of either step ends the list.
        // The decoded record lives only until this callback returns.
        if (!r.bytes(bytes, sizeof bytes) || !ReadActivityInfo(bytes, sizeof bytes, record)) return false;
        counts->insertActivitys(&record);
        return true;
    });
}

void Recv_NGL_Achievement(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint16_t count = 0;
    if (!reader.u16(count)) return LogShortPayload(__FUNCTION__, packet, 2);
    CAchieveBaseDataList* table = GGameDataMgr ? &GGameDataMgr->m_AchieveBaseData : nullptr;
    ReadList(reader, count, __FUNCTION__, [&](ByteReader& r) {
        uint64_t value = 0;
        if (!r.u64(value)) return false;
        if (table) table->UpdateCompletion(value);
        return true;
    });
    // Done once after the whole list, not for each value, and also when the list is empty.
    if (table) table->RefreshAllCompletion();
    if (g_pMainBottomLayer2) g_pMainBottomLayer2->RefreshActivityFlag();
}

void Recv_NGL_ScoreShopItem(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint16_t count = 0;
    if (!reader.u16(count)) return LogShortPayload(__FUNCTION__, packet, 2);
    CSpkScoreShopData* table = GGameDataMgr ? &GGameDataMgr->m_PkScoreShopData : nullptr;
    ReadList(reader, count, __FUNCTION__, [&](ByteReader& r) {
        uint16_t id = 0;
        uint8_t bought = 0;
        if (!r.u16(id) || !r.u8(bought)) return false;
        // Nothing is cleared before the list, so items the message does not name are not touched
        // here.
        if (table) table->setPkShopBuyTime(id, bought);
        return true;
    });
}

void Recv_NGL_AdventureData(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t record[_SAdventureInfo::kWireSize];
    // The record is read in full before the run is changed, so a short payload leaves the current
    // run as it was.
    if (!reader.bytes(record, sizeof record)) return LogShortPayload(__FUNCTION__, packet, sizeof record);
    CCrazyAdventureData* adventure = CCrazyAdventureData::ShareData();
    if (!adventure) return;  // no tables: nothing to hold the run
    adventure->initializeAdventureData(record, sizeof record);
    uint8_t count = 0;
    if (!reader.u8(count)) return;  // a record without star counts leaves the list as it is
    int entry = 0;
    ReadList(reader, count, __FUNCTION__, [&](ByteReader& r) {
        uint8_t stars = 0;
        if (!r.u8(stars)) return false;
        // Star rows carry no index; their order gives it, from 0. The bytes 3, 1, 2 go to entries
        // 0, 1 and 2.
        adventure->setTaskBestStarByIndex(entry++, stars);  // entries past the list are ignored
        return true;
    });
}

void Recv_NGL_MissionReward(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t count = 0;
    if (!reader.u8(count)) return LogShortPayload(__FUNCTION__, packet, 1);
    CBattleLvRewardData* rewards = GGameDataMgr ? &GGameDataMgr->m_BattleLvRewardData : nullptr;
    ReadList(reader, count, __FUNCTION__, [&](ByteReader& r) {
        uint16_t id = 0;
        uint8_t first = 0;
        uint8_t second = 0;
        // A row is four bytes, and the flags are applied only when all of them were read.
        if (!r.u16(id) || !r.u8(first) || !r.u8(second)) return false;
        if (rewards) rewards->setRewardFlagFromServerMsg(id, first, second);
        return true;
    });
}

}  // namespace GameNet
}  // namespace Dunmarrow
