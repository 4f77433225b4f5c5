#pragma once
// Stage tables: missions, chapters, monsters, monster groups and the chapter star rewards.
#include <functional>
#include <map>
#include <vector>

#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {

struct SKillBaseData;

struct SMissionWave {
    int iMonsterGroupId = 0;
    float fValue1 = 0;
    int iBossPosition = 0;  // 1-based place in the wave, 0 none
    float fValue3 = 0;
    int aiValue[2] = {};
};

struct SMissionBaseData {
    static constexpr int kMaxWaves = 10;
    static constexpr int kMaxRewards = 7;
    enum EKind { kOrdinary = 1, kElite = 2, kThird = 3 };

    unsigned int iId = 0;
    int iIndex = 0;  // position in the file, from 0
    const char* szName = nullptr;
    int aiInfo[12] = {};  // [0] kind, [3] level needed, [6] stamina, [7] tries per day
    // Ordinary monsters' attack-and-speed, HP, defence levels, then the boss's three.
    float afMonsterLevel[6] = {};
    int aiWaveInfo[2] = {};  // [1] wave count
    SMissionWave aWaves[kMaxWaves];
    SMissionWave aExtra[kMaxWaves];
    int aiTail[4] = {};  // [3] reward-preview entries in use
    struct {
        int iGiftKind = 0;
        int iGiftId = 0;
    } aRewards[kMaxRewards];

    int GetKind() const { return aiInfo[0]; }
    int GetNeedLevel() const { return aiInfo[3]; }
    int GetStaminaCost() const { return aiInfo[6]; }
    int GetDailyTimes() const { return aiInfo[7]; }
    // The counts as the file gives them, cut to the slots a row has.
    int GetWaveNum() const;
    int GetRewardNum() const;
    // Monster group of wave 0..GetWaveNum()-1, 0 outside.
    int GetMonsterGroupId(int wave) const;
};

class CMissionBaseDataList : public CProperty {
public:
    const SMissionBaseData* GetMissionBaseByID(unsigned int id) const { return m_rows.find(id); }
    // Row i for 0 <= i < row count, else null with the failed-check line.
    const SMissionBaseData* GetMissionBaseByIndex(int i) const;
    // The mission and every mission before it in the file, nearest first; empty when unknown.
    void GetPlotMissionIdVector(std::vector<unsigned int>& list, unsigned int id) const;
    int GetMissionNum() const { return m_rows.size(); }
    const CKeyedRows<SMissionBaseData, unsigned int>& rows() const { return m_rows; }

protected:
    void readBuffer() override;

private:
    CKeyedRows<SMissionBaseData, unsigned int> m_rows;
};

struct SChapterBaseData {
    static constexpr int kMissionSlots = 9;
    int iId = 0;
    int iIndex = 0;            // position in the file, from 0
    int iPosInBigChapter = 0;  // from 1
    int iBigChapter = 0;
    int iLastOfBigChapter = 0;  // 1 when the next row starts another big chapter
    const char* szName = nullptr;
    int aiValue[3] = {};
    int aiMission[kMissionSlots] = {};
    int iFullStars = 0;  // 3 per mission
    int iEliteMission = 0;
};

class CChapterBaseDataList : public CProperty {
public:
    const SChapterBaseData* GetChapterBaseByID(int id) const { return m_rows.find(id); }
    const SChapterBaseData* GetChapterBaseByEliteMissionID(int id) const;
    // Last row of a big chapter; null with the failed-check line when there is none.
    const SChapterBaseData* GetEndChapterBaseByBigID(int big) const;
    // The chapter's elite mission and those of every chapter before it, nearest first.
    void GetEliteMissionIdVector(std::vector<unsigned int>& list, unsigned int eliteId) const;
    // Last non-zero mission id of the final row.
    int GetFinalMissionId() const { return m_iFinalMissionId; }
    const CKeyedRows<SChapterBaseData>& rows() const { return m_rows; }

protected:
    void readBuffer() override;

private:
    CKeyedRows<SChapterBaseData> m_rows;
    std::map<int, int> m_BigChapterEnd;  // big chapter -> row position
    std::map<int, int> m_EliteIndex;     // elite mission id -> row position
    int m_iFinalMissionId = 0;
};

struct SMonsterBaseData {
    int iId = 0;
    const char* szName = nullptr;
    int iPicId = 0;
    int iRace = 0;
    int iRaceBit = 0;
    int aiSkill[3] = {};
    float fHpBase = 0, fHpGrowth = 0;
    float fAttackBase = 0, fAttackGrowth = 0;
    float fDefenceBase = 0, fDefenceGrowth = 0;
    float fCritRate = 0;
    float fCritDamage = 0;
    float afUnknown[2] = {};
    float fSpeedBase = 0, fSpeedGrowth = 0;  // file values / 1000
    float fAntiCrit = 0;
    float fBlockChance = 0;
    float fBlockValue = 0;
    float fDamageRate = 0;
    // [0] rage per second, [1] rage every own hero gains when it dies, [2] rage at battle start,
    // [3] its strike and death sound
    int aiTail[6] = {};

