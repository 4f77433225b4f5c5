/*
 * Loads two tables keyed by the first column of their rows. A world-drop lookup depends on the id
 * alone, while an augury lookup also makes a random draw, so repeated calls with one id can
 * differ.
 */
#include "Data/doc/DropAuguryData.h"

#include <ctime>
#include <memory>
#include <random>

#include "Core/Logger.h"

namespace Dunmarrow {

void CWorldDropBaseData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SWorldDrop row;
        for (int& v : row.aiHead) ReadInteger(v);
        for (auto& entry : row.aiEntry)
            for (int& v : entry) ReadInteger(v);
        m_rows.add(row, row.aiHead[0]);
    }
}

const SWorldDrop* CWorldDropBaseData::GetDropBaseDataByID(int id) const {
    const SWorldDrop* row = m_rows.find(id);
    if (!row) {
        LogLookupError(id, "GetDropBaseDataByID", 51);
        Logger::LogError("base data not found!");
    }
    return row;
}

CAuguryBaseData::CAuguryBaseData() {
    // std::function needs a copyable callable; the shared pointer lets copies of it advance one
    // engine.
    auto engine = std::make_shared<std::minstd_rand>(static_cast<unsigned>(std::time(nullptr)));
    m_random = [engine]() { return static_cast<int>((*engine)() & 0x7FFFFFFF); };
}

void CAuguryBaseData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SAuguryDataBase row;
        for (int& v : row.aiValue) ReadInteger(v);
        m_rows.add(row, row.aiValue[0]);
    }
}

const SAuguryDataBase* CAuguryBaseData::GetAuguryBaseDataByID(int id) const {
    // No draw is made for a missing id. With a chance of 30, a draw of 129 succeeds (29) and 130
    // fails (30).
    const SAuguryDataBase* row = m_rows.find(id);
    return row && row->IsObtainTheObject(m_random()) ? row : nullptr;
}

}  // namespace Dunmarrow
