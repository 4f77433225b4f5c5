#pragma once
// The rank-list data: the current rank kind, the purpose of the next list replies, and per kind
// the records of the last list (at most 20) and the player's own rank. The rank replies file
// their records under the kind the asking screen chose before sending.
#include "UI/Activity/CompetitionRankData.h"

namespace Dunmarrow {

class CRankListData {
public:
    static constexpr int kMaxRankType = 7;  // 1 to 7; 3 is the arena list
    static constexpr int kArenaRankType = 3;

    static CRankListData* ShareData();

    // A kind above 7 logs the failed check and leaves the current kind as it was.
    void setRankType(int kind);
    int getRankType() const { return m_iRankType; }

    // What the next list replies are for: 1 the rank screen, 2 the battle-value activity, 0 other.
    void setRankListPurpose(int purpose) { m_iPurpose = purpose; }
    int getRankListPurpose() const { return m_iPurpose; }
    bool IsAllRankList() const { return m_iPurpose == 1; }
    bool IsBattleValueRankList() const { return m_iPurpose == 2; }

    static constexpr int kMaxRecords = 20;
    // Files the record under the current kind; a full list drops it (false).
    bool setRankData(const GameNet::SRankBaseInfo& record);
    // Empties the records of a kind (the asking screen, before its request).
    void clearRankData(int kind);
    int getRankCount(int kind) const { return valid(kind) ? m_iCount[kind] : 0; }
    // The record, or null outside the list.
    const GameNet::SRankBaseInfo* getRankData(int kind, int index) const;
    void setSelfRank(int rank) { m_iSelfRank[m_iRankType] = rank; }
    int getSelfRank(int kind) const { return valid(kind) ? m_iSelfRank[kind] : 0; }

private:
    static bool valid(int kind) { return kind >= 0 && kind <= kMaxRankType; }

    GameNet::SRankBaseInfo m_records[kMaxRankType + 1][kMaxRecords];
    int m_iCount[kMaxRankType + 1] = {};
    int m_iSelfRank[kMaxRankType + 1] = {};
    int m_iRankType = 0;
    int m_iPurpose = 0;
};

}  // namespace Dunmarrow
