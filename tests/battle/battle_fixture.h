#pragma once
// A tiny table set for battles (heroes, skills, monsters, a two-wave and an empty stage, levels,
// skill effects) published as the game's manager, with the front, the queue and the battle data
// reset around each test, every drained event and every request recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Core/Random.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "System/BattleEvent.h"
#include "System/BattleLayerData.h"
#include "System/BattleScreen.h"
#include "System/BattleShell.h"
#include "System/Buff.h"
#include "System/WarFront.h"
#include "UI/Common/CommonFunc.h"
#include "dat_writer.h"
#include "engine/console.h"

namespace battletest {

using namespace Dunmarrow;

// Effect ids of the hero rows: attack 2000, hit 137, tap 40.
struct HeroSpec {
    int id = 30001;
    float hp = 1000, attack = 500, defence = 200, critRate = 0, critDamage = 0.5f;
    int race = 1;
    float speedMs = 1000, antiCrit = 0, blockChance = 0, blockValue = 0, damageRate = 0;
    int skills[4] = {1201, 1101, 0, 0};
    int ragePerSecond = 0;
};

struct MonsterSpec {
    int id = 50001;
    int race = 2;
    float hp = 10000, attack = 300, attackGrowth = 20, defence = 100, defenceGrowth = 0;
    float critRate = 0, critDamage = 0, antiCrit = 0, blockChance = 0, blockValue = 0, damageRate = 0;
    int skills[3] = {1001, 0, 0};
    int killRage = 100, startRage = 0, ragePerSecond = 0;
    float speedMs = 1000;
};

struct SkillSpec {
    int id = 0;
    int kind = 1;  // 1 damage, 2 heal
    int castType = 0;
    int chargeMs = 0, cooldownMs = 5000;
    int target = 3;
    int passiveProperty = 0;
    float passiveBase = 0, passiveGrowth = 0;
    int hits = 1;
    float effectBase = 0, effectGrowth = 0;
    int buffType = 0, buffTarget = 0;
    float buffBase = 0, buffGrowth = 0;
    int buffDurationMs = 0, buffDurationGrowthMs = 0;
    int attackEffect = 0, hitEffect = 137;
};

std::vector<HeroSpec> DefaultHeroes();
std::vector<MonsterSpec> DefaultMonsters();
std::vector<SkillSpec> DefaultSkills();

// The screen's part of an attack, at once: an attack effect runs with no cast delay and hits at
// once, a tap's ball arrives at once, the captain's rage action ends at once. Records the rest.
class TestScreen : public Battle::IBattleScreen {
public:
    void playAttackEffect(const Event::strAttackEffectEvent& e) override;
    void playSpellcastEffect(Battle::strAttackEffectUIEvent& e) override { e.fHitDelay = 0; }
    void Tap(const Event::strTapEffectUIEvent& e) override;
    void playCaptainRageSkillAction(const Event::strCaptainRageSkillActionUIEvent& e) override;
    void setHeroHpbar(int fighter, int percent) override { calls.push_back("hp " + std::to_string(fighter) + " " + std::to_string(percent)); }
    void HandleShadeVisable(int fighter, bool show) override {
        calls.push_back("shade " + std::to_string(fighter) + (show ? " on" : " off"));
    }
    void AddBattleNercomeTalk() override { calls.push_back("guide talk"); }
    // The wave's end: the next wave comes when the last monster's death has played.
    void monsterDead(const Event::strMonsterDeadEvent&) override {
        if (nextWaveWhenCleared && !Front::g_WarFront.IsSideAlive(-1)) Event::generaterMonsterDeadEffectCallBackEvent();
    }
    std::vector<std::string> calls;
    bool nextWaveWhenCleared = false;
};

class TestArena : public Battle::ICompetitionLayer {
public:
    void RefreshRankTableView() override { shell->push_back("rank table"); }
    std::vector<std::string>* shell = nullptr;
};

class TestPlotOpener : public Battle::IPlotLayerOpener {
public:
    int OpenPlotLayer(int, int) override { return 1; }
};

// What the queue handed to its handlers, in drain order, as the trace prints it.
class EventLog {
public:
    std::vector<std::string> lines;
    // Lines starting with "E<type> ".
    std::vector<std::string> of(int type) const;
    bool has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    void clear() { lines.clear(); }
};

struct Request {
    uint8_t type, id;
    std::vector<uint8_t> payload;
};

// Members are public so that tables of cases can hold set-up functions over the fixture.
class BattleTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Rebuilds the tables from the row lists above (tests change a row first).
    void LoadTables();

    Front::CWarFront& front() { return Front::g_WarFront; }
    Battle::CBattleLayerData& data() { return *Battle::CBattleLayerData::SharedBattleBaseData(); }
    Hero::CHeroInWar& fighter(int index) { return *front().GetHero(index); }

    // A hero of the tables (owned by the test), level 1 unless given.
    Data::CHero* MakeHero(int id, int level = 1, int evo = 13);
    // Puts a hero into own or enemy slot `index` directly, the front fighting.
    Hero::CHeroInWar& PlaceHero(int index, int id, int level = 1, int evo = 13);
    Hero::CHeroInWar& PlaceMonster(int index, int id, float attackLevel = 1, float hpLevel = 1, float defenceLevel = 1);
    // Puts a kept buff on a fighter at once.
    void GiveBuff(int index, int type, float value, float duration);

    // One frame: the drain, the front, the battle data tick.
    void Frame(float dt = 1.f / 60.f);
    void Drain() { loopEventList(); }
    // Drains until the queue is empty (at most n passes).
    void DrainAll(int n = 8);
    // A deck: hero id at each position (0..17), then the battle entered as the enter reply does.
    void SetDeck(const std::vector<std::pair<int, int>>& positionAndId);
    void StartStage(int missionId, int kind = Battle::BPT_Checkpoint);
    // Frames until the front reaches `state` (at most `seconds` of battle time).
    bool RunUntilState(int state, float seconds);
    std::string console() const;

    std::vector<HeroSpec> heroes = DefaultHeroes();
    std::vector<MonsterSpec> monsters = DefaultMonsters();
    std::vector<SkillSpec> skills = DefaultSkills();
    float effectTotalTime = 0.9f;

    EventLog events;
    TestScreen screen;
    TestArena arena;
    std::vector<int> sounds;
    std::vector<Request> requests;
    std::vector<std::string> shell;  // what the battle asked of the shell and the seams
    bool netDelayShown = false;
    bool connected = false;

private:
    std::unique_ptr<CGameDataManager> m_tables;
    CGameDataManager* m_previous = nullptr;
    std::vector<std::unique_ptr<Data::CHero>> m_heroes;
    std::vector<std::string> m_console;
};

}  // namespace battletest
