#pragma once
// Daily tasks: the task table, the score-box table and the day's task state.
#include <cstdint>
#include <vector>

#include "Data/doc/PlayerLink.h"
#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {

struct SEveryDayTaskData {
    int iId = 0;
    int iType = 0;  // 0..15, one slot per type; type 15 is judged by VIP level
    const char* szIcon = nullptr;
    int iIconValue = 0;
    int iUnknown = 0;
    const char* szName = nullptr;
    int iTarget = 0;
    int iLowest = 0;
    int iHighest = 0;
    int iScore = 0;
    const char* szDescription = nullptr;
    int aiExtra[2] = {};
    SAwardTriple aAward[4];
};

class CEveryDayTaskData : public CProperty {
public:
    static constexpr int kTypeCount = 16;
    static constexpr int kVipType = 15;

    const SEveryDayTaskData* GetEveryDayTaskBaseDataByID(int id) const;
    // Id of the first row of this type whose level range holds the player's level (VIP level
    // for type 15); 0 when none.
    int GetEveryDayTaskBaseDataIDByType(int type) const;
    int GetEveryDayTaskNum() const { return m_rows.size(); }

protected:
    void readBuffer() override;

private:
    CKeyedRows<SEveryDayTaskData> m_rows;
};

class CEveryDayTaskBox : public CProperty {
public:
    static constexpr int kBoxCount = 3;
    static constexpr int kEntryCount = 3;

    // Award entry 0..2 of box 0..2 for the player's level band; null outside or when the box
    // row was not in the file.
    const SAwardTriple* GetDailyBoxBaseData(int box, int entry) const;
    static int LevelBand(int level) { return level <= 15 ? 0 : (level <= 29 ? 1 : 2); }

protected:
    void readBuffer() override;

private:
    struct SBox {
        int iUnknown = 0;
        SAwardTriple aBand[3][kEntryCount];
    };
    SBox m_boxes[kBoxCount];
    int m_iBoxNum = 0;
};

struct SUIEveryDayTaskInfo {
    int iTaskId = 0;  // 0: no task of this type for the player
    uint8_t cProgress = 0;
    uint8_t cReceived = 0;
    const SEveryDayTaskData* pBase = nullptr;
};

// The day's daily-task state, rebuilt from each role record. Main thread only.
class CEveryDayUIData {
public:
    static CEveryDayUIData* SharedBaseData();

    void clearData();
    void initializeDataFromServer();
    void initializeDataFromServer(const Data::SDailyTaskRecord& record);
    void changeEveryDataByPlayerLvUp();
    void addEveryDayTaskSchedule(int type, int amount);

    SUIEveryDayTaskInfo* getTaskInfo(int i);
    SUIEveryDayTaskInfo* getSlot(int type);
    int getTaskNum() const { return static_cast<int>(m_vDisplay.size()); }

    bool IsBoxSuccess(int box) const;
    int getSchedulePercent() const;
    bool IsAllRewared() const;
    void addTotalScore();
    void setEveryDayRewardReceived();
    void setBoxTaken(int box);
    bool isBoxTaken(int box) const;

    int getScore() const { return m_iScore; }
    int getCurIndex() const { return m_iCurIndex; }
    void setCurIndex(int index) { m_iCurIndex = index; }
    const std::vector<int>& getDisplayOrder() const { return m_vDisplay; }

private:
    CEveryDayUIData() = default;
    void rebuildLists();
    bool validType(int type, const char* function, int line) const;

    SUIEveryDayTaskInfo m_aSlots[CEveryDayTaskData::kTypeCount];
    uint8_t m_aBoxTaken[CEveryDayTaskBox::kBoxCount] = {};
    int m_iScore = 0;
    int m_iCurIndex = 0;
    std::vector<int> m_vReceivable, m_vUnfinished, m_vReceived;
    std::vector<int> m_vDisplay;
};

}  // namespace Dunmarrow
