/*
 * Combines the reset purchase table with the player's challenge records for missions and
 * activities. Records arrive as bytes, are decoded into structs and stored by id, and later calls
 * change them in place. Star totals per big chapter are kept beside the mission records and are
 * adjusted by differences, so a star change must go through the methods here, not through a record
 * pointer. Limits come from the table and the player link, while the counts used come from the
 * records.
 */
#include "Data/doc/ResetPurchaseData.h"

#include <algorithm>
#include <vector>

#include "Core/Logger.h"
#include "Data/doc/ByteReader.h"
#include "Data/doc/PlayerLink.h"
#include "Data/doc/TableAccess.h"

namespace Dunmarrow {

namespace GameNet {
// Decodes into a local and checks the reader once after the last field, so a short input returns
// false and leaves out untouched. The id passes through a variable of the exact width the reader
// fills.
bool ReadMissionChallengeDataInfo(const void* data, size_t size, SMissionChallengeDataInfo& out) {
    ByteReader in(data, size);
    SMissionChallengeDataInfo r = {};
    uint32_t id = 0;
    in.u32(id), r.dwMissionId = id;
    in.u8(r.cTimes);
    in.u8(r.cResetTimes);
    in.u8(r.cStar);
    if (!in.ok()) return false;
    out = r;
    return true;
}

bool ReadActivityInfo(const void* data, size_t size, _SSCActivityInfo& out) {
    ByteReader in(data, size);
    _SSCActivityInfo r = {};
    uint16_t id = 0;
    in.u16(id), r.wActivityId = id;
    in.u8(r.cTimes);
    in.u8(r.cResetTimes);
    if (!in.ok()) return false;
    out = r;
    return true;
}
}  // namespace GameNet

namespace {
// Adds in int and limits the result to a byte, so counters stop at the ends instead of wrapping:
// 250 + 10 gives 255 and 2 - 5 gives 0.
uint8_t addClamped8(uint8_t value, int delta) {
    return static_cast<uint8_t>(std::clamp(static_cast<int>(value) + delta, 0, 255));
}
}  // namespace

// ---- the purchase table ----

void CResetPurchaseBaseData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SResetPurchaseData row;
        ReadInteger(row.iId);
        for (int& v : row.aiVipTimes) ReadInteger(v);
        for (int& v : row.aiPrice) ReadInteger(v);
        m_rows.push(row);
    }
}

// Row numbers start at 1 and name a position in the file; the row's iId is not consulted. Zero is
// refused first, since it would turn into index -1.
const SResetPurchaseData* CResetPurchaseBaseData::getResetTimesBaseData(unsigned int row) const {
    if (row < 1 || row > static_cast<unsigned int>(m_rows.size())) {
        LogAssert(nullptr, "getResetTimesBaseData", 57);
        return nullptr;
    }
    return m_rows.at(static_cast<int>(row) - 1);
}

int CResetPurchaseBaseData::getVipResetTimeAt(unsigned int row, int vipLevel) const {
    const SResetPurchaseData* data = getResetTimesBaseData(row);
    if (!data) return 0;
    if (vipLevel < 0 || vipLevel >= SResetPurchaseData::kVipLevels) {
        LOG_TRACE_INFO("getVipResetTime", __LINE__, "VIP level %d outside 0..18", vipLevel);
        // A level above the last column gets the last column's allowance, and a negative one gets
        // the first.
        vipLevel = std::clamp(vipLevel, 0, SResetPurchaseData::kVipLevels - 1);
    }
    return data->aiVipTimes[vipLevel];
}

int CResetPurchaseBaseData::getVipResetTime(unsigned int row) const {
    return getVipResetTimeAt(row, Data::PlayerLink().GetVipLevel());
}

int CResetPurchaseBaseData::getResetPrice(unsigned int row, int n) const {
    const SResetPurchaseData* data = getResetTimesBaseData(row);
    if (!data) return 0;
    // n counts from 0. Once it passes the last price column, every further reset costs the last
    // price.
    return data->aiPrice[std::clamp(n, 0, SResetPurchaseData::kPrices - 1)];
}

