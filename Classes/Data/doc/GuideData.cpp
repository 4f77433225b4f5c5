/*
 * Loads two tables, newbie-guide steps and unlock notices, by reading each row's columns in file
 * order, so the reads must keep their sequence. Guide steps stay in file order with a separate map
 * from guide id to position, while unlock notices are keyed directly by level.
 */
#include "Data/doc/GuideData.h"

namespace Dunmarrow {

void CFreshmanGuideData::readBuffer() {
    // A second load replaces the table rather than adding to it (the tests load fixtures over
    // the sample set).
    m_rows.clear();
    m_index.clear();
    m_rows.reserveFor(GetReservableRows(12 * 4));
    for (int i = 0; i < GetRowNum(); ++i) {
        SFreshmanGuide r;
        ReadInteger(r.iGuideId);
        ReadInteger(r.iStepKind);
        ReadInteger(r.iLayer);
        ReadInteger(r.iIndicator);
        ReadInteger(r.iResume);
        ReadInteger(r.iEndMark);
        ccReadString2Charbuffer(r.szText);
        ReadInteger(r.iPosX);
        ReadInteger(r.iPosY);
        ReadInteger(r.iMaskValue);
        ReadInteger(r.iStepGroup);
        ReadInteger(r.iArrowOnly);
        m_rows.push(r);
        // The map holds positions rather than pointers, so growth of the row array cannot leave it
        // stale. A repeated guide id leads to its later row, though both rows stay in m_rows and
        // count in GetGuideNum.
        m_index[r.iGuideId] = m_rows.size() - 1;
    }
}

const SFreshmanGuide* CFreshmanGuideData::getFreshmanGuideInfo(int guideId) const {
    auto it = m_index.find(guideId);
    return it == m_index.end() ? nullptr : m_rows.at(it->second);
}

void COpenFunctionData::readBuffer() {
    m_rows.reserveFor(GetReservableRows(9 * 4));
    for (int i = 0; i < GetRowNum(); ++i) {
        SFunctionOpen r;
        ReadInteger(r.iLevel);
        ReadInteger(r.aiValue[0]);
        ReadInteger(r.aiValue[1]);
        ccReadString2Charbuffer(r.szTitle);
        ccReadString2Charbuffer(r.szDescription);
        for (int& v : r.aiShow) ReadInteger(v);
        m_rows.add(r, r.iLevel);
    }
}

}  // namespace Dunmarrow
