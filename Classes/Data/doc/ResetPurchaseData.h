#pragma once
// Daily allowances and prices by VIP level, and the challenge counts the server reports.
#include <cstddef>
#include <cstdint>
#include <map>

#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {

namespace GameNet {
// Tries and resets of one mission today, and its best stars.
struct SMissionChallengeDataInfo {
    static constexpr size_t kWireSize = 7;  // bytes on the wire, little-endian, packed
    uint32_t dwMissionId;
    uint8_t cTimes;
    uint8_t cResetTimes;
    uint8_t cStar;
};
// Tries and resets of one activity today.
struct _SSCActivityInfo {
    static constexpr size_t kWireSize = 4;  // bytes on the wire, little-endian, packed
    uint16_t wActivityId;
    uint8_t cTimes;
    uint8_t cResetTimes;
};

bool ReadMissionChallengeDataInfo(const void* data, size_t size, SMissionChallengeDataInfo& out);
bool ReadActivityInfo(const void* data, size_t size, _SSCActivityInfo& out);
}  // namespace GameNet

struct SResetPurchaseData {
    static constexpr int kVipLevels = 19;
    static constexpr int kPrices = 110;
    int iId = 0;
    int aiVipTimes[kVipLevels] = {};
    int aiPrice[kPrices] = {};
};

class CResetPurchaseBaseData : public CProperty {
public:
    enum {
        RESET_TILI = 1,
        RESET_MISSION = 2,
        RESET_PVP = 3,
        RESET_ACTIVITY_201 = 4,
        RESET_ACTIVITY_101 = 5,
        RESET_ACTIVITY_1 = 6,
        RESET_SKILL_POINT = 7,
        RESET_CRAZY_ADVENTURE = 8,
        RESET_SHOP_REFRESH = 9,
    };

    const SResetPurchaseData* getResetTimesBaseData(unsigned int row) const;
    // The row's allowance at the player's VIP level; 0 for a row outside the table. A VIP level
    // above the table's last column uses the last column.
    int getVipResetTime(unsigned int row) const;
    int getVipResetTimeAt(unsigned int row, int vipLevel) const;
    // Price of purchase n (from 0) of the day; beyond the last price the last price holds.
    int getResetPrice(unsigned int row, int n) const;
    int GetResetPurchaseNum() const { return m_rows.size(); }

protected:
    void readBuffer() override;

private:
    CRowArray<SResetPurchaseData> m_rows;
};

// What the server reports of the player's day: per mission, per activity, per big chapter.
class CGmameResetBuyTimesData {
public:
    static constexpr int kBigChapters = 50;
    static constexpr int kKinds = 3;

    static CGmameResetBuyTimesData* ShareData();

    GameNet::SMissionChallengeDataInfo* getMissionChallengeInfoByID(unsigned int missionId);
    void createMissionChallengeData(const GameNet::SMissionChallengeDataInfo* record);
    GameNet::SMissionChallengeDataInfo* setMissionChallengeData(unsigned int missionId, int type, int n);
    void setMissionAnswerLv(unsigned int missionId, int stars);
    void setChapterLvNum(int bigChapter, int kind, int delta);
    int getChapterLvNum(int bigChapter, int kind) const;
    int GetTotalStarNum(int type);
    int getAllChapterStarNum() const;

    GameNet::_SSCActivityInfo* getActivityInfo(unsigned short activityId);
    void insertActivitys(const GameNet::_SSCActivityInfo* record);
    // The activity records in ascending activity id.
    const std::map<uint16_t, GameNet::_SSCActivityInfo>& getActivitys() const { return m_mActivities; }
    void changeActivityChallengeTimes(unsigned short activityId);
    void resertActivityChallenge(unsigned short activityId);
    bool judgePvPResettime() const;

    int getChapterRewardChoice(int i) const { return i >= 0 && i < kKinds ? m_aiRewardChoice[i] : 0; }
    void setChapterRewardChoice(int i, int value) {
        if (i >= 0 && i < kKinds) m_aiRewardChoice[i] = value;
    }

    void releaseMissionChallengeData() { m_mMissions.clear(); }
    void releaseActivitys() { m_mActivities.clear(); }
    void ReleaseAllData();
    size_t getMissionRecordNum() const { return m_mMissions.size(); }
    size_t getActivityRecordNum() const { return m_mActivities.size(); }

private:
    CGmameResetBuyTimesData() = default;
    // The big chapter whose counters a mission's stars go to, 0 when none.
    static int bigChapterOf(unsigned int missionId, int kind);

    std::map<uint32_t, GameNet::SMissionChallengeDataInfo> m_mMissions;
    std::map<uint16_t, GameNet::_SSCActivityInfo> m_mActivities;
    int m_aiChapterStars[kBigChapters][kKinds] = {};
    int m_aiRewardChoice[kKinds] = {};
};

}  // namespace Dunmarrow
