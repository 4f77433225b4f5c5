// The battle event queue, the delayed parts of multi-hits, the shades and the gold of gold
// activities.
#include "battle_fixture.h"

namespace battletest {
namespace {

using QueueTest = BattleTest;

// The queued record logs "E31 2 0", and its handler queues a second one, logged as "E31 2 1". A
// single drain must stop short of that new record, so two drains are needed to see both lines.
TEST_F(QueueTest, RecordQueuedByAHandlerWaitsForTheNextDrain) {
    PlaceHero(2, 30001).SetRage(1000);
    DrainAll();
    events.clear();
    Event::generaterQTEEvent(2, false);
    Drain();
    EXPECT_EQ(events.lines, std::vector<std::string>{"E31 2 0"});
    Drain();
    EXPECT_EQ(events.lines, (std::vector<std::string>{"E31 2 0", "E31 2 1"}));
}

TEST_F(QueueTest, TypesOutsideTheTableAreFreedUnhandled) {
    // 0 and -5 lie below the handled types and 36 above them. No handler may log anything, yet the
    // count must fall to 0, so a record with no handler still leaves the queue.
    for (int type : {0, 36, -5}) {
        auto* r = new Event::strTapEvent();
        r->iType = type;
        pushInEventList(r);
    }
    Drain();
    EXPECT_TRUE(events.lines.empty());
    EXPECT_EQ(battleEventCount(), 0);
}

TEST_F(QueueTest, FightingOnlyHandlersDropTheirRecords) {
    // Here the record is queued in both states and the handler decides: while waiting it drops the
    // record without a screen call, and while fighting it passes it on.
    for (int state : {Front::WFS_Waiting, Front::WFS_Fighting}) {
        front().SetState(state);
        screen.calls.clear();
        Event::generateHpChangedUIEvent(2, 50);
        Drain();
        EXPECT_EQ(screen.calls.empty(), state != Front::WFS_Fighting) << state;
    }
    // These two are refused before they reach the queue, so the count is 0 without a drain.
    front().SetState(Front::WFS_Waiting);
    Event::generaterSubHpEvent(2, -1, 10);
    Event::generateRageChangedUIEvent(2, 10);
    EXPECT_EQ(battleEventCount(), 0) << "types 4 and 17 queue only while fighting";
}

// Damage is split by integer division with a floor of 1 per part: 648 / 3 gives 216, 5 / 3 gives 1
// with the remainder dropped, and 2 / 3 gives 0, which is raised to 1. A hit effect without a
// table row yields no parts at all.
TEST_F(QueueTest, MultiHitParts) {
    struct {
        const char* name;
        int hitEffect, damage, hits;
        std::vector<std::string> bubbles;
    } cases[] = {
        {"648 in 3", 137, 648, 3, {"E24 2 -1 216 2 0.000", "E24 2 -1 216 2 0.000", "E24 2 -1 216 2 0.000"}},
        {"5 in 3", 137, 5, 3, {"E24 2 -1 1 2 0.000", "E24 2 -1 1 2 0.000", "E24 2 -1 1 2 0.000"}},
        {"2 in 3", 137, 2, 3, {"E24 2 -1 1 2 0.000", "E24 2 -1 1 2 0.000", "E24 2 -1 1 2 0.000"}},
        {"no effect row", 999, 648, 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceHero(2, 30001);
        PlaceMonster(-1, 50001);
        DrainAll();
        events.clear();
        sounds.clear();
        Event::generaterHurtedEvent(2, -1, c.hitEffect, 2, 1, 0.5f, c.damage, c.hits);
        Drain();
        EXPECT_TRUE(events.lines.empty()) << "nothing at once";
        // T = 0.9 s: the parts land at 0.3, 0.6 and 0.9 s.
        std::vector<size_t> landed;
        // After pass number step, step * 0.1 s have gone by, so landed[i] holds the bubbles seen
        // by (i + 1) * 0.1 s.
        for (int step = 1; step <= 10; ++step) {
            Event::loopMoreTimeAtkList(0.1f);
            Drain();
            landed.push_back(events.of(24).size());
        }
        EXPECT_EQ(events.of(24), c.bubbles);
        EXPECT_EQ(sounds.size(), c.bubbles.size()) << "each part plays the effect's sound";
        if (!c.bubbles.empty()) {
            // The indices stand for 0.2, 0.4, 0.7 and 1.0 s. The exact landing times are left
            // unchecked, because summed 0.1f steps may fall just short of them.
            EXPECT_EQ(landed[1], 0u);
            EXPECT_EQ(landed[3], 1u);
            EXPECT_EQ(landed[6], 2u);
            EXPECT_EQ(landed[9], 3u);
        }
    }
}

TEST_F(QueueTest, PartsForADeadTargetAndAfterTheFightAreDropped) {
    PlaceHero(2, 30001);
    Hero::CHeroInWar& m = PlaceMonster(-1, 50001);
    Event::generaterHurtedEvent(2, -1, 137, 2, 1, 0, 300, 3);
    // The parts are already pending when the target dies, so they have to be dropped as they come
    // due. Twelve steps of 0.1 s outlast the last part at 0.9 s.
    m.subHp(20000);
    m.Tick(1.f / 60.f);
    DrainAll();
    events.clear();
    sounds.clear();
    for (int i = 0; i < 12; ++i) Event::loopMoreTimeAtkList(0.1f);
    Drain();
    EXPECT_TRUE(events.of(24).empty());
    EXPECT_TRUE(events.of(4).empty());
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(Event::moreTimeAtkCount(), 0);

    PlaceMonster(-1, 50001);
    Event::generaterHurtedEvent(2, -1, 137, 2, 1, 0, 300, 3);
    ASSERT_EQ(Event::moreTimeAtkCount(), 3);
    front().SetState(Front::WFS_EnemyWiped);
    // A tick of 0.01 s is far too short for a part to land, so the count can reach 0 only by
    // clearing the list.
    Battle::TickUIBattleData(0.01f);
    EXPECT_EQ(Event::moreTimeAtkCount(), 0) << "pending parts go at the first tick after fighting";
}

// Only the first row meets every condition, and its 7 damage gives 7 / 2 = 3 gold. Each later row
// breaks one of them: the bubble kind, the side of the fighter, the activity id or the battle
// type.
TEST_F(QueueTest, GoldOfGoldActivities) {
    struct {
        const char* name;
        int type, activity, shown, kind, amount;
        std::vector<std::string> gold;
    } cases[] = {
        {"damage on an enemy", Battle::BPT_Activity, 150, -1, 1, 7, {"E34 3"}},
        {"a heal", Battle::BPT_Activity, 150, -1, 4, 300, {}},
        {"an own fighter", Battle::BPT_Activity, 150, 2, 1, 300, {}},
        {"a material activity", Battle::BPT_Activity, 50, -1, 1, 300, {}},
        {"a stage", Battle::BPT_Checkpoint, 150, -1, 1, 300, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data().SetBattleType(c.type);
        g_iActID = static_cast<uint16_t>(c.activity);
        front().SetState(Front::WFS_Fighting);
        events.clear();
        Event::generateHpBubbleUIEvent(2, c.shown, c.amount, c.kind, 0);
        Drain();
        EXPECT_EQ(events.of(34), c.gold);
    }
    // The exact total below needs a count that starts from zero, whatever the rows above added.
    // Half of 21 is cut to 10.
    data().initialize();
    Event::generaterQTEGoldDropEvent(21);
    Drain();
    EXPECT_EQ(data().GetGold(), 10) << "half the amount, into the gold picked up";
}

// The 0.5 s start counting after the tick that shows the shade: the second tick leaves 0.2 s and
// the third uses them up.
TEST_F(QueueTest, ShadesRunOutByTime) {
    Event::generaterShadeEvent(3, 0.5f, true);
    Battle::TickUIBattleData(0.3f);
    EXPECT_EQ(screen.calls, std::vector<std::string>{"shade 3 on"}) << "the show frame takes no time";
    Battle::TickUIBattleData(0.3f);
    EXPECT_EQ(screen.calls.size(), 1u);
    front().SetState(Front::WFS_Over);
    Battle::TickUIBattleData(0.3f);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"shade 3 on", "shade 3 off"})) << "whatever the state";
}

}  // namespace
}  // namespace battletest
