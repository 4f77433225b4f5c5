#pragma once
// Achievements (rows carry their own state) and the growth plan.
#include <cstdint>
#include <vector>

#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {

struct strAchieveItem {
    enum { STATE_OPEN = 0, STATE_COMPLETED = 1, STATE_RECEIVED = 2 };
    static constexpr int kLowerIsBetterGroup = 15;

    int iId = 0;
    int iGroup = 0;
    int iBit = 0;
    const char* szName = nullptr;
    const char* szDescription = nullptr;
    int iParameter = 0;
    const char* szText = nullptr;
    int iTarget = 0;
    int aiAwardKind[4] = {};
    int aiAwardId[4] = {};
    int aiAwardCount[4] = {};
    int iState = STATE_OPEN;

    // Computes the state from the player's done value; answers the target once completed,
    // else the done value.
    int calcAchieveStatus();
    int GetDoneVal() { return calcAchieveStatus(); }
    int GetPercent();
    bool BeGetGifts();
    bool HasReceivedGifts() const { return iState == STATE_RECEIVED; }
    void ReceivedGift() { iState = STATE_RECEIVED; }

private:
    int doneValue() const;
};

class CAchieveBaseDataList : public CProperty {
public:
    static constexpr int kGroupCount = 16;

    strAchieveItem* GetAchieveIdx(int n);
    int GetAchieveNum() const { return m_rows.size(); }
    void UpdateCompletion(uint64_t value);
    void RefreshCompletion(int group);
    void RefreshAllCompletion();
    bool HasGift(int group);
    bool HasGifts();
    void GetShowAchieveInfo(std::vector<strAchieveItem*>& list);
    // The group's current row, or null.
    strAchieveItem* GetCurrentItem(int group);
    // Received states belong to one role: back to open at the per-login release.
    void ReleaseLoginData();

protected:
    void readBuffer() override;

private:
    bool validGroup(int group) const { return group >= 0 && group < kGroupCount; }
    strAchieveItem* firstNotReceived(int group);

    CRowArray<strAchieveItem> m_rows;
    int m_aiStart[kGroupCount] = {};
    int m_aiEnd[kGroupCount] = {};
    int m_aiCurrent[kGroupCount] = {};
};

struct SGrowUpData {
    int iId = 0;
    int iLevel = 0;
    int iReward = 0;
};

class CGrowUpData : public CProperty {
public:
    static constexpr int kFundBoughtFlag = 7;

    const SGrowUpData* GetGrowUpDataByID(int id) const;
    const SGrowUpData* GetGrowUpDataByIndex(int i) const { return m_rows.at(i); }
    int GetGrowUpDataNum() const { return m_rows.size(); }
    bool IsCanReceive() const;
    bool IsGrowUpOver() const;

protected:
    void readBuffer() override;

private:
    static bool bitSet(uint32_t bits, int level);
    CKeyedRows<SGrowUpData> m_rows;
};

}  // namespace Dunmarrow
