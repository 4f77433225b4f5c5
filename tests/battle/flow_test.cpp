// Targets, the set-up of a battle and its flow: waves, deaths, the end, stars, taps, bench
// entries, world-boss reports and the hops of one attack.
#include "Data/role/PlayerHooks.h"
#include "battle_fixture.h"

namespace battletest {
namespace {

using FlowTest = BattleTest;

// Only the first iNum entries of the array are meaningful, so just those are copied out for
// comparison.
std::vector<int> Targets(const Front::CWarFront::strTargetMsg& m) {
    return std::vector<int>(m.aiTargets, m.aiTargets + m.iNum);
}

// Each row places living enemies and asks for one target type on behalf of fighter 2. An empty row
// falls back to the other one, and an unknown type yields no targets. Where a single target is
// picked, the table leaves just one candidate, so the answer cannot depend on chance.
TEST_F(FlowTest, TargetGettersAndTheirFallbacks) {
    struct {
        const char* name;
        std::vector<int> enemies;  // living enemy slots
        int type;
        std::vector<int> expected;
    } cases[] = {
        {"front row in row order", {3, 8, 4, 6}, Front::STT_EnemyFrontRow, {-8, -3}},
        {"back row in row order", {5, 4, 11, 3}, Front::STT_EnemyBackRow, {-4, -11, -5}},
        {"front row empty: the back row", {4, 6}, Front::STT_EnemyFrontRow, {-4, -6}},
        {"back row empty: the front row", {2, 1}, Front::STT_EnemyBackRow, {-1, -2}},
        {"front one from the back row", {10}, Front::STT_EnemyFrontRowOne, {-10}},
        {"back one from the front row", {9}, Front::STT_EnemyBackRowOne, {-9}},
        {"captain", {1, 2}, Front::STT_EnemyCaptain, {-1}},
        {"no captain: one of the front row", {7}, Front::STT_EnemyCaptain, {-7}},
        {"all in slot order", {11, 2, 5}, Front::STT_EnemyAll, {-2, -5, -11}},
        {"nobody left", {}, Front::STT_EnemyFrontRowOne, {}},
        {"none", {1}, Front::STT_None, {}},
        {"type 12", {1}, 12, {}},
        {"type -1", {1}, -1, {}},
        {"myself", {}, Front::STT_MySelf, {2}},
        {"own captain", {}, Front::STT_SelfCaptain, {1}},
        {"own side", {}, Front::STT_SelfAll, {1, 2}},
        {"own back row empty: the front row", {}, Front::STT_SelfBackRow, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties both sides. Enemies left from the row before would otherwise be valid targets in
        // this one.
        front().StopBattle();
        PlaceHero(1, 30005);
        PlaceHero(2, 30005);
        // The table holds positive slot numbers; the enemy side uses the same numbers negated.
        for (int slot : c.enemies) PlaceMonster(-slot, 50001);
        Front::CWarFront::strTargetMsg out;
        front().GetTargetByType(c.type, 2, out);
        EXPECT_EQ(Targets(out), c.expected);
    }
    // With the own captain gone, the own-captain type falls back to the acting fighter.
    front().StopBattle();
    PlaceHero(2, 30005);
    Front::CWarFront::strTargetMsg out;
    front().GetTargetByType(Front::STT_SelfCaptain, 2, out);
    EXPECT_EQ(Targets(out), std::vector<int>{2});
}

// The buff must follow the hit, so the second search has to reuse the first one's random pick.
// Five enemies stand in the back row and one in front; two separate draws would be likely to
// differ for at least one of the six seeds.
TEST_F(FlowTest, BuffOnTheSameRandomBackRowEnemyItHit) {
    PlaceHero(2, 30009);
    for (int slot : {4, 6, 10, 11, 7, 5}) PlaceMonster(-slot, 50001);
    for (long seed = 1; seed <= 6; ++seed) {
        Random::Seed(seed);
        // The attack target is sought first, since the buff search relies on its result.
        front().SeekAttackTarget(2, 2);
        front().SeekBuffTarget(2, 2);
        ASSERT_EQ(front().AttackTargets().iNum, 1);
        EXPECT_EQ(Targets(front().BuffTargets()), Targets(front().AttackTargets())) << seed;
    }
}

// Deck positions may have gaps, but slots are filled without any: positions 0, 2 and 5 become
// fighters 1, 2 and 3, and the first is the captain. The shield depends on the player's level, and
// level 9 gives the same 1000 as level 2.
TEST_F(FlowTest, DeckPositionsSlotsAndTheCaptainShield) {
    struct {
        uint16_t level;
        int shield;
    } cases[] = {{1, 300}, {2, 1000}, {9, 1000}};
    SetDeck({{0, 30001}, {2, 30002}, {5, 30003}});
    for (const auto& c : cases) {
        // The level is read when the stage starts, so it has to be set before StartStage.
        Data::g_player.GetMutablePlayerData().wLevel = c.level;
        StartStage(10101);
        EXPECT_EQ(front().GetState(), Front::WFS_Fighting);
        EXPECT_EQ(fighter(1).GetHeroData()->GetID(), 30001);
        EXPECT_EQ(fighter(2).GetHeroData()->GetID(), 30002);
        EXPECT_EQ(fighter(3).GetHeroData()->GetID(), 30003);
        EXPECT_FALSE(fighter(4).IsValidHeroInWar());
        EXPECT_TRUE(fighter(1).IsCaptain());
        EXPECT_EQ(fighter(1).getShield(), c.shield) << c.level;
        EXPECT_TRUE(fighter(-1).IsMonster());
    }
    // The start delays: 2 + 0.5 (i - 1) s off the common skill's cooldown of 5 s.
    EXPECT_FLOAT_EQ(fighter(2).GetCommonSkillTimer(), 5.f - 2.5f);
    EXPECT_FLOAT_EQ(fighter(3).GetCommonSkillTimer(), 5.f - 3.f);
}

// Two frames are needed because the first one only queues the attack and the second one delivers
// it.
TEST_F(FlowTest, FirstAttacks) {
    PlaceHero(2, 30005);
    PlaceMonster(-1, 50009);
    events.clear();
    Frame();
    Frame();
    EXPECT_TRUE(events.has("E7 2 1 0")) << "a hero's first common attack goes at once";
    EXPECT_TRUE(events.has("E8 -1 2")) << "a monster opens with its common skill";
}

// Pins down the timing of one attack, from the hero's E7 to the E18 of the monster it hits. A
// change that handles two hops in one frame, or adds a frame between them, shifts the numbers and
// fails here.
TEST_F(FlowTest, OneFramePerHopOfAnAttack) {
    PlaceHero(2, 30005);
    PlaceMonster(-1, 50001);
    DrainAll();
    events.clear();
    std::vector<std::string> firsts;
    for (int frame = 0; frame < 8; ++frame) {
        const size_t before = events.lines.size();
        Frame();
        // Looks only at the lines this frame added and keeps those of the one attack, each stored
        // as the frame number and the event number. Frame 3 brings none of the events looked for,
        // hence the step from 2 to 4.
        for (size_t i = before; i < events.lines.size(); ++i)
            if (events.lines[i].rfind("E7 2", 0) == 0 || events.lines[i].rfind("E13 2", 0) == 0 ||
                events.lines[i].rfind("E14 2", 0) == 0 || events.lines[i].rfind("E24 2", 0) == 0 ||
                events.lines[i].rfind("E4 2", 0) == 0 || events.lines[i].rfind("E18 -1", 0) == 0)
                firsts.push_back(std::to_string(frame) + " " + events.lines[i].substr(0, events.lines[i].find(' ')));
    }
    // Frame 0 queues the attack; each hop is handled one frame after the one before.
    EXPECT_EQ(firsts, (std::vector<std::string>{"1 E7", "2 E13", "4 E14", "5 E24", "5 E4", "6 E18"}));
}

// Runs a stage from start to end: the first wave dies, the battle waits for the screen, the second
// wave enters, and its death leads to the delayed end.
TEST_F(FlowTest, TwoWaveStage) {
    // With 400 HP each wave falls well within the 30 s given to the loops below.
    for (MonsterSpec& m : monsters) m.hp = 400;
    LoadTables();
    SetDeck({{0, 30005}, {1, 30001}, {2, 30001}});
    StartStage(10101);
    ASSERT_TRUE(RunUntilState(Front::WFS_Waiting, 30.f));
    DrainAll();
    EXPECT_TRUE(events.has("E26 -1 9"));
    EXPECT_EQ(fighter(2).getRage() >= 100, true) << "the kill rage of the first wave";
    EXPECT_FALSE(fighter(-1).IsAlive());
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(front().GetState(), Front::WFS_Waiting) << "the next wave waits for the screen";

    // Stands in for the screen's signal that the death effects are over. It is an event, so the
    // state changes in the next frame and not in this call.
    Event::generaterMonsterDeadEffectCallBackEvent();
    Frame();
    EXPECT_EQ(front().GetState(), Front::WFS_Fighting);
    EXPECT_EQ(front().GetWaveIndex(), 1);
    EXPECT_EQ(fighter(-1).GetMonsterData()->iId, 50002);
    // Taken as the second wave begins. The allowance of 300 below leaves room for rage gained by
    // fighting.
    const int rage = fighter(2).getRage();
    ASSERT_TRUE(RunUntilState(Front::WFS_EnemyWiped, 30.f));
    DrainAll();
    EXPECT_EQ(front().GetResult(), 1);
    EXPECT_LE(fighter(2).getRage(), rage + 300) << "no kill rage on the last wave";

    // The end follows on the first frame more than 2 s after the state changed.
    events.clear();
    int frames = 0;
    while (events.of(28).empty() && frames < 400) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(events.of(28), std::vector<std::string>{"E28 1"});
    // 2 s are 120 frames, and the delay must be exceeded, so 121 is the earliest. The upper limit
    // of 124 allows for rounding in the summed time and for the event's own way through the queue.
    EXPECT_GE(frames, 121);
    EXPECT_LE(frames, 124);
    EXPECT_EQ(front().GetState(), Front::WFS_Over);
}

// The outcome is settled inside StartStage, with no frame run. A stage with no monsters in it, or
// with no row, is lost at once, while a stage whose first wave alone is empty goes on with the
// second, index 1.
TEST_F(FlowTest, StagesWithoutMonsters) {
    SetDeck({{0, 30001}, {1, 30001}});
    StartStage(10102);
    EXPECT_EQ(front().GetState(), Front::WFS_SelfWiped) << "nothing could end it: lost";
    EXPECT_EQ(front().GetResult(), 0);

    StartStage(10103);
    EXPECT_EQ(front().GetState(), Front::WFS_Fighting) << "the empty wave is skipped";
    EXPECT_EQ(front().GetWaveIndex(), 1);

    StartStage(99999);
    EXPECT_EQ(front().GetState(), Front::WFS_SelfWiped) << "no mission row";
}

// One star is lost per dead hero, down to a minimum of one: 0, 1, 2 and 3 deaths give 3, 2, 1 and
// 1.
TEST_F(FlowTest, StarsByOwnDeaths) {
    const int stars[] = {3, 2, 1, 1};
    for (int dead = 0; dead < 4; ++dead) {
        front().SetDeadNum(dead);
        EXPECT_EQ(front().GetWarStartNum(), stars[dead]) << dead;
    }
}

// The own captain taps by itself only in auto-tap mode, the enemy captain only in the arena, where
// no one else would tap for it.
TEST_F(FlowTest, CaptainTapsByModeAndSide) {
    struct {
        const char* name;
        int pve, mode;
        bool own, enemy;
    } cases[] = {
        {"manual stage", 1, Battle::BAM_Manual, false, false},
        {"auto-tap stage", 1, Battle::BAM_AutoTap, true, false},
        {"manual arena", 2, Battle::BAM_Manual, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_iPVEOrPVP = c.pve;
        data().SetAutoMode(c.mode);
        front().StopBattle();
        PlaceHero(1, 30005).changeToCaptain(300);
        PlaceHero(-1, 30005).changeToCaptain(300);
        DrainAll();
        events.clear();
        // 60 frames make one second, so at one tap every 1/7 s about 7 are due; the tolerance of 1
        // covers where the first one falls.
        for (int i = 0; i < 60; ++i) Frame();
        int own = 0, enemy = 0;
        // Lines beginning with "E21 40 1 " belong to the own captain and all others count as the
        // enemy's. The space at the end keeps a longer number that starts with 1 from matching.
        for (const std::string& l : events.of(21)) (l.rfind("E21 40 1 ", 0) == 0 ? own : enemy)++;
        EXPECT_EQ(own > 0, c.own);
        EXPECT_EQ(enemy > 0, c.enemy);
        if (c.enemy) {
            EXPECT_NEAR(enemy, 7, 1) << "every 1/7 s";
        }
    }
}

// Damage adds up between reports and each report takes it away, so nothing is counted twice. The
// boss HP and battle type come first because the monster takes its HP when it is placed, 50000 in
// place of the 10000 of its row.
TEST_F(FlowTest, WorldBossReports) {
    data().SetBattleType(Battle::BPT_KillBoss);
    data().SetWorldBossHp(50000);
    Hero::CHeroInWar& boss = PlaceMonster(-1, 50001);
    EXPECT_EQ(boss.getHeroHp(), 50000) << "the server's boss HP";
    PlaceHero(2, 30005);
    requests.clear();
    front().HandleSubHp({{BET_SubHp}, 2, -1, 700});
    front().HandleSubHp({{BET_SubHp}, -1, 2, 900});  // the boss's own hits are not the player's damage
    EXPECT_EQ(front().GetWorldBossDamage(), 700);
    front().SendWorldBossHurt();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].id, 12);
    // The damage goes out as four bytes, lowest first: 700 is 0x02BC, hence BC 02 00 00.
    EXPECT_EQ(requests[0].payload, (std::vector<uint8_t>{0xBC, 0x02, 0, 0}));
    front().SendWorldBossHurt();
    EXPECT_EQ(requests.size(), 1u) << "nothing without damage";
    // The report above has already used up the 700, so this one carries 0; unlike the hurt report
    // it is sent all the same.
    front().SendWorldBossOver();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].id, 13) << "the end goes even with no damage";
    EXPECT_EQ(requests[1].payload, (std::vector<uint8_t>{0, 0, 0, 0}));
}

