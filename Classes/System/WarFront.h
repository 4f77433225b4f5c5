/*
 * Keeps a whole battle in one object: the fighters of both sides are held by value, while bench
 * heroes and the mission row are raw pointers. Events enter through the Handle methods, and
 * targets are exchanged through index lists rather than pointers. Three such lists are stored, for
 * attacks, buffs and passive skills, and their accessors return references to them. State and
 * result are plain integers with open setters, so the order of states is kept by the callers and
 * not by the setters.
 */
#pragma once
// The battlefield: two sides of eleven fighters, the state machine and result, targets, taps,
// bench heroes, monster waves and the world boss's damage reports. One static front for the whole
// process; every battle re-initialises it, and the event handlers drive it.
#include <cstdint>
#include <vector>

#include "System/BattleEvent.h"
#include "System/HeroInWar.h"

namespace Dunmarrow {

// Forward declarations are enough here because the class holds only pointers to these types; code
// that dereferences one needs its full definition.
struct SMissionBaseData;
namespace Data {
class CHero;
}

namespace Front {

// The values run from 0 without a gap, so STT_Count is 12 and also the size of the getter table. A
// new type goes before STT_Count and needs its own entry in that table.
enum ESkillTargetType : int32_t {
    STT_None = 0,
    STT_EnemyCaptain,
    STT_EnemyAll,
    STT_EnemyFrontRowOne,
    STT_EnemyFrontRow,
    STT_EnemyBackRowOne,
    STT_EnemyBackRow,
    STT_MySelf,
    STT_SelfCaptain,
    STT_SelfAll,
    STT_SelfFrontRow,
    STT_SelfBackRow,
    STT_Count
};

enum EWarFrontState : int32_t {
    WFS_Init = 0,
    WFS_Fighting = 1,
    WFS_Waiting = 2,
    WFS_EnemyWiped = 3,
    WFS_SelfWiped = 4,
    WFS_Over = 5
};

// Capacity of each side's bench array, so both bench counts have to stay within 0 to 6.
constexpr int kBenchSlots = 6;
// The two rows have 5 and 6 entries, together the eleven slots of a side. Passed to a row helper,
// an array becomes a bare pointer, which is why those helpers also take the length n.
extern const int kFrontRow[5];
extern const int kBackRow[6];

class CWarFront {
public:
    // A list of fighter indices with room for every slot of one side. Unused entries start as 0,
    // so a reader goes by iNum and can't look for an end marker.
    struct strTargetMsg {
        int32_t iActor = 0;
        int32_t iNum = 0;
        int32_t aiTargets[kSideSlots] = {};
    };

    CWarFront();
    ~CWarFront();

    void Initialize();
    void Tick(float dt);

    Hero::CHeroInWar* GetHero(int fighter);
    const Hero::CHeroInWar* GetHero(int fighter) const;
    bool IsAliveHero(int fighter) const;
    // Whether any fighter of the side of `sign` lives.
    bool IsSideAlive(int sign) const;

    // ---- event handlers ----
    void Tap();
    void EnemyTap();
    // Takes its record by non-const pointer where the other record handlers take a const
    // reference, so a caller must allow for the record being changed.
    void HandleBuff(Event::strBuffEvent* record);
    void HandlePassiveSkill(const Event::strPassiveSkillEvent& record);
    void HandleSubHp(const Event::strSubHpEvent& record);
    void HandleGoToDead(const Event::strGoToDeadEvent& record);
    void HandleHeroAttack(const Event::strHeroAttackEvent& record);
    void HandleMonsterAttack(const Event::strMonsterAttackEvent& record);
    void HandleAmassedFinish(const Event::strAttackAmassedFinishEvent& record);
    void HandleAttackFinishCallBack(const Event::strAttackEffectCallBackEvent& record);
    void SetNewMonster();
    void HandleQTEEvent(int fighter);
    void QTETouchTap(int fighter, int grade);

    // ---- network handlers ----
    void HandleKillBossGoToDead(int boss);
    void initializeWorldBossHp();
    void SendWorldBossHurt();
    // Sent even with no damage; `wait` shows the waiting overlay (the battle's end).
    void SendWorldBossOver(bool wait = false);

    // ---- the screen ----
    void HandAddRageByNoviceGuidelines(int slot);
    // The own heroes the coming Initialize will use (never the last battle's fighters).
    void GetWarHero(std::vector<Data::CHero*>& list);
    void CreateHighWarHero();
    void ReleaseHighWarHero();
    // The story box closed: a pending end queues the battle end, else fighting resumes.
    void OnPlotLayerClosed();
    // Stops a running battle: state 0, every slot and bench cleared, delayed hits dropped.
    void StopBattle();

    // ---- targets ----
    void SeekAttackTarget(int kind, int fighter);
    void SeekBuffTarget(int kind, int fighter);
    void SeekPassiveSkillTarget(int slot, int fighter);
    // Takes the list to fill from the caller, so a query can be made into a local message without
    // going through the three stored lists.
    void GetTargetByType(int type, int fighter, strTargetMsg& out);
    // Returns a reference to the stored list, not a snapshot: code that needs these targets after
    // a later seek must copy them first.
    const strTargetMsg& AttackTargets() const { return m_AttackTarget; }
    const strTargetMsg& BuffTargets() const { return m_BuffTarget; }
    const strTargetMsg& PassiveTargets() const { return m_PassiveTarget; }

