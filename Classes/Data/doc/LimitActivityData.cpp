/*
 * Loads the limited-time activity tasks, keyed by id, and announces each stored row's kind and id
 * to the activity UI data. That object may not exist during the load, in which case the
 * announcement is dropped and RegisterAllUIItems has to be called once it does.
 */
#include "Data/doc/LimitActivityData.h"

#include "Data/doc/ActivityUIHooks.h"

namespace Dunmarrow {

void CLimitActivityData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SLimitActivityData row;
        ReadInteger(row.iId);
        ReadInteger(row.iValue);
        for (const char*& s : row.aszText) ccReadString2Charbuffer(s);
        ReadInteger(row.iKind);
        ReadInteger(row.iTarget);
        ReadInteger(row.iExtra);
        for (SAwardTriple& a : row.aAward) {
            ReadInteger(a.iKind);
            ReadInteger(a.iId);
            ReadInteger(a.iCount);
        }
        for (int& v : row.aiTail) ReadInteger(v);
        // The reference returned by add is passed on, so registration works from the stored row
        // and not from the local copy.
        SetUIDataInfo(&m_rows.add(row, row.iId));
    }
}

int CLimitActivityData::getLimitActivityTypeByID(int id) const {
    const SLimitActivityData* row = m_rows.find(id);
    // An unknown id yields 0, which a caller cannot tell from a row whose kind is 0.
    return row ? row->iKind : 0;
}

void CLimitActivityData::SetUIDataInfo(const SLimitActivityData* row) {
    if (row && g_pLimitUiData) g_pLimitUiData->setBaseInfo(row->iKind, row->iId, 0);
}

void CLimitActivityData::RegisterAllUIItems() {
    for (const SLimitActivityData& row : m_rows) SetUIDataInfo(&row);
}

}  // namespace Dunmarrow
