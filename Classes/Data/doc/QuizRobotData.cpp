/*
 * Reads four tables row by row in file order and answers lookups on them. The streak rows are kept
 * by position, the other three under the id in their first field. Each reader empties its rows
 * first, so a reload replaces the table, and stores a row only after its last field is read.
 */
#include "Data/doc/QuizRobotData.h"

#include "Core/Logger.h"

namespace Dunmarrow {

int g_iPkRobootNum = 0;

void CContinueAnswerData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SContinueAnswerData row;
        ReadInteger(row.iStreak);
        ReadInteger(row.iPercent);
        m_rows.push(row);
    }
}

// A row is the id and three profiles of three integers, 40 bytes in all. Since robots are drawn as
// 1 to the count, the ids must run from 1 without gaps: 20 robots need ids 1 to 20.
void CSPkRobootData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SPkRobootData row;
        ReadInteger(row.iId);
        for (SPkRobootData::SProfile& p : row.aProfile) {
            ReadInteger(p.iMinTime);
            ReadInteger(p.iMaxTime);
            ReadInteger(p.iRightPercent);
        }
        m_rows.add(row, row.iId);
    }
    // Robots are drawn by id, so only rows read whole count.
    g_iPkRobootNum = m_rows.size();
}

// An unknown id is logged and answered with null, so callers must check the result.
const SPkRobootData* CSPkRobootData::GetPkRobootDataByID(int id) const {
    const SPkRobootData* row = m_rows.find(id);
    if (!row) LogAssert(nullptr, "GetPkRobootDataByID", __LINE__);
    return row;
}

void CMagicRobotData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SMagicRobotData row;
        ReadInteger(row.iId);
        // The name lives in the string arena, so the row can be copied freely and does not own it.
        ccReadString2Charbuffer(row.szName);
        for (int& v : row.aiInfo) ReadInteger(v);
        for (int& v : row.aiLineup) ReadInteger(v);
        m_rows.add(row, row.iId);
    }
}

const SMagicRobotData* CMagicRobotData::GetMagicRobotDataByID(int id) const {
    const SMagicRobotData* row = m_rows.find(id);
    if (!row) LogAssert(nullptr, "GetMagicRobotDataByID", __LINE__);
    return row;
}

// Both ranks are read as unsigned; the id, not a rank, is the lookup key.
void CSCompetitionHonurData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SCompetitionHonurData row;
        ReadInteger(row.iId);
        ReadInteger(row.uFirstRank);
        ReadInteger(row.uLastRank);
        ReadInteger(row.iStones);
        ReadInteger(row.iHonour);
        m_rows.add(row, row.iId);
    }
}

const SCompetitionHonurData* CSCompetitionHonurData::GetCompetitionHonurDataByID(int id) const {
    const SCompetitionHonurData* row = m_rows.find(id);
    if (!row) LogAssert(nullptr, "GetCompetitionHonurDataByID", __LINE__);
    return row;
}

}  // namespace Dunmarrow
