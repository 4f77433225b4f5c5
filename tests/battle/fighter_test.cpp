// A fighter's shield, rage and buffs, one tick at a time.
#include "Config/GameConfig.h"
#include "battle_fixture.h"

namespace battletest {
namespace {

using FighterTest = BattleTest;
// One step at 60 frames a second. Most cases here need a single step of this length, because a hit
// passed to subHp is read back only after a Tick.
constexpr float kFrame = 1.f / 60.f;

// The shield starts at 300 and absorbs damage before HP does. A hit of 500 uses up all 300 and
// passes 200 on, so HP goes from 10000 to 9800. A hit of 200 leaves 100, which E19 reports as 100
// * 100 / 300 = 33 percent, rounded down.
TEST_F(FighterTest, CaptainShieldTakesTheHitFirst) {
    struct {
        int hit, shield, hp;
        const char* shieldEvent;
    } cases[] = {{500, 0, 9800, "E19 1 0"}, {200, 100, 10000, "E19 1 33"}};
    for (const auto& c : cases) {
        Hero::CHeroInWar& captain = PlaceHero(1, 30005);
        captain.changeToCaptain(300);
        // Placing a fighter and making it captain can queue events of their own. Draining and then
        // clearing the log leaves only what the hit produces, which the test for an absent event
        // 18 below depends on.
        DrainAll();
        events.clear();
        captain.subHp(c.hit);
        captain.Tick(kFrame);
        Drain();
        EXPECT_EQ(captain.getShield(), c.shield) << c.hit;
        EXPECT_EQ(captain.getHeroHp(), c.hp) << c.hit;
        EXPECT_TRUE(events.has(c.shieldEvent)) << c.hit;
        EXPECT_EQ(events.of(18).empty(), c.hp == 10000) << "an HP event only when HP moved";
    }
}

// The rows fit a tenth of the hit for an ordinary hero and a fiftieth for the captain, both
// rounded down but never below 1. So 2500 gives 250 and 75 gives 1, while 30 / 50 would round to 0
// and still gives 1.
TEST_F(FighterTest, RageFromBeingHurt) {
    struct {
        bool captain;
        int hit, rage;
    } cases[] = {{false, 1, 1}, {false, 2500, 250}, {true, 100, 2}, {true, 30, 1}, {true, 75, 1}};
    for (const auto& c : cases) {
        Hero::CHeroInWar& h = PlaceHero(c.captain ? 1 : 2, 30005);
        // A captain with a shield of 0, so the whole hit lands on HP and counts as being hurt.
        if (c.captain) h.changeToCaptain(0);
        h.subHp(c.hit);
        h.Tick(kFrame);
        EXPECT_EQ(h.getRage(), c.rage) << c.hit << (c.captain ? " captain" : "");
    }
}

// What a full bar does depends on mode and side. Only the own hero in a stage gets an icon (E20)
// to wait on; in the arena, and for the enemy side, the skill is cast at once (E7 with skill 3).
TEST_F(FighterTest, FullRageShowsAnIconOrCastsAtOnce) {
    struct {
        const char* name;
        int pve, index;
        const char* expected;
    } cases[] = {
        {"own hero in a stage", 1, 2, "E20 2 5 2"},
        {"own hero in the arena", 2, 2, "E7 2 3 0"},
        {"enemy hero", 2, -2, "E7 -2 3 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_iPVEOrPVP = c.pve;
        Hero::CHeroInWar& h = PlaceHero(c.index, 30005);
        DrainAll();
        events.clear();
        // 950 + 60 would be 1010, so this crosses the limit and also checks the cap at 1000. E17
        // then carries 100, the percentage of a full bar.
        h.SetRage(950);
        h.addRage(60);
        Drain();
        EXPECT_EQ(h.getRage(), 1000);
        EXPECT_TRUE(h.IsRageFull());
        EXPECT_TRUE(events.has("E17 " + std::to_string(c.index) + " 100"));
        EXPECT_TRUE(events.has(c.expected));
        if (c.index > 0 && c.pve == 2) {
            EXPECT_TRUE(events.of(20).empty());
        }
    }
}

// Follows the full flag through its cycle: set by a gain, held while the icon is queued,
// re-evaluated once the icon is gone, and cleared when the skill is spent. The order of the steps
// matters, as each starts from the state the last one left.
TEST_F(FighterTest, QueuedIconHoldsTheRageAndSpendingEmptiesIt) {
    Hero::CHeroInWar& h = PlaceHero(2, 30001);
    h.SetRage(999);
    h.addRage(5);
    // The later check for silence means something only if the icon really is in the queue, hence
    // an ASSERT that stops the test otherwise.
    ASSERT_EQ(data().pushBackMaxSkillIcon(2), 0);
    DrainAll();
    events.clear();
    h.addRage(50);
    Drain();
    EXPECT_TRUE(events.lines.empty()) << "no gain while the icon is queued";

    int place = -1;
    data().deleteMaxSkillIcon(2, place);
    h.addRage(50);
    EXPECT_TRUE(h.IsRageFull()) << "the flag clears once the icon left, then full again";

    DrainAll();
    events.clear();
    // Skill 3 is the one that spends the bar. Rage drops to 0, yet the E17 that reports it is
    // expected to carry 1, not 0.
    h.HandleInstantAttack(3, 0);
    Drain();
    EXPECT_EQ(h.getRage(), 0);
    EXPECT_FALSE(h.IsRageFull());
    EXPECT_TRUE(events.has("E17 2 1"));
    EXPECT_TRUE(events.has("E20 2 1 1"));
}

// With guide 1003 a gain of 1000 stops at 900, so the bar is never full and the tick casts
// nothing. With guide 65530 it reaches 1000 and the next tick casts skill 3.
TEST_F(FighterTest, MonsterRageDuringAndAfterTheGuide) {
    monsters[0].skills[2] = 1201;
    // Edits to the spec rows reach the fighters only through LoadTables, so it has to come after
    // the edit and before the monster is placed.
    LoadTables();
    struct {
        int guide, rage;
        bool casts;
    } cases[] = {{1003, 900, false}, {65530, 1000, true}};
    for (const auto& c : cases) {
        g_GuideId = static_cast<uint16_t>(c.guide);
        Hero::CHeroInWar& m = PlaceMonster(-1, 50001);
        m.addRage(1000);
        EXPECT_EQ(m.getRage(), c.rage);
        DrainAll();
        events.clear();
        m.Tick(kFrame);
        Drain();
        EXPECT_EQ(events.has("E8 -1 3"), c.casts) << c.guide;
    }
}

// The gain comes once the timer is strictly above one second: at exactly 1.0 nothing is added, and
// at 1.1 the 50 of the hero's row arrives in one piece.
TEST_F(FighterTest, RageOverTimeAndTheFestivalStart) {
    heroes[4].ragePerSecond = 50;
    LoadTables();
    Hero::CHeroInWar& h = PlaceHero(2, 30005);
    h.Tick(1.0f);
    EXPECT_EQ(h.getRage(), 0) << "the timer has to pass 1 s";
    h.Tick(0.1f);
    EXPECT_EQ(h.getRage(), 50);

    // The battle type is read when a fighter is placed, so it is set before the two placements
    // below. Own heroes then begin with a full bar.
    data().SetBattleType(Battle::BPT_FestivalLimt);
    EXPECT_EQ(PlaceHero(3, 30005).getRage(), 1000);
    EXPECT_EQ(PlaceMonster(-1, 50001).getRage(), 0) << "monsters start as their row says";
}

// ---------------------------------------------------------------- buffs

TEST_F(FighterTest, BuffSumsCountsAndIcons) {
    // This per-type setting decides whether icon events are sent for a buff. It is a global, so
    // the test puts it back to 0 at its end to keep later tests from seeing icons.
    g_iBuffContionueStatue[buff::AttackPowerVary] = 1;
    Hero::CHeroInWar& h = PlaceHero(2, 30001);
    DrainAll();
    events.clear();
    // The sum is 100 - 30 = 70. Positive and negative buffs are counted apart and each sends its
    // own E23, whose third number is the sign (1 or 0) and whose fourth is 1 for show.
    GiveBuff(2, buff::AttackPowerVary, 100, 5);
    GiveBuff(2, buff::AttackPowerVary, -30, 5);
    GiveBuff(2, buff::AttackPowerVary, 0, 5);
    Drain();
    EXPECT_FLOAT_EQ(h.GetBuffSum(buff::AttackPowerVary), 70.f);
    EXPECT_EQ(h.GetPositiveBuffCount(buff::AttackPowerVary), 1);
    EXPECT_EQ(h.GetNegativeBuffCount(buff::AttackPowerVary), 1);
    EXPECT_EQ(h.GetKeptBuffNum(), 2) << "a buff of value 0 does nothing";
    EXPECT_EQ(events.lines, (std::vector<std::string>{"E23 2 1 1 1 2", "E23 2 1 0 1 2"}));
    g_iBuffContionueStatue[buff::AttackPowerVary] = 0;
}

// A hide event is the counterpart of a show event, with 0 as its fourth number. It is expected
// only where the setting is on, and not for a negative dizziness, whose type is counted. In all
// rows the negative count must return to where it began.
TEST_F(FighterTest, ExpiryHidesOnlyWhatTheSettingShows) {
    struct {
        const char* name;
        int type, show;
        float value;
        std::vector<std::string> hides;
    } cases[] = {
        {"shown type", buff::AttackPowerVary, 1, 10, {"E23 2 1 1 0 1"}},
        {"show setting 0 never hides", buff::AttackPowerVary, 0, 10, {}},
        {"negative of a counted type", buff::DizzyPower, 1, -1, {}},
        {"negative of a plain type", buff::DefencePowerVary, 1, -5, {"E23 2 2 0 0 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_iBuffContionueStatue[c.type] = c.show;
        Hero::CHeroInWar& h = PlaceHero(2, 30005);
        const int negativeBefore = h.GetNegativeBuffCount(c.type);
        GiveBuff(2, c.type, c.value, 0.1f);
        DrainAll();
        events.clear();
        // The global list ages the buff by 0.2 s, past its 0.1 s, and only then can the fighter's
        // TickBuff see that it has run out and drop it. Swapping the two calls would leave the
        // buff in place.
        buff::loopBuffList(0.2f);
        h.TickBuff();
        Drain();
        EXPECT_EQ(events.of(23), c.hides);
        EXPECT_EQ(h.GetNegativeBuffCount(c.type), negativeBefore);
        g_iBuffContionueStatue[c.type] = 0;
        // The next case reuses slot 2, so no buff of this one may stay in the global list.
        buff::clearBuffList();
    }
}

// Healing works once per second and drops the fraction: 250.7 adds 250, taking 5000 to 5250. HP is
// lowered first, because at full HP there would be no room to see the gain.
TEST_F(FighterTest, HealDamageAndGhostOverTime) {
    Hero::CHeroInWar& h = PlaceHero(2, 30005);
    h.SetHp(5000);
    GiveBuff(2, buff::RestoreHP, 250.7f, 5);
    DrainAll();
    events.clear();
    h.TickBuffCumulation(1.01f);
    Drain();
    EXPECT_EQ(h.getHeroHp(), 5250);
    EXPECT_TRUE(events.has("E24 0 2 250 4 0.000"));

    Hero::CHeroInWar& g = PlaceHero(3, 30005);
    GiveBuff(3, buff::CallGhost, 12, 5);
    // Ghost hits come every 0.2 s, and the last tick, at about 0.2, gives no third one. The 2 * 12
    // = 24 stays pending because Tick is not called here.
    for (int i = 0; i < 4; ++i) g.TickBuffCumulation(0.15f);  // 0.15, 0.3 -> 0.1, 0.25 -> 0.05, 0.2
    EXPECT_EQ(g.GetPendingDamage(), 24) << "two ghost hits, the excess carried";
}

// A bonus divides the interval and a penalty multiplies it. From 1 s, +100 gives 1 / 2 = 0.5 and
// -50 gives 1 * 1.5. With a base of 0.5 s, +900 would give 0.05, but the interval stops at 0.1.
// The ratio is the result over the base, here 0.1 / 0.5 = 0.2.
TEST_F(FighterTest, AttackSpeed) {
    heroes[0].speedMs = 500;
    LoadTables();
    struct {
        int hero;
        float value, interval, ratio;
    } cases[] = {{30001, 900, 0.1f, 0.2f}, {30005, -50, 1.5f, 1.5f}, {30005, 100, 0.5f, 0.5f}};
    for (const auto& c : cases) {
        Hero::CHeroInWar& h = PlaceHero(2, c.hero);
        GiveBuff(2, buff::AttackSpeedVary, c.value, 5);
        EXPECT_FLOAT_EQ(h.GetIntervalAfterBuffs(), c.interval) << c.value;
        EXPECT_FLOAT_EQ(h.GetSpeedRatio(), c.ratio) << c.value;
        buff::clearBuffList();
    }
}

// Three buffs that act when they are put on or taken off: rage is added at once, silence resets
// the skill timer at both ends, and dizziness breaks off a charge.
TEST_F(FighterTest, RageBuffSilenceAndDizziness) {
    Hero::CHeroInWar& h = PlaceHero(2, 30001);
    GiveBuff(2, buff::RageVary, 150, 5);
    EXPECT_EQ(h.getRage(), 150);
    EXPECT_EQ(h.GetKeptBuffNum(), 0) << "a rage buff is not kept";

    h.Tick(1.f);
    ASSERT_GT(h.GetCommonSkillTimer(), -2.f);
    const float before = h.GetCommonSkillTimer();
    GiveBuff(2, buff::SilentPower, 1, 0.1f);
    EXPECT_FLOAT_EQ(h.GetCommonSkillTimer(), 0.f) << "silence restarts the skill timer from " << before;
    h.Tick(1.f);
    buff::loopBuffList(0.2f);
    h.TickBuff();
    EXPECT_FLOAT_EQ(h.GetCommonSkillTimer(), 0.f) << "and so does its end";

    // A charging monster made dizzy stops charging and does nothing more.
    PlaceHero(2, 30005);
    Hero::CHeroInWar& m = PlaceMonster(-1, 50010);
    // Waits up to two seconds for the charging phase. The ASSERT after it makes sure the dizziness
    // really lands in the middle of a charge.
    for (int i = 0; i < 120 && m.GetAttackPhase() != 2; ++i) Frame();
    ASSERT_EQ(m.GetAttackPhase(), 2);
    GiveBuff(-1, buff::DizzyPower, 1, 5);
    // The log is cleared but the queue is not drained, so anything the buff has queued still
    // arrives in the next three frames.
    events.clear();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(events.has("E10 -1"));
    EXPECT_TRUE(events.of(8).empty());
    EXPECT_EQ(m.GetAttackPhase(), 0);
}

// A buff has two lives: the fighter drops it when its duration ends, while the global list keeps
// it 2 s longer and frees entries only from the front. A short buff behind a long one therefore
// stays in the list until the long one goes.
TEST_F(FighterTest, LeveledBuffLivesItsTimeAndIsFreedFromTheHeadOnly) {
    Hero::CHeroInWar& caster = PlaceHero(2, 30009, 5);
    PlaceHero(3, 30005);
    Hero::CHeroInWar& target = PlaceMonster(-1, 50001);
    DrainAll();
    events.clear();
    caster.BuffTarget(2, -1);
    Drain();
    ASSERT_TRUE(events.has("E2 -1 1 18.000 5.000"));
    EXPECT_FLOAT_EQ(target.GetBuffSum(buff::AttackPowerVary), 18.f);
    GiveBuff(3, buff::DefencePowerVary, 5, 1.f);  // behind the first in the global list
    ASSERT_EQ(buff::buffListSize(), 2);

    const float dt = 0.05f;
    float t = 0;
    // The 6 s limit, like the 9 s one below, only keeps the loop finite should a buff never go.
    while (target.GetKeptBuffNum() > 0 && t < 6.f) {
        target.TickBuff();
        fighter(3).TickBuff();
        buff::loopBuffList(dt);
        t += dt;
    }
    EXPECT_NEAR(t, 5.f, 2 * dt) << "dropped at the first tick past its duration";
    EXPECT_EQ(buff::buffListSize(), 2) << "the shorter buff waits behind the head";
    while (buff::buffListSize() > 0 && t < 9.f) {
        buff::loopBuffList(dt);
        t += dt;
    }
    // 5 s of duration plus 2 s at the head of the list. The second buff, long past its own 1 s, is
    // freed as soon as it becomes the head.
    EXPECT_NEAR(t, 7.f, 2 * dt);
}

// A buff is put on through an event, so its target may die before the event is handled. The
// handler must then leave nothing in the list and show no icon.
TEST_F(FighterTest, BuffForADeadTargetIsFreedUnapplied) {
    Hero::CHeroInWar& m = PlaceMonster(-1, 50001);
    m.subHp(20000);
    // The damage takes effect in the tick, so the monster counts as dead only after it.
    m.Tick(kFrame);
    ASSERT_FALSE(m.IsAlive());
    DrainAll();
    events.clear();
    Event::putBuffOn(-1, buff::AttackPowerVary, 10, 5);
    Drain();
    EXPECT_EQ(buff::buffListSize(), 0);
    EXPECT_TRUE(events.of(23).empty());
}

// Passives also reach an enemy placed after their owner. Hero 30007 raises maximum HP by 5
// percent, 10000 to 10500, and attack speed by 25, so 1 / 1.25 = 0.8 s; hero 30008 slows by 25, so
// 1 * 1.25 s.
TEST_F(FighterTest, PassivesOnEnemies) {
    struct {
        int hero;
        int maxHp;
        float interval;
    } cases[] = {{30007, 10500, 0.8f}, {30008, 10000, 1.25f}};
    for (const auto& c : cases) {
        Hero::CHeroInWar& caster = PlaceHero(2, c.hero);
        Hero::CHeroInWar& m = PlaceMonster(-1, 50001);
        DrainAll();
        EXPECT_EQ(m.getHeroMaxHp(), c.maxHp) << c.hero;
        EXPECT_EQ(m.getHeroHp(), c.maxHp) << "HP grows with its maximum";
        EXPECT_FLOAT_EQ(m.GetIntervalAfterBuffs(), c.interval) << c.hero;
        if (c.hero == 30007) {
            caster.HandlePassiveSkillDel(2, -1);
            EXPECT_EQ(m.getHeroMaxHp(), 10000);
            EXPECT_EQ(m.getHeroHp(), 10000) << "kept in range when the bonus goes";
        }
    }
}

// Bad arguments must give a neutral value: 0 percent for a divisor of 0 or less, a factor of 1, a
// bonus of 0, a null fighter. Slots run from 1 to 11 on either side, so 0 and 12 are just outside.
TEST_F(FighterTest, DivisorsAndIndexesOutsideTheirRange) {
    EXPECT_EQ(Hero::calculatePercent(5, 0), 0);
    EXPECT_EQ(Hero::calculatePercent(5, -3), 0);
    EXPECT_EQ(Hero::calculatePercent(150, 100), 100);
    EXPECT_EQ(Hero::TapMultiplier(4), 1);
    EXPECT_FLOAT_EQ(Hero::QteBonus(-1), 0.f);
    EXPECT_EQ(front().GetHero(0), nullptr);
    EXPECT_EQ(front().GetHero(12), nullptr);
    EXPECT_EQ(front().GetHero(-12), nullptr);

    Hero::CHeroInWar& h = PlaceHero(2, 30005);
    // Buff types 20 and -1 lie outside the known range and must be dropped before they are used as
    // an index.
    GiveBuff(2, 20, 5, 5);
    GiveBuff(2, -1, 5, 5);
    EXPECT_EQ(h.GetKeptBuffNum(), 0);

    // A charge of no time completes on its first tick at 100 %.
    skills.push_back(SkillSpec{});
    skills.back().id = 1106;
    skills.back().castType = 2;
    monsters[9].skills[0] = 1106;
    LoadTables();
    PlaceHero(2, 30005);
    PlaceMonster(-1, 50010);
    events.clear();
    for (int i = 0; i < 120 && events.of(11).empty(); ++i) Frame();
    // One frame beyond the first E11, so that a charge running on for another tick would show up
    // as a second E11.
    Frame();
    EXPECT_TRUE(events.has("E12 -1 100"));
    EXPECT_EQ(events.of(11).size(), 1u);
}

}  // namespace
}  // namespace battletest
