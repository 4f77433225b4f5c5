#pragma once
// The rank-list data: the current rank kind, the purpose of the next list replies, and per kind
// the records of the last list (at most 20) and the player's own rank. The rank replies file
// their records under the kind the asking screen chose before sending. The arena kind keeps no
// list here: it reads the arena data's top list.
#include "UI/Activity/CompetitionRankData.h"

namespace Dunmarrow {

// The rank kinds, with their requests: 1 (13,8), 2 (13,7), 3 (13,3), 4 (13,1), 5 (13,6), 6 (13,5),
// 7 the guild list (16,2). 0 is none.
enum RankListType {
    RLT_NONE = 0,
    RLT_VALUE = 1,
    RLT_MISSION_STAR = 2,
    RLT_COMPETITION = 3,
    RLT_MAGIC = 4,
    RLT_BRAVE = 5,
    RLT_TITANS = 6,
    RLT_GONGHUI = 7,
};

// What the list replies are for.
enum { RANK_LIST_FOR_ALL = 1, RANK_LIST_FOR_BATTLE_VALUE = 2 };

class CRankListData {
public:
    static constexpr int kMaxRankType = 7;  // 1 to 7; 3 is the arena list
    static constexpr int kArenaRankType = RLT_COMPETITION;

    static CRankListData* ShareData();

    CRankListData() = default;
    // Its own lists only: at the end of the run the arena data may already be gone.
    ~CRankListData() { clearOwnLists(); }
    CRankListData(const CRankListData&) = delete;
    CRankListData& operator=(const CRankListData&) = delete;

    // A kind outside 0 to 7 logs the failed check and leaves the current kind as it was.
    void setRankType(int kind);
    int getRankType() const { return m_iRankType; }

    // What the next list replies are for: 1 the rank screen, 2 the battle-value activity, 0 other.
    void setRankListPurpose(int purpose) { m_iPurpose = purpose; }
    int getRankListPurpose() const { return m_iPurpose; }
    bool IsAllRankList() const { return m_iPurpose == RANK_LIST_FOR_ALL; }
    bool IsBattleValueRankList() const { return m_iPurpose == RANK_LIST_FOR_BATTLE_VALUE; }

    static constexpr int kMaxRecords = 20;
    // Files the record under the current kind; a full list, or a current kind outside 1 to 7
    // (logged), drops it (false).
    bool setRankData(const GameNet::SRankBaseInfo& record);
    // Empties the records of a kind 1 to 7 (others logged and refused); its own rank stays.
    void clearRankData(int kind);
    // Every list, count and own rank, the arena top list too; kind and purpose back to 0.
    void clearAllRankData();

    // The current kind's record i (kind 3: the arena top list's), or null outside its count.
    const GameNet::SRankBaseInfo* getRankData(int index) const;
    // The current kind's count (kind 3: the arena top count).
    int getRankDataItemNum() const;
    // The own rank stored for the current kind.
    int getSelfRank() const { return m_iSelfRank[m_iRankType]; }
    // The player's own value for the current kind: deck battle value, chapter stars, honour,
    // wizard value, the adventure run's stars, world-boss damage; 0 for kinds 0 and 7.
    long long getSelfValue() const;

    // By kind, as the reply tests read them (kind 3 here is this object's own, always empty).
    int getRankCount(int kind) const { return valid(kind) ? m_iCount[kind] : 0; }
    const GameNet::SRankBaseInfo* getRankData(int kind, int index) const;
    void setSelfRank(int rank) { m_iSelfRank[m_iRankType] = rank; }
    int getSelfRank(int kind) const { return valid(kind) ? m_iSelfRank[kind] : 0; }

private:
    static bool valid(int kind) { return kind >= 0 && kind <= kMaxRankType; }
    static bool listed(int kind) { return kind >= RLT_VALUE && kind <= kMaxRankType; }
    void clearOwnLists();

    GameNet::SRankBaseInfo m_records[kMaxRankType + 1][kMaxRecords];
    int m_iCount[kMaxRankType + 1] = {};
    int m_iSelfRank[kMaxRankType + 1] = {};
    int m_iRankType = 0;
    int m_iPurpose = 0;
};

}  // namespace Dunmarrow
