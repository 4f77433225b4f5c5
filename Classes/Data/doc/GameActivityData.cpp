/*
 * Loads the game activities, the notice lines and the role's talk lines, and draws a talk line at
 * random. Each load clears the old rows first, so a table can be read again. The talk load also
 * counts rows by kind, and the draw uses those counts as offsets into the rows, so its result
 * depends on the order of the rows in the file.
 */
#include "Data/doc/GameActivityData.h"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <random>

#include "Core/Logger.h"

namespace Dunmarrow {

void CGameActivityData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        ActivityItem row;
        ReadInteger(row.iId);
        for (const char*& s : row.aszText) ccReadString2Charbuffer(s);
        for (int& v : row.aiInfo) ReadInteger(v);
        ccReadString2Charbuffer(row.szText);
        ReadInteger(row.iValue);
        for (const char*& s : row.aszMore) ccReadString2Charbuffer(s);
        ReadInteger(row.iDailyTimes);
        for (int& v : row.aiMission) ReadInteger(v);
        for (int& v : row.aiExtra) ReadInteger(v);
        // Counting stops at the first 0: ids 5, 8, 0, 9 give 2. The limit is tested first, so ten
        // non-zero ids do not read past the array.
        row.iMissionNum = 0;
        while (row.iMissionNum < ActivityItem::kMissionMax && row.aiMission[row.iMissionNum] != 0) ++row.iMissionNum;
        m_rows.add(row, row.iId);
    }
}

const ActivityItem* CGameActivityData::getGameActivity(int id) const {
    const ActivityItem* row = m_rows.find(id);
    if (!row) LogAssert(nullptr, "getGameActivity", __LINE__);
    return row;
}

void CNoticeData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SNoticeData row;
        ReadInteger(row.iId);
        ccReadString2Charbuffer(row.szText);
        m_rows.push(row);
    }
}

const SNoticeData* CNoticeData::GetNoticeData(int i) const {
    const SNoticeData* row = m_rows.at(i);
    if (!row) LogAssert(nullptr, "GetNoticeData", __LINE__);
    return row;
}

CRoleTalkData::CRoleTalkData() {
    // std::function copies its callable, so the engine is shared: copies of m_random go on with
    // one sequence instead of repeating it.
    auto engine = std::make_shared<std::minstd_rand>(static_cast<unsigned>(std::time(nullptr)));
    // The mask keeps the draw non-negative, so the remainders taken from it can serve as offsets.
    m_random = [engine]() { return static_cast<int>((*engine)() & 0x7FFFFFFF); };
}

void CRoleTalkData::readBuffer() {
    m_rows.clear();
    // The counts must restart with the rows; left over from an earlier load, they would shift the
    // offsets of every draw.
    m_iLowIdNum = m_iLevelRangeNum = m_iGender0Num = m_iGender1Num = 0;
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SRoleTalkData row;
        ReadInteger(row.iId);
        ReadInteger(row.iGender);
        ReadInteger(row.iFirstId);
        ReadInteger(row.iLastId);
        ReadInteger(row.iLowestLevel);
        ReadInteger(row.iHighestLevel);
        ReadInteger(row.iSoundId);
        ccReadString2Charbuffer(row.szText);
        if (row.iId <= 299) ++m_iLowIdNum;
        if (!(row.iLowestLevel == 1 && row.iHighestLevel == 100)) ++m_iLevelRangeNum;
        if (row.iGender == 0) ++m_iGender0Num;
        if (row.iGender == 1) ++m_iGender1Num;
        m_rows.push(row);
    }
}

// The index is wide because it is computed from ids in the file; it is narrowed to int only after
// the range check.
const SRoleTalkData* CRoleTalkData::rowOrFirst(long long index) const {
    // Counts that do not fit the rows (bad data) fall back to the first line.
    if (index < 0 || index >= m_rows.size()) return m_rows.at(0);
    return m_rows.at(static_cast<int>(index));
}

const SRoleTalkData* CRoleTalkData::GetRoleTalkByGenderAndLvl(int gender, int level) const {
    if (m_rows.empty()) return nullptr;
    // About three draws in four go by gender. The rows of gender 1 are expected first and those of
    // gender 0 right after: with 20 and 30 rows, gender 0 draws from indices 20 to 49.
    if (m_random() % 4 != 0) {
        if (gender == 1 && m_iGender1Num > 0) return rowOrFirst(m_random() % m_iGender1Num);
        if (gender == 0 && m_iGender0Num > 0) return rowOrFirst(m_iGender1Num + m_random() % m_iGender0Num);
        return m_rows.at(0);
    }
    // A second roll splits the rest: about 3 in 16 of all draws go by level, 1 in 16 to the
    // general lines.
    if (m_random() % 4 != 0) {
        // The first row whose level range holds the level decides; its first and last id name the
        // lines to draw from.
        for (int i = m_iLowIdNum; i < m_rows.size(); ++i) {
            const SRoleTalkData* row = m_rows.at(i);
            if (row->iLowestLevel <= level && level <= row->iHighestLevel) {
                const long long span = static_cast<long long>(row->iLastId) - row->iFirstId + 1;
                if (span <= 0) return m_rows.at(0);
                // Id 300 stands for the row right after the low ids. With 120 low ids, first id
                // 305 and last id 309, the base is 125 and the span 5, so rows 125 to 129 are
                // drawn.
                const long long base = static_cast<long long>(row->iFirstId) - 300 + m_iLowIdNum;
                return rowOrFirst(base + m_random() % span);
            }
        }
        return m_rows.at(0);
    }
    const int general = m_rows.size() - m_iLevelRangeNum;
    if (general <= 0) return m_rows.at(0);
    return rowOrFirst(m_iLevelRangeNum + m_random() % general);
}

}  // namespace Dunmarrow
