// One hit's damage and heal numbers: the base hit of a hero (attack 500, defence 200, critical
// damage 0.5, race 1) on a monster (defence 100, race 2, HP 10000), and every rule that moves it.
#include <functional>

#include "battle_fixture.h"

namespace battletest {
namespace {

// Expected lines are compared whole, while absent entries match by prefix, so "E35" rules out that
// event for whichever fighter it names.
struct HitCase {
    const char* name;
    int hero;     // own slot 2 (a hero) or, for monster attacks, the target hero
    int monster;  // enemy slot 1
    bool monsterAttacks;
    int kind;
    std::function<void(BattleTest&)> setup;
    std::vector<std::string> expected;  // lines that must be drained
    std::vector<std::string> absent;    // prefixes that must not be
};

using DamageTest = BattleTest;

// The set-up runs on fighters already placed, and the events it causes are drained and dropped, so
// the log afterwards holds only what the hit produced. A case without a set-up passes null.
void RunHit(BattleTest& t, const HitCase& c, Hero::CHeroInWar& attacker, int target) {
    if (c.setup) c.setup(t);
    t.DrainAll();
    t.events.clear();
    attacker.HurtTarget(c.kind, 0, target);
    t.Drain();
}

TEST_F(DamageTest, OneHitTable) {
    // Returns a set-up that gives one buff for 30 seconds. No time passes in these tests, so it
    // cannot run out before the hit.
    const auto buffOn = [](int index, int type, float value) {
        return [=](BattleTest& t) { t.GiveBuff(index, type, value, 30.f); };
    };
    // The base hit is attack less defence, times the race factor: (500 - 100) × 1.2 = 480. A
    // critical raises the attack before defence is taken, (750 - 100) × 1.2 = 780, and the attack
    // and defence buffs also act there, (500 - 150) × 1.2 = 420. A shield comes off afterwards,
    // 480 - 50 = 430, and a block then scales the rest, 430 × 0.6 = 258. The result does not fall
    // below 1. A rebound of 0.25 returns 480 × 0.25 = 120.
    const HitCase cases[] = {
        {"base, restraint 1.2", 30001, 50001, false, 1, nullptr, {"E24 2 -1 480 1 0.000", "E4 2 -1 480", "E6 2 -1 137 1 0"}, {"E35"}},
        {"target race 1", 30001, 50002, false, 1, nullptr, {"E24 2 -1 400 1 0.000"}, {}},
        {"target race 3", 30001, 50003, false, 1, nullptr, {"E24 2 -1 320 1 0.000"}, {}},
        {"expose 0.5", 30001, 50001, false, 1, buffOn(-1, buff::Expose, 0.5f), {"E24 2 -1 720 1 0.000"}, {}},
        {"expose needs restraint 1.2", 30001, 50002, false, 1, buffOn(-1, buff::Expose, 0.5f), {"E24 2 -1 400 1 0.000"}, {}},
        {"critical", 30003, 50001, false, 1, nullptr, {"E24 2 -1 780 1 0.500"}, {}},
        {"critical against anti-critical", 30003, 50006, false, 1, nullptr, {"E24 2 -1 480 1 0.000"}, {}},
        {"defence above the attack", 30001, 50004, false, 1, nullptr, {"E24 2 -1 1 1 0.000"}, {}},
        {"attack buff", 30001, 50001, false, 1, buffOn(2, buff::AttackPowerVary, 100), {"E24 2 -1 600 1 0.000"}, {}},
        {"defence buff", 30001, 50001, false, 1, buffOn(-1, buff::DefencePowerVary, 50), {"E24 2 -1 420 1 0.000"}, {}},
        {"violent target", 30001, 50001, false, 1, buffOn(-1, buff::Violent, 0.5f), {"E24 2 -1 600 1 0.000"}, {}},
        {"violent attacker", 30001, 50001, false, 1, buffOn(2, buff::Violent, 0.25f), {"E24 2 -1 540 1 0.000"}, {}},
        {"blood fury at 700 of 1000", 30001, 50001, false, 1,
         [](BattleTest& t) {
             // With 300 of 1000 HP lost, three steps of 0.05 raise the attack to 500 × 1.15 = 575,
             // and (575 - 100) × 1.2 = 570.
             t.GiveBuff(2, buff::BloodFury, 0.05f, 30.f);
             auto& h = t.fighter(2);
             h.SetHp(700);
             h.subHp(0);  // the ratio is taken when damage arrives
         },
         {"E24 2 -1 570 1 0.000"}, {}},
        {"shield buff", 30001, 50001, false, 1, buffOn(-1, buff::ShieldHP, 50), {"E24 2 -1 430 1 0.000"}, {}},
        {"shield above the hit", 30001, 50001, false, 1, buffOn(-1, buff::ShieldHP, 1000), {"E24 2 -1 1 1 0.000"}, {}},
        {"block", 30001, 50005, false, 1, nullptr, {"E35 -1", "E24 2 -1 288 1 0.000"}, {}},
        {"block after shield", 30001, 50005, false, 1, buffOn(-1, buff::ShieldHP, 50), {"E24 2 -1 258 1 0.000"}, {}},
        {"damage rate beats block", 30002, 50005, false, 1, nullptr, {"E24 2 -1 480 1 0.000"}, {"E35"}},
        {"rebound", 30001, 50001, false, 1, buffOn(-1, buff::Rebound, 0.25f),
         {"E24 -1 2 120 2 0.000", "E4 -1 2 120", "E24 2 -1 480 1 0.000"}, {}},
        {"no rebound of a killing hit", 30001, 50001, false, 1,
         [](BattleTest& t) {
             t.GiveBuff(-1, buff::Rebound, 0.25f, 30.f);
             // 400 HP is less than the hit of 480, so the target dies and the 120 it would have
             // returned must not appear.
             t.fighter(-1).SetHp(400);
         },
         {"E24 2 -1 480 1 0.000"}, {"E24 -1 2", "E4 -1 2"}},
        {"monster on hero", 30001, 50007, true, 1, nullptr, {"E24 -1 2 168 1 0.000"}, {}},
        {"monster critical", 30001, 50008, true, 1, nullptr, {"E24 -1 2 372 1 0.500"}, {}},
        {"monster common skill", 30001, 50009, true, 2, nullptr, {"E24 -1 2 240 2 0.000"}, {}},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceHero(2, c.hero);
        // An attacking monster gets attack level 3, which means 340 attack. Against a defence of
        // 200 with factor 1.2 that is 168, or (510 - 200) × 1.2 = 372 for a critical.
        Hero::CHeroInWar& monster = PlaceMonster(-1, c.monster, c.monsterAttacks ? 3.f : 1.f);
        Hero::CHeroInWar& attacker = c.monsterAttacks ? monster : fighter(2);
        RunHit(*this, c, attacker, c.monsterAttacks ? 2 : -1);
        for (const std::string& line : c.expected) EXPECT_TRUE(events.has(line)) << line;
        // Searching backwards from position 0 can only match at the start, so a result of 0 means
        // that the line begins with the prefix.
        for (const std::string& prefix : c.absent)
            for (const std::string& line : events.lines) EXPECT_NE(line.rfind(prefix, 0), 0u) << line;
        // Buffs are held in a shared list, so they are cleared here to keep one case's buff out of
        // the next.
        buff::clearBuffList();
    }
}

TEST_F(DamageTest, SkillsAndQteGrades) {
    // At level 5 the skill adds 140, so the hit is (500 + 140 - 100) × 1.2 = 648. Grade 1 leaves
    // it there, grade 2 multiplies by 1.1 to 712.8 and grade 3 by 1.3 to 842.4, both cut to whole
    // numbers.
    struct {
        int kind, grade, amount;
    } cases[] = {{2, 0, 648}, {3, 1, 648}, {3, 2, 712}, {3, 3, 842}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        Hero::CHeroInWar& hero = PlaceHero(2, 30001, 5);
        PlaceMonster(-1, 50001);
        // The grade has to be given before the hit, because HurtTarget itself receives only the
        // kind. The events this causes are dropped below.
        if (c.kind == 3) hero.HandleInstantAttack(3, c.grade);
        DrainAll();
        events.clear();
        hero.HurtTarget(c.kind, 1, -1);
        Drain();
        EXPECT_TRUE(events.has("E24 2 -1 " + std::to_string(c.amount) + " 2 0.000"));
        EXPECT_TRUE(events.has("E6 2 -1 137 " + std::to_string(c.kind) + " 1"));
    }
}

TEST_F(DamageTest, CaptainTapByGrade) {
    // A captain's tap is 1.5 times the normal hit, 480 × 1.5 = 720, and a critical one 780 × 1.5 =
    // 1170. Grades 1, 2 and 3 multiply 720 by 7, 10 and 20. An unknown grade such as 9 counts as
    // grade 0.
    struct {
        int hero, grade;
        const char* bubble;
    } cases[] = {{30001, 0, "E24 1 -1 720 7 0.000"},  {30001, 1, "E24 1 -1 5040 3 0.000"},
                 {30001, 2, "E24 1 -1 7200 3 0.000"}, {30001, 3, "E24 1 -1 14400 3 0.000"},
                 {30001, 9, "E24 1 -1 720 7 0.000"},  {30003, 0, "E24 1 -1 1170 3 0.500"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bubble);
        Hero::CHeroInWar& captain = PlaceHero(1, c.hero);
        captain.changeToCaptain(300);
        PlaceMonster(-1, 50001);
        DrainAll();
        events.clear();
        captain.HandTapValue(-1, c.grade);
        Drain();
        EXPECT_TRUE(events.has(c.bubble));
        EXPECT_TRUE(events.has("E6 1 -1 40 4 1"));
    }
}

TEST_F(DamageTest, HealsNeverPassTheMaximum) {
    // At level 6 the heal is 200 + 20 × 5 = 300, and grade 2 makes it 330. Serious injury of 0.4
    // leaves 330 × 0.6 = 198. The bubble shows the full heal even when the HP stops at the
    // maximum: 9900 + 300 shows 300 and ends at 10000.
    struct {
        const char* name;
        int kind, grade;
        float seriousInjury;
        int startHp, bubble, hpAfter;
    } cases[] = {
        {"common heal", 2, 0, 0, 5000, 300, 5300},
        {"grade-2 rage heal", 3, 2, 0, 5000, 330, 5330},
        {"serious injury 0.4", 3, 2, 0.4f, 5000, 198, 5198},
        {"near the maximum", 2, 0, 0, 9900, 300, 10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hero::CHeroInWar& healer = PlaceHero(2, 30004, 6);
        Hero::CHeroInWar& target = PlaceHero(3, 30005);
        if (c.seriousInjury > 0) GiveBuff(3, buff::SeriousInjury, c.seriousInjury, 30.f);
        target.SetHp(c.startHp);
        if (c.kind == 3) healer.HandleInstantAttack(3, c.grade);
        DrainAll();
        events.clear();
        healer.HurtTarget(c.kind, 0, 3);
        Drain();
        EXPECT_TRUE(events.has("E24 2 3 " + std::to_string(c.bubble) + " 4 0.000"));
        EXPECT_EQ(target.getHeroHp(), c.hpAfter);
        EXPECT_TRUE(events.of(4).empty()) << "a heal takes no HP";
        buff::clearBuffList();
    }
}

TEST_F(DamageTest, RestraintTable) {
    // Rows are the attacker's race and columns the target's, both from 1. The advantage runs in a
    // circle: 1 beats 2, 2 beats 3 and 3 beats 1.
    const float table[3][3] = {{1.0f, 1.2f, 0.8f}, {0.8f, 1.0f, 1.2f}, {1.2f, 0.8f, 1.0f}};
    for (int a = 1; a <= 3; ++a)
        for (int t = 1; t <= 3; ++t) EXPECT_FLOAT_EQ(Battle::GetRestraintFactor(a, t), table[a - 1][t - 1]) << a << t;
    // A race outside 1 to 3 gives the neutral factor and an error. The number in the message is
    // the position of the bad argument, not the race: 1 for the attacker, 2 for the target.
    EXPECT_FLOAT_EQ(Battle::GetRestraintFactor(0, 2), 1.0f);
    EXPECT_NE(console().find("[ERROR]: Race[1] Error!"), std::string::npos);
    EXPECT_FLOAT_EQ(Battle::GetRestraintFactor(2, 4), 1.0f);
    EXPECT_NE(console().find("[ERROR]: Race[2] Error!"), std::string::npos);
}

}  // namespace
}  // namespace battletest
