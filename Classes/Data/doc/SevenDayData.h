#pragma once
// Seven-day carnival tasks and total rewards.
#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {

struct SSevenDayCarnivalData {
    int iId = 0;
    int iDay = 0;
    int iPage = 0;
    const char* szTitle = nullptr;
    const char* szText = nullptr;
    int iProgressType = 0;
    int iTarget = 0;
    int iValue = 0;
    SAwardTriple aAward[4];
    int aiExtra[2] = {};
    bool bRewardTaken = false;
};

class CSevenDayCarnivalData : public CProperty {
public:
    const SSevenDayCarnivalData* GetSevenDayBaseDataByID(int id) const { return m_rows.find(id); }
    // Row number n (1..R); a number outside touches nothing.
    void SetRewardFlag(int n, bool taken);
    int GetSevenDayBaseDataNum() const { return m_rows.size(); }
    const SSevenDayCarnivalData* GetSevenDayBaseDataByNumber(int n) const { return m_rows.byNumber(n); }
    int GetSevenDayFinishReward() const;
    void SetUIItemData(const SSevenDayCarnivalData* row);
    // Registers every row again (for UI data created after the load).
    void RegisterAllUIItems();
    void ReleaseLoginData();

protected:
    void readBuffer() override;

private:
    CKeyedRows<SSevenDayCarnivalData> m_rows;
};

struct SSevenDayAwardData {
    int aiValue[4] = {};  // [0] id, [3] reward count
};

class CSevenDayAllAwardData : public CProperty {
public:
    const SSevenDayAwardData* GetSevenDayAwardByID(int id) const { return m_rows.find(id); }
    int GetSevenDayAwardNum() const { return m_rows.size(); }

protected:
    void readBuffer() override;

private:
    CKeyedRows<SSevenDayAwardData> m_rows;
};

}  // namespace Dunmarrow
