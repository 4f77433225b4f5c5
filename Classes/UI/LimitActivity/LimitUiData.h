#pragma once
// The limited-time activities' state between server messages: one slot per activity kind with
// its progress, countdown and the rewards of the limited-activity table with their states, and
// the order of the open activities (five tabs). One object for the whole run (GetInstance);
// it publishes itself as g_pLimitUiData only while no table load runs (LoadRegistration.h).
#include <cstdint>

#include "Data/doc/ActivityUIHooks.h"
#include "UI/SevenDay/LoadRegistration.h"

namespace Dunmarrow {

struct SLimitActivityData;

struct SLimitItemInfo {
    static constexpr int kMaxItems = 10;
    enum EState { kNotReached = 0, kClaimable = 1, kClaimed = 2 };
    struct SItem {
        int32_t iId = 0;
        int32_t iState = kNotReached;
    };
    int32_t iCount = 0;
    int32_t iProgress = 0;
    int32_t iCDTime = 0;
    SItem aItems[kMaxItems];
    // False (assertion line "setID") for an eleventh item: the slot stays as it was.
    bool setID(int id, int state);
};

class CLimitUiData : public ILimitUiData {
public:
    static constexpr int kSlots = 21;  // activity kinds 0 to 20; 0 stands for an empty tab
    static constexpr int kTabs = 5;

    static CLimitUiData* GetInstance();
    CLimitUiData() { initialize(); }
    void initialize();

    void setBaseInfo(int slot, int itemId, int state) override;
    void cleanDataByRecvDataBefore() override;
    void setLimitOpenFlag(bool open) override { m_cOpen = open ? 1 : 0; }
    void setOpenTypeSequence(int slot) override;
    void setLimitProgress(int slot, int value) override;
    void addLimitProgress(int slot, int amount) override;
    void setLimitCDTime(int slot, int seconds) override;
    void recvLimitItemAlreadyReward(int slot, int itemId) override;
    void setRewardByAddProgress(int slot);

    bool IsExistCanReward(int tab) const;
    bool IsExistRedFlag() const override;
    bool IsLimitOpen() const override { return m_cOpen != 0; }

    // Slot of a tab (0: none), the slot's record (null outside 0 to 20).
    int getSlotOfTab(int tab) const;
    const SLimitItemInfo* getSlot(int slot) const;
    void setLastClaimed(int itemId) { m_iLastClaimed = itemId; }
    int getLastClaimed() const { return m_iLastClaimed; }

    // Counts every slot's remaining seconds down once per whole second (the label would freeze
    // between two server messages otherwise).
    void tick(float dt);

    bool IsWaitingForLoad() const { return m_registration.IsWaiting(); }
    ERegistration CreatedAs() const { return m_registration.Created(); }
    void Publish();

private:
    static bool validSlot(int slot, const char* operation);
    SLimitItemInfo m_aSlots[kSlots];
    int32_t m_aiSequence[kTabs] = {};
    uint8_t m_cOpen = 0;
    int32_t m_iLastClaimed = 0;
    float m_fTickSum = 0;
    CLateRegistration m_registration;
};

// A limited-activity row with a Go button (its first tail int is the Go flag).
bool LimitRowOffersGo(const SLimitActivityData& row);

// The frame loop's step 8 (last of it).
void TickLimitActivityCDTime(float dt);

// The first frame's hook: both activity UI data objects, before the resource thread starts.
void CreateActivityUIData();

}  // namespace Dunmarrow
