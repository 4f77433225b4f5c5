/*
 * Loads the player level and bag enlargement tables and looks rows up by their number from 1. A
 * number without a row is logged and answered with the first row, so callers get null only from an
 * empty table.
 */
#include "Data/doc/PlayerLevelData.h"

namespace Dunmarrow {

void CPlayerBaseDataList::readBuffer() {
    // A file row has 21 four-byte integers: 16 kept, 5 skipped.
    m_rows.reserveFor(GetReservableRows(21 * 4));
    // The rate acts only while reading, so it must be set before the load. At 150, an experience
    // of 1000 is stored as 1500.
    const float rate = static_cast<float>(m_iExpRate) / 100.0f;
    for (int i = 0; i < GetRowNum(); ++i) {
        SPlayerBaseData r;
        for (int& v : r.aiValue) ReadInteger(v);
        SkipInteger(5);
        const float exp = static_cast<float>(r.aiValue[SPlayerBaseData::kLevelUpExp]) * rate;
        r.aiValue[SPlayerBaseData::kLevelUpExp] = TruncToInt(exp);
        m_rows.push(r);
    }
}

const SPlayerBaseData* CPlayerBaseDataList::GetPlayerBaseByLvl(int level) const {
    if (const SPlayerBaseData* row = m_rows.byNumber(level)) return row;
    LogTableMiss(level, "GetPlayerBaseByLvl", 91);
    return m_rows.at(0);
}

void CEnlargeBagDataList::readBuffer() {
    m_rows.reserveFor(GetReservableRows(3 * 4));
    for (int i = 0; i < GetRowNum(); ++i) {
        SEnlargeBagData r;
        ReadInteger(r.iNumber);
        ReadInteger(r.iValue);
        ReadInteger(r.iSlots);
        m_rows.push(r);
    }
}

const SEnlargeBagData* CEnlargeBagDataList::GetEnlargeBagBaseByTimes(int n) const {
    if (const SEnlargeBagData* row = m_rows.byNumber(n)) return row;
    LogTableMiss(n, "GetEnlargeBagBaseByTimes", 34);
    return m_rows.at(0);
}

}  // namespace Dunmarrow
