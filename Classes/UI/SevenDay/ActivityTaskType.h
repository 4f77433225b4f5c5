#pragma once
// The kinds of activity that the seven-day carnival's tasks and the limited-time activities
// count. Values outside 1 to 20 are no kind.
namespace Dunmarrow {

enum ActivityTaskType {
    ATT_SERVER_ONLY = 1,
    ATT_ORDINARY_MISSION = 2,
    ATT_ELITE_MISSION = 3,
    ATT_BUY_GOLD = 4,
    ATT_BUY_STAMINA = 5,
    ATT_WIZARD_RACE = 6,
    ATT_GOLD_ACTIVITY = 7,
    ATT_MATERIAL_ACTIVITY = 8,
    ATT_ARENA = 9,
    ATT_SUMMON_ONE = 10,
    ATT_SUMMON_TEN = 11,
    ATT_DIAMOND_SPENT = 12,
    ATT_GOLD_SPENT = 13,
    ATT_SKILL_LEVEL_UP = 14,
    ATT_GOLD_GAINED = 15,
    ATT_ADVENTURE_STARS = 16,
    ATT_RECHARGE = 17,
    ATT_HERO_EVOLUTION = 18,
    ATT_HERO_SHENGGE = 19,
    ATT_EQUIP_REFINE = 20,
};

constexpr int kFirstActivityTaskType = 1;
constexpr int kLastActivityTaskType = 20;
inline bool IsActivityTaskType(int type) { return type >= kFirstActivityTaskType && type <= kLastActivityTaskType; }

}  // namespace Dunmarrow
