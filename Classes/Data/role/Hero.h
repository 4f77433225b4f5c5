#pragma once
// One hero: its base row joined with the server's state (level, evolution, ShengGe, skills,
// equipment, fates), with its battle properties kept up to date as they change.
#include "Data/role/GameObject.h"
#include "Core/Random.h"
#include "Data/role/RoleRecords.h"

#include <cstdint>
#include <vector>

namespace Dunmarrow {

struct SHeroBaseData;
struct SKillBaseData;
struct SEquipBaseData;
struct SEvolutionCoefficientData;

namespace Data {

class CEquip;

// Property types: 0 HP, 1 attack, 2 defence, 3 critical rate, 4 critical damage, 5 speed,
// 6 anti-critical, 7 block chance, 8 block value, 9 damage rate, 10 none, 11 speed percent.
constexpr int kHeroProps = 12;
constexpr int kHeroSkillSlots = 4;
constexpr int kHeroEquipSlots = 4;  // slots 1..4
// Evolution counts at which skill slots 1, 2 and 3 become active.
extern const int g_iSkillActivateByEvoLvl[3];
// The hero sort order of the hero lists: 5 weaker first, 6 stronger first.
extern int g_iSelectSort;

class CHero : public CGameObject {
public:
    ~CHero() override;

    static CHero* new_hero();
    // Null when the family is already owned (the record becomes debris) or the row is missing.
    static CHero* ConstructHero(const GameNet::SSCHero& record);
    static CHero* ConstructPvPHero(const GameNet::SSCHero& record);
    static CHero* ConstructBreakHero(const GameNet::SSCHero& record);
    // A level-1 hero; null when the family is owned after the opening animation, or no row.
    static CHero* ConstructHero(int heroId, uint64_t uniqueId);
    static CHero* ConstructHero(const SHeroBaseData* row);

    // Properties.
    float GetBattlePropValue(int type) const;
    float CalHeroSpeedByPercent() const;
    float GetBaseBattlePropValue(int type) const;
    float GetHeroBasePropValue(int type) const;
    float GetHeroModifyPropValue(int type) const;
    float GetBloodBattleValByTypeAndPercent(int type, float percent) const;
    float GetHeroBattleStrength() const;
    // Property 4 + extraDamage when (property 3 + extraRate - antiCritical) x 10000 beats a roll of
    // 0..9999, else 0.
    float GenerateCritical(float extraRate, float extraDamage, float antiCritical) const;
    float GenerateCritical(float extraRate, float extraDamage, float antiCritical, int roll) const;
    int CalcMemberAtkValue(float defence, float extraAttack, float factorA, float restraint, float factorB) const;
    int CalcCaptainAtkValue(float defence, float extraAttack, float factorA, float restraint, float factorB) const;

    // Level, evolution, ShengGe.
    void InitBattle(uint16_t level);
    void SetLevel(uint16_t level);
    float GetAddedValForEvolution(int type, int n) const;
    void SetEvoTimes(int n);
    void SetShengGeLvl(uint16_t level);
    const SEvolutionCoefficientData* GetEvoBaseData() const;
    int GetEvoQuality() const;
    int GetEvoShowLvl() const;
    const SEvolutionCoefficientData* GetEvoShowLvlByEvoTimes(int n) const;
    int GetEvoEhanceLvlLimit() const;
    uint16_t GetShengGeProgress() const { return m_wShengGeProgress; }
    void SetShengGeProgress(uint16_t v) { m_wShengGeProgress = v; }

    // Skills.
    void SetSkillById(int skillId, int slot, uint16_t level);
    void SetSkillLvlForLvlUp(int slot, uint16_t level, bool activation);
    uint16_t GetSkillLvlByPos(int slot) const;
    const SKillBaseData* GetSkillBaseDataByPos(int slot) const;
    int GetActivateSkillPos() const;
    int GetSkillPosByPropType(int type) const;
    float GetEffectSkillPropValForAllByType(int type) const;
    bool IsSkillSlotActive(int slot) const { return slot >= 0 && slot <= GetActivateSkillPos(); }

    // Deck-wide passives.
    void SetPos(uint16_t position, bool recompute);
    void CalDeckPassiveSkillVal(bool joining);
    void CalPassiveSkillProVal(float value, int slot, int type, const std::vector<CHero*>& heroes);
    void InitPassive_AddAll_SkillProVal(const std::vector<CHero*>& mainDeck);
    float GetDeckBonusReceived(int type) const { return ValidProp(type) ? m_fDeckReceived[type] : 0.f; }
    void ClearDeckBonusReceived();

