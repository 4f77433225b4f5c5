/*
 * Loads the guild levels, their shop lists and the points boxes. The level table must be read
 * before the shop table, because the shop reader keeps no rows and writes its goods straight into
 * the level rows. Points boxes are found by one combined key of points and guild level.
 */
#include "Data/doc/AllianceData.h"

#include <algorithm>

#include "Core/Logger.h"

namespace Dunmarrow {

void CAllianceLvlData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SAllianceLvlData row;
        ReadInteger(row.iLevel);
        for (int& v : row.aiInfo) ReadInteger(v);
        ReadInteger(row.iShopSize);
        ReadInteger(row.iDonation);
        for (auto& group : row.aiDonate)
            for (int& v : group) ReadInteger(v);
        // Each row completes the one before it: shop sizes 4 then 6 give the first row an increase
        // of 2. The first row has no predecessor, and the last keeps 0.
        if (SAllianceLvlData* previous = m_rows.at(m_rows.size() - 1)) {
            previous->iShopSizeIncrease = WrapInt(static_cast<long long>(row.iShopSize) - previous->iShopSize);
        }
        m_rows.push(row);
    }
}

const SAllianceLvlData* CAllianceLvlData::GetAllianceLvlData(int level) const {
    const SAllianceLvlData* row = m_rows.byNumber(level);
    if (!row) LogLookupError(level, "GetAllianceLvlData", __LINE__);
    return row;
}

void CAllianceShopData::readBuffer() {
    const int shopRows = std::max(GetRowNum(), 0);
    for (SAllianceLvlData& level : m_levels.m_rows) {
        // Entries past the shop file's rows can never be filled, so the list stops there: a
        // bad shop size in the level file cannot ask for a huge allocation.
        if (level.vShop.empty()) level.vShop.resize(static_cast<size_t>(std::clamp(level.iShopSize, 0, shopRows)));
    }
    // The file row number is also the slot in each list. A level below the required one keeps a
    // zeroed entry there, so later goods hold the same position at every level.
    for (int j = 0; j < GetRowNum(); ++j) {
        int v[7];
        for (int& x : v) ReadInteger(x);
        // The purchase request carries the goods id in one byte: such goods cannot be bought.
        if (v[0] < 0 || v[0] > 255)
            LOG_TRACE_INFO(__FUNCTION__, __LINE__, "guild goods id %d does not fit the purchase request's byte", v[0]);
        SAllianceShopItemData item;
        item.aiValue[0] = v[0];
        // The required level in v[1] is left out of the item, so v[2] to v[6] become values 1 to
        // 5.
        for (int k = 1; k < 6; ++k) item.aiValue[k] = v[k + 1];
        const int required = v[1];
        for (SAllianceLvlData& level : m_levels.m_rows) {
            if (level.iLevel >= required && j < static_cast<int>(level.vShop.size())) {
                level.vShop[static_cast<size_t>(j)] = item;
            }
        }
    }
}

void CAllianceJiFenData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SAllianceJiFenData row;
        int level = 0;
        ReadInteger(row.iPoints);
        ReadInteger(level);
        for (SAwardTriple& a : row.aAward) {
            ReadInteger(a.iKind);
            ReadInteger(a.iId);
            ReadInteger(a.iCount);
        }
        // Widening first matters, since 32768 points times 65536 already exceeds a 32-bit int.
        // Points 100 at level 3 give 6553603, so points order the keys and level breaks ties.
        row.llKey = static_cast<int64_t>(row.iPoints) * 65536 + level;
        m_rows.push(row);
    }
}

// Needs rows in ascending key order. With rows for 100 points at levels 1 and 5, a key for level 3
// skips 6553605 and returns the row keyed 6553601.
const SAllianceJiFenData* CAllianceJiFenData::GetAllianceJiFenData(int64_t key) const {
    for (int i = m_rows.size() - 1; i >= 0; --i) {
        const SAllianceJiFenData* row = m_rows.at(i);
        if (row->llKey <= key) return row;
    }
    return nullptr;
}

}  // namespace Dunmarrow
