#pragma once
// The hero and equipment screens' shared state joins the game here: the per-login reset
// empties the ticked bag slots and the equipment slot action (RegisterHeroCommon, called by
// the application delegate before the first frame).
#include "Data/role/EquipPicker.h"
#include "UI/HeroCommon/HeroActions.h"
#include "UI/HeroCommon/HeroTexts.h"

namespace Dunmarrow {

using Data::g_ChooseHeroIndexList;

void RegisterHeroCommon();

}  // namespace Dunmarrow