// Deck position 11 is the first of the bench. When fighter 2 dies, the bench hero takes over its
// slot number, and the death still counts towards the stars.
TEST_F(FlowTest, BenchHeroTakesADeadSlot) {
    SetDeck({{0, 30005}, {1, 30001}, {11, 30003}});
    StartStage(10101);
    DrainAll();
    events.clear();
    fighter(2).subHp(5000);
    // Death, bench entry and placement follow one another through the queue, so three frames are
    // run before anything is checked.
    Frame();
    Frame();
    Frame();
    EXPECT_TRUE(events.has("E25 2"));
    EXPECT_TRUE(events.has("E16 1 2 3 1")) << "a bench entry at the dead fighter's slot";
    EXPECT_EQ(fighter(2).GetHeroData()->GetID(), 30003);
    EXPECT_EQ(front().GetDeadNum(), 1);
    EXPECT_EQ(front().GetBenchNum(1), 0);
}

// Positions 11 to 17 offer seven bench heroes, one more than a side can hold, and the surplus one
// must be left out without harm to the rest.
TEST_F(FlowTest, BenchStacksHoldSixASide) {
    std::vector<std::pair<int, int>> deck = {{0, 30005}};
    for (int p = 11; p <= 17; ++p) deck.push_back({p, 30001});
    SetDeck(deck);
    StartStage(10101);
    EXPECT_EQ(front().GetBenchNum(1), 6) << "the seventh bench hero stays out";
}

