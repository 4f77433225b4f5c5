#pragma once
// The daily-task pop-up joins the game here: its factory under the side bar's door name (the
// argument: the CGameBaseLayer* beneath it, or none) and its side of the UpdateDailyTaskLayer
// refresh (RegisterDailyTaskScreens, called by the application delegate before the first frame).
namespace Dunmarrow {

// The event dungeons hub's jump to its gold dungeon (none): a daily task's Go to interface 26
// opens it after the hub; until the hub registers it, the open only logs.
inline constexpr const char kEventCopyGoldDoor[] = "CEventCopyLayer::GoGoldActivity";

void RegisterDailyTaskScreens();

}  // namespace Dunmarrow
