/*
 * Holds the carnival tasks and whether each reward was taken, and passes both on to the seven-day
 * UI data when that exists. Loading registers each row with the UI as it is stored. If the UI data
 * is created later, RegisterAllUIItems has to be called to repeat those registrations. The total
 * rewards are a separate keyed table.
 */
#include "Data/doc/SevenDayData.h"

#include "Core/Logger.h"
#include "Data/doc/ActivityUIHooks.h"

namespace Dunmarrow {

void CSevenDayCarnivalData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SSevenDayCarnivalData row;
        ReadInteger(row.iId);
        ReadInteger(row.iDay);
        ReadInteger(row.iPage);
        ccReadString2Charbuffer(row.szTitle);
        ccReadString2Charbuffer(row.szText);
        ReadInteger(row.iProgressType);
        ReadInteger(row.iTarget);
        ReadInteger(row.iValue);
        for (SAwardTriple& a : row.aAward) {
            ReadInteger(a.iKind);
            ReadInteger(a.iId);
            ReadInteger(a.iCount);
        }
        for (int& v : row.aiExtra) ReadInteger(v);
        row.bRewardTaken = false;
        SetUIItemData(&m_rows.add(row, row.iId));
    }
}

void CSevenDayCarnivalData::SetUIItemData(const SSevenDayCarnivalData* row) {
    // The UI data may not exist yet while the tables load; the row is stored all the same.
    if (!row || !g_pSevenDayUIData) return;
    g_pSevenDayUIData->setSevenDayUIItemInfo(row->iDay, row->iPage, row->iId);
    g_pSevenDayUIData->setTypeStartDay(row->iProgressType, row->iDay);
}

void CSevenDayCarnivalData::RegisterAllUIItems() {
    for (const SSevenDayCarnivalData& row : m_rows) SetUIItemData(&row);
}

void CSevenDayCarnivalData::SetRewardFlag(int n, bool taken) {
    // n is the row's position counted from 1, not its iId.
    SSevenDayCarnivalData* row = m_rows.byNumber(n);
    if (!row) {
        LogAssert(nullptr, "SetRewardFlag", 67);
        return;
    }
    row->bRewardTaken = taken;
    // Only taking a reward is reported; setting the flag back to false changes the row and leaves
    // the UI data as it was.
    if (taken && g_pSevenDayUIData) g_pSevenDayUIData->switchSevenDayFinshedByID(row->iDay, row->iPage, n);
}

int CSevenDayCarnivalData::GetSevenDayFinishReward() const {
    int n = 0;
    // The flag adds 1 when true and 0 when false.
    for (const SSevenDayCarnivalData& row : m_rows) n += row.bRewardTaken;
    return n;
}

void CSevenDayCarnivalData::ReleaseLoginData() {
    for (SSevenDayCarnivalData& row : m_rows) row.bRewardTaken = false;
}

void CSevenDayAllAwardData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SSevenDayAwardData row;
        for (int& v : row.aiValue) ReadInteger(v);
        // The first of the four values doubles as the lookup key.
        m_rows.add(row, row.aiValue[0]);
    }
}

}  // namespace Dunmarrow