    // ---- values ----
    int GetWarStartNum() const;
    int GetState() const { return m_iState; }
    // Stores any integer without comparing it with the current state or with EWarFrontState.
    void SetState(int state) { m_iState = state; }
    int GetResult() const { return m_iResult; }
    void SetResult(int result) { m_iResult = result; }
    int GetDeadNum() const { return m_iDeadNum; }
    void SetDeadNum(int n) { m_iDeadNum = n; }
    int GetWaveIndex() const { return m_iWaveIndex; }
    const SMissionBaseData* GetMissionData() const { return m_pMission; }
    float GetHeatTime() const { return m_fHeatTime; }
    void SetHeatTime(float t) { m_fHeatTime = t; }
    int GetWorldBossDamage() const { return m_iWorldBossDamage; }
    // Only a positive side means the own bench: 1 gives the own count, while -1 and also 0 give
    // the enemy's.
    int GetBenchNum(int side) const { return side > 0 ? m_iOwnBenchNum : m_iEnemyBenchNum; }
    int GetOwnCaptainShield() const { return m_iOwnShield; }
    bool IsEndPending() const { return m_bEndPending; }
    bool IsWaveLast() const;

private:
    using TargetGetter = void (*)(CWarFront&, int fighter, strTargetMsg& out);

    void GetTarget_None(int fighter, strTargetMsg& out);
    void GetTarget_EnemyCaptain(int fighter, strTargetMsg& out);
    void GetTarget_EnemyAll(int fighter, strTargetMsg& out);
    void GetTarget_EnemyFrontRowOne(int fighter, strTargetMsg& out);
    void GetTarget_EnemyFrontRow(int fighter, strTargetMsg& out);
    void GetTarget_EnemyBackRowOne(int fighter, strTargetMsg& out);
    void GetTarget_EnemyBackRow(int fighter, strTargetMsg& out);
    void GetTarget_MySelf(int fighter, strTargetMsg& out);
    void GetTarget_SelfCaptain(int fighter, strTargetMsg& out);
    void GetTarget_SelfAll(int fighter, strTargetMsg& out);
    void GetTarget_SelfFrontRow(int fighter, strTargetMsg& out);
    void GetTarget_SelfBackRow(int fighter, strTargetMsg& out);
    // Living fighters of side `sign` in the given row order.
    void collectRow(int sign, const int* row, int n, strTargetMsg& out) const;
    void pickOne(int sign, const int* row, int n, strTargetMsg& out) const;
    void sideAll(int sign, strTargetMsg& out) const;
    void rowOne(int sign, bool front, strTargetMsg& out) const;
    void rowAll(int sign, bool front, strTargetMsg& out) const;

    bool loadWave(int wave);
    void clearEnemySide();
    void clearBench();
    void HandleMonsterGoToDead(int fighter);
    void HandleHeroGoToDead(int fighter);
    void startAttack(Hero::CHeroInWar& attacker, int kind, int grade, bool hero);
    void queueAttackEffect(Hero::CHeroInWar& attacker, int kind, const strTargetMsg& targets,
                           const strTargetMsg& buffTargets);
    void captainTap(int sign);
    void sideWiped(int sign);
    void pushBench(int sign, Data::CHero* hero);
    void sendWorldBossDamage(uint8_t id, bool wait);

    // Indexed by ESkillTargetType. The entries are plain function pointers that receive the front
    // as an argument, so a GetTarget member can't be stored directly and needs a small wrapper.
    // There is no initializer here, so each entry has to be set before a lookup by type calls it.
    TargetGetter m_Getters[STT_Count];
    strTargetMsg m_AttackTarget, m_BuffTarget, m_PassiveTarget;
    int32_t m_iOwnCaptainSlot = 0, m_iEnemyCaptainSlot = 0;
    int32_t m_iWaveIndex = 0;
    // Fighters live inside the front, so the address of a slot stays the same from battle to
    // battle; a kept pointer may therefore describe another fighter later.
    Hero::CHeroInWar m_OwnHeroes[kSideSlots];
    Hero::CHeroInWar m_EnemyHeroes[kSideSlots];
    int32_t m_iOwnNum = 0, m_iEnemyNum = 0;
    const SMissionBaseData* m_pMission = nullptr;
    int32_t m_iResult = 0;
    int32_t m_iState = WFS_Init;
    int32_t m_iOwnShield = 0, m_iEnemyShield = 0;
    float m_fOverTimer = 0;
    float m_fHeatTime = 0;
    int32_t m_iWorldBossDamage = 0;
    int32_t m_iDeadNum = 0;
    float m_fEnemyTapTimer = 0, m_fOwnTapTimer = 0, m_fWorldBossTimer = 0;
    // Raw pointers: clearing this vector alone destroys no hero.
    std::vector<Data::CHero*> m_HighWarHeroes;
    // Every bench place starts null, and overwriting one does not destroy the hero it pointed to.
    Data::CHero* m_apOwnBench[kBenchSlots] = {};
    Data::CHero* m_apEnemyBench[kBenchSlots] = {};
    int32_t m_iOwnBenchNum = 0, m_iEnemyBenchNum = 0;
    bool m_bEndPending = false;
};

// Constructed during static initialization, in no fixed order relative to globals of other source
// files, so their constructors must not use it.
extern CWarFront g_WarFront;
void loopWarProcess(float dt);

}  // namespace Front
}  // namespace Dunmarrow
