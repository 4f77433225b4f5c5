/*
 * Loads the event awards, the monthly debris and the charge bonuses, and finds rows by their place
 * in the table. Awards and charge bonuses are loaded in two passes: all rows are stored first,
 * then a scan notes for each group its first row and row count. Getters add an offset to that
 * first row, so the rows of a group are expected to stand together in the table.
 */
#include "Data/doc/SigninAwardData.h"

#include "Core/Logger.h"

namespace Dunmarrow {

// ---- event awards ----

void CAwardBaseData::readBuffer() {
    m_rows.clear();
    // Groups and single-row positions are reset with the rows, since old positions would point
    // into the new table; -1 stands for no row.
    m_OpenServer = m_Signin = m_PlotCompetition = m_ChargeSuccession = SGroup();
    m_iFirstFee = m_iMonthlyCard = -1;
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SAwardBaseData row;
        ReadInteger(row.iId);
        ccReadString2Charbuffer(row.szText);
        ReadInteger(row.iThreshold);
        ReadInteger(row.iEntryCount);
        ReadInteger(row.iVipLevel);
        ReadAwardTextEntries(row.aEntry);
        m_rows.push(row);
    }
    for (int j = 0; j < m_rows.size(); ++j) {
        const int id = m_rows.at(j)->iId;
        SGroup* group = nullptr;
        // Both ends are excluded, so 101 to 199 belong here while ids such as 100 or 200 fit no
        // range and reach the assert.
        if (id > 100 && id < 200) group = &m_OpenServer;
        else if (id > 200 && id < 300) group = &m_Signin;
        else if (id > 300 && id < 400) m_iFirstFee = j;
        else if (id > 400 && id < 500) m_iMonthlyCard = j;
        else if (id > 500 && id < 600) group = &m_PlotCompetition;
        else if (id > 600 && id < 700) group = &m_ChargeSuccession;
        else LogAssert(nullptr, "initialize", 109);
        if (group) {
            // The count is still 0 only at the group's first row, so later rows cannot move the
            // start.
            if (group->iCount == 0) group->iFirst = j;
            ++group->iCount;
        }
    }
}

const SAwardBaseData* CAwardBaseData::groupRow(const SGroup& group, int i) const {
    if (i < 0 || i >= group.iCount) return nullptr;
    // A group is read as consecutive rows from its first; the table's end still bounds it.
    return m_rows.at(group.iFirst + i);
}

// ---- thirty-day debris ----

void C30DaysDebrisTurn::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        S30DaysDebrisData row;
        ReadInteger(row.iMonth);
        ReadInteger(row.iValue);
        ccReadString2Charbuffer(row.szText);
        ReadInteger(row.iDebrisId);
        ReadInteger(row.iDebrisCount);
        // Rows keep table order and the month lookup goes by row number, not by iMonth, so the row
        // for month 3 must be the third.
        m_rows.push(row);
    }
}

// ---- charge bonus ----

int CChargeExtraBaseData::IndexMax(int kind) {
    switch (kind) {
        case 1: return 16;
        case 2: return 8;
        case 3: return 4;
        default: return 0;
    }
}

const CChargeExtraBaseData::SGroup* CChargeExtraBaseData::group(int kind, int index) const {
    // An unknown kind has a maximum of 0, so every index fails here and the last choice below can
    // only mean kind 3.
    if (index < 1 || index > IndexMax(kind)) return nullptr;
    const SGroup* groups = kind == 1 ? m_aKind1 : (kind == 2 ? m_aKind2 : m_aKind3);
    return &groups[index - 1];
}

void CChargeExtraBaseData::readBuffer() {
    m_rows.clear();
    m_rows.reserveFor(GetRowNum());
    for (int r = 0; r < GetRowNum(); ++r) {
        SChargeExtraData row;
        ReadInteger(row.iId);
        ccReadString2Charbuffer(row.szText);
        ReadInteger(row.iIndex);
        ReadInteger(row.iKind);
        ReadInteger(row.iChargeValue);
        ReadInteger(row.iEntryCount);
        ReadInteger(row.iVipLevel);
        ReadAwardTextEntries(row.aEntry);
        m_rows.push(row);
    }
    const int rows = m_rows.size();
    for (SGroup* groups : {m_aKind1, m_aKind2, m_aKind3}) {
        const int n = groups == m_aKind1 ? 16 : (groups == m_aKind2 ? 8 : 4);
        // The row count is one past the last valid position, so it marks a group without rows and
        // any real position is smaller.
        for (int i = 0; i < n; ++i) groups[i] = SGroup{rows, 0};
    }
    // Last assert argument by kind; slot 0 is never used because kinds outside 1 to 3 are skipped
    // before the lookup.
    static const int kBadIndexLine[] = {0, 278, 294, 310};
    for (int j = 0; j < rows; ++j) {
        const SChargeExtraData* row = m_rows.at(j);
        if (row->iKind < 1 || row->iKind > 3) {
            LogAssert("SigninAward", "initialize", 315);
            continue;
        }
        // group() is const but returns a pointer into this object's own arrays, which may be
        // changed here, so the cast is sound.
        SGroup* g = const_cast<SGroup*>(group(row->iKind, row->iIndex));
        if (!g) {
            LogAssert("SigninAward", "initialize", kBadIndexLine[row->iKind]);
            continue;
        }
        if (j < g->iFirst) g->iFirst = j;
        ++g->iCount;
    }
    for (SGroup* groups : {m_aKind1, m_aKind2, m_aKind3}) {
        const int n = groups == m_aKind1 ? 16 : (groups == m_aKind2 ? 8 : 4);
        for (int i = 0; i < n; ++i) {
            // Empty groups go back to position 0, which is also a real row, so the getters must
            // test iCount before using iFirst.
            if (groups[i].iFirst == rows) groups[i].iFirst = 0;
        }
    }
}

int CChargeExtraBaseData::GetFixedExtraNum(int index, int kind) const {
    // The public order is index, kind, while group() takes kind, index; both are int, so the
    // compiler will not catch a swap.
    const SGroup* g = group(kind, index);
    return g ? g->iCount : 0;
}

const SChargeExtraData* CChargeExtraBaseData::GetFixedExtraBaseData(int index, int kind) const {
    const SGroup* g = group(kind, index);
    return g && g->iCount > 0 ? m_rows.at(g->iFirst) : nullptr;
}

const SChargeExtraData* CChargeExtraBaseData::GetFixedExtraRow(int index, int kind, int n) const {
    const SGroup* g = group(kind, index);
    if (!g || n < 1 || n > g->iCount) return nullptr;
    // n counts from 1: with the first row at 4, n = 3 reads position 6.
    const SChargeExtraData* row = m_rows.at(g->iFirst + n - 1);
    // If another group's row stands between, the position can hold a foreign row, which is
    // answered with null.
    return row && row->iKind == kind && row->iIndex == index ? row : nullptr;
}

// Takes kind before index, unlike the other getters of this class. An n outside 1 to the group's
// count gives 0.
int CChargeExtraBaseData::GetFixedExtraChargeValue(int kind, int index, int n) const {
    const SGroup* g = group(kind, index);
    if (!g || n < 1 || n > g->iCount) return 0;
    const SChargeExtraData* row = m_rows.at(g->iFirst + n - 1);
    return row ? row->iChargeValue : 0;
}

}  // namespace Dunmarrow
