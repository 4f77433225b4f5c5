/*
 * Resolves battle-value activities in two steps: the type table turns a value kind into a finished
 * or reward id, and the basic table turns that id into the activity row. The award flag on each
 * basic row is the only state that changes after loading; it decides the red dot and is cleared at
 * the per-login release.
 */
#include "Data/doc/ActivityInfoData.h"

#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/PlayerLink.h"

namespace Dunmarrow {

void CActivityTypeIDData::readBuffer() {
    m_rows.clear();
    // The counts are reset with the rows, otherwise a second load would add to the old totals.
    m_iFinishedNum = m_iRewardNum = 0;
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SActivityTypeID row;
        ReadInteger(row.iKind);
        ReadInteger(row.iFinishedId);
        ReadInteger(row.iRewardId);
        // An id of 0 means none: a row with finished id 12 and reward id 0 raises only the
        // finished count.
        m_iFinishedNum += row.iFinishedId != 0;
        m_iRewardNum += row.iRewardId != 0;
        m_rows.add(row, row.iKind);
    }
}

int CActivityTypeIDData::getValueFineshedID(int kind) const {
    const SActivityTypeID* row = m_rows.find(kind);
    if (!row) {
        LogAssert(nullptr, "getValueFineshedID", 50);
        return 0;
    }
    return row->iFinishedId;
}

int CActivityTypeIDData::getValueRewardID(int kind) const {
    const SActivityTypeID* row = m_rows.find(kind);
    if (!row) {
        LogAssert(nullptr, "getValueRewardID", 61);
        return 0;
    }
    return row->iRewardId;
}

void CActivityBasicData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SActivityBasicData row;
        ReadInteger(row.iId);
        ReadInteger(row.iKind);
        ccReadString2Charbuffer(row.szText);
        ReadInteger(row.iThreshold);
        for (int& v : row.aiValue) ReadInteger(v);
        ReadAwardTextEntries(row.aEntry);
        row.bAwardFlag = false;
        m_rows.add(row, row.iId);
    }
}

const SActivityBasicData* CActivityBasicData::getActivityBasicData(int id) const {
    const SActivityBasicData* row = m_rows.find(id);
    if (!row) LogAssert(nullptr, "getActivityBasicData", 54);
    return row;
}

// An unknown id is ignored without a log line, unlike the lookup above.
void CActivityBasicData::setAwardFlag(int id, bool flag) {
    if (SActivityBasicData* row = m_rows.find(id)) row->bAwardFlag = flag;
}

// True when a battle-value row is reached but not yet awarded. Reaching the threshold exactly is
// enough: 5000 against 5000 counts. Rows of other kinds never light the dot.
bool CActivityBasicData::IsExistRedFlag() const {
    const int64_t battleValue = Data::PlayerLink().GetWholeDeckHeroBattleVal();
    for (const SActivityBasicData& row : m_rows) {
        if (row.iKind == SActivityBasicData::kBattleValueKind && !row.bAwardFlag && battleValue >= row.iThreshold)
            return true;
    }
    return false;
}

void CActivityBasicData::ReleaseLoginData() {
    for (SActivityBasicData& row : m_rows) row.bAwardFlag = false;
}

const SActivityBasicData* FindBattleValueActivityInfo(const CActivityTypeIDData& types,
                                                      const CActivityBasicData& infos, int kind, int index) {
    // Here index is the key into the type table, while kind only picks the column. A missing key
    // yields id 0, which is then looked up as well, so one bad index can log two failed checks.
    const int id = kind == 2 ? types.getValueRewardID(index) : types.getValueFineshedID(index);
    return infos.getActivityBasicData(id);
}

const SActivityBasicData* CGameDataManager::GetBattleValueActivityInfo(int kind, int index) const {
    return FindBattleValueActivityInfo(m_ActivityTypeIDData, m_ActivityBasicData, kind, index);
}

}  // namespace Dunmarrow
