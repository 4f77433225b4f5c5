#pragma once
// The arena data between server messages: the top list and the challenge list as received (the
// ranking value replaced by the tier's honour), the own rank and rows, the chosen opponent and the
// heroes built from a record. The heroes are owned here, so the battle's fighters only borrow them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Dunmarrow {
namespace Data {
class CHero;
}

namespace GameNet {
// One ranked role of the rank replies (987 bytes on the wire, kept whole): the fields the
// battle reads, then the rest (5 bytes and the 17 hero entries) as the screens read it.
struct SRankBaseInfo {
    static constexpr int kWireSize = 987;
    static constexpr size_t kSize = 987;
    uint64_t qwRoleId = 0;
    char szName[24] = {};
    uint8_t cSex = 0;       // the look byte: 0 or 1, the picture number is this + 5
    uint16_t wLevel = 0;
    uint64_t qwValue = 0;   // battle value, stars, damage or honour by rank kind
    int32_t iRank = 0;      // 1 is best
    uint8_t byRest[940] = {};
    template <class V> void Visit(V& v) { v(qwRoleId); v(szName); v(cSex); v(wLevel); v(qwValue); v(iRank); v(byRest); }
};
// One of the 17 hero entries of a ranked role (55 bytes each, from byte 5 of byRest).
struct SRankHeroEntry {
    static constexpr int kCount = 17;
    static constexpr size_t kSize = 55;
    static constexpr size_t kFirstAt = 5;  // in byRest
    struct SEquipSlot {
        uint16_t wEquipId = 0;  // 0: empty slot
        uint16_t wEnhanceLvl = 0;
        uint8_t byRefineLvl = 0;
    };
    uint16_t wHeroId = 0;  // 0: empty entry
    uint16_t wLevel = 0;
    uint8_t byEvoTimes = 0;
    uint32_t dwBattleValue = 0;
    uint16_t wShengGeLvl = 0;
    uint16_t wSkillLvl[4] = {};
    SEquipSlot sEquip[4];
    uint16_t wFatePercent[4] = {};
};

// Entry `index` (0..16) of the record; false, and entry left as it was, outside that range.
bool ReadRankHeroEntry(const SRankBaseInfo& record, int index, SRankHeroEntry& entry);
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

    // ---- The two lists of the arena screen, filled by the rank replies in parts.
    static constexpr int kMaxTopRecords = 20;
    static constexpr int kMaxChallengeRecords = 8;
    // Everything back to its first state: lists, counts and flags empty, own rank 0, indices -1.
    void initialzieData();
    // Empty the top list (records, count, complete flag, own index) / the list of opponents. An
    // own index goes with its list: a player who fell out of a list has no row in it.
    void initializeAreanData();
    void initizlizeCompetitionData();
    // Store at the index of the list's count and count it, the ranking value replaced by the
    // rank tier's honour and the player's own record noted; false (nothing stored) when full.
    bool initialzieAreanRankInfo(const GameNet::SRankBaseInfo& record);
    bool initialzieCompetitionRankInfo(const GameNet::SRankBaseInfo& record);
    // The first honour row, in id order, whose tier holds the record's rank (compared unsigned)
    // sets the ranking value to its honour; with no such row the record stays as received.
    static void initialzieRankHonur(GameNet::SRankBaseInfo& record);
    // That row's stones, 0 with no row.
    static int getRankStone(const GameNet::SRankBaseInfo& record);
    // When the record is the player's own: its index and its rank become the own ones.
    void setMyAreanSelfRank(const GameNet::SRankBaseInfo& record, int index);
    void setMyCompetitionSelfRank(const GameNet::SRankBaseInfo& record, int index);
    int getAreanRankCount() const { return m_byTopCount; }
    int getCompetitionRankCount() const { return m_byChallengeCount; }
    const GameNet::SRankBaseInfo& getAreanRankInfo(int index) const { return m_top[clampIndex(index, m_byTopCount)]; }
    const GameNet::SRankBaseInfo& getCompetitionRankInfo(int index) const {
        return m_challenge[clampIndex(index, m_byChallengeCount)];
    }
    // The own rows, -1 while the player's record is not in that list.
    int getMyAreanIndex() const { return m_iSelfTopIdx; }
    int getMyCompetitionIndex() const { return m_iSelfChallengeIdx; }
    void setTopComplete(int flag) { m_byTopComplete = static_cast<uint8_t>(flag); }
    void setChallengeComplete(int flag) { m_byChallengeComplete = static_cast<uint8_t>(flag); }
    int getTopComplete() const { return m_byTopComplete; }
    int getChallengeComplete() const { return m_byChallengeComplete; }
    // True once both lists are complete and neither is empty: the caller then opens or refreshes
    // the arena screen.
    bool initialzeDataFinish() const {
        return m_byTopComplete == 1 && m_byChallengeComplete == 1 && m_byTopCount > 0 && m_byChallengeCount > 0;
    }

    // The opponent chosen in the challenge list: its entry becomes the chosen opponent's. False,
    // nothing changed, for an index outside the list.
    bool setCompetitionIndex(int index);
    int getCompetitionIndex() const { return m_iCompetitionIdx; }

    // The heroes of top entry / challenge entry i, rebuilt (the earlier ones destroyed); false
    // and nothing built for an index outside the list.
    bool createRankPlayerAreanCHero(int index);
    bool createRankPlayerCompetitionCHero(int index);
    // Builds the heroes of the record's nonzero hero entries into list, in entry order: level,
    // evolution, ShengGe, skills and fates from the entry, the bonuses of its equipment, the suit
    // bonus with two or more pieces, then the passives over the whole list. Missing hero or
    // equipment rows are skipped.
    static void newCHero(const GameNet::SRankBaseInfo& record, std::vector<std::unique_ptr<Data::CHero>>& list);
    const std::vector<std::unique_ptr<Data::CHero>>& getAreanHeroes() const { return m_topHeroes; }
    void releaseAreanRankVector();

    // True when a won challenge swaps the ranks: the opponent's rank number is smaller (better)
    // than the player's own.
    bool judgeSwitchRank() const;

private:
    static int clampIndex(int index, int count) { return index >= 0 && index < count ? index : 0; }

    GameNet::SRankBaseInfo m_opponent;
    GameNet::SRankBaseInfo m_top[kMaxTopRecords];
    GameNet::SRankBaseInfo m_challenge[kMaxChallengeRecords];
    uint8_t m_byTopComplete = 0;
    uint8_t m_byChallengeComplete = 0;
    uint8_t m_byChallengeCount = 0;
    uint8_t m_byTopCount = 0;
    int m_iSelfRank = 0;
    int m_iCompetitionIdx = -1;
    int m_iSelfChallengeIdx = -1;
    int m_iSpare = -1;
    int m_iSelfTopIdx = -1;
    int m_iAfterBattle = 0;
    std::vector<std::unique_ptr<Data::CHero>> m_topHeroes;
    std::vector<std::unique_ptr<Data::CHero>> m_heroes;
};

}  // namespace Dunmarrow
