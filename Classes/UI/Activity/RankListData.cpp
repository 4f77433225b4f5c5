#include "UI/Activity/RankListData.h"

#include "Core/Logger.h"

namespace Dunmarrow {

CRankListData* CRankListData::ShareData() {
    static CRankListData s_instance;
    return &s_instance;
}

void CRankListData::setRankType(int kind) {
    // The kind indexes the lists of kinds 0 to 7, so a larger one is never stored.
    if (kind > kMaxRankType || kind < 0) {
        LogAssert(nullptr, "setRankType", __LINE__);
        return;
    }
    m_iRankType = kind;
}

bool CRankListData::setRankData(const GameNet::SRankBaseInfo& record) {
    int& count = m_iCount[m_iRankType];
    if (count >= kMaxRecords) return false;
    m_records[m_iRankType][count++] = record;
    return true;
}

void CRankListData::clearRankData(int kind) {
    if (valid(kind)) m_iCount[kind] = 0;
}

const GameNet::SRankBaseInfo* CRankListData::getRankData(int kind, int index) const {
    if (!valid(kind) || index < 0 || index >= m_iCount[kind]) return nullptr;
    return &m_records[kind][index];
}

}  // namespace Dunmarrow