TEST_F(FlowTest, StopBattleClearsEverything) {
    SetDeck({{0, 30005}, {11, 30001}});
    StartStage(10101);
    // An attack still waiting to land is kept outside the front, in the event code. StopBattle has
    // to clear that list too, or the hit would fall in the next battle.
    Event::pushInMoreTimeAtkList({2, -1, 10, 5, 1.f});
    front().StopBattle();
    EXPECT_EQ(front().GetState(), Front::WFS_Init);
    EXPECT_FALSE(fighter(1).IsValidHeroInWar());
    EXPECT_FALSE(fighter(-1).IsValidHeroInWar());
    EXPECT_EQ(front().GetBenchNum(1), 0);
    EXPECT_EQ(Event::moreTimeAtkCount(), 0);
}

// State and result are set directly to skip the fighting. 150 frames are 2.5 s, past the usual 2 s
// delay, so only the open dialogue can be holding back the end. Closing it lets E28 go out in the
// next frame.
TEST_F(FlowTest, BattleOverDialogueKeepsTheEndPending) {
    TestPlotOpener opener;
    Battle::g_pPlotLayerOpener = &opener;
    PlaceHero(2, 30005);
    front().SetState(Front::WFS_EnemyWiped);
    front().SetResult(1);
    DrainAll();
    events.clear();
    for (int i = 0; i < 150; ++i) Frame();
    EXPECT_TRUE(events.of(28).empty());
    EXPECT_TRUE(front().IsEndPending());
    front().OnPlotLayerClosed();
    Frame();
    EXPECT_EQ(events.of(28), std::vector<std::string>{"E28 1"});
}

