/*
 * Works out the bag's level limits from the loaded game tables and packs a piece's state into one
 * sortable number. The limits fall to 0 while the tables are not loaded.
 */
#include "UI/Equip/Bag/EquipBagRules.h"

#include <algorithm>
#include <cstdio>

#include "Config/GameConfig.h"
#include "Data/doc/EquipData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Equip.h"
#include "Data/role/RoleTables.h"
#include "UI/Tips/BattlePropNames.h"

namespace Dunmarrow {
namespace EquipBagRules {

int HighestEnhanceLevel() { return GGameDataMgr ? GGameDataMgr->m_EquipEhanceData.GetMaxLevel() : 0; }

int HighestRefineLevel(const SEquipBaseData* row) {
    if (!row || !GGameDataMgr) return 0;
    // A row's highest level past the refine table's last row stops there: no cost beyond it.
    return std::min(row->GetMaxRefineLevel(), GGameDataMgr->m_EquipRefineData.GetMaxLevel());
}

int RefineUnlockLevel() { return g_iLevelLimit[kRefineUnlockEntry]; }

std::string MainPropText(const Data::CEquip& piece) {
    char text[320];
    std::snprintf(text, sizeof text, "%s: %d", BattlePropName(Data::EquipRowMainPropType(piece.GetBase())),
                  piece.GetBattlePropValueForShow());
    return text;
}

// Quality, refine and enhance must each stay below 256, or one would carry into the next. A worn
// piece of quality 3, refine 2, enhance 10 gives 16777216 + 196608 + 512 + 10 = 16974346.
int SortKey(const Data::CEquip& piece) {
    return (piece.GetOwner() ? 1 << 24 : 0) + (piece.GetQuality() << 16) + (piece.GetRefineLevel() << 8) +
           piece.GetEnhanceLevel();
}

}  // namespace EquipBagRules
}  // namespace Dunmarrow
