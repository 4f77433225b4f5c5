#pragma once
// What an equipment slot action is about, shared by the lineup, the hero detail pop-up, the
// equipment bag and the picker; and the bag slots ticked in the hero and equipment pickers and
// the sale and decompose lists. Both are emptied at every release of a login's data, and the
// slot action forgets a piece or a hero the moment that object is destroyed, so no screen
// reaches a freed object through it.
#include <cstdint>
#include <vector>

namespace Dunmarrow {
namespace Data {

class CEquip;
class CHero;

struct EquipDeckInfo {
    CEquip* pEquip = nullptr;  // the piece in the slot when the action started; null: empty slot
    CHero* pHero = nullptr;    // the hero whose slot it is
    int iSlot = -1;            // equipment position 1 to 4; -1 none (the bag lists every position)
    int iCallerMode = -1;      // -1 none, 0 equipment bag, 1 lineup, 2 hero detail pop-up
    float fChange = 0;         // the property value before the move, then the change after it

    // Pointers null, slot and caller mode -1, change 0.
    void Reset() { *this = EquipDeckInfo(); }
};
extern EquipDeckInfo g_sEquipDeck;

// Bag slots (16-bit) of the ticked pieces or heroes, in the order they were ticked.
extern std::vector<uint16_t> g_ChooseHeroIndexList;

// Called by the piece and hero destructors: reset g_sEquipDeck when it names the object.
void ForgetEquipDeckPiece(const CEquip* piece);
void ForgetEquipDeckHero(const CHero* hero);
// The reset of a login's release: g_sEquipDeck and g_ChooseHeroIndexList.
void ResetEquipDeckState();

}  // namespace Data
}  // namespace Dunmarrow
