/*
 * Runs a battle between two sides of fighters, numbered from 1 on the own side and from -1
 * downwards on the enemy side, so the sign of an index names its side. Initialize fills both
 * sides, and Tick advances them while the state is WFS_Fighting. Event records then come back
 * through the Handle methods: an attack seeks targets and queues an effect, the effect's callback
 * applies damage and buffs, and a death brings in a bench hero, the next wave or the end. A wiped
 * side starts a short delay before the end event.
 */
#include "System/WarFront.h"

#include <algorithm>

#include "Core/Logger.h"
#include "Core/Random.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/MissionData.h"
#include "Data/doc/PlayerLevelData.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Data/role/PlayerHooks.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "System/BattleLayerData.h"
#include "System/BattleOpponent.h"
#include "System/BattleScreen.h"
#include "UI/Activity/WizardRaceState.h"
#include "UI/Common/CommonFunc.h"

namespace Dunmarrow {
namespace Front {

// The two rows share no position and together cover 1 to 11, so falling back from one row to the
// other reaches every living fighter. Entries are unsigned positions; callers multiply them by the
// side's sign.
const int kFrontRow[5] = {1, 2, 8, 9, 3};
const int kBackRow[6] = {4, 6, 10, 11, 7, 5};

CWarFront g_WarFront;

void loopWarProcess(float dt) { g_WarFront.Tick(dt); }

namespace {

// Zero counts as the enemy side, so callers pass a real fighter index.
int Sign(int fighter) { return fighter > 0 ? 1 : -1; }

bool InPrologue() { return Data::PlayerHooks().PlayStartAnimationState() != 2; }

Battle::CBattleLayerData& BattleData() { return *Battle::CBattleLayerData::SharedBattleBaseData(); }

// The captain shield of a level: its row's value, 1000 without a row (a level past the table
// would answer row 1).
int CaptainShieldOfLevel(int level) {
    if (!GGameDataMgr) return 1000;
    const CPlayerBaseDataList& levels = GGameDataMgr->m_PlayerBaseData;
    if (level < 1 || level > levels.GetMaxLevel()) return 1000;
    const SPlayerBaseData* row = levels.GetPlayerBaseByLvl(level);
    return row ? row->GetCaptainShield() : 1000;
}

// The wizard race reads the heat just fought from the front.
class CHeatSource : public IWizardHeatSource {
public:
    // Reading consumes the time: a second call before the next fighting Tick returns 0.
    float TakeHeatTime() override {
        const float t = g_WarFront.GetHeatTime();
        g_WarFront.SetHeatTime(0);
        return t;
    }
    int GetHeatIndex() const override { return g_WarFront.GetWaveIndex(); }
};

}  // namespace

// GetTargetByType checks only the range of a type before calling its entry, so a new target type
// needs a getter assigned here.
CWarFront::CWarFront() {
    m_Getters[STT_None] = [](CWarFront& f, int a, strTargetMsg& o) { f.GetTarget_None(a, o); };
    m_Getters[STT_EnemyCaptain] = [](CWarFront& f, int a, strTargetMsg& o) { f.GetTarget_EnemyCaptain(a, o); };
    m_Getters[STT_EnemyAll] = [](CWarFront& f, int a, strTargetMsg& o) { f.GetTarget_EnemyAll(a, o); };
    m_Getters[STT_EnemyFrontRowOne] = [](CWarFront& f, int a, strTargetMsg& o) { f.GetTarget_EnemyFrontRowOne(a, o); };
    m_Getters[STT_EnemyFrontRow] = [](CWarFront& f, int a, strTargetMsg& o) { f.GetTarget_EnemyFrontRow(a, o); };
    m_Getters[STT_EnemyBackRowOne] = [](CWarFront& f, int a, strTargetMsg& o) { f.GetTarget_EnemyBackRowOne(a, o); };
    m_Getters[STT_EnemyBackRow] = [](CWarFront& f, int a, strTargetMsg& o) { f.GetTarget_EnemyBackRow(a, o); };
    m_Getters[STT_MySelf] = [](CWarFront& f, int a, strTargetMsg& o) { f.GetTarget_MySelf(a, o); };
    m_Getters[STT_SelfCaptain] = [](CWarFront& f, int a, strTargetMsg& o) { f.GetTarget_SelfCaptain(a, o); };
    m_Getters[STT_SelfAll] = [](CWarFront& f, int a, strTargetMsg& o) { f.GetTarget_SelfAll(a, o); };
    m_Getters[STT_SelfFrontRow] = [](CWarFront& f, int a, strTargetMsg& o) { f.GetTarget_SelfFrontRow(a, o); };
    m_Getters[STT_SelfBackRow] = [](CWarFront& f, int a, strTargetMsg& o) { f.GetTarget_SelfBackRow(a, o); };
    for (int i = 1; i <= kSideSlots; ++i) {
        // Staggers the first common skill equally on both sides: slot 1 waits 2 seconds, slot 2
        // waits 2.5 and slot 11 waits 7.
        const float delay = 2.f + 0.5f * static_cast<float>(i - 1);
        m_OwnHeroes[i - 1].SetHeroIndex(i);
        m_OwnHeroes[i - 1].SetCommonSkillStartDelay(delay);
        m_EnemyHeroes[i - 1].SetHeroIndex(-i);
        m_EnemyHeroes[i - 1].SetCommonSkillStartDelay(delay);
    }
}

// Only the prologue heroes are deleted here; the bench arrays merely point at heroes and are not
// freed by the front.
CWarFront::~CWarFront() {
    for (Data::CHero* hero : m_HighWarHeroes) delete hero;
}

// Maps a signed index to its slot, so -3 is m_EnemyHeroes[2]. Zero and indexes past the side give
// null, but an empty slot still gives a pointer, which is why handlers also ask IsValidHeroInWar
// or IsAlive.
Hero::CHeroInWar* CWarFront::GetHero(int fighter) {
    if (fighter >= 1 && fighter <= kSideSlots) return &m_OwnHeroes[fighter - 1];
    if (fighter <= -1 && fighter >= -kSideSlots) return &m_EnemyHeroes[-fighter - 1];
    return nullptr;
}

const Hero::CHeroInWar* CWarFront::GetHero(int fighter) const {
    return const_cast<CWarFront*>(this)->GetHero(fighter);
}

bool CWarFront::IsAliveHero(int fighter) const {
    const Hero::CHeroInWar* h = GetHero(fighter);
    return h && h->IsAlive();
}

bool CWarFront::IsSideAlive(int sign) const {
    const Hero::CHeroInWar* side = sign > 0 ? m_OwnHeroes : m_EnemyHeroes;
    return std::any_of(side, side + kSideSlots, [](const Hero::CHeroInWar& h) { return h.IsAlive(); });
}

// The index is zero-based: with 3 waves, index 2 gives 3 >= 3 and is the last. Without a mission,
// as in PvP, the current wave counts as the last, so wiping it ends the battle.
bool CWarFront::IsWaveLast() const { return !m_pMission || m_iWaveIndex + 1 >= m_pMission->GetWaveNum(); }

// ------------------------------------------------------------------ set-up

void CWarFront::clearEnemySide() {
    for (Hero::CHeroInWar& h : m_EnemyHeroes) h.cleanAllAttributes();
    m_iEnemyNum = 0;
}

void CWarFront::clearBench() {
    std::fill(std::begin(m_apOwnBench), std::end(m_apOwnBench), nullptr);
    std::fill(std::begin(m_apEnemyBench), std::end(m_apEnemyBench), nullptr);
    m_iOwnBenchNum = m_iEnemyBenchNum = 0;
}

// Appends at the count, which keeps the array free of gaps as long as callers pass no null.
// HandleHeroGoToDead relies on that when it works out who enters next.
void CWarFront::pushBench(int sign, Data::CHero* hero) {
    Data::CHero** stack = sign > 0 ? m_apOwnBench : m_apEnemyBench;
    int32_t& count = sign > 0 ? m_iOwnBenchNum : m_iEnemyBenchNum;
    if (count >= kBenchSlots) {
        Logger::LogWarn("bench of side %d is full: hero %d stays out", sign, hero ? hero->GetID() : 0);
        return;
    }
    stack[count++] = hero;
}

// The list borrows its pointers in both cases: prologue heroes stay owned by m_HighWarHeroes, so
// the caller must not delete them.
void CWarFront::GetWarHero(std::vector<Data::CHero*>& list) {
    list.clear();
    if (InPrologue()) {
        CreateHighWarHero();
        list = m_HighWarHeroes;
        return;
    }
    Data::g_player.GetDeckHeroInBag(list, 0);
    // Empty deck places are squeezed out, so the first real hero takes slot 1 and with it the
    // captain's role.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

void CWarFront::CreateHighWarHero() {
    // Built once and reused by later calls until ReleaseHighWarHero empties the list.
    if (!m_HighWarHeroes.empty()) return;
    const bool female = Data::g_player.GetPlayerData().byGender != 0;
    const int ids[9] = {female ? 30003 : 30001, 30002, 30004, 30005, 30006, 30007, 30008, 30009, 30010};
    for (int i = 0; i < 9; ++i) {
        Data::CHero* hero = Data::CHero::ConstructHero(ids[i], static_cast<uint64_t>(i));
        if (!hero) continue;
        hero->SetLevel(100);
        // The list is still empty only for the first hero that could be constructed, so that one
        // alone gets its three skill slots raised to 100.
        if (m_HighWarHeroes.empty())
            for (int slot = 0; slot < 3; ++slot) hero->SetSkillLvlForLvlUp(slot, 100, false);
        m_HighWarHeroes.push_back(hero);
    }
}

void CWarFront::ReleaseHighWarHero() {
    // Fighters that still refer to one of these heroes are emptied before the delete; otherwise
    // they would keep a dangling pointer.
    for (Hero::CHeroInWar& h : m_OwnHeroes)
        if (std::find(m_HighWarHeroes.begin(), m_HighWarHeroes.end(), h.GetHeroData()) != m_HighWarHeroes.end())
            h.cleanAllAttributes();
    for (Data::CHero* hero : m_HighWarHeroes) delete hero;
    m_HighWarHeroes.clear();
}

// Resets the battle state first, then fills the own side, then the enemy side according to the
// battle type, and only at the end picks the starting state. The captain's shield is computed
// before changeToCaptain needs it.
void CWarFront::Initialize() {
    m_iOwnCaptainSlot = m_iEnemyCaptainSlot = 0;
    m_iWaveIndex = 0;
    m_iDeadNum = 0;
    m_iState = WFS_Init;
    m_iOwnShield = m_iEnemyShield = 0;
    m_fOverTimer = m_fHeatTime = m_fEnemyTapTimer = m_fOwnTapTimer = m_fWorldBossTimer = 0;
    m_iWorldBossDamage = 0;
    m_pMission = nullptr;
    m_bEndPending = false;
    clearBench();

    // Static, because the manager is handed its address and the object has to outlive this call.
    static CHeatSource heatSource;
    CEventWizardManager::sharedEventWizardManager()->setHeatSource(&heatSource);

    m_iOwnShield = CaptainShieldOfLevel(Data::g_player.GetPlayerData().wLevel);
    std::vector<Data::CHero*> heroes;
    GetWarHero(heroes);
    if (!InPrologue()) {
        std::vector<Data::CHero*> bench;
        Data::g_player.GetDeckHeroInBag(bench, 1);
        for (Data::CHero* hero : bench)
            if (hero) pushBench(1, hero);
    }
    m_iOwnNum = std::min<int>(static_cast<int>(heroes.size()), kSideSlots);
    // Slots beyond the deck are wiped as well, so no fighter of an earlier battle stays in them.
    for (int i = 0; i < kSideSlots; ++i) {
        if (i < m_iOwnNum) m_OwnHeroes[i].initializeHero(heroes[static_cast<size_t>(i)], 0);
        else m_OwnHeroes[i].cleanAllAttributes();
    }
    // Slot 1 is the captain's place; an empty deck leaves it invalid and the side without a
    // captain.
    if (m_OwnHeroes[0].IsValidHeroInWar()) m_OwnHeroes[0].changeToCaptain(m_iOwnShield);

    clearEnemySide();
    if (IsPvE()) {
        m_pMission = GGameDataMgr ? GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(static_cast<unsigned>(g_iMissionID))
                                  : nullptr;
        if (!m_pMission) Logger::LogError("battle of mission %d has no mission row", g_iMissionID);
        if (!loadWave(0)) {
            Logger::LogError("mission %d has no monster in any wave: the battle is lost", g_iMissionID);
            // Nothing could ever end it otherwise: the own side counts as beaten.
            m_iState = WFS_Fighting;
            // sideWiped ignores calls outside the fighting and waiting states, so the state set
            // just above is what lets this one through. The regular wipe delay in Tick then leads
            // to the end event.
            sideWiped(1);
            return;
        }
    } else if (IsPvP()) {
        const Battle::SOpponent& opponent = Battle::BattleOpponent();
        m_iEnemyShield = CaptainShieldOfLevel(opponent.level);
        std::vector<Data::CHero*> enemies, enemyBench;
        opponent.heroes(enemies);
        opponent.benchHeroes(enemyBench);
        // Cutting the list to the slots keeps the loop below inside m_EnemyHeroes.
        if (enemies.size() > static_cast<size_t>(kSideSlots)) enemies.resize(kSideSlots);
        m_iEnemyNum = static_cast<int>(enemies.size());
        for (int i = 0; i < m_iEnemyNum; ++i) m_EnemyHeroes[i].initializeEnemyHero(enemies[static_cast<size_t>(i)], 0);
        for (Data::CHero* hero : enemyBench)
            if (hero) pushBench(-1, hero);
        if (m_EnemyHeroes[0].IsValidHeroInWar()) m_EnemyHeroes[0].changeToCaptain(m_iEnemyShield);
    }
    // With an opening dialogue the fighters stand still in WFS_Waiting until OnPlotLayerClosed
    // starts the fight.
    m_iState = Game::OpenPlotLayer(4, 1) ? WFS_Waiting : WFS_Fighting;
}

// Loads the given wave or the next one after it that holds a monster, and returns false when none
// is left. Each wave tried clears the enemy side and moves m_iWaveIndex, so empty waves are passed
// for good.
bool CWarFront::loadWave(int wave) {
    const int waves = m_pMission ? m_pMission->GetWaveNum() : 0;
    for (; wave < waves; ++wave) {
        clearEnemySide();
        const SMonsterGroupData* group =
            GGameDataMgr ? GGameDataMgr->m_MonsterGroupData.GetMonsterGroup(m_pMission->GetMonsterGroupId(wave)) : nullptr;
        const SMissionWave& row = m_pMission->aWaves[wave];
        if (group) {
            for (int i = 0; i < SMonsterGroupData::kPlaces; ++i) {
                const int id = group->aPlaces[i].iMonsterId;
                if (id == 0) continue;
                const SMonsterBaseData* monster = GGameDataMgr->m_MonsterBaseData.GetMonsterBaseByID(id);
                // An unknown monster id leaves its place empty and is not counted, so a wave made
                // only of such ids is skipped like an empty one.
                if (!monster) continue;
                // iBossPosition counts from 1 and 0 means no boss: position 2 matches i = 1,
                // fighter -2. That monster gets 3 levels on top, so 20 becomes 23.
                const bool boss = row.iBossPosition != 0 && row.iBossPosition == i + 1;
                m_EnemyHeroes[i].initializeMonster(monster, m_pMission->afMonsterLevel + (boss ? 3 : 0));
                ++m_iEnemyNum;
            }
        }
        m_iWaveIndex = wave;
        if (m_iEnemyNum > 0) return true;
        Logger::LogWarn("mission %u wave %d holds no monster: skipped", m_pMission->iId, wave);
    }
    return false;
}

// ------------------------------------------------------------------ tick

void CWarFront::Tick(float dt) {
    if (m_iState == WFS_Fighting) {
        for (Hero::CHeroInWar& h : m_OwnHeroes) h.Tick(dt);
        for (Hero::CHeroInWar& h : m_EnemyHeroes) h.Tick(dt);
        buff::loopBuffList(dt);
        m_fHeatTime += dt;
    }
    // The timer is tested before dt is added, so the end comes on the first tick that starts with
    // more than 2 seconds gathered. Moving to WFS_Over keeps this block from queuing the end
    // twice.
    if ((m_iState == WFS_EnemyWiped || m_iState == WFS_SelfWiped)) {
        if (m_fOverTimer > 2.f) {
            m_iState = WFS_Over;
            m_fOverTimer = 0;
            // The end waits for a closing dialogue, which then queues it (OnPlotLayerClosed).
            if (Game::OpenPlotLayer(4, 1)) m_bEndPending = true;
            else Event::generaterBattleEndEvent(static_cast<uint8_t>(m_iResult));
        }
        m_fOverTimer += dt;
    }
    // This timer runs in any state, but captainTap lets a tap through only while fighting.
    if (BattleData().GetAutoMode() != Battle::BAM_Manual) {
        m_fOwnTapTimer += dt;
        if (m_fOwnTapTimer >= 1.f / 7.f) {
            Tap();
            // Zeroing drops the remainder, so the real rate depends on the frame time: with a dt
            // of 0.1 the limit of about 0.143 is met every second tick, giving 5 taps a second
            // rather than 7.
            m_fOwnTapTimer = 0;
        }
    }
    if (m_iState == WFS_Fighting && IsPvP()) {
        m_fEnemyTapTimer += dt;
        if (m_fEnemyTapTimer >= 1.f / 7.f) {
            EnemyTap();
            m_fEnemyTapTimer = 0;
        }
    }
    if (m_iState == WFS_Fighting && Battle::IsPveKillBoss()) {
        // Reports the boss damage every 180 seconds of fighting, so a long battle is sent in
        // portions; SendWorldBossHurt skips the report if nothing was dealt.
        m_fWorldBossTimer += dt;
        if (m_fWorldBossTimer >= 180.f) {
            SendWorldBossHurt();
            m_fWorldBossTimer = 0;
        }
    }
}

// Serves both the opening and the closing dialogue. The pending flag, set only by the end delay in
// Tick, tells them apart: with it the result is queued, without it the fight starts.
void CWarFront::OnPlotLayerClosed() {
    if (m_bEndPending) {
        m_bEndPending = false;
        Event::generaterBattleEndEvent(static_cast<uint8_t>(m_iResult));
        return;
    }
    m_iState = WFS_Fighting;
}

void CWarFront::StopBattle() {
    m_iState = WFS_Init;
    // Without this, a closing dialogue shut after the stop would still queue the result.
    m_bEndPending = false;
    for (Hero::CHeroInWar& h : m_OwnHeroes) h.cleanAllAttributes();
    for (Hero::CHeroInWar& h : m_EnemyHeroes) h.cleanAllAttributes();
    m_iOwnNum = m_iEnemyNum = 0;
    clearBench();
    Event::clearMoreTimeAtkList();
}

// ------------------------------------------------------------------ targets

void CWarFront::collectRow(int sign, const int* row, int n, strTargetMsg& out) const {
    // Writes the living fighters in row order as signed indexes, so position 8 with sign -1
    // becomes -8. Dead or empty slots leave no gap, and iActor is left as it was.
    out.iNum = 0;
    for (int i = 0; i < n; ++i)
        if (IsAliveHero(sign * row[i])) out.aiTargets[out.iNum++] = sign * row[i];
}

void CWarFront::pickOne(int sign, const int* row, int n, strTargetMsg& out) const {
    strTargetMsg candidates;
    collectRow(sign, row, n, candidates);
    out.iNum = 0;
    // Returning early with an empty result also avoids taking the remainder by zero below.
    if (candidates.iNum == 0) return;
    out.aiTargets[0] = candidates.aiTargets[Random::Next() % candidates.iNum];
    out.iNum = 1;
}

void CWarFront::sideAll(int sign, strTargetMsg& out) const {
    static const int kAll[kSideSlots] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    collectRow(sign, kAll, kSideSlots, out);
}

// Picks one random living fighter from the wanted row and turns to the other row only when the
// first has nobody alive. The result is therefore empty only if the whole side is dead.
void CWarFront::rowOne(int sign, bool front, strTargetMsg& out) const {
    out.iNum = 0;
    if (!IsSideAlive(sign)) return;
    if (front) pickOne(sign, kFrontRow, 5, out);
    else pickOne(sign, kBackRow, 6, out);
    if (out.iNum > 0) return;
    if (front) pickOne(sign, kBackRow, 6, out);
    else pickOne(sign, kFrontRow, 5, out);
}

// Takes a whole row or, if it is dead, the whole other row; the two are never mixed. If only
// fighters 3 and 4 live, the front row gives 3 alone.
void CWarFront::rowAll(int sign, bool front, strTargetMsg& out) const {
    if (front) collectRow(sign, kFrontRow, 5, out);
    else collectRow(sign, kBackRow, 6, out);
    if (out.iNum > 0) return;
    if (front) collectRow(sign, kBackRow, 6, out);
    else collectRow(sign, kFrontRow, 5, out);
}

void CWarFront::GetTarget_None(int, strTargetMsg& out) { out.iNum = 0; }
// The captain is fighter 1 or -1, so the side's sign doubles as the captain's index: for fighter 4
// the target is -1. With the captain dead, a random enemy takes the hit, front row first.
void CWarFront::GetTarget_EnemyCaptain(int fighter, strTargetMsg& out) {
    const int sign = -Sign(fighter);
    out.iNum = 0;
    if (!IsSideAlive(sign)) return;
    if (IsAliveHero(sign)) {
        out.aiTargets[0] = sign;
        out.iNum = 1;
        return;
    }
    rowOne(sign, true, out);
}
void CWarFront::GetTarget_EnemyAll(int fighter, strTargetMsg& out) { sideAll(-Sign(fighter), out); }
void CWarFront::GetTarget_EnemyFrontRowOne(int fighter, strTargetMsg& out) { rowOne(-Sign(fighter), true, out); }
void CWarFront::GetTarget_EnemyFrontRow(int fighter, strTargetMsg& out) { rowAll(-Sign(fighter), true, out); }
void CWarFront::GetTarget_EnemyBackRowOne(int fighter, strTargetMsg& out) { rowOne(-Sign(fighter), false, out); }
void CWarFront::GetTarget_EnemyBackRow(int fighter, strTargetMsg& out) { rowAll(-Sign(fighter), false, out); }
void CWarFront::GetTarget_MySelf(int fighter, strTargetMsg& out) {
    out.iNum = 0;
    if (IsAliveHero(fighter)) {
        out.aiTargets[0] = fighter;
        out.iNum = 1;
    }
}
// Unlike the enemy version, a dead captain is replaced by the caster itself, not by another
// fighter of the row.
void CWarFront::GetTarget_SelfCaptain(int fighter, strTargetMsg& out) {
    const int sign = Sign(fighter);
    out.iNum = 0;
    if (!IsSideAlive(sign)) return;
    if (IsAliveHero(sign)) {
        out.aiTargets[0] = sign;
        out.iNum = 1;
        return;
    }
    GetTarget_MySelf(fighter, out);
}
void CWarFront::GetTarget_SelfAll(int fighter, strTargetMsg& out) { sideAll(Sign(fighter), out); }
void CWarFront::GetTarget_SelfFrontRow(int fighter, strTargetMsg& out) { rowAll(Sign(fighter), true, out); }
void CWarFront::GetTarget_SelfBackRow(int fighter, strTargetMsg& out) { rowAll(Sign(fighter), false, out); }

// Emptying the result before the range check means an unknown type yields no targets instead of
// those of the previous seek.
void CWarFront::GetTargetByType(int type, int fighter, strTargetMsg& out) {
    out.iActor = fighter;
    out.iNum = 0;
    if (type < 0 || type >= STT_Count) return;
    m_Getters[type](*this, fighter, out);
}

void CWarFront::SeekAttackTarget(int kind, int fighter) {
    const Hero::CHeroInWar* h = GetHero(fighter);
    int type = 0;
    if (h) {
        if (kind == 1) type = h->GetCommonAttackTargetType();
        else if (kind == 2) type = h->GetCommonSkillTargetType();
        else if (kind == 3) type = h->GetRageSkillTargetType();
    }
    // The result stays in m_AttackTarget, which SeekBuffTarget may copy, so the attack seek must
    // come first for the same fighter and kind.
    GetTargetByType(type, fighter, m_AttackTarget);
}

void CWarFront::SeekBuffTarget(int kind, int fighter) {
    const Hero::CHeroInWar* h = GetHero(fighter);
    int type = 0, attackType = 0;
    if (h) {
        if (kind == 1) {
            type = h->GetCommonAttackBuffTargetType();
            // The -1 matches no target type, so a hero's common attack always seeks its buff
            // target separately; a monster's may share the pick.
            attackType = h->IsMonster() ? h->GetCommonAttackTargetType() : -1;
        } else if (kind == 2) {
            type = h->GetCommonSkillBuffTargetType();
            attackType = h->GetCommonSkillTargetType();
        } else if (kind == 3) {
            type = h->GetRageSkillBuffTargetType();
            attackType = h->GetRageSkillTargetType();
        }
    }
    // One random enemy both hit and buffed: the same pick.
    if (type == attackType && (type == STT_EnemyFrontRowOne || type == STT_EnemyBackRowOne)) {
        // A fresh seek would roll again and could buff a different enemy than the one hit. Other
        // types need no copy, as they involve no roll as long as the captain lives.
        m_BuffTarget = m_AttackTarget;
        return;
    }
    GetTargetByType(type, fighter, m_BuffTarget);
}

void CWarFront::SeekPassiveSkillTarget(int slot, int fighter) {
    const Hero::CHeroInWar* h = GetHero(fighter);
    const int type = h ? h->GetPassiveSkillTargetType(slot) : 0;
    // Cleared before the type check, so a type other than the three accepted ones is logged and
    // leaves an empty list, and HandlePassiveSkill then does nothing.
    m_PassiveTarget.iActor = fighter;
    m_PassiveTarget.iNum = 0;
    if (type == STT_MySelf || type == STT_SelfAll || type == STT_EnemyAll) {
        GetTargetByType(type, fighter, m_PassiveTarget);
        return;
    }
    LogAssert(nullptr, "SeekPassiveSkillTarget", __LINE__);
}

// ------------------------------------------------------------------ attacks and hits

void CWarFront::queueAttackEffect(Hero::CHeroInWar& attacker, int kind, const strTargetMsg& targets,
                                  const strTargetMsg& buffTargets) {
    const int f = attacker.GetHeroIndex();
    // A captain's rage skill takes its own event and sets the skill state first; other attacks
    // carry their effect and speed in the general event.
    if (attacker.IsCaptainRageSkill(kind)) {
        attacker.setCaptainRageSkillState(1);
        Event::generateaptainRageSkillActionUIEvent(f, targets.aiTargets, targets.iNum, buffTargets.aiTargets,
                                                    buffTargets.iNum, kind);
        return;
    }
    Event::generateAttackEffectEvent(f, targets.aiTargets, targets.iNum, buffTargets.aiTargets, buffTargets.iNum, kind,
                                     attacker.GetAttackEffect(kind), attacker.GetSpeedPercent(kind));
}

void CWarFront::startAttack(Hero::CHeroInWar& attacker, int kind, int grade, bool hero) {
    const int f = attacker.GetHeroIndex();
    const bool able = attacker.HasAttackAbility(kind);
    if (able) {
        SeekAttackTarget(kind, f);
        SeekBuffTarget(kind, f);
    }
    // m_AttackTarget is fresh only when the fighter was able to attack; the short circuit keeps
    // the targets of an earlier seek from being read.
    if (!able || m_AttackTarget.iNum == 0) {
        // Full auto spends a rage skill that cannot go off, so its icon leaves the queue.
        if (hero && kind == 3 && BattleData().GetAutoMode() == Battle::BAM_FullAuto && !Battle::IsPveFestivalLimt() &&
            attacker.IsAlive()) {
            // Starting and finishing the attack without an effect event between them means nobody
            // is hit.
            attacker.HandleInstantAttack(3, 0);
            attacker.HandleAttackFinish(3);
        }
        return;
    }
    // A charged attack works in two phases: this one hands over the targets and the charge time,
    // and HandleAmassedFinish queues the actual effect later.
    if (attacker.IsAmassedAttack(kind)) {
        const float time = attacker.GetAmassedAttackTime(kind);
        attacker.HandleAmassedFirstPhaseAttack(kind, m_AttackTarget.aiTargets, m_AttackTarget.iNum,
                                               m_BuffTarget.aiTargets, m_BuffTarget.iNum, time);
        Event::generateAttackAmassedEffectEvent(f, hero ? 999 : 703, time);
        attacker.setCaptainRageSkillState(1);
        return;
    }
    attacker.HandleInstantAttack(kind, hero ? grade : 0);
    queueAttackEffect(attacker, kind, m_AttackTarget, m_BuffTarget);
}

void CWarFront::HandleHeroAttack(const Event::strHeroAttackEvent& record) {
    // Waiting is accepted too, so attacks already queued when a wave falls or a dialogue opens are
    // still handled.
    if (m_iState != WFS_Fighting && m_iState != WFS_Waiting) return;
    Hero::CHeroInWar* attacker = GetHero(record.iFighter);
    if (!attacker || !attacker->IsValidHeroInWar()) return;
    startAttack(*attacker, record.iAttackKind, record.iQteGrade, attacker->IsHero());
}

void CWarFront::HandleMonsterAttack(const Event::strMonsterAttackEvent& record) {
    if (m_iState != WFS_Fighting && m_iState != WFS_Waiting) return;
    Hero::CHeroInWar* attacker = GetHero(record.iFighter);
    if (!attacker || !attacker->IsValidHeroInWar()) return;
    startAttack(*attacker, record.iAttackKind, 0, false);
}

void CWarFront::HandleAttackFinishCallBack(const Event::strAttackEffectCallBackEvent& record) {
    if (m_iState != WFS_Fighting && m_iState != WFS_Waiting) return;
    Hero::CHeroInWar* attacker = GetHero(record.iAttacker);
    // An attacker who died while the effect was under way deals no damage and gives no buffs.
    if (!attacker || !attacker->IsAlive()) return;
    const Event::strTargetLists& t = record.sTargets;
    // Kind 4 touches the first target only and skips HandleAttackFinish.
    if (record.iAttackKind == 4) {
        if (t.iTargetNum > 0) attacker->HandTapValue(t.aiTargets[0], 0);
        return;
    }
    for (int i = 0; i < std::min(t.iTargetNum, kSideSlots); ++i)
        attacker->HurtTarget(record.iAttackKind, record.iCastType, t.aiTargets[i]);
    for (int i = 0; i < std::min(t.iBuffTargetNum, kSideSlots); ++i)
        attacker->BuffTarget(record.iAttackKind, t.aiBuffTargets[i]);
    // Comes last, once every target has taken its damage and buffs.
    attacker->HandleAttackFinish(record.iAttackKind);
}

void CWarFront::HandleAmassedFinish(const Event::strAttackAmassedFinishEvent& record) {
    if (m_iState != WFS_Fighting && m_iState != WFS_Waiting) return;
    Hero::CHeroInWar* attacker = GetHero(record.iAttacker);
    if (!attacker || !attacker->IsAlive()) return;
    // With no target left the charge is broken off, and no effect is queued.
    if (record.sTargets.iTargetNum <= 0) {
        attacker->InterruptAmassedPhaseSkill();
        return;
    }
    attacker->HandleAmassedActualAttack(record.iAttackKind);
    // The targets come from the record rather than from a new seek, and local copies leave
    // m_AttackTarget and m_BuffTarget as they are.
    strTargetMsg targets, buffTargets;
    targets.iNum = std::min(record.sTargets.iTargetNum, kSideSlots);
    std::copy(record.sTargets.aiTargets, record.sTargets.aiTargets + targets.iNum, targets.aiTargets);
    // Zero buff targets is a normal case here, and the lower bound keeps a negative count from
    // giving the copy a reversed range.
    buffTargets.iNum = std::clamp(record.sTargets.iBuffTargetNum, 0, kSideSlots);
    std::copy(record.sTargets.aiBuffTargets, record.sTargets.aiBuffTargets + buffTargets.iNum, buffTargets.aiTargets);
    queueAttackEffect(*attacker, record.iAttackKind, targets, buffTargets);
}

void CWarFront::HandleSubHp(const Event::strSubHpEvent& record) {
    Hero::CHeroInWar* target = GetHero(record.iTarget);
    if (!target) return;
    // The damage total below adds the amount asked for, not the health actually lost.
    target->subHp(record.iAmount);
    // Only the boss side's loss is the player's damage (not the boss's hits or rebounds).
    if (Battle::IsPveKillBoss() && record.iTarget < 0) m_iWorldBossDamage += record.iAmount;
}

// Takes the buff out of the record and is then responsible for it. If the fighter stored it, the
// references keep it alive; if the target is missing or dead, or the buff was refused or acted
// only once, a count of zero means it is deleted here.
void CWarFront::HandleBuff(Event::strBuffEvent* record) {
    buff::strBuff* b = record->pBuff;
    record->pBuff = nullptr;
    if (!b) return;
    Hero::CHeroInWar* target = GetHero(record->iTarget);
    if (target && target->IsAlive()) target->HandleBuff(b);
    if (b->isZeroReference()) delete b;
}

void CWarFront::HandlePassiveSkill(const Event::strPassiveSkillEvent& record) {
    Hero::CHeroInWar* caster = GetHero(record.iFighter);
    if (!caster) return;
    SeekPassiveSkillTarget(record.iSlot, record.iFighter);
    // Works on a copy, so the loop stays stable should a handler cause another passive seek that
    // refills m_PassiveTarget.
    const strTargetMsg targets = m_PassiveTarget;
    for (int i = 0; i < targets.iNum; ++i) {
        if (record.iRemove) caster->HandlePassiveSkillDel(record.iSlot, targets.aiTargets[i]);
        else caster->HandlePassiveSkillAdd(record.iSlot, targets.aiTargets[i]);
    }
}

// ------------------------------------------------------------------ waves and deaths

void CWarFront::SetNewMonster() {
    // Depends on the order of the state values: anything after WFS_Waiting is refused, so a
    // decided battle gets no new wave.
    if (m_iState > WFS_Waiting) return;
    if (!loadWave(m_iWaveIndex + 1)) {
        // The waves left hold no monster: the last one fought was the last.
        m_iState = WFS_EnemyWiped;
        m_iResult = 1;
        m_fOverTimer = 0;
        return;
    }
    if (!IsPvE()) LogAssert(nullptr, "RenewPassiveSkillOnMonster", __LINE__);
    // Runs after loadWave, when the new monsters already stand in their slots.
    for (Hero::CHeroInWar& h : m_OwnHeroes)
        if (h.IsValidHeroInWar()) h.PopPassiveSkillOnEnemy();
    m_iState = WFS_Fighting;
}

// The first wipe decides the result, 1 for a beaten enemy and 0 for a beaten own side. If the
// other side falls as well, the state has already moved on and the call is ignored.
void CWarFront::sideWiped(int sign) {
    if (m_iState != WFS_Fighting && m_iState != WFS_Waiting) return;
    m_iState = sign < 0 ? WFS_EnemyWiped : WFS_SelfWiped;
    m_iResult = sign < 0 ? 1 : 0;
    m_fOverTimer = 0;
}

void CWarFront::HandleGoToDead(const Event::strGoToDeadEvent& record) {
    const Hero::CHeroInWar* h = GetHero(record.iFighter);
    if (!h || !h->IsValidHeroInWar()) return;
    // Decided by the kind of fighter, not by the sign, because in PvP the enemy side consists of
    // heroes too.
    if (h->IsMonster()) HandleMonsterGoToDead(record.iFighter);
    else HandleHeroGoToDead(record.iFighter);
}

void CWarFront::HandleMonsterGoToDead(int fighter) {
    const SMonsterBaseData* row = GetHero(fighter)->GetMonsterData();
    // Kill rage is granted only while another wave is to come. Wiping such a wave puts the battle
    // into WFS_Waiting, where SetNewMonster may load the next; wiping the last one goes to
    // sideWiped.
    if (!IsWaveLast()) {
        const int rage = row ? row->GetKillRage() : 0;
        for (Hero::CHeroInWar& h : m_OwnHeroes) h.addRageByMonsterDead(rage);
        if (!IsSideAlive(-1) && (m_iState == WFS_Fighting || m_iState == WFS_Waiting)) m_iState = WFS_Waiting;
    } else if (!IsSideAlive(-1)) {
        sideWiped(-1);
    }
    Event::generaterMonsterDeadEvent(fighter, row ? row->GetDeathSoundId() : 0);
}

void CWarFront::HandleHeroGoToDead(int fighter) {
    Hero::CHeroInWar& h = *GetHero(fighter);
    const int sign = Sign(fighter);
    if (sign > 0) ++m_iDeadNum;
    if (h.IsRageFull()) Event::generateRageSkillIconEvent(fighter, 0, 1);
    Event::generaterHeroDeadEvent(fighter);
    int32_t& count = sign > 0 ? m_iOwnBenchNum : m_iEnemyBenchNum;
    Data::CHero** stack = sign > 0 ? m_apOwnBench : m_apEnemyBench;
    // A fallen captain is not replaced, even with heroes left on the bench.
    if (count > 0 && !h.IsCaptain()) {
        // The stack was filled in bench order: the first bench hero enters first.
        const int total = std::count_if(stack, stack + kBenchSlots, [](Data::CHero* p) { return p != nullptr; });
        // Used entries stay in the array, so total is constant while count falls: with 3 on the
        // bench, the first death takes 3 - 3 = 0, the next 3 - 2 = 1. A null inside the array
        // would shift this index.
        Data::CHero* next = stack[total - count];
        BattleData().initializeBenchHero(next ? next->GetBase() : nullptr);
        if (sign > 0) h.initializeHero(next, 1);
        else h.initializeEnemyHero(next, 1);
        --count;
    }
    // Checked after the replacement, so a bench hero who has just entered keeps the side in the
    // battle.
    if (!IsSideAlive(sign)) sideWiped(sign);
}

// Sets the win directly instead of through sideWiped, so it does not depend on the present state
// or on other enemies still living.
void CWarFront::HandleKillBossGoToDead(int boss) {
    m_iState = WFS_EnemyWiped;
    m_iResult = 1;
    m_fOverTimer = 0;
    const Hero::CHeroInWar* h = GetHero(boss);
    const SMonsterBaseData* row = h ? h->GetMonsterData() : nullptr;
    Event::generaterMonsterDeadEvent(boss, row ? row->GetDeathSoundId() : 0);
}

// No own hero lost gives 3, one gives 2, two or more give 1. Deaths made good from the bench count
// as well.
int CWarFront::GetWarStartNum() const {
    if (m_iDeadNum <= 0) return 3;
    return m_iDeadNum == 1 ? 2 : 1;
}

// ------------------------------------------------------------------ taps, QTE, guide

void CWarFront::captainTap(int sign) {
    Hero::CHeroInWar* captain = GetHero(sign);
    // A local target keeps taps from disturbing m_AttackTarget. The seek is made from the
    // captain's own view, so sign -1 finds fighters of the positive side.
    strTargetMsg target;
    GetTarget_EnemyFrontRowOne(sign, target);
    if (!captain || !captain->IsAlive() || target.iNum == 0 || !IsAliveHero(target.aiTargets[0])) return;
    if (m_iState != WFS_Fighting) return;
    captain->Tap(target.aiTargets[0]);
}

void CWarFront::Tap() { captainTap(1); }
void CWarFront::EnemyTap() { captainTap(-1); }

void CWarFront::QTETouchTap(int fighter, int grade) {
    Hero::CHeroInWar* h = GetHero(fighter);
    // Only the own side may use this; unlike captainTap, any living fighter of it can strike, not
    // just the captain.
    if (!h || fighter < 0) return;
    strTargetMsg target;
    GetTarget_EnemyFrontRowOne(fighter, target);
    if (!h->IsAlive() || target.iNum == 0 || !IsAliveHero(target.aiTargets[0]) || m_iState != WFS_Fighting) return;
    h->TapQte(target.aiTargets[0], grade);
}

void CWarFront::HandleQTEEvent(int fighter) {
    const Hero::CHeroInWar* h = GetHero(fighter);
    // Kind 3 is the rage skill. If it cannot be used now, the icon is made touchable again
    // instead, so the player is not left with a dead icon.
    if (h && h->HasAttackAbility(3) && (m_iState == WFS_Fighting || m_iState == WFS_Waiting))
        Event::generaterQTEEvent(fighter, true);
    else
        Event::generateHeroIconTouchEnableEvent(fighter, true);
}

void CWarFront::HandAddRageByNoviceGuidelines(int slot) {
    // The slot counts from 0 while fighters count from 1, so slot 0 is the captain; a slot outside
    // the side gives null and nothing happens.
    if (Hero::CHeroInWar* h = GetHero(slot + 1)) h->addRage(1000);
}

// ------------------------------------------------------------------ world boss

void CWarFront::initializeWorldBossHp() { m_EnemyHeroes[0].initializeWorldBossHp(); }

// Sends the damage gathered since the last report and then zeroes it, so each report holds only
// its own portion: 500 sent, then 200 more dealt, makes the next report 200.
void CWarFront::sendWorldBossDamage(uint8_t id, bool wait) {
    const uint32_t damage = static_cast<uint32_t>(m_iWorldBossDamage);
    GameNet::SendNetRequest(id == GameNet::NET_GS_BATTLE_WORLDBOSS_HURT ? GameNet::Build_NET_GS_BATTLE_WORLDBOSS_HURT(damage)
                                                                         : GameNet::Build_NET_GS_BATTLE_WORLDBOSS_OVER(damage),
                            wait ? GameNet::ENetWait::Spinner : GameNet::ENetWait::None);
    m_iWorldBossDamage = 0;
}

void CWarFront::SendWorldBossHurt() {
    if (m_iWorldBossDamage != 0) sendWorldBossDamage(GameNet::NET_GS_BATTLE_WORLDBOSS_HURT, false);
}

// Sent even when no damage has gathered, unlike the periodic report.
void CWarFront::SendWorldBossOver(bool wait) { sendWorldBossDamage(GameNet::NET_GS_BATTLE_WORLDBOSS_OVER, wait); }

}  // namespace Front
}  // namespace Dunmarrow
