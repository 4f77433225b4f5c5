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

}  // namespace Dunmarrow
