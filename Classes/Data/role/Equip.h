#pragma once
// One equipment piece: base row, enhance and refine levels, its three values, its wearer.
#include "Data/role/GameObject.h"
#include "Data/role/RoleRecords.h"

#include <cstdint>

namespace Dunmarrow {

struct SEquipBaseData;

namespace Data {

class CHero;

class CEquip : public CGameObject {
public:
    ~CEquip() override;

    static CEquip* new_equip();
    // Null for a null record or a base id without a row.
    static CEquip* ConstructEquip(const GameNet::SSCEquip* record);

    void SetBase(const SEquipBaseData* row) { m_pBase = row; }
    const SEquipBaseData* GetBase() const;
    int GetBaseID() const;
    int GetQuality() const;
    int GetEquipPos() const;

    void SetEnhanceLevel(uint16_t level);
    void SetRefineLevel(uint16_t level);
    uint16_t GetEnhanceLevel() const { return m_wEnhanceLvl; }
    uint16_t GetRefineLevel() const { return m_wRefineLvl; }
    float GetRefinePropValByLvl(int level, int which) const;
    float GetRefinePropValByLvlForShow(int level, int which) const { return GetRefinePropValByLvl(level, which); }
    int GetBasePropValForShow() const;
    float GetEquipBattlePropValue(int i) const { return i >= 0 && i < 3 ? m_fValues[i] : 0.f; }
    int GetBattlePropValueForShow() const;
    void GetEquipBattleFloatData(float out[3]) const;

    // Moves the piece onto a hero (swapping with what that hero wore in the slot) or off.
    void SetOwner(CHero* hero);
    CHero* GetOwner() const { return m_pOwner; }

    int GetSellPrice() const;
    int GetSellFuShiPrice() const;
    void calcEquipAscendSortKey();
    void calcEquipQtKey();
    int32_t GetAscendKey() const { return m_iAscendKey; }
    int32_t GetQualityKey() const { return m_iQualityKey; }

private:
    CEquip() : CGameObject(ET_EQUIP) {}
    void SetBattleValue();

    const SEquipBaseData* m_pBase = nullptr;
    uint16_t m_wEnhanceLvl = 0;
    uint16_t m_wRefineLvl = 0;
    float m_fValues[3] = {};
    CHero* m_pOwner = nullptr;
    int32_t m_iAscendKey = 0;
    int32_t m_iQualityKey = 0;
};

}  // namespace Data
}  // namespace Dunmarrow
