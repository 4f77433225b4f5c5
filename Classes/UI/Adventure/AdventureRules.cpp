/*
 * Holds the rules of an adventure run: the box row earned, whether a sweep or restart is open, and
 * how a won task moves the run on. The functions keep no state and work on the adventure data
 * passed in, plus one player flag.
 */
#include "UI/Adventure/AdventureRules.h"

#include <algorithm>

#include "Core/Logger.h"
#include "Data/doc/CrazyAdventureData.h"
#include "Data/role/Player.h"

namespace Dunmarrow {
namespace Adventure {

int FloorBoxRow(int firstRow, int rowCount, int stars, bool* clamped) {
    if (clamped) *clamped = false;
    if (firstRow <= 0 || rowCount <= 0) return 0;
    const int last = firstRow + std::min(rowCount, 3) - 1;
    // With firstRow 10 and three rows, 6 stars give 10 + 2 - 1 = row 11. Two stars give 9, which
    // is raised to 10 and reported as clamped.
    const int row = firstRow + stars / 3 - 1;
    const int kept = std::clamp(row, firstRow, last);
    if (clamped) *clamped = kept != row;
    return kept;
}

unsigned SweepRefusal(const CCrazyAdventureData& adventure, bool lost) {
    const auto& run = adventure.getRunState();
    // Tested before the loss, so a run past its last task answers 157 even when lost; 0 means the
    // sweep may go ahead.
    if (run.cFloor >= adventure.getFloorNum() && run.cTask > 2) return 157;
    if (lost) return 89;
    if (adventure.getFloorStarFlag() && run.cTask <= 3) return 0;
    return 156;
}

bool RestartLive(const CCrazyAdventureData& adventure, bool lost) {
    const auto& run = adventure.getRunState();
    return lost || (run.cFloor == adventure.getFloorNum() && run.cTask > 2);
}

bool RecordWonTask(CCrazyAdventureData& adventure) {
    // The run state has no setter of its own: the record goes back whole with the stars added.
    GameNet::_SAdventureInfo run = adventure.getRunState();
    run.wStar = static_cast<uint16_t>(std::min(run.wStar + adventure.getNowTaskStarNum(), 0xFFFF));
    adventure.initializeAdventureData(run);
    adventure.setMaxTaskStartNum();
    adventure.competitionMaxStartNum();
    return adventure.getRunState().cTask > 2;
}

bool AdvanceRun(CCrazyAdventureData& adventure) {
    // A pending box uses up one call: the flag is cleared and the run stays put, and the next call
    // advances it.
    if (Data::g_player.GetGameFlag(kFlagBoxPending)) {
        Data::g_player.SetGameFlag(kFlagBoxPending, false);
        return false;
    }
    adventure.changeFloorAndTask();
    return true;
}

}  // namespace Adventure
}  // namespace Dunmarrow
