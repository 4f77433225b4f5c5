#pragma once
// Quiz duel and arena tables: the streak table, the two robot tables and the honour ranges.
#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {

// Number of quiz-duel robots; a random robot is drawn as random mod this + 1.
extern int g_iPkRobootNum;

struct SContinueAnswerData {
    int iStreak = 0;
    int iPercent = 0;
};

class CContinueAnswerData : public CProperty {
public:
    int GetContinueAnswerNum() const { return m_rows.size(); }
    const SContinueAnswerData* GetContinueAnswerByIndex(int i) const { return m_rows.at(i); }

protected:
    void readBuffer() override;

private:
    CRowArray<SContinueAnswerData> m_rows;
};

struct SPkRobootData {
    struct SProfile {
        int iMinTime = 0;
        int iMaxTime = 0;
        int iRightPercent = 0;
    };
    int iId = 0;
    SProfile aProfile[3];
};

class CSPkRobootData : public CProperty {
public:
    const SPkRobootData* GetPkRobootDataByID(int id) const;

protected:
    void readBuffer() override;

private:
    CKeyedRows<SPkRobootData> m_rows;
};

struct SMagicRobotData {
    int iId = 0;
    const char* szName = nullptr;
    int aiInfo[4] = {};     // [1] goes into the robot opponent's record
    int aiLineup[10] = {};  // the robot opponent's lineup
};

class CMagicRobotData : public CProperty {
public:
    const SMagicRobotData* GetMagicRobotDataByID(int id) const;
    int GetMagicRobotNum() const { return m_rows.size(); }

protected:
    void readBuffer() override;

private:
    CKeyedRows<SMagicRobotData> m_rows;
};

struct SCompetitionHonurData {
    int iId = 0;
    unsigned int uFirstRank = 0;
    unsigned int uLastRank = 0;
    int iStones = 0;
    int iHonour = 0;
};

class CSCompetitionHonurData : public CProperty {
public:
    const SCompetitionHonurData* GetCompetitionHonurDataByID(int id) const;
    int GetCompetitionHonurNum() const { return m_rows.size(); }

protected:
    void readBuffer() override;

private:
    CKeyedRows<SCompetitionHonurData> m_rows;
};

}  // namespace Dunmarrow
