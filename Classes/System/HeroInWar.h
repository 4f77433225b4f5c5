/*
 * Keeps one fighter's battle state and offers the calls that read and change it. A fighter is
 * first set up as a hero, an enemy hero or a monster, and the type flag held in it decides what
 * the role queries answer. From then on time comes in through Tick, attacks and taps through the
 * action calls, with targets passed as plain integers, and buffs through HandleBuff. Buff effects
 * are chosen by type from an apply table and a clear table, while sums, counts and passive bonuses
 * sit in arrays that the getters read.
 */
#pragma once
// One fighter of the battle front: an own hero, an arena opponent's hero or a monster, with its
// HP, shield, rage, timers, skills and buffs and every rule of damage, heals and taps. Fighters
// never call the screen: all they show goes out as battle events.
#include <cstdint>
#include <vector>

#include "System/BattleEvent.h"
#include "System/Buff.h"

namespace Dunmarrow {

struct SKillBaseData;
struct SMonsterBaseData;
namespace Data {
class CHero;
}

namespace Battle {
// Race table: rows attacker race, columns target race (1..3); a race outside logs and gives 1.0.
float GetRestraintFactor(int attackerRace, int targetRace);
}  // namespace Battle

namespace Hero {

// Each role is a separate bit, so a group of roles can be tested with one mask. A fighter holds
// one value at a time: a captain is 2, not 1 + 2, so code that wants all heroes must include the
// captain bits.
enum EHeroInWarType : int32_t {
    HIWT_None = 0,
    HIWT_Hero = 1,
    HIWT_Captain = 2,
    HIWT_EnemyHero = 4,
    HIWT_EnemyCaptain = 8,
    HIWT_Monster = 16
};

enum EQTEStatus : int32_t { QTE_None = 0, QTE_Good = 1, QTE_Great = 2, QTE_Perfect = 3 };

// The integer part of value x 100 / maximum, kept in 0..100; 0 for a maximum of 0 or less.
int calculatePercent(int value, int maximum);
// Damage bonus of a QTE grade (0, 0, 0.1, 0.3) and tap multiplier (1, 7, 10, 20); a grade
// outside 0..3 counts as 0.
float QteBonus(int grade);
int TapMultiplier(int grade);

// Size of the passive bonus array, so valid property indexes run from 0 to 11.
constexpr int kBattleProps = 12;

class CHeroInWar {
public:
    CHeroInWar();

    // ---- set-up ----
    void initializeHero(Data::CHero* hero, int bench);
    void initializeEnemyHero(Data::CHero* hero, int bench);
    // The array parameter is really a pointer, so the compiler does not check its length; the
    // caller must pass at least three floats.
    void initializeMonster(const SMonsterBaseData* row, const float levels[3]);
    void changeToCaptain(int shield);
    // The sign matters as well as the number, because isOwnSide reads an index above 0 as the own
    // side.
    void SetHeroIndex(int index) { m_iIndex = index; }
    void SetCommonSkillStartDelay(float seconds) { m_fSkillStartDelay = seconds; }
    void cleanAllAttributes();
    void initializeWorldBossHp();

    void Tick(float dt);