    int GetRagePerSecond() const { return aiTail[0]; }
    int GetKillRage() const { return aiTail[1]; }
    int GetStartRage() const { return aiTail[2]; }
    int GetDeathSoundId() const { return aiTail[3]; }

    float calcHP(float level) const;
    int calcAttack(int level) const;
    float calcDefence(int level) const;
    float calcSpeed(float level) const;
    // b + critical damage when (a + critical rate - c) x 100 beats a roll of 0..99, else 0.
    float GenerateCritical(float a, float b, float c) const;
    float GenerateCritical(float a, float b, float c, int roll) const;
    // Damage of this monster's attack on `defence`; never below 1.
    int CalcMemberAtkValue(float defence, float level, float extra, float d, float e, float f) const;
    float calcAntiknockRating() const { return fAntiCrit; }
    float calcBlockChance() const { return fBlockChance; }
    float calcBlockChanceValue() const { return fBlockValue; }
    float calcDamageRate() const { return fDamageRate; }

    // Skill row of slot 0..2, null for an empty slot.
    const SKillBaseData* getMonsterSkillBase(int slot) const;
};

class CMonsterBaseDataList : public CProperty {
public:
    // The row; a missing id logs the lookup error and answers null.
    const SMonsterBaseData* GetMonsterBaseByID(int id) const;
    const CKeyedRows<SMonsterBaseData>& rows() const { return m_rows; }

protected:
    void readBuffer() override;

private:
    CKeyedRows<SMonsterBaseData> m_rows;
};

struct SMonsterGroupData {
    static constexpr int kPlaces = 11;
    int iId = 0;
    struct {
        int iMonsterId = 0;  // 0: empty place
        float fScale = 0;
    } aPlaces[kPlaces];
};

class CMonsterGroupDataList : public CProperty {
public:
    const SMonsterGroupData* GetMonsterGroup(int id) const { return m_rows.find(id); }
    const CKeyedRows<SMonsterGroupData>& rows() const { return m_rows; }

protected:
    void readBuffer() override;

private:
    CKeyedRows<SMonsterGroupData> m_rows;
};

struct SBattleLvRewardBaseData {
    static constexpr int kEntries = 4;
    int iNumber = 0;
    int iChapter = 0;
    int iKind = 0;
    int iStars = 0;
    struct {
        int iAwardKind = 0;  // 0: empty entry
        const char* szText = nullptr;
        int iItemId = 0;
        int iCount = 0;
    } aReward[kEntries];
    uint8_t cTaken = 0;
};

class CBattleLvRewardData : public CProperty {
public:
    static constexpr int kChapters = 50;
    static constexpr int kKinds = 3;

    struct SGroup {
        int iFirstRow = 0;  // number (from 1) of the group's first row; 0 none
        int iRowNum = 0;
        uint8_t cAvailable = 0;
    };

    // The player's star total of a big chapter and mission kind (the challenge counts know it).
    using StarSource = std::function<int(int chapter, int kind)>;

    CBattleLvRewardData();
    ~CBattleLvRewardData() override;

    // The table that the manager holds.
    static CBattleLvRewardData* ShareData();
    static void SetStarSource(StarSource source);

    // Row n - 1 for 1 <= n <= row count, else null with the failed-check line.
    SBattleLvRewardBaseData* getBattleLvRewardBase(int n);
    // Group of chapter 1..50 and kind 1..3, null outside.
    const SGroup* GetGroup(int chapter, int kind) const;
    // Marks taken the group's first row with exactly these stars (the server names a reward so).
    void setRewardFlagFromServerMsg(int chapter, int kind, int stars);
    // Whether a reward of the group can be claimed now, from the player's stars.
    void setChapterRewardFlag(int chapter, int kind);
    void setChapterRewardFlag(int chapter, int kind, int playerStars);
    int GetRewardNum() const { return m_rows.size(); }
    // Taken and available flags belong to one role: the next login's chapter rewards record sets
    // them again, so nothing of the previous role may survive.
    void ReleaseLoginData();

protected:
    void readBuffer() override;

private:
    SGroup* group(int chapter, int kind);

    CRowArray<SBattleLvRewardBaseData> m_rows;
    SGroup m_Groups[kChapters][kKinds];
};

}  // namespace Dunmarrow
