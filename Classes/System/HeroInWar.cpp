/*
 * Simulates one fighter, be it a hero, a captain or a monster, with its HP, shield, rage, timers,
 * buffs and attacks. Tick advances charging, cooldowns, rage and buffs, then settles the collected
 * damage. Attacks are requested through events; the Handle methods for attacks record their start,
 * charge and finish, and HurtTarget, BuffTarget and HandTapValue work out what a target receives.
 * m_iAction holds the running attack kind and m_iPhase its stage, and together they decide what
 * may start next.
 */
#include "System/HeroInWar.h"

#include <algorithm>

#include "Core/Logger.h"
#include "Core/Random.h"
#include "Data/doc/CrazyAdventureData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/HeroData.h"
#include "Data/doc/MissionData.h"
#include "Data/doc/SkillData.h"
#include "Data/role/Hero.h"
#include "System/BattleLayerData.h"
#include "System/WarFront.h"
#include "UI/Common/CommonFunc.h"

namespace Dunmarrow {

namespace Battle {

// Race 1 beats race 2, race 2 beats race 3 and race 3 beats race 1, each at 1.2, and the reverse
// hit counts 0.8. A race outside 1 to 3 is logged and treated as neutral, which keeps the table
// index in bounds.
float GetRestraintFactor(int attackerRace, int targetRace) {
    static const float kTable[3][3] = {{1.0f, 1.2f, 0.8f}, {0.8f, 1.0f, 1.2f}, {1.2f, 0.8f, 1.0f}};
    if (attackerRace < 1 || attackerRace > 3) {
        LogAssert("[ERROR]: Race[1] Error!", __FUNCTION__, __LINE__);
        return 1.0f;
    }
    if (targetRace < 1 || targetRace > 3) {
        LogAssert("[ERROR]: Race[2] Error!", __FUNCTION__, __LINE__);
        return 1.0f;
    }
    return kTable[attackerRace - 1][targetRace - 1];
}

}  // namespace Battle

namespace Hero {
namespace {

// An unknown grade becomes 0, so QteBonus and TapMultiplier stay inside their four-entry tables.
int ValidGrade(int grade) { return grade >= 0 && grade <= 3 ? grade : 0; }

// (level - 1) x growth + base, the way every skill value grows.
float LevelValue(float base, float growth, int level) { return static_cast<float>(level - 1) * growth + base; }

Front::CWarFront& TheFront() { return Front::g_WarFront; }

bool FrontFighting() { return TheFront().GetState() == Front::WFS_Fighting; }

int FightMode() { return Battle::CBattleLayerData::SharedBattleBaseData()->GetAutoMode(); }

}  // namespace

// Multiplies in 64 bits because value x 100 would overflow an int above about 21 million. The
// quotient is cut down, so 1 of 500 shows 0; negative values show 0, values above the maximum 100,
// and a maximum of 0 or less gives 0.
int calculatePercent(int value, int maximum) {
    if (maximum <= 0) return 0;
    const long long p = static_cast<long long>(value) * 100 / maximum;
    return static_cast<int>(std::clamp<long long>(p, 0, 100));
}

// The share added on top of 1 for damage and heals: grade 3 adds 0.3, grades 0 and 1 add nothing.
float QteBonus(int grade) {
    static const float kBonus[4] = {0.f, 0.f, 0.1f, 0.3f};
    return kBonus[ValidGrade(grade)];
}

// Grade 0 gives 1, so a tap without a grade keeps its base damage.
int TapMultiplier(int grade) {
    static const int kMultiplier[4] = {1, 7, 10, 20};
    return kMultiplier[ValidGrade(grade)];
}

// Fills two tables indexed by buff type, one for applying a buff and one for clearing it. The loop
// gives each type the summing pair and must run first, since the lines after it replace the
// entries of types that behave differently. A new type below buff::Count works as a plain sum
// without a line here.
CHeroInWar::CHeroInWar() {
    for (int t = 0; t < buff::Count; ++t) {
        m_ApplyBuff[t] = [](CHeroInWar& h, const buff::strBuff& b) { h.Handle_Buff_Sum(b); };
        m_ClearBuff[t] = [](CHeroInWar& h, const buff::strBuff& b) { h.Clear_Buff_Sum(b); };
    }
    m_ApplyBuff[buff::None] = [](CHeroInWar& h, const buff::strBuff& b) { h.Handle_Buff_None(b); };
    m_ClearBuff[buff::None] = [](CHeroInWar& h, const buff::strBuff& b) { h.Handle_Buff_None(b); };
    m_ApplyBuff[buff::AttackSpeedVary] = [](CHeroInWar& h, const buff::strBuff& b) { h.Handle_Buff_AttackSpeedVary(b); };
    m_ClearBuff[buff::AttackSpeedVary] = [](CHeroInWar& h, const buff::strBuff& b) { h.Clear_Buff_AttackSpeedVary(b); };
    m_ApplyBuff[buff::RestoreHP] = [](CHeroInWar& h, const buff::strBuff& b) { h.Handle_Buff_RestoreHP(b); };
    m_ClearBuff[buff::RestoreHP] = [](CHeroInWar& h, const buff::strBuff& b) { h.Clear_Buff_RestoreHP(b); };
    m_ApplyBuff[buff::RageVary] = [](CHeroInWar& h, const buff::strBuff& b) { h.Handle_Buff_RageVary(b); };
    m_ClearBuff[buff::RageVary] = [](CHeroInWar& h, const buff::strBuff& b) { h.Handle_Buff_None(b); };
    m_ApplyBuff[buff::CallGhost] = [](CHeroInWar& h, const buff::strBuff& b) { h.Handle_Buff_CallGhost(b); };
    m_ClearBuff[buff::CallGhost] = [](CHeroInWar& h, const buff::strBuff& b) { h.Clear_Buff_CallGhost(b); };
    m_ApplyBuff[buff::HurtHP] = [](CHeroInWar& h, const buff::strBuff& b) { h.Handle_Buff_HurtHP(b); };
    m_ClearBuff[buff::HurtHP] = [](CHeroInWar& h, const buff::strBuff& b) { h.Clear_Buff_HurtHP(b); };
    m_ApplyBuff[buff::DizzyPower] = [](CHeroInWar& h, const buff::strBuff& b) { h.Handle_Buff_Count(b); };
    m_ClearBuff[buff::DizzyPower] = [](CHeroInWar& h, const buff::strBuff& b) { h.Clear_Buff_Count(b); };
    m_ApplyBuff[buff::SilentPower] = [](CHeroInWar& h, const buff::strBuff& b) { h.Handle_Buff_SilentPower(b); };
    m_ClearBuff[buff::SilentPower] = [](CHeroInWar& h, const buff::strBuff& b) { h.Clear_Buff_SilentPower(b); };
    // Only the clear side is replaced; applying BloodFury still goes to the summing handler set by
    // the loop.
    m_ClearBuff[buff::BloodFury] = [](CHeroInWar& h, const buff::strBuff& b) { h.Clear_Buff_BloodFury(b); };
    clearBuff();
}

// ------------------------------------------------------------------ set-up

void CHeroInWar::initializeCommon() {
    // Shared by the hero and monster set-up, which fill in the type, HP and base speed before
    // calling it and load the skills afterwards.
    m_bAlive = true;
    m_sRageFull = m_sRageChanged = 0;
    m_iHealed = m_iPendingDamage = 0;
    m_fCommonAttackTimer = m_fSkillTimer = m_fRageTimer = 0;
    m_iAction = 0;
    m_iTargetNum = m_iBuffTargetNum = 0;
    m_iPhase = 0;
    m_fChargeTime = m_fChargeElapsed = 0;
    m_iShield = m_iMaxShield = 0;
    m_iQteGrade = 0;
    std::fill(std::begin(m_afPassive), std::end(m_afPassive), 0.f);
    // m_sRageFull stays 0 even with a start of 1000, so the first gain in addRage finds the bar
    // full, sets the flag and raises the icon event.
    m_iRage = IsHero() && Battle::IsPveFestivalLimt() ? 1000 : 0;
    clearBuff();
}

// Loads slots 0 up to the activated position: slot 0 is the rage skill, slot 1 the common skill, 2
// and 3 the passives. With position 1 both passives stay null, and a negative position loads
// nothing.
void CHeroInWar::initializeHeroSkills() {
    std::fill(std::begin(m_apSkill), std::end(m_apSkill), nullptr);
    const int active = m_pHero->GetActivateSkillPos();
    for (int slot = 0; slot < 4 && slot <= active; ++slot) {
        const SKillBaseData* skill = m_pHero->GetSkillBaseDataByPos(slot);
        // Passives of the own side are part of the hero's properties already.
        if (slot >= 2 && (!skill || skill->iTargetType != Front::STT_EnemyAll)) continue;
        m_apSkill[slot] = skill;
    }
    // These speeds are seconds between common attacks, compared with m_fCommonAttackTimer, so a
    // smaller value attacks more often.
    m_fPassiveSpeed = m_fBuffSpeed = m_fBaseSpeed;
    m_fSpeedRatio = 1.f;
    m_fSkillCooldown = m_apSkill[1] ? m_apSkill[1]->fCooldown : 0.f;
    m_fCommonAttackTimer = m_fBaseSpeed;  // the first common attack is ready at once
    // The start delay is the wait before the first cast: with a cooldown of 8 s and a delay of 3 s
    // the timer begins at 5 and passes 8 after 3 s.
    m_fSkillTimer = m_fSkillCooldown - m_fSkillStartDelay;
}

// Puts a hero into this slot, or empties the slot when hero is null. The side follows from the
// sign of m_iIndex. The pointer is kept, not copied, so the hero must outlive its stay here, and
// it has to be set before GetBattleProp reads HP and speed through it.
void CHeroInWar::initializeHero(Data::CHero* hero, int bench) {
    const bool enemy = m_iIndex < 0;
    m_pHero = hero;
    m_pMonster = nullptr;
    m_iType = enemy ? HIWT_EnemyHero : HIWT_Hero;
    m_iCaptainRageState = 0;
    m_fSinceCommonAttack = 0;
    m_iBaseHp = m_iMaxHp = m_iHp = hero ? TruncToInt(GetBattleProp(0)) : 0;
    m_fBaseSpeed = hero ? GetBattleProp(5) : 0.f;
    initializeCommon();
    if (!hero) {
        cleanAllAttributes();
        return;
    }
    initializeHeroSkills();
    // Needs the skills loaded. The passives found here are those aimed at all enemies, as
    // initializeHeroSkills leaves the others null.
    for (int slot = 2; slot <= 3; ++slot)
        if (m_apSkill[slot]) Event::generatePassiveSkillEvent(m_iIndex, slot, 0);
    int picture = hero->GetIconId();
    // The enemy's main-role hero shows a picture chosen by the sex value of side -1 instead of its
    // icon id: a value of 1 gives 5 + 1 = 6.
    if (enemy && hero->GetBase() && hero->GetBase()->IsMainRoleHeroId())
        picture = 5 + Battle::CBattleLayerData::SharedBattleBaseData()->getCaptainHeroSex(-1);
    Event::generateHeroArmatureUIEvent(bench, m_iIndex, picture, GetRace());
}

void CHeroInWar::initializeEnemyHero(Data::CHero* hero, int bench) { initializeHero(hero, bench); }

// Puts a monster into this slot, or empties it when row is null. Of the three levels, the first
// drives attack, speed and skills, the second HP and the third defence. The row is kept by pointer
// and must stay valid while the monster is in use.
void CHeroInWar::initializeMonster(const SMonsterBaseData* row, const float levels[3]) {
    m_pHero = nullptr;
    m_pMonster = row;
    if (!row) {
        cleanAllAttributes();
        return;
    }
    m_iType = HIWT_Monster;
    m_iCaptainRageState = 0;
    m_fSinceCommonAttack = 0;
    // Has to come before GetBattleProp, which calculates the HP from the stored levels.
    std::copy(levels, levels + 3, m_afMonsterLevel);
    m_iBaseHp = m_iMaxHp = m_iHp = TruncToInt(GetBattleProp(0));
    m_fBaseSpeed = row->calcSpeed(m_afMonsterLevel[0]);
    initializeCommon();
    std::fill(std::begin(m_apSkill), std::end(m_apSkill), nullptr);
    for (int slot = 0; slot < 3; ++slot) m_apSkill[slot] = row->getMonsterSkillBase(slot);
    m_fPassiveSpeed = m_fBuffSpeed = m_fBaseSpeed;
    m_fSpeedRatio = 1.f;
    // Without a common skill the timer can never pass 1000 s: the monster never casts it.
    m_fSkillCooldown = m_fSkillTimer = m_apSkill[1] ? m_apSkill[1]->fCooldown : 1000.f;
    Event::generateHeroArmatureUIEvent(0, m_iIndex, row->iPicId, row->iRace);
    // The boss takes its current HP from the battle data, while m_iMaxHp stays as calculated from
    // its level. 300 left of 1200 therefore starts the bar at 25.
    if (Battle::IsPveKillBoss()) {
        m_iHp = Battle::CBattleLayerData::SharedBattleBaseData()->GetWorldBossHp();
        Event::generateHpChangedUIEvent(m_iIndex, calculatePercent(m_iHp, m_iMaxHp));
    }
    // Must follow initializeCommon, which resets the rage.
    addRage(row->GetStartRage());
}

// Reads the boss's HP again without raising an HP event, unlike initializeMonster.
void CHeroInWar::initializeWorldBossHp() {
    if (!Battle::IsPveKillBoss() || !IsValidHeroInWar()) return;
    m_iHp = Battle::CBattleLayerData::SharedBattleBaseData()->GetWorldBossHp();
}

// Promotes the fighter already in the slot: HP, skills and rage stay, and the shield starts full.
// TickChangeProperty takes damage from the shield before HP.
void CHeroInWar::changeToCaptain(int shield) {
    m_iShield = m_iMaxShield = shield;
    m_iType = m_iIndex < 0 ? HIWT_EnemyCaptain : HIWT_Captain;
}

// Empties the slot and drops the pointers without freeing what they point to. Timers and speeds
// keep their old values until the next set-up writes them.
void CHeroInWar::cleanAllAttributes() {
    m_iType = HIWT_None;
    m_bAlive = false;
    m_pHero = nullptr;
    m_pMonster = nullptr;
    std::fill(std::begin(m_apSkill), std::end(m_apSkill), nullptr);
    m_iShield = m_iMaxShield = 0;
    m_iBaseHp = m_iMaxHp = m_iHp = 0;
    m_iRage = 0;
    m_sRageFull = m_sRageChanged = 0;
    m_iHealed = m_iPendingDamage = 0;
    m_iAction = m_iPhase = m_iQteGrade = m_iCaptainRageState = 0;
    m_iTargetNum = m_iBuffTargetNum = 0;
    std::fill(std::begin(m_afPassive), std::end(m_afPassive), 0.f);
    clearBuff();
}

// ------------------------------------------------------------------ queries

int CHeroInWar::GetRace() const {
    if (m_pHero) return m_pHero->GetRace();
    if (m_pMonster) return m_pMonster->iRace;
    // An empty slot answers a valid race, so GetRestraintFactor does not log an error for it.
    return 1;
}

int CHeroInWar::GetIconId() const { return m_pHero ? m_pHero->GetIconId() : 0; }

// Gives heroes and monsters one property numbering: 0 HP, 1 attack, 2 defence, 3 critical rate, 4
// critical damage, 5 attack interval, 6 resistance to criticals, 7 block chance, 8 share of damage
// a block removes, 9 reduction of the opponent's block chance. An empty slot gives 0.
float CHeroInWar::GetBattleProp(int index) const {
    if (m_pHero) {
        // The adventure's bonuses cover properties 0 to 5; the others stay as they are (the
        // blood-battle value of a property above 5 would be 0).
        if (Battle::IsPveAdventure() && index >= 0 && index <= 5) {
            const CCrazyAdventureData* adventure = CCrazyAdventureData::ShareData();
            // The bonus is kept as a percentage, so 20 is passed on as 0.2; without adventure data
            // it is 0.
            const float p = adventure ? static_cast<float>(adventure->getRunState().adwPropAdd[index]) : 0.f;
            return m_pHero->GetBloodBattleValByTypeAndPercent(index, p / 100.f);
        }
        return m_pHero->GetBattlePropValue(index);
    }
    if (!m_pMonster) return 0.f;
    const SMonsterBaseData& m = *m_pMonster;
    switch (index) {
        case 0: return m.calcHP(m_afMonsterLevel[1]);
        // Attack and defence receive the whole part of their level, HP and speed the level with
        // its fraction.
        case 1: return static_cast<float>(m.calcAttack(TruncToInt(m_afMonsterLevel[0])));
        case 2: return m.calcDefence(TruncToInt(m_afMonsterLevel[2]));
        case 3: return m.fCritRate;
        case 4: return m.fCritDamage;
        case 5: return m.calcSpeed(m_afMonsterLevel[0]);
        case 6: return m.calcAntiknockRating();
        case 7: return m.calcBlockChance();
        case 8: return m.calcBlockChanceValue();
        case 9: return m.calcDamageRate();
        default: return 0.f;
    }
}

bool CHeroInWar::IsBuffTypeExist(int type) const {
    return type >= 0 && type < buff::Count && m_asPosCount[type] > 0;
}

// Translates an attack kind (1 common attack, 2 common skill, 3 rage skill) into a skill slot.
// Monsters store the kinds in order, so kind 3 is slot 2. Heroes hold the rage skill in slot 0 and
// the common skill in slot 1; their common attack has no skill row, so kind 1 gives null and
// callers must test for it.
const SKillBaseData* CHeroInWar::GetSkillOfKind(int kind) const {
    if (IsMonster()) return kind >= 1 && kind <= 3 ? m_apSkill[kind - 1] : nullptr;
    if (kind == 2) return m_apSkill[1];
    if (kind == 3) return m_apSkill[0];
    return nullptr;
}

// An attack can be displaced only by a higher kind: while kind 1 runs, 2 and 3 may start but not
// another 1. Dizziness blocks all kinds, silence just the two skills.
bool CHeroInWar::HasAttackAbility(int kind) const {
    if (IsBuffDizzy()) return false;
    if ((kind == 2 || kind == 3) && IsBuffSilent()) return false;
    return IsValidHeroInWar() && m_bAlive && m_iAction < kind;
}

// A charged attack is one whose skill has cast type 2; GetAmassedAttackTime gives the length of
// its charge.
bool CHeroInWar::IsAmassedAttack(int kind) const {
    if (kind == 1 && !IsMonster()) return false;
    const SKillBaseData* skill = GetSkillOfKind(kind);
    return skill && skill->iCastType == 2;
}

float CHeroInWar::GetAmassedAttackTime(int kind) const {
    const SKillBaseData* skill = GetSkillOfKind(kind);
    return skill ? skill->fChargeTime : 0.f;
}

int CHeroInWar::GetAttackEffect(int kind) const {
    // Kind 4 is the tap, as in HandTapValue; Tap sends its effect id itself.
    if (kind == 4) return 0;
    if (kind == 1 && m_pHero) return m_pHero->GetBase() ? m_pHero->GetBase()->iAttackEffect : 0;
    const SKillBaseData* skill = GetSkillOfKind(kind);
    return skill ? skill->iAttackEffectId : 0;
}

int CHeroInWar::GetHitEffect(int kind) const {
    if (kind == 1 && m_pHero) return m_pHero->GetBase() ? m_pHero->GetBase()->aiEffect[0] : 0;
    const SKillBaseData* skill = GetSkillOfKind(kind);
    return skill ? skill->iHitEffectId : 0;
}

// In manual PvE a hero's common attack speeds up when it comes early: with an interval of 2 s and
// 1 s since the last attack the factor is 2 / 1 = 2, and it does not fall below 1. The test for 0
// avoids a division by zero.
float CHeroInWar::GetSpeedPercent(int kind) const {
    if (IsHero() && kind == 1 && IsPvE() && FightMode() == Battle::BAM_Manual && m_fSinceCommonAttack != 0.f)
        return std::max(1.f, m_fBuffSpeed / m_fSinceCommonAttack);
    return m_fSpeedRatio;
}

bool CHeroInWar::IsCaptainRageSkill(int kind) const { return kind == 3 && m_iType == HIWT_Captain; }

int CHeroInWar::GetCommonAttackTargetType() const {
    // A hero's common attack has no skill row to read a target from, so it is fixed here.
    if (!IsMonster()) return IsHero() ? Front::STT_EnemyFrontRowOne : 0;
    return m_apSkill[0] ? m_apSkill[0]->iTargetType : 0;
}
int CHeroInWar::GetCommonSkillTargetType() const {
    const SKillBaseData* s = GetSkillOfKind(2);
    return s ? s->iTargetType : 0;
}
int CHeroInWar::GetRageSkillTargetType() const {
    const SKillBaseData* s = GetSkillOfKind(3);
    return s ? s->iTargetType : 0;
}
int CHeroInWar::GetPassiveSkillTargetType(int slot) const {
    if (IsMonster() || slot < 2 || slot > 3 || !m_apSkill[slot]) return 0;
    return m_apSkill[slot]->iTargetType;
}
int CHeroInWar::GetCommonAttackBuffTargetType() const {
    return IsMonster() && m_apSkill[0] ? m_apSkill[0]->iBuffTargetType : 0;
}
int CHeroInWar::GetCommonSkillBuffTargetType() const {
    const SKillBaseData* s = GetSkillOfKind(2);
    return s ? s->iBuffTargetType : 0;
}
int CHeroInWar::GetRageSkillBuffTargetType() const {
    const SKillBaseData* s = GetSkillOfKind(3);
    return s ? s->iBuffTargetType : 0;
}

// A monster uses its first level for all its skills. A hero's kind 2 reads position 1 and other
// kinds position 0, matching GetSkillOfKind. Without a hero the level is 1, at which LevelValue
// returns the plain base.
int CHeroInWar::skillLevelOfKind(int kind) const {
    if (IsMonster()) return TruncToInt(m_afMonsterLevel[0]);
    if (!m_pHero) return 1;
    return m_pHero->GetSkillLvlByPos(kind == 2 ? 1 : 0);
}

// ------------------------------------------------------------------ tick

void CHeroInWar::Tick(float dt) {
    // The order of the steps matters: charging is handled before a new attack is chosen, and
    // TickChangeProperty runs after the buffs, so damage collected up to that point is settled in
    // the same tick.
    if (!IsAlive()) return;
    TickAmassedPhaseSkill(dt);
    TickCommonSkill(dt);
    TickAccumulateRage(dt);
    TickBuff();
    TickBuffCumulation(dt);
    TickChangeProperty();
    // Stops counting once the common attack timer has passed its interval, so GetSpeedPercent
    // measures how early an attack came and not how long the fighter then waited.
    if (m_fCommonAttackTimer <= m_fBuffSpeed) m_fSinceCommonAttack += dt;
}

// Advances the charge begun by HandleAmassedFirstPhaseAttack. Dizziness or silence breaks it off;
// otherwise the bar is reported each tick, 1.5 s of 2 s as 75, and at the full time the finish
// event carries the targets stored at the start. A charge time of 0 finishes on the first tick.
void CHeroInWar::TickAmassedPhaseSkill(float dt) {
    if (m_iPhase != 2) return;
    if (IsBuffDizzy() || IsBuffSilent()) {
        InterruptAmassedPhaseSkill();
        return;
    }
    m_fChargeElapsed += dt;
    int percent = 100;
    if (m_fChargeTime > 0.f)
        percent = std::clamp(TruncToInt(m_fChargeElapsed * 100.f / m_fChargeTime), 0, 100);
    Event::generatestrTickAmassedUIEvent(m_iIndex, percent);
    if (m_fChargeElapsed >= m_fChargeTime) {
        m_fChargeElapsed = -60.f;  // cannot complete a second time
        // The phase is still 2 after this event, which keeps TickCommonSkill from choosing another
        // attack until HandleAmassedActualAttack or HandleAttackFinish resets it.
        Event::generateAttackAmassedFinishEvent(m_iIndex, m_aiTargets, m_iTargetNum, m_aiBuffTargets, m_iBuffTargetNum,
                                                m_iAction, GetAttackEffect(m_iAction));
        setCaptainRageSkillState(0);
    }
}

// Picks the next automatic attack, strongest first, and merely requests it by event. The timers go
// back to 0 in the handler that starts the attack, so a request that leads to nothing is repeated
// on the next tick.
void CHeroInWar::TickCommonSkill(float dt) {
    if (IsBuffDizzy() || m_iAction == 2 || m_iAction == 3 || m_iPhase == 2) return;
    const bool silent = IsBuffSilent();
    if (IsHero()) {
        if (IsCaptain()) return;  // a captain taps and casts from its icon only
        m_fSkillTimer += dt;
        // A skill may cut into a running common attack (action 1), while the common attack below
        // needs action 0.
        if (m_apSkill[1] && m_iAction <= 1 && !silent && m_fSkillTimer > m_fSkillCooldown) {
            Event::generateHeroAttackEvent(m_iIndex, 2, 0);
        } else if (m_iAction == 0) {
            m_fCommonAttackTimer += dt;
            if (m_fCommonAttackTimer > m_fBuffSpeed) Event::generateHeroAttackEvent(m_iIndex, 1, 0);
        }
        return;
    }
    if (!IsMonster()) return;
    // A full rage bar comes before the other attacks, and neither timer advances in a tick that
    // requests the rage skill.
    if (m_iAction <= 2 && !silent && m_apSkill[2] && m_iRage >= 1000) {
        Event::generateMonsterAttackEvent(m_iIndex, 3);
        return;
    }
    m_fSkillTimer += dt;
    if (m_iAction <= 1 && !silent && m_apSkill[1] && m_fSkillTimer > m_fSkillCooldown) {
        Event::generateMonsterAttackEvent(m_iIndex, 2);
        return;
    }
    // Unlike a hero's, this timer also runs during a common attack; HandleAttackFinish sets it
    // back to 0 at the end.
    m_fCommonAttackTimer += dt;
    if (m_iAction == 0 && m_fCommonAttackTimer > m_fBuffSpeed) Event::generateMonsterAttackEvent(m_iIndex, 1);
}

// Pays rage once a second. Subtracting 1 instead of clearing keeps the remainder: 1.02 s leaves
// 0.02 for the next second. One call pays at most once, so a long dt is caught up over later
// ticks.
void CHeroInWar::TickAccumulateRage(float dt) {
    m_fRageTimer += dt;
    if (m_fRageTimer <= 1.f) return;
    m_fRageTimer -= 1.f;
    if (m_pMonster) addRage(m_pMonster->GetRagePerSecond());
    else if (m_pHero) addRage(m_pHero->GetAddRage());
}

// Settles the damage gathered since the last tick in one step, so several hits give one HP event
// and one death check. The shield pays first: a shield of 30 against 50 damage drops to 0 and HP
// falls by 20.
void CHeroInWar::TickChangeProperty() {
    if (m_sRageChanged) {
        m_sRageChanged = 0;
        Event::generateRageChangedUIEvent(m_iIndex, calculatePercent(m_iRage, 1000));
    }
    if (!m_bAlive || (m_iHealed == 0 && m_iPendingDamage == 0)) return;
    const int d = m_iPendingDamage;
    const int before = m_iHp;
    if (d >= 1) {
        // Rage counts the whole damage, including the part the shield absorbs. It is added before
        // HP falls because addRageByHurt ignores a fighter without HP.
        addRageByHurt(d);
        if (m_iShield <= 0) {
            m_iHp -= d;
        } else if (m_iShield < d) {
            m_iHp = m_iHp + m_iShield - d;
            m_iShield = 0;
            Event::generateShieldHpChangedUIEvent(m_iIndex, calculatePercent(m_iShield, m_iMaxShield));
        } else {
            m_iShield -= d;
            Event::generateShieldHpChangedUIEvent(m_iIndex, calculatePercent(m_iShield, m_iMaxShield));
        }
    }
    // addHp has already raised m_iHp, so comparing with before would miss a heal; m_iHealed
    // records it.
    if (m_iHealed != 0 || m_iHp != before) Event::generateHpChangedUIEvent(m_iIndex, calculatePercent(m_iHp, m_iMaxHp));
    m_iHealed = 0;
    m_iPendingDamage = 0;
    if (m_iHp < 1) {
        clearBuff();
        m_bAlive = false;
        // Raised last, when the buffs are cleared and the fighter is already marked dead.
        Event::generateGoToDeadEvent(m_iIndex);
    }
}

// ------------------------------------------------------------------ rage

void CHeroInWar::addRage(int amount) {
    if (amount > 0) {
        // A full bar takes no more rage. If the battle data does not list an own-side fighter's
        // icon, the flag is lifted, so the gain runs through the full branch again and repeats the
        // icon event.
        if (m_sRageFull) {
            if (isOwnSide() && !Battle::CBattleLayerData::SharedBattleBaseData()->IsHeroIndexIcon(m_iIndex))
                m_sRageFull = 0;
            if (m_sRageFull) return;
        }
        const long long next = static_cast<long long>(m_iRage) + amount;
        m_sRageChanged = 1;
        // Held at 900, the monster does not reach the 1000 that TickCommonSkill asks for.
        if (IsMonster() && next > 999 && g_GuideId <= 1003) {
            m_iRage = 900;  // the guide shows the monsters' rage skill itself
            return;
        }
        // Rage is capped: 950 + 80 gives 1000. For a living hero the bar and icon are reported
        // here, ahead of the regular report in TickChangeProperty.
        if (next > 999) {
            m_iRage = 1000;
            m_sRageFull = 1;
            if (IsHero() && m_bAlive) {
                Event::generateRageChangedUIEvent(m_iIndex, 100);
                Event::generateRageSkillIconEvent(m_iIndex, GetIconId(), 2);
            }
            return;
        }
        m_iRage = static_cast<int>(next);
        return;
    }
    if (amount < 0 && m_iRage > 0) {
        m_iRage = std::max(0, m_iRage + amount);
        m_sRageChanged = 1;
        // The icon event carries 1 when a bar stops being full and 2 when it fills up.
        if (m_sRageFull) {
            m_sRageFull = 0;
            if (IsHero()) Event::generateRageSkillIconEvent(m_iIndex, GetIconId(), 1);
        }
    }
}

// Converts damage taken into rage by its share of base HP, scaled to 1000, or to 200 for a
// captain: 150 damage on 3000 base HP gives 50, or 10. A result between 0 and 1 is raised to 1, so
// a small hit still counts. Monsters gain nothing here.
void CHeroInWar::addRageByHurt(int damage) {
    if (!IsHero() || m_iHp <= 0 || m_iBaseHp <= 0) return;
    float r = (IsCaptain() ? 200.f : 1000.f) * static_cast<float>(damage) / static_cast<float>(m_iBaseHp);
    if (r > 0.f && r < 1.f) r = 1.f;
    addRage(TruncToInt(r));
}

void CHeroInWar::addRageByMonsterDead(int amount) {
    if (IsHero() && IsAlive()) addRage(amount);
}

// Runs when a rage skill starts, not when it lands, so a charge that is broken off does not give
// the rage back.
void CHeroInWar::spendRage() {
    m_iRage = 0;
    m_sRageFull = 0;
    Event::generateRageChangedUIEvent(m_iIndex, 1);
    if (IsHero()) Event::generateRageSkillIconEvent(m_iIndex, GetIconId(), 1);
}

// ------------------------------------------------------------------ attacks

void CHeroInWar::HandleInstantAttack(int kind, int grade) {
    // Phase 1 is an attack without a charge. m_iAction marks the fighter as busy until
    // HandleAttackFinish clears it.
    m_iPhase = 1;
    if (kind == 1) {
        m_fCommonAttackTimer = 0;
        m_iAction = 1;
    } else if (kind == 2) {
        m_fSkillTimer = 0;
        m_iAction = 2;
    } else if (kind == 3) {
        m_iAction = 3;
        // Kept until the attack finishes, so HurtTarget can give the same bonus on all targets of
        // the skill.
        m_iQteGrade = ValidGrade(grade);
        spendRage();
    }
}

// Starts a charge. The targets are copied because the finish event sends them only after
// chargeTime, when the caller's arrays may be gone. The counts are held between 0 and kSideSlots
// before copying, and a rage skill pays its rage now.
void CHeroInWar::HandleAmassedFirstPhaseAttack(int kind, const int* targets, int count, const int* buffTargets,
                                               int buffCount, float chargeTime) {
    m_iPhase = 2;
    m_fChargeTime = chargeTime;
    m_fChargeElapsed = 0;
    m_iTargetNum = std::clamp(count, 0, kSideSlots);
    std::copy(targets, targets + m_iTargetNum, m_aiTargets);
    m_iBuffTargetNum = std::clamp(buffCount, 0, kSideSlots);
    std::copy(buffTargets, buffTargets + m_iBuffTargetNum, m_aiBuffTargets);
    if (kind == 2) {
        m_fSkillTimer = 0;
        m_iAction = 2;
    } else if (kind == 3) {
        m_iAction = 3;
        spendRage();
    } else if (kind == 1) {
        m_fCommonAttackTimer = 0;
        m_iAction = 1;
    }
}

// Ends the charge but leaves m_iAction set, so the fighter stays busy until HandleAttackFinish.
void CHeroInWar::HandleAmassedActualAttack(int kind) {
    if (kind == 1) m_fCommonAttackTimer = 0;
    m_iPhase = 0;
}

// Breaks off a charge and restarts the timers from 0, so the whole cooldown has to pass again
// before the next cast.
void CHeroInWar::InterruptAmassedPhaseSkill() {
    m_iAction = 0;
    m_iPhase = 0;
    m_iTargetNum = m_iBuffTargetNum = 0;
    m_fCommonAttackTimer = m_fSkillTimer = m_fSinceCommonAttack = 0;
    Event::generateAttackAmassedInterruptEvent(m_iIndex);
    setCaptainRageSkillState(0);
}

// Makes the fighter idle again. A common attack restarts just its own interval and leaves the
// skill cooldown running; a rage skill restarts the common skill's cooldown as well.
void CHeroInWar::HandleAttackFinish(int kind) {
    m_iAction = 0;
    m_iQteGrade = 0;
    m_iPhase = 0;
    if (kind == 1) {
        m_fCommonAttackTimer = 0;
        m_fSinceCommonAttack = 0;
    } else if (kind == 2 || kind == 3) {
        m_fSkillTimer = 0;
    }
}

// State 1 makes Tap refuse. The enemy captain in PvP does not enter it, while a captain's reset to
// 0 is accepted in all modes.
void CHeroInWar::setCaptainRageSkillState(int state) {
    if (!IsCaptain()) return;
    if (state == 1 && m_iType == HIWT_EnemyCaptain && IsPvP()) return;
    m_iCaptainRageState = state;
}

// ------------------------------------------------------------------ damage

float CHeroInWar::extraAttack(int kind) const {
    // Adds attack buffs, the passive attack bonus and the skill's value at its level, then cuts
    // the sum to a whole number: 12.5 + 3 + 40.25 = 55.75 gives 55. A hero's common attack has no
    // skill part.
    float a = m_afBuffSum[buff::AttackPowerVary] + m_afPassive[1];
    if (const SKillBaseData* skill = GetSkillOfKind(kind))
        a += LevelValue(skill->fEffectBase, skill->fEffectGrowth, skillLevelOfKind(kind));
    return static_cast<float>(TruncToInt(a));
}

// The result enters rawDamage as 1 + critical, so 0 means no critical hit and 0.5 half as much
// again. The target's property 6 is passed along as its resistance.
float CHeroInWar::generateCritical(const CHeroInWar& target) const {
    const float rate = m_afBuffSum[buff::CriticalPowerVary] + m_afPassive[3];
    const float damage = m_afPassive[4];
    const float anti = target.GetBattleProp(6);
    if (m_pHero) return m_pHero->GenerateCritical(rate, damage, anti);
    if (m_pMonster) return m_pMonster->GenerateCritical(rate, damage, anti);
    return 0.f;
}

// Violent sets the defence to 0; violentBonus turns the lost defence into attack.
int CHeroInWar::GetDefence() const {
    if (IsBuffTypeExist(buff::Violent)) return 0;
    const float d = GetBattleProp(2) + m_afBuffSum[buff::DefencePowerVary] + m_afPassive[2];
    return std::max(0, TruncToInt(d));
}

// Calculates the defence again because GetDefence returns 0 in this state. A defence of 200 with a
// Violent sum of 0.5 adds 100 attack.
int CHeroInWar::violentBonus() const {
    if (!IsBuffTypeExist(buff::Violent)) return 0;
    const float own = GetBattleProp(2) + m_afBuffSum[buff::DefencePowerVary] + m_afPassive[2];
    return TruncToInt(static_cast<float>(std::max(0, TruncToInt(own))) * m_afBuffSum[buff::Violent]);
}

float CHeroInWar::bloodFuryBonus() const {
    return IsBuffTypeExist(buff::BloodFury) ? m_afBuffSum[buff::BloodFury] * m_fBloodFuryRatio : 0.f;
}

// Expose strengthens an advantage and leaves neutral or weak match-ups alone: a sum of 0.25 gives
// 1.25 x 1.2 = 1.5. The exact comparison holds because the table returns the same 1.2f, so a
// change to the table value must be made here too.
float CHeroInWar::restraintOn(const CHeroInWar& target) const {
    float r = Battle::GetRestraintFactor(GetRace(), target.GetRace());
    if (r == 1.2f && target.IsBuffTypeExist(buff::Expose)) r = (target.m_afBuffSum[buff::Expose] + 1.f) * 1.2f;
    return r;
}

// Blood fury and the critical multiply the attack before the defence is subtracted, and the race
// factor applies to what remains. With extra 50, attack 250, critical 0.5, defence 100 and factor
// 1.2 this is (300 x 1.5 - 100) x 1.2 = 420. A hero deals at least 1; a monster uses the formula
// of its row.
int CHeroInWar::rawDamage(float extra, float critical, const CHeroInWar& target, bool captain) const {
    const float v = static_cast<float>(violentBonus());
    const float f = bloodFuryBonus();
    const float d = static_cast<float>(target.GetDefence());
    const float r = restraintOn(target);
    if (m_pMonster) return m_pMonster->CalcMemberAtkValue(d, m_afMonsterLevel[0], extra + v, f, r, critical);
    // The hero formula over the fighter's own property values (which carry the adventure's
    // bonuses), in the order of the hero object's own calculation.
    float value = ((extra + v + GetBattleProp(1)) * (1.f + f) * (1.f + critical) - d) * r;
    // Applies to taps only. Without a base row the factor is 0 and the damage falls to the minimum
    // of 1.
    if (captain) value *= m_pHero && m_pHero->GetBase() ? m_pHero->GetBase()->fCaptainFactor : 0.f;
    return value > 1.f ? TruncToInt(value) : 1;
}

int CHeroInWar::applyBlock(int damage, CHeroInWar& target) {
    const float chance = target.GetBattleProp(7) + target.m_afBuffSum[buff::BlockRatingChange];
    const float rate = GetBattleProp(9) + m_afBuffSum[buff::DamageRateChange];
    const float p = std::max(0.f, chance - rate);
    if (static_cast<float>(Random::Next() % 10000) < p * 10000.f) {
        const float value = target.GetBattleProp(8) + target.m_afBuffSum[buff::BlockValueChange];
        damage = TruncToInt(static_cast<float>(damage) * (1.f - value));
        Event::generateBlockRatingEvent(target.m_iIndex);
    }
    return damage;
}

void CHeroInWar::applyRebound(int damage, CHeroInWar& target) {
    if (!target.IsBuffTypeExist(buff::Rebound) || damage >= target.m_iHp) return;
    const int r = std::max(1, TruncToInt(static_cast<float>(damage) * target.m_afBuffSum[buff::Rebound]));
    Event::generateHpBubbleUIEvent(target.m_iIndex, m_iIndex, r, 2, 0.f);
    Event::generaterSubHpEvent(target.m_iIndex, m_iIndex, r);
}

// Applies an attack to one target by the skill's effect kind: 2 heals and 1 hurts. Without a skill
// row, as in a hero's common attack, it counts as 1. A heal reaches the target's HP here through
// addHp, while damage is handed on in the hurt event.
void CHeroInWar::HurtTarget(int kind, int castType, int target) {
    CHeroInWar* t = TheFront().GetHero(target);
    if (!t || !t->IsAlive()) return;
    const SKillBaseData* skill = GetSkillOfKind(kind);
    const int hitEffect = GetHitEffect(kind);
    const int effectKind = skill ? skill->iSkillKind : 1;
    if (effectKind == 2) {
        // Level 3 with base 100 and growth 20 heals (3 - 1) x 20 + 100 = 140 before the QTE bonus.
        float h = static_cast<float>(
            TruncToInt(LevelValue(skill->fEffectBase, skill->fEffectGrowth, skillLevelOfKind(kind))));
        if (IsHero()) h *= 1.f + QteBonus(m_iQteGrade);
        Event::generaterAddHpEvent(m_iIndex, target, hitEffect, kind, castType);
        const int healed = t->addHp(TruncToInt(h));
        Event::generateHpBubbleUIEvent(m_iIndex, target, healed, 4, 0.f);
        return;
    }
    if (effectKind == 4) {
        LogAssert(nullptr, "HurtTarget", __LINE__);
        return;
    }
    if (effectKind != 1) return;

    const float extra = extraAttack(kind);
    const float c = generateCritical(*t);
    int damage = rawDamage(extra, c, *t, false);
    // Takes a fixed amount off the hit but leaves at least 1: 100 damage against a sum of 30
    // becomes 70, against 150 it becomes 1.
    if (t->IsBuffTypeExist(buff::ShieldHP))
        damage = std::max(1, TruncToInt(static_cast<float>(damage) - t->m_afBuffSum[buff::ShieldHP]));
    if (IsHero() && (kind == 2 || kind == 3))
        damage = TruncToInt(static_cast<float>(damage) * (1.f + QteBonus(m_iQteGrade)));
    damage = applyBlock(damage, *t);
    // Comes after the block, so the returned share is based on the final damage.
    applyRebound(damage, *t);
    const int hits = (IsHero() && kind == 1) || !skill ? 1 : std::max(1, skill->iHitCount);
    Event::generaterHurtedEvent(m_iIndex, target, hitEffect, kind, castType, c, damage, hits);
    Event::generateStrikeEvent(m_iIndex, target, hitEffect, kind, castType);
}

// Works out a tap like a hit without a skill, but with the captain factor and a multiplier for the
// grade: 50 damage at grade 1 becomes 350. The product is formed in 64 bits and capped at the
// largest int. The multiplier applies after ShieldHP and before the block.
void CHeroInWar::HandTapValue(int target, int grade) {
    CHeroInWar* t = TheFront().GetHero(target);
    if (!t || !t->IsAlive()) return;
    grade = ValidGrade(grade);
    const float c = generateCritical(*t);
    const float extra = static_cast<float>(TruncToInt(m_afBuffSum[buff::AttackPowerVary] + m_afPassive[1]));
    int damage = rawDamage(extra, c, *t, true);
    if (t->IsBuffTypeExist(buff::ShieldHP))
        damage = std::max(1, TruncToInt(static_cast<float>(damage) - t->m_afBuffSum[buff::ShieldHP]));
    damage = static_cast<int>(std::min<long long>(static_cast<long long>(damage) * TapMultiplier(grade), 0x7FFFFFFF));
    damage = applyBlock(damage, *t);
    applyRebound(damage, *t);
    Event::generateHpBubbleUIEvent(m_iIndex, target, damage, grade != 0 || c > 0.f ? 3 : 7, c);
    Event::generaterSubHpEvent(m_iIndex, target, damage);
    Event::generateStrikeEvent(m_iIndex, target, 40, 4, 1);
}

// Raises just the effect event; the damage of a tap is calculated in HandTapValue.
void CHeroInWar::Tap(int target) {
    if (IsBuffDizzy() || m_iCaptainRageState == 1) return;
    if (!TheFront().IsAliveHero(target) || !FrontFighting()) return;
    const int effect = m_pHero && m_pHero->GetBase() ? m_pHero->GetBase()->aiEffect[1] : 0;
    Event::generateTapEffectUIEvent(effect, m_iIndex, target);
}

// Deals its damage at once and, unlike Tap, is not held back by rage skill state 1.
void CHeroInWar::TapQte(int target, int grade) {
    if (IsBuffDizzy()) return;
    if (!TheFront().IsAliveHero(target) || !FrontFighting()) return;
    HandTapValue(target, grade);
    Event::generateQTETapEffectUIEvent(target);
}

// Requests the skill's buff for the target by event. A hero's common attack and a skill with buff
// type 0 bring none. Strength and duration both grow with the level: 5 s base and 0.5 s growth
// last 6 s at level 3.
void CHeroInWar::BuffTarget(int kind, int target) {
    CHeroInWar* t = TheFront().GetHero(target);
    if (!t || !t->IsAlive()) return;
    if (IsHero() && kind == 1) return;
    const SKillBaseData* skill = GetSkillOfKind(kind);
    if (!skill || skill->iBuffType == 0) return;
    const int level = skillLevelOfKind(kind);
    Event::putBuffOn(target, skill->iBuffType, LevelValue(skill->fBuffBase, skill->fBuffGrowth, level),
                     LevelValue(skill->fBuffDurationBase, skill->fBuffDurationGrowth, level));
}

// ------------------------------------------------------------------ heals, HP, passives

void CHeroInWar::subHp(int amount) {
    // Damage is collected here and taken off HP or shield in TickChangeProperty. The sum is formed
    // in 64 bits and clamped, so many large hits cannot wrap round into a heal.
    setMaxBuffBloodFury();
    m_iPendingDamage = static_cast<int>(
        std::clamp<long long>(static_cast<long long>(m_iPendingDamage) + amount, -0x7FFFFFFFLL, 0x7FFFFFFFLL));
}

// Raises HP at once, so a heal counts before pending damage is settled. SeriousInjury cuts the
// amount: a sum of 0.5 turns 100 into 50. HP stops at the maximum, but the returned amount does
// not include that cut, so the bubble shows the whole heal even at full HP.
int CHeroInWar::addHp(int amount) {
    if (IsBuffTypeExist(buff::SeriousInjury))
        amount = TruncToInt(static_cast<float>(amount) * (1.f - m_afBuffSum[buff::SeriousInjury]));
    m_iHp = static_cast<int>(std::min<long long>(static_cast<long long>(m_iHp) + amount, m_iMaxHp));
    m_iHealed += amount;
    return amount;
}

// Adds a passive's value to the target with sign 1 and takes it away with -1. The two cancel out
// as long as the skill level is the same both times. A dead target is skipped.
void CHeroInWar::addPassiveBonus(int slot, int target, float sign) {
    if (slot < 2 || slot > 3 || !m_apSkill[slot] || !m_pHero) return;
    CHeroInWar* t = TheFront().GetHero(target);
    if (!t || !t->IsAlive()) return;
    const SKillBaseData& skill = *m_apSkill[slot];
    // Property 5 moves to index 11 because this passive is a percentage on the attack interval,
    // not an amount in seconds.
    int property = skill.iPassiveProperty == 5 ? 11 : skill.iPassiveProperty;
    if (property < 0 || property >= kBattleProps) {
        Logger::LogError("passive skill %d names property %d, outside 0..11", skill.iId, skill.iPassiveProperty);
        return;
    }
    const float value = LevelValue(skill.fPassiveBase, skill.fPassiveGrowth, m_pHero->GetSkillLvlByPos(slot));
    t->applyPassiveToSelf(property, sign * value);
}

void CHeroInWar::applyPassiveToSelf(int property, float delta) {
    m_afPassive[property] += delta;
    if (property == 0) {
        const int oldMax = m_iMaxHp;
        m_iMaxHp = m_iBaseHp + TruncToInt(m_afPassive[0]);
        // A gain raises current HP by the same amount, a loss only cuts it to the new maximum.
        // With 400 of 1000, a bonus of 200 gives 600 of 1200, and removing it leaves 600 of 1000.
        // The minimum of 1 keeps the change of a passive from killing.
        if (delta > 0.f) m_iHp += m_iMaxHp - oldMax;
        m_iHp = std::max(1, std::min(m_iHp, m_iMaxHp));
    } else if (property == 11) {
        // A positive percentage shortens the interval by division, a negative one lengthens it by
        // multiplication: 2 s becomes 1.6 s at 25 and 2.5 s at -25.
        const float pct = m_afPassive[11];
        if (pct > 0.f) m_fPassiveSpeed = m_fBaseSpeed / (1.f + pct / 100.f);
        else if (pct < 0.f) m_fPassiveSpeed = m_fBaseSpeed * (1.f - pct / 100.f);
        else m_fPassiveSpeed = m_fBaseSpeed;
        ApplyBuffSpeed();
    }
}

void CHeroInWar::HandlePassiveSkillAdd(int slot, int target) { addPassiveBonus(slot, target, 1.f); }
void CHeroInWar::HandlePassiveSkillDel(int slot, int target) { addPassiveBonus(slot, target, -1.f); }

// Repeats the events that initializeHero raised at set-up, for the passives aimed at all enemies.
void CHeroInWar::PopPassiveSkillOnEnemy() {
    if (!IsHero()) return;
    for (int slot = 2; slot <= 3; ++slot)
        if (m_apSkill[slot] && m_apSkill[slot]->iTargetType == Front::STT_EnemyAll)
            Event::generatePassiveSkillEvent(m_iIndex, slot, 0);
}

}  // namespace Hero
}  // namespace Dunmarrow
