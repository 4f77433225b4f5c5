#pragma once
// The rank-list data as the arena entry touches it: the current rank kind and the purpose of
// the next list replies. The rank screens fill the lists themselves as they land.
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

private:
    int m_iRankType = 0;
    int m_iPurpose = 0;
};

}  // namespace Dunmarrow
