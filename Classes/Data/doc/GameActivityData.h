#pragma once
// Home and event tables: game activities, notice lines and the role's talk lines.
#include <functional>

#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {

struct ActivityItem {
    static constexpr int kMissionMax = 10;
    int iId = 0;
    const char* aszText[4] = {};  // [0] picture name; [1]..[3] screen texts
    int aiInfo[3] = {};           // [2] button picture number
    const char* szText = nullptr;
    int iValue = 0;
    const char* aszMore[5] = {};
    int iDailyTimes = 0;
    int aiMission[kMissionMax] = {};
    int aiExtra[2] = {};
    int iMissionNum = 0;  // non-zero mission ids before the first 0
};

class CGameActivityData : public CProperty {
public:
    const ActivityItem* getGameActivity(int id) const;
    // Without the failed-check line, for callers that only test.
    const ActivityItem* findGameActivity(int id) const { return m_rows.find(id); }

protected:
    void readBuffer() override;

private:
    CKeyedRows<ActivityItem> m_rows;
};

struct SNoticeData {
    int iId = 0;
    const char* szText = nullptr;
};

class CNoticeData : public CProperty {
public:
    const SNoticeData* GetNoticeData(int i) const;
    int GetNoticeDataLine() const { return m_rows.size(); }

protected:
    void readBuffer() override;

private:
    CRowArray<SNoticeData> m_rows;
};

struct SRoleTalkData {
    int iId = 0;
    int iGender = 0;
    int iFirstId = 0;
    int iLastId = 0;
    int iLowestLevel = 0;
    int iHighestLevel = 0;
    int iSoundId = 0;
    const char* szText = nullptr;
};

class CRoleTalkData : public CProperty {
public:
    using RandomSource = std::function<int()>;

    CRoleTalkData();
    // One line drawn by gender and level; null only for an empty table.
    const SRoleTalkData* GetRoleTalkByGenderAndLvl(int gender, int level) const;
    int GetRoleTalkNum() const { return m_rows.size(); }
    // Tests replace the random draws.
    void SetRandomSource(RandomSource source) { m_random = std::move(source); }

protected:
    void readBuffer() override;

private:
    const SRoleTalkData* rowOrFirst(long long index) const;

    CRowArray<SRoleTalkData> m_rows;
    int m_iLowIdNum = 0;       // rows with ids up to 299
    int m_iLevelRangeNum = 0;  // rows whose level range is not exactly 1 to 100
    int m_iGender0Num = 0;
    int m_iGender1Num = 0;
    RandomSource m_random;
};

}  // namespace Dunmarrow
