#pragma once
// Hero tables: base rows with the stat formulas, fates, and the costs of hero growth.
#include <vector>

#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {

struct SKillBaseData;
class CHeroBaseDataList;

// Property types shared by heroes, monsters and equipment.
enum EHeroPropertyType {
    kPropHP = 0,
    kPropAttack = 1,
    kPropDefence = 2,
    kPropCritRate = 3,
    kPropCritDamage = 4,
    kPropSpeed = 5,
    kPropAntiCrit = 6,
    kPropBlockChance = 7,
    kPropBlockValue = 8,
    kPropDamageRate = 9,
    kPropTypeCount = 10
};

// 0, 1, 2, 4 for races 0..3; 0 for any other race.
int RaceBitOf(int race);

struct SHeroBaseData {
    static constexpr unsigned kFirstMainRoleId = 20001;
    static constexpr unsigned kLastMainRoleId = 20006;

    unsigned int iId = 0;
    const char* szName = nullptr;  // null for main-role rows until a role logs in
    const char* szText = nullptr;
    int iNumber = 0;
    int iQuality = 0;
    float fCaptainFactor = 0;  // file value / 100
    int iPicId = 0;
    int iRace = 0;
    int iRaceBit = 0;
    int iLevelLimit = 0;
    int iLineOffset = 0;
    int iCanBreak = 0;  // the hero breaks through into its next form when positive
    int aiSkill[4] = {};
    float fHpBase = 0, fHpGrowth = 0;
    float fAttackBase = 0, fAttackGrowth = 0;
    float fDefenceBase = 0, fDefenceGrowth = 0;
    float fCritRate = 0;
    float fCritDamage = 0;
    float afUnknown23[2] = {};
    float fSpeedBase = 0, fSpeedGrowth = 0;  // file values / 1000
    float fAntiCrit = 0;
    float fBlockChance = 0;
    float fBlockValue = 0;
    float fDamageRate = 0;
    int aiUnknown31[5] = {};
    int iVoice = 0;
    int iRagePerSecond = 0;
    int iAttackEffect = 0;
    int aiEffect[2] = {};
    int iSouls = 0;
    int aiUnknown42[2] = {};

    int calcHP(int level) const;
    int calcAttack(int level) const;
    int GetBaseBattleVal() const;
    // Base and growth of a property type; types 3..9 have a value and no growth.
    float GetPropertyBase(int type) const;
    float GetPropertyGrowth(int type) const;

    // Skill row of slot 0..3, null for an empty slot or a slot outside 0..3.
    const SKillBaseData* getHeroSkillBase(int slot) const;
    bool IsMainRoleHeroId() const { return iId >= kFirstMainRoleId && iId <= kLastMainRoleId; }
    // The only writes into the loaded table, at each role login.
    void SetHeroNameByRoleName(const char* name) { szName = name; }
    void SetHeroPicIdByGneder(int gender) {
        if (gender == 1) iPicId = 6;
    }
};

class CHeroBaseDataList : public CProperty {
public:
    SHeroBaseData* GetHeroBaseByID(unsigned int id);
    const SHeroBaseData* GetHeroBaseByID(unsigned int id) const;
    // The row of the same line at another quality; null when the row of `id` is missing.
    const SHeroBaseData* GetHeroGrowUpValByIdAndQuality(unsigned int id, int quality) const;
    // Gives the six main-role rows the role's name and, for gender 1, picture 6.
    void SetMainRoleHeroes(const char* roleName, int gender);
    const CKeyedRows<SHeroBaseData, unsigned int>& rows() const { return m_rows; }

protected:
    void readBuffer() override;

private:
    CKeyedRows<SHeroBaseData, unsigned int> m_rows;
};

struct SCollocation {
    int iKind = 0;  // 1: a fate with partner heroes
    int iFateId = 0;
    int aiPartner[3] = {};
    int iPropType = 0;
    int iBonus = 0;
    const char* szName = nullptr;
    const char* szDescription = nullptr;
    int iPartnerCount = 0;  // positive partner ids

    // True for a partner fate naming a hero of the same line as `heroId` (looked up in `heroes`,
    // the manager's hero table when null).
    bool IsObtainCollocationId(unsigned int heroId, const CHeroBaseDataList* heroes = nullptr) const;
};

struct SHeroCollocationData {
    static constexpr int kMaxEntries = 4;
    int iHeroId = 0;  // first (quality 1) hero of the line
    int iCount = 0;   // entries kept, 0..4
    SCollocation aEntries[kMaxEntries];
};

