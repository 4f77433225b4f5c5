#pragma once
// The seven-day carnival's state between server messages: the task ids of each day and page
// (from the table load), the progress and start day per task type, the countdown and the open
// day. One object for the whole run (GetInstance); it publishes itself as g_pSevenDayUIData
// only while no table load runs (LoadRegistration.h).
#include <cstdint>

#include "Data/doc/ActivityUIHooks.h"
#include "UI/SevenDay/ActivityTaskType.h"
#include "UI/SevenDay/LoadRegistration.h"

namespace Dunmarrow {

struct SSevenDayCarnivalData;

struct SSevenDayUIItemInfo {
    static constexpr int kMaxIds = 10;
    int32_t iCount = 0;
    int32_t aiId[kMaxIds] = {};
    // False (assertion line "setID") for an eleventh id: the cell stays as it was.
    bool setID(int id);
};

class CSevenDayUIData : public ISevenDayUIData {
public:
    static constexpr int kDays = 7;
    static constexpr int kPages = 3;
    static constexpr int kSecondsPerDay = 86400;

    static CSevenDayUIData* GetInstance();
    // True when the instance exists (tests; the side bar asks through the seam).
    static bool Exists();

    CSevenDayUIData() { initData(); }
    void initData();

    // 1-based day and page (the table loader).
    void setSevenDayUIItemInfo(int day, int page, int taskId) override;
    void setTypeStartDay(int progressType, int day) override;
    // 0-based day and page; null outside 0-6 and 0-2.
    const SSevenDayUIItemInfo* getUIItemInfo(int day, int page) const;

    void setSevenDayTypeProgressFromSever(int progressType, int value) override;
    void addSevenDayTypeProgress(int progressType, int amount) override;
    int getSevenDayTypeProgress(const SSevenDayCarnivalData* row) const;
    int getStoredProgress(int progressType) const;
    int getTypeStartDay(int progressType) const;

    bool IsRedImageOneDayOnePage(int day, int page) const;
    bool IsRedImageOneDay(int day) const;
    bool IsRedImage() const override;
    bool IsSevenDayOpen() const override { return m_iCDTime > 0; }

    void setCDTime(int seconds) override;
    void setOpenDay(int seconds);
    int getCDTime() const { return m_iCDTime; }
    int getOpenDay() const { return m_cOpenDay; }
    void tickTime(float dt);

    void switchSevenDayFinshedByID(int /*day*/, int /*page*/, int /*rowNumber*/) override {}

    void setPendingClaim(int taskId) { m_iPendingClaim = taskId; }
    int getPendingClaim() const { return m_iPendingClaim; }

    // Whether the object waits for the load to end before it is published.
    bool IsWaitingForLoad() const { return m_registration.IsWaiting(); }
    ERegistration CreatedAs() const { return m_registration.Created(); }
    // Publishes the object as g_pSevenDayUIData (replaying the carnival rows when the tables are
    // loaded): at once from GetInstance, or from the first tick after a load it waited for.
    void Publish();
    // Tests: clears the cells and start days too (nothing in the game empties them).
    void ResetForTest();

private:
    SSevenDayUIItemInfo m_aCells[kDays][kPages];
    int32_t m_aiProgress[kLastActivityTaskType + 1] = {};
    int32_t m_aiStartDay[kLastActivityTaskType + 1] = {};
    int32_t m_iCDTime = 0;
    int8_t m_cOpenDay = 0;
    float m_fTickSum = 0;
    int32_t m_iPendingClaim = 0;
    // The server's message (or the end of the countdown) changed what the side bar shows; the
    // next tick redraws its button, once the message's progress and flags are all in.
    bool m_bSideBarStale = false;
    CLateRegistration m_registration;
};

// A carnival row with a Go button (its first extra int is the jump flag).
bool SevenDayRowOffersGo(const SSevenDayCarnivalData& row);

// The frame loop's step 10.
void TickSevenDayUIData(float dt);

}  // namespace Dunmarrow