    // ---- queries ----
    bool IsAlive() const { return m_iType != HIWT_None && m_bAlive; }
    // Not the exact opposite of IsAlive: this looks at the flag alone. An empty slot with type 0
    // and the flag false counts as dead, so ask IsValidHeroInWar first when empty slots must be
    // skipped.
    bool IsDead() const { return !m_bAlive; }
    bool IsValidHeroInWar() const { return m_iType != HIWT_None; }
    // The mask is 2 | 8 = 10: an enemy captain gives 8 & 10 = 8, true, and a plain hero gives 1 &
    // 10 = 0, false.
    bool IsCaptain() const { return (m_iType & (HIWT_Captain | HIWT_EnemyCaptain)) != 0; }
    // The mask is 15, so both sides and their captains pass, while a monster gives 16 & 15 = 0.
    bool IsHero() const { return (m_iType & (HIWT_Hero | HIWT_Captain | HIWT_EnemyHero | HIWT_EnemyCaptain)) != 0; }
    bool IsMonster() const { return m_iType == HIWT_Monster; }
    int GetType() const { return m_iType; }
    int GetHeroIndex() const { return m_iIndex; }
    int getHeroHp() const { return m_iHp; }
    int getHeroMaxHp() const { return m_iMaxHp; }
    int getBaseHp() const { return m_iBaseHp; }
    int getShield() const { return m_iShield; }
    int getMaxShield() const { return m_iMaxShield; }
    int getRage() const { return m_iRage; }
    // Compares the rage number itself with 1000, whereas IsRageFull reads a separate flag. The two
    // can differ, for example right after SetRage(1000), which leaves the flag alone.
    bool IsRagePowerMax() const { return m_iRage >= 1000; }
    bool IsRageFull() const { return m_sRageFull != 0; }
    int GetRace() const;
    bool HasAttackAbility(int kind) const;
    bool IsAmassedAttack(int kind) const;
    float GetAmassedAttackTime(int kind) const;
    int GetAttackEffect(int kind) const;
    int GetHitEffect(int kind) const;
    float GetSpeedPercent(int kind) const;
    bool IsCaptainRageSkill(int kind) const;
    bool IsCaptainRageSkillState() const { return m_iCaptainRageState == 1; }
    int GetCommonAttackTargetType() const;
    int GetCommonSkillTargetType() const;
    int GetRageSkillTargetType() const;
    int GetPassiveSkillTargetType(int slot) const;
    int GetCommonAttackBuffTargetType() const;
    int GetCommonSkillBuffTargetType() const;
    int GetRageSkillBuffTargetType() const;
    bool IsBuffDizzy() const { return IsBuffTypeExist(buff::DizzyPower); }
    bool IsBuffSilent() const { return IsBuffTypeExist(buff::SilentPower); }
    bool IsBuffTypeExist(int type) const;
    // The skill row of an attack kind (hero: 2 common skill, 3 rage skill; monster 1..3), or null.
    const SKillBaseData* GetSkillOfKind(int kind) const;
    // Takes a raw slot from 0 to 3, not an attack kind; use GetSkillOfKind for kinds. Null means
    // either a slot out of range or a slot with no skill.
    const SKillBaseData* GetSkillSlot(int slot) const { return slot >= 0 && slot < 4 ? m_apSkill[slot] : nullptr; }
    Data::CHero* GetHeroData() const { return m_pHero; }
    const SMonsterBaseData* GetMonsterData() const { return m_pMonster; }
    int GetCurrentAction() const { return m_iAction; }
    int GetAttackPhase() const { return m_iPhase; }
    int GetQteGrade() const { return m_iQteGrade; }
    int GetIconId() const;
    float GetBattleProp(int index) const;
    int GetDefence() const;
    // A type out of range gives 0, which a caller cannot tell from a buff sum of 0.
    float GetBuffSum(int type) const { return type >= 0 && type < buff::Count ? m_afBuffSum[type] : 0.f; }
    int GetPositiveBuffCount(int type) const { return type >= 0 && type < buff::Count ? m_asPosCount[type] : 0; }
    int GetNegativeBuffCount(int type) const { return type >= 0 && type < buff::Count ? m_asNegCount[type] : 0; }
    int GetKeptBuffNum() const { return static_cast<int>(m_Buffs.size()); }
    float GetPassiveBonus(int index) const { return index >= 0 && index < kBattleProps ? m_afPassive[index] : 0.f; }
    float GetIntervalAfterPassive() const { return m_fPassiveSpeed; }
    float GetIntervalAfterBuffs() const { return m_fBuffSpeed; }
    float GetSpeedRatio() const { return m_fSpeedRatio; }
    float GetCommonAttackTimer() const { return m_fCommonAttackTimer; }
    float GetCommonSkillTimer() const { return m_fSkillTimer; }
    float GetCommonSkillCooldown() const { return m_fSkillCooldown; }
    float GetBloodFuryRatio() const { return m_fBloodFuryRatio; }
    int GetPendingDamage() const { return m_iPendingDamage; }

    // ---- actions ----
    void HandleInstantAttack(int kind, int grade);
    // Attack targets and buff targets are separate lists with separate counts, and the fighter's
    // own store has room for kSideSlots entries of each.
    void HandleAmassedFirstPhaseAttack(int kind, const int* targets, int count, const int* buffTargets,
                                       int buffCount, float chargeTime);
    void HandleAmassedActualAttack(int kind);
    void InterruptAmassedPhaseSkill();
    void HandleAttackFinish(int kind);
    void setCaptainRageSkillState(int state);
    void HurtTarget(int kind, int castType, int target);
    void BuffTarget(int kind, int target);
    void HandTapValue(int target, int grade);
    void Tap(int target);
    void TapQte(int target, int grade);
    void HandlePassiveSkillAdd(int slot, int target);
    void HandlePassiveSkillDel(int slot, int target);
    void PopPassiveSkillOnEnemy();
    void subHp(int amount);
    int addHp(int amount);
    void addRage(int amount);
    void addRageByMonsterDead(int amount);
    // The buff list holds pointers, so a buff that is kept must stay alive for as long as it is in
    // the list.
    void HandleBuff(buff::strBuff* b);

    // ---- buff part ----
    void TickBuff();
    void TickBuffCumulation(float dt);
    void ApplyBuffSpeed();
    void setMaxBuffBloodFury();
    void clearBuff();

    // Stored targets of a charge.
    int GetStoredTargetNum() const { return m_iTargetNum; }
    // Points into the fighter's own array, so only the first GetStoredTargetNum entries count and
    // a later change of the stored targets shows through the pointer.
    const int* GetStoredTargets() const { return m_aiTargets; }

    // Direct settings for tests and the guide.
    void SetHp(int hp) { m_iHp = hp; }
    // Writes the number as given, with no limit, no change to the full flag and no event; addRage
    // is the call for play.
    void SetRage(int rage) { m_iRage = rage; }

private:
    // Plain function pointers: a table of member pointers trips the sanitizer build's warnings.
    using BuffOp = void (*)(CHeroInWar&, const buff::strBuff&);

