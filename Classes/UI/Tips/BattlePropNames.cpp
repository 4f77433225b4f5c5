/*
 * Turns a battle property number into its display name; the last row must stay empty, since it
 * serves every number outside the table.
 */
#include "UI/Tips/BattlePropNames.h"

namespace Dunmarrow {

const char g_sZBattlePropChar[kBattlePropNameCount][kBattlePropNameSize] = {
    "生命", "攻击", "防御", "暴击率", "暴击伤害", "攻击速率", "抗暴率", "格挡率", "格挡减免", "减伤", "none", "",
};

const char* BattlePropName(int property) {
    return property >= 0 && property < kBattlePropNameCount ? g_sZBattlePropChar[property]
                                                            : g_sZBattlePropChar[kBattlePropNameCount - 1];
}

}  // namespace Dunmarrow