class CHeroCollocationData : public CProperty {
public:
    // Fate row of the hero's line; null when the hero or the row is missing.
    const SHeroCollocationData* GetHeroCollocationByID(unsigned int heroId,
                                                       const CHeroBaseDataList* heroes = nullptr) const;
    const SHeroCollocationData* GetByLineId(int firstHeroId) const { return m_rows.find(firstHeroId); }

protected:
    void readBuffer() override;

private:
    CKeyedRows<SHeroCollocationData> m_rows;
};

struct SHeroEnhanceData {
    int iLevel = 0;
    int iGold = 0;  // to raise a hero from this level by one
};

class CHeroEnhanceDataList : public CProperty {
public:
    // Row level - 1 for 1 <= level < row count; the top level has no further cost.
    const SHeroEnhanceData* GetHeroEnhanceDataByLvl(int level) const;
    const SHeroEnhanceData* GetByLevelKey(int level) const { return m_rows.find(level); }

protected:
    void readBuffer() override;

private:
    CKeyedRows<SHeroEnhanceData> m_rows;
};

struct SHeroEvolutionData {
    static constexpr int kPairCount = 8;
    int iRace = 0;
    int iStep = 0;
    int iGold = 0;
    struct {
        int iItemId = 0;
        int iCount = 0;
    } aMaterial[kPairCount];
    int iKey = 0;  // race x 100 + step - 1
};

class CHeroEvolutionDataList : public CProperty {
public:
    // Materials of a hero of race r that has evolved e times: key r x 100 + e.
    const SHeroEvolutionData* GetHeroEvolutionDataByUnion(int key) const { return m_rows.find(key); }

protected:
    void readBuffer() override;

private:
    CKeyedRows<SHeroEvolutionData> m_rows;
};

// One form's breakthrough: the next form is the hero row of iResultHeroId (the sample gives
// base id + 1, which the result panel relies on to find the old form again).
struct SHeroBreakData {
    int iHeroId = 0;
    int iResultHeroId = 0;
    int iGold = 0;
    int iSouls = 0;
};

class CBreakThroughDataList : public CProperty {
public:
    const SHeroBreakData* GetBreakThroughDataById(int heroId) const { return m_rows.find(heroId); }
    const CKeyedRows<SHeroBreakData>& rows() const { return m_rows; }

protected:
    void readBuffer() override;

private:
    CKeyedRows<SHeroBreakData> m_rows;
};

struct SEvolutionCoefficientData {
    int iValue = 0;
    float fHp = 0, fAttack = 0, fDefence = 0;
    float fFourth = 0;  // returned unscaled
    int iQuality = 0;
    int iShowLevel = 0;
    int iNeedLevel = 0;  // hero level needed to evolve to this count
};

class CEvolutionCoefficientDataList : public CProperty {
public:
    // Row n - 1 for evolution count 1 <= n <= row count, else null with the failed-check line.
    const SEvolutionCoefficientData* GetEvolutionCoefficientData(int n) const;
    // Highest evolution count.
    int GetMaxEvolution() const { return m_rows.size(); }
    // Hero level needed for the next evolution after `count` evolutions (a fully evolved hero:
    // the level of its own row; no rows: 1).
    int GetNeedHeroLevel(int count) const;

protected:
    void readBuffer() override;

private:
    CRowArray<SEvolutionCoefficientData> m_rows;
};

struct SHeroShengGeData {
    int iLevel = 0;
    int aiValue[2] = {};
    float fHpPercent = 0, fAttackPercent = 0, fDefencePercent = 0;
};

class CShengGeDataList : public CProperty {
public:
    const SHeroShengGeData* GetShengGeDataByLvl(int level) const { return m_rows.byNumber(level); }
    const SHeroShengGeData* GetByLevelKey(int level) const { return m_rows.find(level); }
    int GetMaxLevel() const { return m_rows.size(); }

protected:
    void readBuffer() override;

private:
    CKeyedRows<SHeroShengGeData> m_rows;
};

struct SHeroLotteryData {
    int iKind = 0;  // 0 silver x1, 1 silver x10, 2 jewel x1, 3 jewel x10
    int iSilverPrice = 0;
    int iJewelPrice = 0;  // already multiplied by the summon cost rate
    int iFreePerDay = 0;
};

class CHeroLotteryDataList : public CProperty {
public:
    static constexpr int kKindCount = 4;
    // The kind-th kept row (kept rows are in file order, not by their kind field).
    const SHeroLotteryData* GetLotteryDataByType(int kind) const;
    void SetCallCostRate(int rate) { m_iCostRate = rate; }

protected:
    void readBuffer() override;

private:
    SHeroLotteryData m_rows[kKindCount];
    int m_iKept = 0;
    int m_iCostRate = 2;
};

}  // namespace Dunmarrow
