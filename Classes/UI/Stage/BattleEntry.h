#pragma once
// The one door into every PvE battle: checks stamina and bag room, records which battle starts
// and sends the enter request of its kind.
namespace Dunmarrow {
namespace Game {

// Mission id, activity id (activity battles only), battle kind (EBattlePveType), and a
// non-zero flag to record the mission's chapter row as the open ordinary chapter. Answers
// whether the battle went ahead (its request queued, or the wizard race's battle set up), so a
// caller shows its waiting overlay only then.
bool OpenInterfaceBattleLayer(unsigned int missionId, int activityId, int kind, int recordChapter);

}  // namespace Game
}  // namespace Dunmarrow
