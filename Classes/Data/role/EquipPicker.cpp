/*
 * Holds the shared slot action and tick list and resets them; the Forget functions only compare
 * addresses, so a destructor can pass its own object.
 */
#include "Data/role/EquipPicker.h"


namespace Dunmarrow {
namespace Data {

EquipDeckInfo g_sEquipDeck;
std::vector<uint16_t> g_ChooseHeroIndexList;

void ForgetEquipDeckPiece(const CEquip* piece) {
    if (piece && g_sEquipDeck.pEquip == piece) g_sEquipDeck.Reset();
}

void ForgetEquipDeckHero(const CHero* hero) {
    if (hero && g_sEquipDeck.pHero == hero) g_sEquipDeck.Reset();
}

void ResetEquipDeckState() {
    g_sEquipDeck.Reset();
    g_ChooseHeroIndexList.clear();
}

}  // namespace Data
}  // namespace Dunmarrow
