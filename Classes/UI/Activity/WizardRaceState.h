#pragma once
// The wizard race as the battle reads and writes it: the player's own entry (its rank and its
// ten heat times) and the heat hand-over at the end of each heat. The battle front sits above
// this data, so it lends its heat timer through IWizardHeatSource instead of being included.
#include <cstdint>

namespace Dunmarrow {

// The battle front's side of a heat: the time fought so far and the heat (wave) being fought.
class IWizardHeatSource {
public:
    virtual ~IWizardHeatSource() = default;
    // Answers the heat timer in seconds and restarts it at 0.
    virtual float TakeHeatTime() = 0;
    virtual int GetHeatIndex() const = 0;
};

// The heat result page, shown after each heat; null until that screen exists.
class IWizardHeatResult {
public:
    virtual ~IWizardHeatResult() = default;
    virtual void showHeatResult(int heat) = 0;
};

class CEventWizardManager {
public:
    static constexpr int kHeats = 10;

    static CEventWizardManager* sharedEventWizardManager();

    // The battle front installs itself; null detaches it.
    void setHeatSource(IWizardHeatSource* source) { m_pHeatSource = source; }
    void setHeatResult(IWizardHeatResult* result) { m_pHeatResult = result; }

    // The player's current rank in the race, 1 to 10, 0 before the first ranking.
    void setSelfRank(int rank) { m_iSelfRank = rank; }
    int getSelfRank() const { return m_iSelfRank; }
    // The player's time of a heat in milliseconds; 0 outside heats 0 to 9.
    uint32_t getSelfTime(int heat) const;
    void setSelfTime(int heat, float seconds);
    uint32_t getSelfTotalTime() const { return m_uSelfTotal; }
    // Clears the player's times and rank.
    void initializeSelfInfo();

    // After a heat: takes the front's heat time (restarting it), stores it as the player's time
    // of the front's current heat, adds up the heat times and shows the heat result.
    void setTrunkInfo();

private:
    IWizardHeatSource* m_pHeatSource = nullptr;
    IWizardHeatResult* m_pHeatResult = nullptr;
    int m_iSelfRank = 0;
    uint32_t m_auSelfTime[kHeats] = {};
    uint32_t m_uSelfTotal = 0;
};

}  // namespace Dunmarrow
