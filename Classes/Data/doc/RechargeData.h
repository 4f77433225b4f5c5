#pragma once
// Recharge goods, VIP levels and privileges, and the gold purchase prices.
#include <map>
#include <string>
#include <vector>

#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {

struct SShopRechargeBaseData {
    int iKind = 0;  // 1 monthly card, 2 growth plan, else a diamond pack; bit of its first-charge flag
    int iPrice = 0;
    int iNormalBonus = 0;
    int iFirstBonus = 0;

    bool IsMonthlyCard() const { return iKind == 1; }
    bool IsGrownthPlan() const { return iKind == 2; }
    bool getFeeTag() const;
    int getBuyDiamond() const;
    int getRewardDiamond() const;
};

class CShopRechargeData : public CProperty {
public:
    // Row i, else the error line and the first row (null for an empty table).
    const SShopRechargeBaseData* GetShopRechargeDataByIndex(int i) const;
    int GetShopRechargeNum() const { return m_rows.size(); }
    bool GetFirshRechargeFlag() const;

protected:
    void readBuffer() override;

private:
    CRowArray<SShopRechargeBaseData> m_rows;
};

struct SVipBaseData {
    int iVipLevel = 0;
    int iChargeNeeded = 0;
    const char* szPrivilege = nullptr;
    std::vector<std::vector<std::string>> vPrivilegeLines;  // lines of parts
    int iGiftPrice = 0;  // already x the VIP cost rate
    int iGiftCount = 0;  // 0..4
    SAwardTriple aGift[4];
};

class CVipBaseData : public CProperty {
public:
    static constexpr int kGiftMax = 4;
    const SVipBaseData* GetVipBaseDataByVipLvl(int level) const { return m_rows.byNumber(level); }
    int GetVipBaseNum() const { return m_rows.size(); }
    // Splits on ';' into lines and each line on '*' into parts; empty pieces are skipped.
    static std::vector<std::vector<std::string>> SplitPrivilegeText(const char* text);

protected:
    void readBuffer() override;

private:
    CRowArray<SVipBaseData> m_rows;
};

struct SVipPrivilegeData {
    int aiValue[2] = {};
    int iAuguryMinutes = 0;
};

class CVipPrivilegeData : public CProperty {
public:
    const SVipPrivilegeData* GetVipPrivilegeDataByVipLvl(int level) const { return m_rows.at(level); }
    int GetVipPrivilegeNum() const { return m_rows.size(); }

protected:
    void readBuffer() override;

private:
    CRowArray<SVipPrivilegeData> m_rows;
};

struct SMoneyProductData {
    int iDailyTimes = 0;
    int iCostDiamond = 0;
    int iVipLevel = 0;
};

class CMoneyProductData : public CProperty {
public:
    int GetTotalTimesByVipLvl(int vipLevel) const;
    int GetCostDiamondNumByTimes(int n) const;
    int GetMoneyProductNum() const { return m_rows.size(); }

protected:
    void readBuffer() override;

private:
    CRowArray<SMoneyProductData> m_rows;
    std::map<int, int> m_mVipTimes;
};

}  // namespace Dunmarrow
