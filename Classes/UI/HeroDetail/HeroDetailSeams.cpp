/*
 * Turns each refresh into an OpenPopup call under a fixed name; only the material finger passes an
 * argument, the slot number.
 */
#include "UI/HeroDetail/HeroDetailSeams.h"

#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"

namespace Dunmarrow {

void RefreshSkillsPage() { OpenPopup(kSkillPageRefresh); }
void RefreshBreakthroughSouls() { OpenPopup(kBreakPageSoulsRefresh); }
void RefreshEvolutionMaterials() { OpenPopup(kEvolutionPageMaterialsRefresh); }
void SetMaterialFinger(int slot) { OpenPopup(kEventMaterialFingerDoor, slot); }

}  // namespace Dunmarrow
