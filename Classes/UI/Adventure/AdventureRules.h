#pragma once
// The crazy adventure's rules that the screen and its pop-ups share, apart from the widgets so
// the tests can hold them to their cases: the floor box's reward row, the sweep's answer, the
// restart button's state and the run's step after a won task.
namespace Dunmarrow {

class CCrazyAdventureData;

namespace Adventure {

inline constexpr int kRewardKind = 3;            // the star-reward rows of the adventure floors
inline constexpr int kRewardChoiceSlot = 2;      // the box floor's slot in the reset-purchase data
inline constexpr int kFlagLost = 11;             // set by the server, cleared by a bought restart
inline constexpr int kFlagBoxPending = 12;       // set by the server, cleared here
inline constexpr int kRestartVipLevel = 5;
inline constexpr int kRestartResetRow = 8;
inline constexpr int kRestartReminderKind = 3;
inline constexpr int kRankKind = 5;              // RLT_BRAVE
inline constexpr int kPrestigeShop = 2;

// The row of the floor box: the chapter's first row + stars / 3 - 1, kept inside the chapter's
// rows (at most three). A star count that points outside them (fewer than 3 stars, when a
// pending box's task stars were lost with the device, or more than 9) is clamped, and
// `clamped` says so. 0 when the chapter has no rows.
int FloorBoxRow(int firstRow, int rowCount, int stars, bool* clamped);

// The game string the sweep button answers with, 0 when the sweep may go: 157 after the last
// task of the last floor, 89 while the run is lost, 156 unless the floor was first finished
// with all its stars and the task is 3 or less.
unsigned SweepRefusal(const CCrazyAdventureData& adventure, bool lost);

// The restart button: live (its touchable picture) after the last task or while lost.
bool RestartLive(const CCrazyAdventureData& adventure, bool lost);

// The run's step after a won task at the chosen stars: the stars are added to the run, the task
// keeps them as its last stars and the best total follows. Answers whether the floor's box is
// due (the floor's third task was won).
bool RecordWonTask(CCrazyAdventureData& adventure);

// Moves the run to its next task, unless a pending box (flag 12) is only being consumed: then
// the flag is cleared and the run stays. Answers whether the run moved.
bool AdvanceRun(CCrazyAdventureData& adventure);

}  // namespace Adventure
}  // namespace Dunmarrow