    void initializeCommon();
    void initializeHeroSkills();
    void addPassiveBonus(int slot, int target, float sign);
    void applyPassiveToSelf(int property, float delta);
    void spendRage();
    void addRageByHurt(int damage);
    // Index 0 and negative indexes both count as the other side, so the index must be set before
    // anything that depends on the side.
    bool isOwnSide() const { return m_iIndex > 0; }
    void TickAmassedPhaseSkill(float dt);
    void TickCommonSkill(float dt);
    void TickAccumulateRage(float dt);
    void TickChangeProperty();
    int skillLevelOfKind(int kind) const;
    float extraAttack(int kind) const;
    float generateCritical(const CHeroInWar& target) const;
    int violentBonus() const;
    float bloodFuryBonus() const;
    int rawDamage(float extra, float critical, const CHeroInWar& target, bool captain) const;
    int applyBlock(int damage, CHeroInWar& target);
    void applyRebound(int damage, CHeroInWar& target);
    float restraintOn(const CHeroInWar& target) const;
    void showBuff(const buff::strBuff& b);

    // Apply and clear operations, by buff type.
    void Handle_Buff_None(const buff::strBuff&) {}
    // These operations are members, while a BuffOp takes the fighter as its first argument, so a
    // table entry needs a small non-member or static wrapper that forwards the call.
    void Handle_Buff_Sum(const buff::strBuff& b);
    void Handle_Buff_AttackSpeedVary(const buff::strBuff& b);
    void Handle_Buff_RestoreHP(const buff::strBuff& b);
    void Handle_Buff_RageVary(const buff::strBuff& b);
    void Handle_Buff_CallGhost(const buff::strBuff& b);
    void Handle_Buff_HurtHP(const buff::strBuff& b);
    void Handle_Buff_Count(const buff::strBuff& b);
    void Handle_Buff_SilentPower(const buff::strBuff& b);
    // Apply and clear operations do not pair up one to one: RageVary has no clear operation of its
    // own, and BloodFury has only a clear one.
    void Clear_Buff_Sum(const buff::strBuff& b);
    void Clear_Buff_AttackSpeedVary(const buff::strBuff& b);
    void Clear_Buff_RestoreHP(const buff::strBuff& b);
    void Clear_Buff_CallGhost(const buff::strBuff& b);
    void Clear_Buff_HurtHP(const buff::strBuff& b);
    void Clear_Buff_Count(const buff::strBuff& b);
    void Clear_Buff_SilentPower(const buff::strBuff& b);
    void Clear_Buff_BloodFury(const buff::strBuff& b);

    // Indexed by buff type. Unlike the fields below, the two tables have no default value, so
    // every entry must be filled before a buff is looked up.
    BuffOp m_ApplyBuff[buff::Count];
    BuffOp m_ClearBuff[buff::Count];

    int32_t m_iType = HIWT_None;
    bool m_bAlive = false;
    int32_t m_iIndex = 0;
    int32_t m_iShield = 0, m_iMaxShield = 0;
    int32_t m_iBaseHp = 0, m_iMaxHp = 0, m_iHp = 0;
    int32_t m_iRage = 0;
    float m_fBaseSpeed = 0;
    float m_afMonsterLevel[3] = {};

    std::vector<buff::strBuff*> m_Buffs;
    // This array and the two counters after it share the buff type as index, so one type's sum and
    // counts sit at the same position.
    float m_afBuffSum[buff::Count] = {};
    int16_t m_asPosCount[buff::Count] = {};
    int16_t m_asNegCount[buff::Count] = {};
    float m_fHealTimer = 0, m_fHurtTimer = 0, m_fGhostTimer = 0;
    float m_fBloodFuryRatio = 0;

    float m_afPassive[kBattleProps] = {};

    int16_t m_sRageFull = 0, m_sRageChanged = 0;
    int32_t m_iHealed = 0, m_iPendingDamage = 0;

    float m_fPassiveSpeed = 0, m_fCommonAttackTimer = 0, m_fSkillStartDelay = 0, m_fSkillCooldown = 0;
    float m_fSkillTimer = 0, m_fRageTimer = 0;
    int32_t m_iAction = 0, m_iQteGrade = 0;
    int32_t m_aiTargets[kSideSlots] = {};
    int32_t m_iTargetNum = 0;
    int32_t m_aiBuffTargets[kSideSlots] = {};
    int32_t m_iBuffTargetNum = 0;
    int32_t m_iPhase = 0;
    float m_fChargeTime = 0, m_fChargeElapsed = 0;
    // The ratio starts at 1, the neutral value for a multiplier, while the interval starts at 0
    // until it is worked out.
    float m_fBuffSpeed = 0, m_fSpeedRatio = 1;
    int32_t m_iCaptainRageState = 0;

    // Both data pointers start as null, so code that handles heroes and monsters alike must check
    // before using either.
    Data::CHero* m_pHero = nullptr;
    const SMonsterBaseData* m_pMonster = nullptr;
    const SKillBaseData* m_apSkill[4] = {};
    float m_fSinceCommonAttack = 0;
};

}  // namespace Hero
}  // namespace Dunmarrow
