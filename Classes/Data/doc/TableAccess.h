#pragma once
// The tables that the activity state objects read, reached through the table manager.
// Each answers null (or 0) while no manager exists.
#include <cstdint>
#include <vector>

namespace Dunmarrow {

class CEveryDayTaskData;
class CResetPurchaseBaseData;
class CMyseriousTreasureBaseData;

namespace Tables {

const CEveryDayTaskData* EveryDayTask();
const CResetPurchaseBaseData* ResetPurchase();
const CMyseriousTreasureBaseData* MyseriousTreasure();

// Mission kind (1 ordinary, 2 elite, 3 third kind) of a mission id; 0 without a row.
int MissionKind(uint32_t missionId);
// Big chapter of the chapter whose elite mission this is; 0 when none.
int EliteMissionBigChapter(uint32_t missionId);
// The mission and every mission before it in the mission table, nearest first.
void PlotMissionIds(std::vector<unsigned int>& out, uint32_t missionId);
// The elite mission and the elite missions of the chapters before it, nearest first.
void EliteMissionIds(std::vector<unsigned int>& out, uint32_t eliteMissionId);
bool HasGameActivity(int activityId);
// Race of a hero base id; 0 without a row.
int HeroRace(unsigned int heroId);

}  // namespace Tables
}  // namespace Dunmarrow
