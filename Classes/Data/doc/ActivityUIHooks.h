#pragma once
// Calls from the tables and activity state into screens and UI data that live above them.
//
// Each target stores itself in its pointer when it is created and clears it when destroyed;
// while a pointer is null the call does nothing, as when the screen is closed. The pointers are
// main-thread state: the UI data objects that the table load registers rows with must be created
// before the resource thread starts (or re-register through the tables' replay functions).
namespace Dunmarrow {

// The seven-day carnival's UI data.
class ISevenDayUIData {
public:
    virtual ~ISevenDayUIData() = default;
    virtual void setSevenDayUIItemInfo(int day, int page, int taskId) = 0;
    // The day on which tasks of a progress type open (the day of the last row of that type).
    virtual void setTypeStartDay(int progressType, int day) = 0;
    virtual void addSevenDayTypeProgress(int progressType, int amount) = 0;
    virtual void switchSevenDayFinshedByID(int day, int page, int rowNumber) = 0;
};
extern ISevenDayUIData* g_pSevenDayUIData;

// The limited-time activity's UI data.
class ILimitUiData {
public:
    virtual ~ILimitUiData() = default;
    virtual void setBaseInfo(int kind, int taskId, int flag) = 0;
    virtual void addLimitProgress(int kind, int amount) = 0;
};
extern ILimitUiData* g_pLimitUiData;

// The home side bar's daily-task red dot.
class IDailyTaskRedLabel {
public:
    virtual ~IDailyTaskRedLabel() = default;
    virtual void updateDailyTaskRedLabel() = 0;
};
extern IDailyTaskRedLabel* g_pDailyTaskRedLabel;

}  // namespace Dunmarrow
