#pragma once
// Login and charge event rewards: the award groups by id range, the thirty-day debris per
// month, and the charge-bonus groups by kind and index.
#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {

struct SAwardBaseData {
    int iId = 0;
    const char* szText = nullptr;
    int iThreshold = 0;
    int iEntryCount = 0;
    int iVipLevel = 0;
    SAwardTextEntry aEntry[4];
};

class CAwardBaseData : public CProperty {
public:
    struct SGroup {
        int iFirst = 0;
        int iCount = 0;
    };

    const SAwardBaseData* GetOpenServerAward(int i) const { return groupRow(m_OpenServer, i); }
    const SAwardBaseData* getSigninAward(int i) const { return groupRow(m_Signin, i); }
    const SAwardBaseData* GetPlotCompetitionAward(int i) const { return groupRow(m_PlotCompetition, i); }
    const SAwardBaseData* GetChargeSuccessionAward(int i) const { return groupRow(m_ChargeSuccession, i); }
    const SAwardBaseData* getFirstFeeAward() const { return m_rows.at(m_iFirstFee); }
    const SAwardBaseData* getMonthlyCardAward() const { return m_rows.at(m_iMonthlyCard); }

    int GetOpenServerAwardNum() const { return m_OpenServer.iCount; }
    int getSigninAwardNum() const { return m_Signin.iCount; }
    int GetPlotCompetitionAwardNum() const { return m_PlotCompetition.iCount; }
    int GetChargeSuccessionAwardNum() const { return m_ChargeSuccession.iCount; }

protected:
    void readBuffer() override;

private:
    const SAwardBaseData* groupRow(const SGroup& group, int i) const;

    CRowArray<SAwardBaseData> m_rows;
    SGroup m_OpenServer, m_Signin, m_PlotCompetition, m_ChargeSuccession;
    int m_iFirstFee = -1;
    int m_iMonthlyCard = -1;
};

struct S30DaysDebrisData {
    int iMonth = 0;
    int iValue = 0;
    const char* szText = nullptr;
    int iDebrisId = 0;
    int iDebrisCount = 0;
};

class C30DaysDebrisTurn : public CProperty {
public:
    const S30DaysDebrisData* Get30DaysDebrisByMonth(int month) const {
        return month >= 1 && month <= 12 ? m_rows.byNumber(month) : nullptr;
    }

protected:
    void readBuffer() override;

private:
    CRowArray<S30DaysDebrisData> m_rows;
};

struct SChargeExtraData {
    int iId = 0;
    const char* szText = nullptr;
    int iIndex = 0;
    int iKind = 0;  // 1, 2 or 3
    int iChargeValue = 0;
    int iEntryCount = 0;
    int iVipLevel = 0;
    SAwardTextEntry aEntry[4];
};

class CChargeExtraBaseData : public CProperty {
public:
    int GetFixedExtraNum(int index, int kind) const;
    // The group's first row; null outside the ranges or for a group without rows.
    const SChargeExtraData* GetFixedExtraBaseData(int index, int kind) const;
    // Row n (1 to the group's count) of a group; null outside it, or when the table's row there
    // belongs to another group (a group whose rows are not consecutive).
    const SChargeExtraData* GetFixedExtraRow(int index, int kind, int n) const;
    int GetFixedExtraChargeValue(int kind, int index, int n) const;
    // Highest index of a kind (16, 8, 4), 0 for another kind.
    static int IndexMax(int kind);

protected:
    void readBuffer() override;

private:
    struct SGroup {
        int iFirst = 0;
        int iCount = 0;
    };
    const SGroup* group(int kind, int index) const;

    CRowArray<SChargeExtraData> m_rows;
    SGroup m_aKind1[16], m_aKind2[8], m_aKind3[4];
};

}  // namespace Dunmarrow
