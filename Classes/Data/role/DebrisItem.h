#pragma once
// Hero or equipment fragments with a pile count; owned by the player's debris lists.
#include "Data/role/RoleRecords.h"

#include <cstdint>

namespace Dunmarrow {

struct SHeroBaseData;
struct SEquipBaseData;

namespace Data {

constexpr int kDebrisHero = 7;
constexpr int kDebrisEquip = 8;

class CDebrisItem {
public:
    // Tops up the player's pile of that kind and id, or builds and adds a new one. Award
    // counts above 65,535 clamp to a full pile. Returns the pile, or null when nothing is held.
    static CDebrisItem* CreateDebrisByAward(const GameNet::SSAwardItem& award);

    void InitDebrisInfo(int id, int kind, uint16_t count);
    // A count below 1 makes the player destroy the debris: do not use it afterwards.
    void SetDebrisPileNum(int count);

    uint16_t GetID() const { return m_wId; }
    uint8_t GetKind() const { return m_byKind; }
    uint16_t GetPileNum() const { return m_wPileNum; }
    const SHeroBaseData* GetDebrisHeroBase() const;
    const SEquipBaseData* GetDebrisEquipBase() const;
    int64_t GetSortKey() const;

private:
    uint16_t m_wId = 0;
    uint8_t m_byKind = 0;
    uint16_t m_wPileNum = 0;
    const SHeroBaseData* m_pHeroBase = nullptr;
    const SEquipBaseData* m_pEquipBase = nullptr;
};

bool CompareDebris(const CDebrisItem* a, const CDebrisItem* b);

}  // namespace Data
}  // namespace Dunmarrow