// A start animation state of 0 is what puts the battle code into the prologue.
struct PrologueHooks : Data::IPlayerHooks {
    int PlayStartAnimationState() const override { return 0; }
};

// Checks the calls to the shell in their exact order, and the state and mode that follow. The
// arena turns on full auto by itself, and the prologue makes one more call and waits instead of
// fighting.
TEST_F(FlowTest, EnteringABattle) {
    struct {
        const char* name;
        int pve;
        bool prologue;
        std::vector<std::string> shellCalls;
        int state, mode;
    } cases[] = {
        {"stage", 1, false, {"remove overlay", "close win", "open 30"}, Front::WFS_Fighting, Battle::BAM_Manual},
        {"arena", 2, false, {"remove overlay", "close win", "open 30"}, Front::WFS_Fighting, Battle::BAM_FullAuto},
        {"prologue", 1, true, {"remove overlay", "close win", "open 30", "release 42"}, Front::WFS_Waiting,
         Battle::BAM_Manual},
    };
    PrologueHooks prologue;
    SetDeck({{0, 30001}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_iPVEOrPVP = c.pve;
        // Set again for each case, because entering the arena changes it.
        data().SetAutoMode(Battle::BAM_Manual);
        if (c.prologue) Data::SetPlayerHooks(&prologue);
        front().StopBattle();
        shell.clear();
        data().onEnterBattle();
        EXPECT_EQ(shell, c.shellCalls);
        EXPECT_EQ(front().GetState(), c.state);
        EXPECT_EQ(data().GetAutoMode(), c.mode);
        // The hooks are a local object, so the global pointer to them is taken back before the
        // test ends, and before the next case, which expects no prologue.
        Data::SetPlayerHooks(nullptr);
    }
}

// The prologue brings its own nine heroes at level 100 and ignores the deck. They are already
// there before the stage starts, and StartStage uses the very same objects, as the pointer
// comparison shows.
TEST_F(FlowTest, PrologueHeroesAndTheirRelease) {
    PrologueHooks prologue;
    Data::SetPlayerHooks(&prologue);
    SetDeck({{0, 30005}});
    std::vector<Data::CHero*> heroes;
    front().GetWarHero(heroes);
    ASSERT_EQ(heroes.size(), 9u) << "the heroes the coming battle uses, not the deck";
    EXPECT_EQ(heroes[0]->GetID(), 30001);
    EXPECT_EQ(heroes[1]->GetID(), 30002);
    EXPECT_EQ(heroes[2]->GetID(), 30004);
    EXPECT_EQ(heroes[0]->GetLevel(), 100);
    EXPECT_EQ(heroes[0]->GetSkillLvlByPos(0), 100);
    StartStage(10101);
    EXPECT_EQ(fighter(1).GetHeroData(), heroes[0]);
    EXPECT_TRUE(fighter(9).IsValidHeroInWar());
    EXPECT_FALSE(fighter(10).IsValidHeroInWar());
    // This frees the heroes, so the pointers collected above must not be used after it. Every slot
    // is checked, since one still holding such a hero would point to freed memory.
    front().ReleaseHighWarHero();
    for (int i = 1; i <= 11; ++i) EXPECT_FALSE(fighter(i).IsValidHeroInWar()) << "no slot keeps a freed hero";
    Data::SetPlayerHooks(nullptr);
}

}  // namespace
}  // namespace battletest
