#pragma once
// Skill tables: the skills of heroes and monsters, their level-up costs and the skill effects.
#include <functional>

#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {

struct SKillBaseData {
    // Value pairs, numbered as the description values name them.
    enum EValuePair { kPassiveValue = 1, kEffectValue = 2, kBuffValue = 3, kBuffDuration = 4 };

    int iId = 0;                           // 0
    const char* szName = nullptr;          // 1
    const char* szDescription = nullptr;   // 2: one "%s" per description value
    int iDescValueNum = 0;                 // 3: non-zero entries of aiDescValue
    int aiDescValue[3] = {};               // 4..6: value-pair numbers, 0 = none
    const char* szText = nullptr;          // 7
    int iIcon = 0;                         // 8
    int iSkillKind = 0;                    // 9: 1 damage, 2 heal, 4 passive
    int iCastType = 0;                     // 10: 2 charged
    float fChargeTime = 0;                 // 11: seconds
    float fCooldown = 0;                   // 12: seconds
    int iTargetType = 0;                   // 13
    int iPassiveProperty = 0;              // 14
    int iHitCount = 0;                     // 15
    int iBuffType = 0;                     // 16
    int iBuffTargetType = 0;               // 17
    float fPassiveBase = 0, fPassiveGrowth = 0;            // 18, 19
    float fEffectBase = 0, fEffectGrowth = 0;              // 20, 21
    float fBuffBase = 0, fBuffGrowth = 0;                  // 22, 23
    float fBuffDurationBase = 0, fBuffDurationGrowth = 0;  // 24, 25: seconds
    int iAttackEffectId = 0;               // 26
    int iHitEffectId = 0;                  // 27
    int aiTail[5] = {};                    // 28..32

    // |(level - 1) x growth + base| of pair 1..4; 0 for another pair.
    float CalFloatSkillPropVal(int pair, unsigned short level) const;
    float GetFloatShowSkillPropVal(int pair, unsigned short level) const;
    bool IsShowBaiFeiBi(int pair) const;
    int getSkillCondition() const { return 0; }
};

class CSkillBaseData : public CProperty {
public:
    // The row; a missing id logs the lookup error and answers null.
    const SKillBaseData* GetSkillBaseDataByID(int id) const;
    const CKeyedRows<SKillBaseData>& rows() const { return m_rows; }

protected:
    void readBuffer() override;

private:
    CKeyedRows<SKillBaseData> m_rows;
};

struct SSkillEhanceData {
    int iLevel = 0;
    int aiGold[4] = {};  // gold to raise a skill of slot 0..3 from this level

    int GetGold(int slot) const { return slot >= 0 && slot < 4 ? aiGold[slot] : 0; }
};

class CSkillEhanceData : public CProperty {
public:
    // Row of skill level 1..R; null with the failed-check line outside.
    const SSkillEhanceData* GetSkillEhanceDataByLvl(int level) const;
    int GetMaxLevel() const { return m_rows.size(); }

protected:
    void readBuffer() override;

private:
    CRowArray<SSkillEhanceData> m_rows;
};

struct SSkillEffectData {
    int iId = 0;
    int iCastType = 0;
    const char* szPicture = nullptr;
    const char* szPlist = nullptr;
    const char* szArmatureFile = nullptr;  // "<name>.ExportJson", under "json/texture/jntx2/"
    int iSoundId = 0;
    const char* szArmatureName = nullptr;  // the file name without ".ExportJson"
    float fTotalTime = 0;                  // seconds, measured on first use

    // Measures the effect's default animation once (frame count / (speed scale x 60)).
    float getTotalTime();
};

class CSkillEffectData : public CProperty {
public:
    // Creates the named armature and answers its default animation's length in seconds (0 when
    // it cannot). The effect layer installs it; without one the total time stays unmeasured.
    using TimeMeasurer = std::function<float(const char* armatureName)>;
    static void SetTimeMeasurer(TimeMeasurer measurer);
    static const TimeMeasurer& GetTimeMeasurer();

    SSkillEffectData* GetSkillEffectDataByID(int id);
    const CKeyedRows<SSkillEffectData>& rows() const { return m_rows; }

protected:
    void readBuffer() override;

private:
    CKeyedRows<SSkillEffectData> m_rows;
};

}  // namespace Dunmarrow