    // Equipment (slots 1..4).
    CEquip* GetEquipByPos(int slot) const;
    uint64_t GetEquipUniqueIdByPos(int slot) const;
    void SetEquipPos(int slot, uint64_t equipmentId);
    void UnloadAllEquip();
    void EquipReplaceOwnerForOndeckHero(CHero* newHero, const uint64_t equipmentIds[kHeroEquipSlots]);
    void SetTaoZhuangProVal();
    // Another player's hero has no pieces of its own: the row shown in slot 1..4, for the suit.
    void SetEquipRowByPos(int slot, const SEquipBaseData* row) {
        if (slot >= 1 && slot <= kHeroEquipSlots) m_pSuitRows[slot - 1] = row;
    }
    // Adds sign x the piece's three values to the equipment bonus.
    void AddEquipBonus(const SEquipBaseData* row, const float values[3], float sign);
    float GetEquipBonus(int type) const { return ValidProp(type) ? m_fEquipBonus[type] : 0.f; }
    float GetSuitBonus(int type) const { return ValidProp(type) ? m_fSuitBonus[type] : 0.f; }

    // Fates.
    bool IsTheYFTypeDone(int fateId) const;
    void AddYFPercent(int fateId, int type, float value, bool remove);
    void CalculateHeroYFPro();
    void InitPvpYFPercent(const uint16_t fateIds[4]);
    static void SendYFDataToServer(const std::vector<CHero*>& heroes, int fateId, bool formed);
    float GetFatePercent(int type) const { return type >= 0 && type < 3 ? m_fFatePercent[type] : 0.f; }

    // Red dots.
    bool IsTheHeroAvailableEhance() const;
    bool IsTheHeroAvailableSkillLvlUp() const;
    bool IsTheHeroAvailableTuPo() const;
    bool IsTheHeroAvailableEvo() const;
    bool IsTheHeroAvailablePeiYang() const;

    // Base-row getters (an assertion line when the row is missing).
    const SHeroBaseData* GetBase() const { return m_pBase; }
    int GetID() const;
    int GetQuality() const;
    const char* GetHeroName() const;
    int GetIconId() const;
    int GetRace() const;
    int GetLevelUpLimit() const;
    int GetAddRage() const;
    uint16_t GetLevel() const { return m_wLevel; }
    uint8_t GetEvoTimes() const { return m_byEvoTimes; }
    uint16_t GetShengGeLvl() const { return m_wShengGeLvl; }
    float GetShengGeBonus(int type) const { return type >= 0 && type < 3 ? m_fShengGeBonus[type] : 0.f; }

    void CalcAsceSortProp();
    uint16_t GetSortClass() const { return m_wSortClass; }
    float GetSortStrength() const { return m_fSortStrength; }

private:
    CHero() : CGameObject(ET_HERO) {}
    static bool ValidProp(int type) { return type >= 0 && type < kHeroProps; }
    static int PropIndex(int type) { return type == 5 ? 11 : type; }
    static CHero* BuildFromRecord(const GameNet::SSCHero& record, bool pvp, bool fates);
    void RefreshShengGeBonus() { SetShengGeLvl(m_wShengGeLvl); }

    uint16_t m_wShengGeProgress = 0;
    float m_fOwnDeckBonus[kHeroProps] = {};
    float m_fShengGeBonus[3] = {};
    float m_fFatePercent[3] = {};
    std::vector<int32_t> m_Fates;
    uint64_t m_qwEquip[kHeroEquipSlots] = {};
    const SEquipBaseData* m_pSuitRows[kHeroEquipSlots] = {};
    float m_fBaseProp[kHeroProps] = {};
    float m_fEquipBonus[kHeroProps] = {};
    float m_fSuitBonus[kHeroProps] = {};
    float m_fDeckReceived[kHeroProps] = {};
    float m_fSelfSkillBonus[kHeroProps] = {};
    uint8_t m_byEvoTimes = 0;
    uint16_t m_wShengGeLvl = 0;
    uint16_t m_wLevel = 0;
    uint16_t m_wSortClass = 2;
    float m_fSortStrength = 0.f;
    const SHeroBaseData* m_pBase = nullptr;
    struct Skill {
        uint16_t wLevel = 1;
        const SKillBaseData* pRow = nullptr;
    } m_Skills[kHeroSkillSlots];
};

bool CompareDeckHero(const CHero* a, const CHero* b);

}  // namespace Data
}  // namespace Dunmarrow
