#pragma once
// Battle-value activity: value kinds to task ids, and the task rows.
#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {

struct SActivityTypeID {
    int iKind = 0;
    int iFinishedId = 0;
    int iRewardId = 0;
};

class CActivityTypeIDData : public CProperty {
public:
    int getValueFineshedID(int kind) const;
    int getValueRewardID(int kind) const;
    int getFinishedNum() const { return m_iFinishedNum; }
    int getRewardNum() const { return m_iRewardNum; }

protected:
    void readBuffer() override;

private:
    CKeyedRows<SActivityTypeID> m_rows;
    int m_iFinishedNum = 0;
    int m_iRewardNum = 0;
};

struct SActivityBasicData {
    static constexpr int kBattleValueKind = 1;
    int iId = 0;
    int iKind = 0;
    const char* szText = nullptr;
    int iThreshold = 0;
    int aiValue[2] = {};
    SAwardTextEntry aEntry[4];
    bool bAwardFlag = false;
};

class CActivityBasicData : public CProperty {
public:
    const SActivityBasicData* getActivityBasicData(int id) const;
    void setAwardFlag(int id, bool flag);
    bool IsExistRedFlag() const;
    void ReleaseLoginData();

protected:
    void readBuffer() override;

private:
    CKeyedRows<SActivityBasicData> m_rows;
};

// The activity-info row that a value kind leads to: the reward id for kind 2, else the
// finished id, looked up in the activity-info table; null (failed-check line) when missing.
const SActivityBasicData* FindBattleValueActivityInfo(const CActivityTypeIDData& types,
                                                      const CActivityBasicData& infos, int kind, int index);

}  // namespace Dunmarrow
