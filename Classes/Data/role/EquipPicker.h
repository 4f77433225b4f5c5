#pragma once
// The equipment picker's state, kept for the equipment bag lists (the slot filters them).
namespace Dunmarrow {
namespace Data {

class CEquip;
class CHero;

struct SEquipDeck {
    CEquip* pEquip = nullptr;
    CHero* pHero = nullptr;
    int iSlot = -1;        // equipment position the picker lists, -1 every position
    int iCallerMode = -1;
    int iStatChange = 0;
};
extern SEquipDeck g_sEquipDeck;

}  // namespace Data
}  // namespace Dunmarrow
