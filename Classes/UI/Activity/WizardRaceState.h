#pragma once
// The wizard race: ten entrants (server entrants from slot 0, robots after them up to slot 8,
// the player at slot 9), their heat times and totals, and the standings by total time. The
// battle front sits above this data, so it lends its heat timer through IWizardHeatSource; the
// entrant pop-up sits above it too and is reached through IWizardHeatResult.
//
// The standings sort by total time and then by entrant index, a strict order: entrants with
// equal totals keep a fixed order instead of one that changes from heat to heat.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "UI/Seams/BattleReplySeams.h"

namespace Dunmarrow {

namespace GameNet {
// One entrant as the server sends it: 81 bytes, little-endian.
struct SWizardCharInfo {
    static constexpr size_t kSize = 81;
    static constexpr size_t kNameSize = 24;
    uint64_t qwRoleId = 0;  // 0 for a robot
    char szName[kNameSize] = {};
    uint8_t byGender = 0;
    uint16_t wLevel = 0;
    uint16_t wHeroId = 0;
    uint32_t adwTime[10] = {};  // heat times in ms, heat 0 first
    uint32_t dwBattleValue = 0;

    // Reads the 81 bytes; false (the record left as it was) when fewer are given. The name is
    // terminated inside its field.
    static bool Read(const uint8_t* bytes, size_t size, SWizardCharInfo& out);
};
}  // namespace GameNet

// What the entrant pop-up shows.
enum EnumWizardShowType { WST_JOIN_LIST = 1, WST_ROUND_RESULT = 2 };

// One entrant of the race. A new entrant is all zeros.
struct strWizardPlayerInfo {
    enum { KIND_SERVER = 0, KIND_ROBOT = 1, KIND_SELF = 3 };
    static constexpr int kHeats = 10;
    GameNet::SWizardCharInfo sInfo;
    int32_t iKind = KIND_SERVER;
    int32_t iPreRank = 0;  // 0: none
    int32_t iRank = 0;     // 1 to 10, 0: not ranked yet
    uint32_t uLastTime = 0;
    uint32_t uTotalTime = 0;

    void initializeMagicPlayerInfo(const GameNet::SWizardCharInfo* info);
    void initializeRobotPlayerInfo();
    void initializeSelfInfo();
    void setTime(int trunk, float seconds);
    void accumulationTime(int trunk);
};

// The battle front's side of a heat: the time fought so far and the heat (wave) being fought.
class IWizardHeatSource {
public:
    virtual ~IWizardHeatSource() = default;
    // Answers the heat timer in seconds and restarts it at 0.
    virtual float TakeHeatTime() = 0;
    virtual int GetHeatIndex() const = 0;
};

// The entrant pop-up: the standings after each heat, the join list at the race start; null
// until the wizard screens register.
class IWizardHeatResult {
public:
    virtual ~IWizardHeatResult() = default;
    virtual void showHeatResult(int heat) = 0;
    virtual void showJoinList() {}
};

class CEventWizardManager : public IWizardRaceData {
public:
    static constexpr int kHeats = 10;
    static constexpr int kEntrants = 10;
    static constexpr int kSelfIndex = 9;

    static CEventWizardManager* sharedEventWizardManager();
    static void StaticDestroy();

    // The battle front installs itself; null detaches it.
    void setHeatSource(IWizardHeatSource* source) { m_pHeatSource = source; }
    void setHeatResult(IWizardHeatResult* result) { m_pHeatResult = result; }

    // Race start, in this order: initializeData, the server entrants, robots from the first
    // free slot, the player.
    void initializeData() override;
    void initializeWizardPlayerInfo(int index, const uint8_t* racer) override;
    void initializeWizardPlayerInfo(int index, const GameNet::SWizardCharInfo* info);
    void initializeRobotInfo(int from) override;
    void initializeSelfInfo();
    void updateWizardJoinLayer(int type) override;

    void setSelfTime(int trunk, float seconds);
    void accumulationTime(int trunk);
    // After a heat: the front's heat time (restarting it) becomes the player's time of the
    // front's current heat, every entrant's total grows by its time of that heat, and the
    // standings pop-up opens.
    void setTrunkInfo();

    void qsrotPlayerRankByTime();
    static int cmpTimeInfo(const void* a, const void* b);
    // Entrants in rank order, their ranks updated (previous rank = the rank before).
    void getSortListInfo(std::vector<strWizardPlayerInfo*>& out);
    // Entrants in index order, every rank and previous rank cleared.
    void getNameListInfo(std::vector<strWizardPlayerInfo*>& out);

    const strWizardPlayerInfo& entrant(int index) const { return m_aPlayers[clampIndex(index)]; }
    strWizardPlayerInfo& entrant(int index) { return m_aPlayers[clampIndex(index)]; }

    // The player's entry as the settlement reads it.
    void setSelfRank(int rank) { m_aPlayers[kSelfIndex].iRank = rank; }
    int getSelfRank() const { return m_aPlayers[kSelfIndex].iRank; }
    // The player's time of a heat in milliseconds; 0 outside heats 0 to 9.
    uint32_t getSelfTime(int heat) const;
    uint32_t getSelfTotalTime() const { return m_aPlayers[kSelfIndex].uTotalTime; }

private:
    struct SSortPair {
        int32_t iIndex;
        uint32_t uTotal;
    };
    static int clampIndex(int index) { return index < 0 ? 0 : (index >= kEntrants ? kEntrants - 1 : index); }

    IWizardHeatSource* m_pHeatSource = nullptr;
    IWizardHeatResult* m_pHeatResult = nullptr;
    SSortPair m_aSort[kEntrants] = {};
    strWizardPlayerInfo m_aPlayers[kEntrants];
};

}  // namespace Dunmarrow