// ---- the day's challenge counts ----

CGmameResetBuyTimesData* CGmameResetBuyTimesData::ShareData() {
    static CGmameResetBuyTimesData instance;
    return &instance;
}

// The pointer leads to the stored record, so writes through it change it. Null is an ordinary
// answer here and is not logged, unlike in getActivityInfo().
GameNet::SMissionChallengeDataInfo* CGmameResetBuyTimesData::getMissionChallengeInfoByID(unsigned int missionId) {
    auto it = m_mMissions.find(missionId);
    return it == m_mMissions.end() ? nullptr : &it->second;
}

// For kinds 1 and 3 the chapter is part of the id: mission 30012 gives 30012 / 10000 = 3. Kind 2
// needs a table lookup. The 0 for other kinds lies outside the counters, so setChapterLvNum()
// refuses it.
int CGmameResetBuyTimesData::bigChapterOf(unsigned int missionId, int kind) {
    if (kind == 1 || kind == 3) return static_cast<int>(missionId / 10000);
    if (kind == 2) return Tables::EliteMissionBigChapter(missionId);
    return 0;
}

void CGmameResetBuyTimesData::createMissionChallengeData(const GameNet::SMissionChallengeDataInfo* record) {
    if (!record) return;
    auto inserted = m_mMissions.emplace(record->dwMissionId, *record);
    // Returning here also keeps the stars of a repeated record from being added to the chapter
    // total twice.
    if (!inserted.second) return;  // an id already present keeps its first record
    const int kind = Tables::MissionKind(record->dwMissionId);
    if (kind < 1 || kind > kKinds) return;
    setChapterLvNum(bigChapterOf(record->dwMissionId, kind), kind, record->cStar);
}

GameNet::SMissionChallengeDataInfo* CGmameResetBuyTimesData::setMissionChallengeData(unsigned int missionId,
                                                                                    int type, int n) {
    GameNet::SMissionChallengeDataInfo* record = getMissionChallengeInfoByID(missionId);
    if (!record) {
        // A mission without a record gets one with fixed starting values, whatever type and n say;
        // the branches below apply only to existing records.
        GameNet::SMissionChallengeDataInfo fresh = {missionId, 1, 0, 0};
        return &m_mMissions.emplace(missionId, fresh).first->second;
    }
    if (type == 1) {
        record->cTimes = addClamped8(record->cTimes, n);
    } else if (type == 2) {
        // A reset adds exactly one to the reset count, ignores n and makes the day's challenges
        // available again.
        record->cResetTimes = addClamped8(record->cResetTimes, 1);
        record->cTimes = 0;
    }
    return record;
}

void CGmameResetBuyTimesData::setMissionAnswerLv(unsigned int missionId, int stars) {
    GameNet::SMissionChallengeDataInfo* record = getMissionChallengeInfoByID(missionId);
    if (!record) return;
    if (stars < 1 || stars > 3) LogAssert("Client Battle Lv Error!", "setMissionAnswerLv", __LINE__);
    // Only an improvement is stored; a worse or equal result leaves both record and totals alone.
    if (stars < 1 || stars > 3 || stars <= record->cStar) return;
    const int kind = Tables::MissionKind(missionId);
    // Must run before the record is overwritten, as the total grows by the difference: going from
    // 1 star to 3 adds 2.
    if (kind >= 1 && kind <= kKinds) setChapterLvNum(bigChapterOf(missionId, kind), kind, stars - record->cStar);
    record->cStar = static_cast<uint8_t>(stars);
}

void CGmameResetBuyTimesData::setChapterLvNum(int bigChapter, int kind, int delta) {
    if (bigChapter < 1 || bigChapter > kBigChapters || kind < 1 || kind > kKinds) {
        LOG_TRACE_INFO("setChapterLvNum", __LINE__, "chapter %d kind %d outside the star counters", bigChapter, kind);
        return;
    }
    m_aiChapterStars[bigChapter - 1][kind - 1] += delta;
}

