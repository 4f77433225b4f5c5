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
    // From the server's seven-day message (a later UI data implements them; the defaults keep
    // the table-side implementers as they are). Progress types are 1 to 20: the data refuses
    // others.
    virtual void setCDTime(int /*seconds*/) {}
    virtual void setSevenDayTypeProgressFromSever(int /*progressType*/, int /*value*/) {}
    // For the home side bar: whether the carnival still runs, and whether a task can be claimed.
    virtual bool IsSevenDayOpen() const { return false; }
    virtual bool IsRedImage() const { return false; }
};
extern ISevenDayUIData* g_pSevenDayUIData;

// The limited-time activity's UI data.
class ILimitUiData {
public:
    virtual ~ILimitUiData() = default;
    virtual void setBaseInfo(int kind, int taskId, int flag) = 0;
    virtual void addLimitProgress(int kind, int amount) = 0;
    // From the server's limited-activity message, in this order: the open list emptied, the
    // open flag, then per open activity its type, progress and countdown, then the rewards
    // already taken. Types are 0 to 20 and at most five are open: the data refuses others.
    virtual void cleanDataByRecvDataBefore() {}
    virtual void setLimitOpenFlag(bool /*open*/) {}
    virtual void setOpenTypeSequence(int /*kind*/) {}
    virtual void setLimitProgress(int /*kind*/, int /*value*/) {}
    virtual void setLimitCDTime(int /*kind*/, int /*seconds*/) {}
    virtual void recvLimitItemAlreadyReward(int /*kind*/, int /*itemId*/) {}
    // For the home side bar: whether the last message listed an activity, and whether a reward
    // can be claimed.
    virtual bool IsLimitOpen() const { return false; }
    virtual bool IsExistRedFlag() const { return false; }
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
