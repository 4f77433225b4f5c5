#pragma once
// The arena data as the battle reads and writes it: the chosen opponent's entry and lineup, the
// player's rank and the after-battle flag. The opponent's heroes are owned here, so the battle's
// fighters only borrow them; the arena screens fill the rest of this object as they land.
#include <cstdint>
#include <memory>
#include <vector>

namespace Dunmarrow {
namespace Data {
class CHero;
}

namespace GameNet {
// One ranked role of the rank replies (987 bytes on the wire); the fields the battle reads.
struct SRankBaseInfo {
    static constexpr int kWireSize = 987;
    uint64_t qwRoleId = 0;
    char szName[24] = {};
    uint8_t cSex = 0;       // the look byte: 0 or 1, the picture number is this + 5
    uint16_t wLevel = 0;
    uint64_t qwValue = 0;   // battle value, stars, damage or honour by rank kind
    int32_t iRank = 0;      // 1 is best
};
}  // namespace GameNet

class CCompetitionRankData {
public:
    static constexpr int kDeckHeroes = 11;  // the opponent's first 11 heroes fight, the rest wait

    static CCompetitionRankData* ShareData();

    CCompetitionRankData();
    ~CCompetitionRankData();
    CCompetitionRankData(const CCompetitionRankData&) = delete;
    CCompetitionRankData& operator=(const CCompetitionRankData&) = delete;

    // The opponent chosen for the current challenge.
    void setCompetitionInfo(const GameNet::SRankBaseInfo& opponent) { m_opponent = opponent; }
    const GameNet::SRankBaseInfo& getCompetitionInfo() const { return m_opponent; }
    uint64_t getCompetitionRoleId() const { return m_opponent.qwRoleId; }
    uint8_t getCompetitionSex() const { return m_opponent.cSex; }
    uint16_t getCompetitionLevel() const { return m_opponent.wLevel; }

    void setSelfRank(int rank) { m_iSelfRank = rank; }
    int getSelfRank() const { return m_iSelfRank; }

    // Set by the arena result sender, cleared by the arena entry.
    void setAfterBattleFlag(int flag) { m_iAfterBattle = flag; }
    int getAfterBattleFlag() const { return m_iAfterBattle; }

    // Takes ownership of a hero of the opponent's lineup, in lineup order; null is ignored.
    void addCompetitionHero(Data::CHero* hero);
    // Destroys the opponent's heroes.
    void releaseCompetitionVector();
    int getCompetitionHeroCount() const { return static_cast<int>(m_heroes.size()); }

    // Empties list, then appends the opponent's first heroes, at most 11.
    void getCompetitionHeroVector(std::vector<Data::CHero*>& list) const;
    // Empties list, then appends the opponent's heroes from the 12th on.
    void getCompetitionBenchHeroVector(std::vector<Data::CHero*>& list) const;

    // True when a won challenge swaps the ranks: the opponent's rank number is smaller (better)
    // than the player's own.
    bool judgeSwitchRank() const;

private:
    GameNet::SRankBaseInfo m_opponent;
    int m_iSelfRank = 0;
    int m_iAfterBattle = 0;
    std::vector<std::unique_ptr<Data::CHero>> m_heroes;
};

}  // namespace Dunmarrow
