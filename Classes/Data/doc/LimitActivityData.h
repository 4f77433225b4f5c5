#pragma once
// Limited-time activity tasks.
#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {

struct SLimitActivityData {
    int iId = 0;
    int iValue = 0;
    const char* aszText[2] = {};
    int iKind = 0;
    int iTarget = 0;
    int iExtra = 0;
    SAwardTriple aAward[4];
    int aiTail[2] = {};
};

class CLimitActivityData : public CProperty {
public:
    const SLimitActivityData* GetBaseDataByID(int id) const { return m_rows.find(id); }
    int getLimitActivityTypeByID(int id) const;
    int GetLimitActivityNum() const { return m_rows.size(); }
    void SetUIDataInfo(const SLimitActivityData* row);
    // Registers every row again (for UI data created after the load).
    void RegisterAllUIItems();

protected:
    void readBuffer() override;

private:
    CKeyedRows<SLimitActivityData> m_rows;
};

}  // namespace Dunmarrow
