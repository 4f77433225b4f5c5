#pragma once
// Newbie-guide steps and the function-unlock notices by player level.
#include <map>

#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {

struct SFreshmanGuide {
    int iGuideId = 0;
    int iStepKind = 0;   // 1: the mask stays up when the next step has the same layer
    int iLayer = 0;
    int iIndicator = 0;  // non-zero: the mask plays its pointing animation
    int iResume = 0;
    int iEndMark = 0;    // non-zero on a section's last step
    const char* szText = nullptr;
    int iPosX = 0, iPosY = 0;
    int iMaskValue = 0;
    int iStepGroup = 0;
    int iArrowOnly = 0;
};

class CFreshmanGuideData : public CProperty {
public:
    const SFreshmanGuide* getFreshmanGuideInfo(int guideId) const;
    int GetGuideNum() const { return m_rows.size(); }
    const CRowArray<SFreshmanGuide>& rows() const { return m_rows; }

protected:
    void readBuffer() override;

private:
    CRowArray<SFreshmanGuide> m_rows;
    std::map<int, int> m_index;  // a later row of the same guide id replaces the earlier one
};

struct SFunctionOpen {
    int iLevel = 0;
    int aiValue[2] = {};
    const char* szTitle = nullptr;
    const char* szDescription = nullptr;
    int aiShow[4] = {};
};

class COpenFunctionData : public CProperty {
public:
    const SFunctionOpen* GetOpenFunctionBaseByLvl(int level) const { return m_rows.find(level); }

protected:
    void readBuffer() override;

private:
    CKeyedRows<SFunctionOpen> m_rows;
};

}  // namespace Dunmarrow
