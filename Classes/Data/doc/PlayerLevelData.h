#pragma once
// Player levels (experience, limits, captain shield) and the bag enlargements.
#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {

struct SPlayerBaseData {
    enum EField {
        kLevel = 0,
        kMaxStamina = 1,
        kLevelUpExp = 2,
        kFriendLimit = 5,
        kEquipBagLimit = 9,
        kLevelUpStamina = 10,
        kCaptainShield = 12,
        kGiftsGivenPerDay = 13,
        kGiftsReceivedPerDay = 14,
        kStaminaPerGift = 15,
        kFieldCount = 16
    };
    int aiValue[kFieldCount] = {};

    int Get(int field) const { return field >= 0 && field < kFieldCount ? aiValue[field] : 0; }
    int GetMaxStamina() const { return aiValue[kMaxStamina]; }
    int GetLevelUpExp() const { return aiValue[kLevelUpExp]; }
    int GetEquipBagLimit() const { return aiValue[kEquipBagLimit]; }
    int GetLevelUpStamina() const { return aiValue[kLevelUpStamina]; }
    // 0 in the file means 1000.
    int GetCaptainShield() const { return aiValue[kCaptainShield] ? aiValue[kCaptainShield] : 1000; }
};

class CPlayerBaseDataList : public CProperty {
public:
    // The row of level 1..R; otherwise the lookup error and the first row (null when empty).
    const SPlayerBaseData* GetPlayerBaseByLvl(int level) const;
    int GetMaxLevel() const { return m_rows.size(); }
    // Percentage applied to each level's experience while reading (default 100).
    void SetLevelUpExpRate(int rate) { m_iExpRate = rate; }

protected:
    void readBuffer() override;

private:
    CRowArray<SPlayerBaseData> m_rows;
    int m_iExpRate = 100;
};

struct SEnlargeBagData {
    int iNumber = 0;
    int iValue = 0;
    int iSlots = 0;  // slots this enlargement adds
};

class CEnlargeBagDataList : public CProperty {
public:
    // The row of enlargement 1..R; otherwise the lookup error and the first row (null when empty).
    const SEnlargeBagData* GetEnlargeBagBaseByTimes(int n) const;
    int GetEnlargeNum() const { return m_rows.size(); }

protected:
    void readBuffer() override;

private:
    CRowArray<SEnlargeBagData> m_rows;
};

}  // namespace Dunmarrow
