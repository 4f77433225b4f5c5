/*
 * Loads the stage table and the rank rewards, each cleared first so that a repeated load replaces
 * the rows. Stages are searched by level range, ranks by position.
 */
#include "Data/doc/WizardRaceData.h"

#include "Core/Logger.h"

namespace Dunmarrow {

void CWizardMatchData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SWizardMatchData row;
        ReadInteger(row.iId);
        ReadInteger(row.iLowestLevel);
        ReadInteger(row.iHighestLevel);
        ReadInteger(row.iMissionId);
        for (auto& entry : row.aiLevelInfo)
            for (int& v : entry) ReadInteger(v);
        m_rows.push(row);
    }
}

const SWizardMatchData* CWizardMatchData::getWizardMatchBase(int level) const {
    // Both bounds are inclusive and the first match in file order wins: with ranges 1..10 and
    // 10..20, level 10 gets the first.
    for (const SWizardMatchData& row : m_rows) {
        if (row.iLowestLevel <= level && level <= row.iHighestLevel) return &row;
    }
    LogAssert(nullptr, "getWizardMatchBase", 62);
    return nullptr;
}

void CWizardRankBaseData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SWizardRankData row;
        ReadInteger(row.aiValue[0]);
        ReadInteger(row.aiValue[1]);
        // Slot 2 has no column and stays 0, so 17 integers fill 18 slots.
        for (int k = 3; k < 18; ++k) ReadInteger(row.aiValue[k]);
        m_rows.push(row);
    }
}

const SWizardRankData* CWizardRankBaseData::getWizardRankBase(int index) const {
    // The index counts from 0; a negative one becomes huge as unsigned and is refused.
    if (static_cast<unsigned int>(index) >= static_cast<unsigned int>(m_rows.size())) {
        LogAssert(nullptr, "getWizardRankBase", 59);
        return nullptr;
    }
    return m_rows.at(index);
}

}  // namespace Dunmarrow