int CGmameResetBuyTimesData::getChapterLvNum(int bigChapter, int kind) const {
    if (bigChapter < 1 || bigChapter > kBigChapters || kind < 1 || kind > kKinds) return 0;
    return m_aiChapterStars[bigChapter - 1][kind - 1];
}

// Sums the records of the missions listed for the player's progress on the ordinary line (type 5)
// or the elite line (type 6), not the chapter counters. A listed mission without a record adds
// nothing, and other types give 0.
int CGmameResetBuyTimesData::GetTotalStarNum(int type) {
    std::vector<unsigned int> missions;
    const Data::IPlayerLink& player = Data::PlayerLink();
    if (type == 5)
        Tables::PlotMissionIds(missions, player.GetPassMissionID());
    else if (type == 6)
        Tables::EliteMissionIds(missions, player.GetPassEliteMissionID());
    else
        return 0;
    int sum = 0;
    for (unsigned int id : missions) {
        if (const GameNet::SMissionChallengeDataInfo* record = getMissionChallengeInfoByID(id))
            sum += record->cStar;
    }
    return sum;
}

int CGmameResetBuyTimesData::getAllChapterStarNum() const {
    int sum = 0;
    // Adds kinds 1 and 2 only; stars counted under kind 3 stay out of this sum.
    for (const auto& chapter : m_aiChapterStars) sum += chapter[0] + chapter[1];
    return sum;
}

GameNet::_SSCActivityInfo* CGmameResetBuyTimesData::getActivityInfo(unsigned short activityId) {
    auto it = m_mActivities.find(activityId);
    if (it == m_mActivities.end()) {
        LogAssert(nullptr, "getActivityInfo", 269);
        return nullptr;
    }
    return &it->second;
}

void CGmameResetBuyTimesData::insertActivitys(const GameNet::_SSCActivityInfo* record) {
    // An activity id already present keeps its first record, as with missions.
    if (record) m_mActivities.emplace(record->wActivityId, *record);
}

void CGmameResetBuyTimesData::changeActivityChallengeTimes(unsigned short activityId) {
    if (GameNet::_SSCActivityInfo* record = getActivityInfo(activityId)) record->cTimes = addClamped8(record->cTimes, 1);
    // This check is independent of the record: an id unknown to the activity table is logged, but
    // its count has already moved.
    if (!Tables::HasGameActivity(activityId)) LogAssert(nullptr, "changeActivityChallengeTimes", 280);
}

void CGmameResetBuyTimesData::resertActivityChallenge(unsigned short activityId) {
    if (GameNet::_SSCActivityInfo* record = getActivityInfo(activityId)) {
        record->cTimes = 0;
        record->cResetTimes = addClamped8(record->cResetTimes, 1);
    }
    if (!Tables::HasGameActivity(activityId)) LogAssert(nullptr, "resertActivityChallenge", 292);
}

bool CGmameResetBuyTimesData::judgePvPResettime() const {
    const CResetPurchaseBaseData* table = Tables::ResetPurchase();
    const int allowance = table ? table->getVipResetTime(CResetPurchaseBaseData::RESET_PVP) : 0;
    // With an allowance of 3 this is true after 1 reset bought and false after 3. Without the
    // table the allowance counts as 0.
    return allowance != Data::PlayerLink().GetArenaResetsBought();
}

void CGmameResetBuyTimesData::ReleaseAllData() {
    // The star counters must be cleared together with the mission records. New records add their
    // stars on top, so leftovers would be counted again.
    for (auto& chapter : m_aiChapterStars) std::fill(std::begin(chapter), std::end(chapter), 0);
    std::fill(std::begin(m_aiRewardChoice), std::end(m_aiRewardChoice), 0);
    releaseMissionChallengeData();
    releaseActivitys();
}

}  // namespace Dunmarrow
