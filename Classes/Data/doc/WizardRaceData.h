#pragma once
// Wizard race: the stage by player level and the rank rewards.
#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {

struct SWizardMatchData {
    int iId = 0;
    int iLowestLevel = 0;
    int iHighestLevel = 0;
    int iMissionId = 0;
    int aiLevelInfo[10][3] = {};
};

class CWizardMatchData : public CProperty {
public:
    const SWizardMatchData* getWizardMatchBase(int level) const;
    int getWizardMatchBaseNum() const { return m_rows.size(); }

protected:
    void readBuffer() override;

private:
    CRowArray<SWizardMatchData> m_rows;
};

struct SWizardRankData {
    int aiValue[18] = {};  // 0, 1 from the file; 2 has no field; 3..17 five entries of three
};

class CWizardRankBaseData : public CProperty {
public:
    const SWizardRankData* getWizardRankBase(int index) const;
    int getWizardRankBaseNum() const { return m_rows.size(); }

protected:
    void readBuffer() override;

private:
    CRowArray<SWizardRankData> m_rows;
};

}  // namespace Dunmarrow
