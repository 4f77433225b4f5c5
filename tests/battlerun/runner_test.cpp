// Whole battles through the runner: every sample stage to its end, the trace's shape, the
// repeatability of a battle, the script's moves through the headless view, and the exit codes.
#include "runner_support.h"
#include "test_support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Data/doc/GameDataManager.h"
#include "System/BattleLayerData.h"
#include "System/BattleOpponent.h"
#include "System/WarFront.h"
#include "engine/armature/armature_data_manager.h"

namespace {

using namespace runtest;
using namespace Dunmarrow;

// The fixture loads the sample assets once for the whole suite. The tables then stay in
// process-wide objects such as GGameDataMgr, so a test may read them before it plays its first
// battle.
class Runner : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(loadAssets(DM_ASSETS, &error)) << error;
    }
};

TEST_F(Runner, EverySampleStageEnds) {
    // The mission table is filled by loadAssets in SetUpTestSuite, before any battle of this test
    // has run.
    const auto& missions = GGameDataMgr->m_MissionBaseData;
    ASSERT_GT(missions.GetMissionNum(), 30);
    for (int i = 0; i < missions.GetMissionNum(); ++i) {
        // The loop walks table positions, but RunOptions wants a mission id, and ids such as 10101
        // and 20305 are not positions.
        const int id = static_cast<int>(missions.GetMissionBaseByIndex(i)->iId);
        RunOptions o = StageOptions(id);
        o.mode = 3;
        const Played p = Play(o);
        ASSERT_EQ(p.result.exitCode, kExitEnded) << id << ": " << p.result.error;
        const std::vector<std::string> lines = Lines(p.trace);
        ASSERT_FALSE(lines.empty());
        // Frames count from 0, so the last line carries frames - 1: a battle of 120 frames ends on
        // frame 119. The line must repeat the returned result and stars, but the stage need not be
        // won.
        EXPECT_EQ(lines.back(), std::to_string(p.result.frames - 1) + " END " + std::to_string(p.result.result) + " " +
                                    std::to_string(p.result.stars))
            << id;
        EXPECT_EQ(Items(p.trace, "E28").size(), 1u) << id;
    }
}

TEST_F(Runner, ElevenAWaveStageIsWonWithTheFullDeck) {
    RunOptions o = StageOptions(20305);
    o.mode = 3;
    const Played p = Play(o);
    ASSERT_EQ(p.result.exitCode, kExitEnded) << p.result.error;
    EXPECT_EQ(p.result.result, 1);
    EXPECT_EQ(Items(p.trace, "E15").size(), 3u) << "the screen hands over at the end of every wave";
    int monsters = 0;
    // rfind with position 0 is a prefix test, and its bool adds 0 or 1 to the count. The expected
    // 33 is three waves of eleven monsters.
    for (const std::string& e : Items(p.trace, "E16")) monsters += e.rfind("E16 0 -", 0) == 0;
    EXPECT_EQ(monsters, 33);
}

TEST_F(Runner, ArenaBattleEnds) {
    std::vector<Data::CHero*> heroes;
    Played p = Play([] {
        RunOptions o;
        o.assets = DM_ASSETS;
        o.lineup = LineupFile("arena.lineup");
        o.pvp = true;
        o.maxSeconds = 300;
        return o;
    }());
    // The opponent is asked for only after the battle has run. An empty list skips the test before
    // the exit code is looked at, so a failed run is not reported in that case.
    Battle::BattleOpponent().heroes(heroes);
    if (heroes.empty()) GTEST_SKIP() << "the front does not read the arena opponent yet";
    ASSERT_EQ(p.result.exitCode, kExitEnded) << p.result.error;
    // Items compares the whole item or the item followed by a space, so several words work as one
    // key and "Q 6 9" does not match a request numbered 90.
    EXPECT_EQ(Items(p.trace, "Q 6 9").size(), 1u);
}

// The battle loads its effect armatures and unloads them by their ids' file names afterwards.
struct LoadedDuringBattle {
    // The flag latches: once a frame has found the file loaded, later frames cannot clear it.
    bool seen = false;
    // The hook is a plain function pointer, so the probe travels through the context argument and
    // is cast back here.
    static void Frame(void* self, long) {
        static_cast<LoadedDuringBattle*>(self)->seen |=
            eng::ArmatureDataManager::getInstance()->isFileLoaded("json/texture/jntx2/jntx_a_040.ExportJson");
    }
};

TEST_F(Runner, EffectArmaturesAreUnloadedAfterTheBattle) {
    LoadedDuringBattle probe;
    const Played p = Play(StageOptions(10101, "starter.lineup"), "", &LoadedDuringBattle::Frame, &probe);
    ASSERT_EQ(p.result.exitCode, kExitEnded);
    // Without this check the ones below would also pass for a battle that never loaded the
    // armature at all.
    EXPECT_TRUE(probe.seen);
    auto* store = eng::ArmatureDataManager::getInstance();
    EXPECT_FALSE(store->isFileLoaded("json/texture/jntx2/jntx_a_040.ExportJson"));
    EXPECT_FALSE(store->isFileLoaded("json/texture/jntx2/jntx_a_1001.ExportJson"));
    // This lookup goes by armature name instead of file path, so it shows that the parsed data has
    // gone along with the file entry.
    EXPECT_EQ(store->getArmatureData("qte_01"), nullptr);
}

TEST_F(Runner, TraceOfAWonStage) {
    const Played p = Play(StageOptions(10101, "starter.lineup"));
    ASSERT_EQ(p.result.exitCode, kExitEnded) << p.result.error;
    const std::vector<std::string> lines = Lines(p.trace);
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[0], "0 S 1") << "frame 0 runs Initialize";
    // The end: E28, the pick-up report and the result of mission 10101 (0x2775), won, 3 stars.
    size_t end = 0;
    while (end < lines.size() && lines[end].find(" E28 ") == std::string::npos) ++end;
    // The next three lines are indexed below, so they must exist. This also stops the test when no
    // E28 was found, because end then equals the number of lines.
    ASSERT_LT(end + 3, lines.size());
    const std::string frame = lines[end].substr(0, lines[end].find(' '));
    EXPECT_EQ(lines[end], frame + " E28 1");
    // The payload is four bytes of gold and two of boxes, low byte first. No mark is hit in this
    // run, so both are zero.
    EXPECT_EQ(lines[end + 1], frame + " Q 6 23 000000000000");
    // The mission id goes low byte first: 0x2775 becomes 75 27 00 00. Then come 01 for the win and
    // 03 for the stars.
    EXPECT_EQ(lines[end + 2], frame + " Q 6 2 752700000103");
    EXPECT_EQ(lines[end + 3], frame + " END 1 3");
    // END closes the trace, and the four lines of the ending share one frame.
    EXPECT_EQ(end + 4, lines.size());
    EXPECT_EQ(Items(p.trace, "S 5").size(), 1u);
}

TEST_F(Runner, EachBattleKindSendsItsResult) {
    // The result text is matched as a prefix, so a row can leave out the part of the payload it
    // does not fix. The row with boss HP names only the request.
    struct Case { int kind, activity, bossHp; const char* result; };
    // Mission 10305 is 0x2841; activity 150 is 0x96.
    const Case cases[] = {
        {1, 0, 0, "Q 6 2 41280000"},
        {2, 150, 0, "Q 6 5 41280000960001"},
        {4, 0, 50000, "Q 6 13 "},
        {7, 0, 0, "Q 6 27 01"},
    };
    for (const Case& c : cases) {
        RunOptions o = StageOptions(10305);
        o.kind = c.kind;
        o.activity = c.activity;
        o.bossHp = c.bossHp;
        const Played p = Play(o);
        ASSERT_EQ(p.result.exitCode, kExitEnded) << c.kind << ": " << p.result.error;
        EXPECT_EQ(p.result.result, 1) << c.kind;
        bool found = false;
        for (const std::string& q : Items(p.trace, "Q")) found = found || q.rfind(c.result, 0) == 0;
        EXPECT_TRUE(found) << c.kind << " sends " << c.result;
        // The pick-up report goes first for stages, activities and festivals, never for the world boss.
        EXPECT_EQ(Items(p.trace, "Q 6 23").size(), c.kind == 4 ? 0u : 1u) << c.kind;
    }
    // In a gold activity every number shown on an enemy drops half of it as gold.
    RunOptions gold = StageOptions(10305);
    // The kind and activity are the same as in the second row above, but here the gold events are
    // checked instead of the request.
    gold.kind = 2;
    gold.activity = 150;
    EXPECT_FALSE(Items(Play(gold).trace, "E34").empty());
}

TEST_F(Runner, ABattleRepeatsBitForBit) {
    RunOptions o = StageOptions(20305);
    o.mode = 3;
    const Played first = Play(o);
    // Another library reseeding and drawing from libc between two battles changes nothing.
    srand48(99);
    std::srand(5);
    for (int i = 0; i < 10; ++i) {
        (void)lrand48();
        (void)std::rand();
    }
    // The options, seed included, are unchanged, so the whole trace must match. An equal trace
    // also covers the END line, which is why only the first exit code is checked.
    const Played second = Play(o);
    ASSERT_EQ(first.result.exitCode, kExitEnded);
    EXPECT_EQ(first.trace, second.trace);

    // A changed seed must show in the trace. Otherwise the equality above could hold simply
    // because nothing in this stage depends on a draw.
    o.seed = 7;
    const Played other = Play(o);
    EXPECT_NE(first.trace, other.trace) << "critical hits and full-auto QTE hits draw from the seed";
}

TEST_F(Runner, TwoProcessesWriteTheSameTrace) {
    RunOptions o = StageOptions(20305);
    o.mode = 3;
    const Played inProcess = Play(o);
    // RunExecutable writes to fixed names, out.txt and err.txt, inside its scratch folder, so each
    // process gets a folder of its own.
    dmtest::TempDir a, b;
    // These arguments must mirror the options set above, since the output is compared with the
    // in-process trace. With no --trace argument the trace arrives on standard output.
    const std::string args =
        std::string("--assets ") + DM_ASSETS + " --lineup " + LineupFile("veteran.lineup") + " --mission 20305 --mode 3";
    const Process one = RunExecutable(args, a.path());
    const Process two = RunExecutable(args, b.path());
    ASSERT_EQ(one.exitCode, 0) << one.err;
    EXPECT_EQ(one.out, two.out);
    EXPECT_EQ(one.out, inProcess.trace);
}

// A frame hook that hits every shown mark at its best grade.
struct QteHitter {
    // This must be the view of the runner that plays the battle, and it must be set before Play
    // because the hook uses it unchecked.
    HeadlessView* view = nullptr;
    int hits = 0;
    static void Frame(void* self, long) {
        auto* h = static_cast<QteHitter*>(self);
        for (int f = 1; f <= 11; ++f) {
            // A hit is attempted only where a mark is showing, and counted only when hitQte
            // accepts it, so hits can be compared with the casts in the trace.
            if (h->view->hasMark(f) && h->view->hitQte(f, 3)) ++h->hits;
        }
    }
};

TEST_F(Runner, QteHitsCastGradedRageSkillsAndDropGoldAndBoxes) {
    // The runner is made here and handed to Play, which would otherwise use one of its own that
    // the hitter could not reach.
    BattleRunner runner;
    QteHitter hitter;
    hitter.view = &runner.view();
    RunOptions o = StageOptions(20305);
    o.mode = 2;  // icons are pressed by the script, marks hit by the hook
    // Press every icon now and then.
    std::string script;
    // Each of the 300 rounds presses all eleven icons and then waits, so presses keep coming
    // through the battle instead of being spent at its start.
    for (int i = 0; i < 300; ++i) {
        for (int f = 1; f <= 11; ++f) script += "icon " + std::to_string(f) + "\n";
        script += "wait 10\n";
    }
    const Played p = Play(o, script, &QteHitter::Frame, &hitter, &runner);
    ASSERT_EQ(p.result.exitCode, kExitEnded) << p.result.error;
    // With no hits the comparison of casts and hits below would hold as 0 == 0 and prove nothing.
    ASSERT_GT(hitter.hits, 0);
    int graded = 0;
    // The cast's last two fields are compared as text. The size check comes first because size() -
    // 4 would wrap around on a shorter string.
    for (const std::string& e : Items(p.trace, "E7")) graded += e.size() > 4 && e.substr(e.size() - 4) == " 3 3";
    EXPECT_EQ(graded, hitter.hits) << "each hit casts the rage skill once, with grade 3";
    // Grade 3 drops the role's level x 10 in gold as QTE gold events of half each piece, and a box.
    long gold = 0;
    // Adding 4 skips "E34 ", so "E34 12" adds 12 to the sum.
    for (const std::string& e : Items(p.trace, "E34")) gold += std::atol(e.c_str() + 4);
    EXPECT_GT(gold, 0);
    const std::vector<std::string> report = Items(p.trace, "Q 6 23");
    ASSERT_EQ(report.size(), 1u);
    char expected[32];
    // Gold goes out as four bytes and the boxes as two, low byte first, with one box for each hit.
    // Gold 1234 (0x4d2) and 2 hits would give "Q 6 23 d20400000200".
    std::snprintf(expected, sizeof expected, "Q 6 23 %02x%02x%02x%02x%02x%02x", static_cast<unsigned>(gold & 0xFF),
                  static_cast<unsigned>((gold >> 8) & 0xFF), static_cast<unsigned>((gold >> 16) & 0xFF),
                  static_cast<unsigned>((gold >> 24) & 0xFF), static_cast<unsigned>(hitter.hits & 0xFF),
                  static_cast<unsigned>((hitter.hits >> 8) & 0xFF));
    EXPECT_EQ(report[0], expected);
}

TEST_F(Runner, UntouchedMarksRunOutIntoGradeZeroCasts) {
    // The stage and script are those of the test before, but no hook hits the marks and the mode
    // keeps its default.
    RunOptions o = StageOptions(20305);
    std::string script;
    for (int i = 0; i < 300; ++i) {
        for (int f = 1; f <= 11; ++f) script += "icon " + std::to_string(f) + "\n";
        script += "wait 10\n";
    }
    const Played p = Play(o, script);
    ASSERT_EQ(p.result.exitCode, kExitEnded) << p.result.error;
    int cast = 0, graded = 0;
    for (const std::string& e : Items(p.trace, "E7")) {
        if (e.size() > 4 && e.substr(e.size() - 4) == " 3 0") ++cast;
        // The third character from the end is the first of the last two fields, so this counts
        // casts that end in 3 and a grade other than 0.
        if (e.size() > 4 && e[e.size() - 3] == '3' && e.back() != '0') ++graded;
    }
    EXPECT_GT(cast, 0) << "a shown mark casts when its animation ends";
    EXPECT_EQ(graded, 0);
    EXPECT_TRUE(Items(p.trace, "E34").empty()) << "no hit, no QTE gold";
}

TEST_F(Runner, GuideBelow1006IgnoresQteTouches) {
    BattleRunner runner;
    QteHitter hitter;
    hitter.view = &runner.view();
    RunOptions o = StageOptions(20305);
    o.mode = 3;
    // 1005 is the highest guide step still below the limit. The hook tries every shown mark on
    // every frame, and none of those tries may be accepted.
    o.guide = 1005;
    const Played p = Play(o, "", &QteHitter::Frame, &hitter, &runner);
    ASSERT_EQ(p.result.exitCode, kExitEnded);
    EXPECT_EQ(hitter.hits, 0);
}

TEST_F(Runner, ScriptTapsExitAndMode) {
    // Manual mode: a scripted tap makes the own captain tap (E1, then the tap effect E21).
    const Played tapped = Play(StageOptions(10101, "starter.lineup"), "wait 5\ntap\n");
    ASSERT_EQ(tapped.result.exitCode, kExitEnded);
    EXPECT_EQ(Items(tapped.trace, "E1").size(), 1u);
    EXPECT_EQ(Items(tapped.trace, "E21").size(), 1u);
    // In auto-tap mode the same touch makes no tap.
    RunOptions autoTap = StageOptions(10101, "starter.lineup");
    // Only the mode differs from the run above, so the missing E1 is due to it.
    autoTap.mode = 2;
    EXPECT_TRUE(Items(Play(autoTap, "wait 5\ntap\n").trace, "E1").empty());

    // The exit box confirmed: the battle is lost at once.
    const Played left = Play(StageOptions(10101, "starter.lineup"), "wait 30\nexit\n");
    ASSERT_EQ(left.result.exitCode, kExitEnded);
    EXPECT_EQ(left.result.result, 0);
    EXPECT_EQ(Items(left.trace, "S 4").size(), 1u);
    const std::vector<std::string> result = Items(left.trace, "Q 6 2");
    ASSERT_EQ(result.size(), 1u);
    // The bytes 75 27 00 00 are the mission and the next 00 is the loss. The star byte is left
    // open by the prefix test.
    EXPECT_EQ(result[0].rfind("Q 6 2 7527000000", 0), 0u) << "mission 10101, lost: " << result[0];

    // A mode switch sticks in the battle data.
    Play(StageOptions(10101, "starter.lineup"), "mode 3\n");
    // The shared battle data outlives the runner, so the mode can be read after Play has returned
    // and its result has been dropped.
    EXPECT_EQ(Battle::CBattleLayerData::SharedBattleBaseData()->GetAutoMode(), 3);
}

TEST_F(Runner, RunningOutOfTimeEndsWithoutAnEnd) {
    RunOptions o = StageOptions(20305, "starter.lineup");
    o.maxSeconds = 2;
    const Played p = Play(o);
    EXPECT_EQ(p.result.exitCode, kExitTimeOut);
    // Two seconds at 60 frames a second make 120 frames. The count is exact because the limit is
    // on battle time, not on the clock.
    EXPECT_EQ(p.result.frames, 120);
    EXPECT_TRUE(Items(p.trace, "END").empty());
}

TEST_F(Runner, BadInputIsNamedWithExitCodeTwo) {
    dmtest::TempDir tmp;
    const std::string assets = std::string(" --assets ") + DM_ASSETS;
    const std::string lineup = " --lineup " + LineupFile("starter.lineup");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the executable reads it.
    std::ofstream(tmp.file("bad.lineup")) << "role level 1 gender 0\nhero 0 9999 1\n";
    std::ofstream(tmp.file("bad.script")) << "tap\nfly\n";
    struct Case { std::string args, message; };
    // Each row spoils one thing and keeps the other arguments usable, so the message can be tied
    // to that input. The script row expects "2:" because the unknown command stands on the second
    // line.
    const Case cases[] = {
        {assets + lineup, "give one of --mission ID, --pvp and --prologue"},
        {assets + " --lineup " + tmp.file("none.lineup") + " --mission 10101", "cannot read the lineup"},
        {assets + " --lineup " + tmp.file("bad.lineup") + " --mission 10101", "hero 9999 is not in the hero table"},
        {assets + lineup + " --mission 77777", "mission 77777 is not in the mission table"},
        {assets + lineup + " --mission 10101 --script " + tmp.file("bad.script"), "2: unknown command fly"},
        {" --assets " + tmp.path() + lineup + " --mission 10101", "has no data/"},
        {assets + lineup + " --pvp", "--pvp needs an opponent line"},
    };
    for (const Case& c : cases) {
        const Process p = RunExecutable(c.args, tmp.path());
        EXPECT_EQ(p.exitCode, 2) << c.args;
        EXPECT_NE(p.err.find(c.message), std::string::npos) << c.args << "\n" << p.err;
    }
    // The input is good here and only the time is too short, which has its own exit code, 3, so a
    // caller can tell it from bad input.
    const Process late = RunExecutable(assets + lineup + " --mission 20305 --max-seconds 1", tmp.path());
    EXPECT_EQ(late.exitCode, 3);
    EXPECT_NE(late.err.find("did not end within"), std::string::npos);
}

TEST_F(Runner, WithoutConfigurationOrArmaturesTheBattleStillEnds) {
    dmtest::TempDir tmp;
    // Only the tables are copied, so the new assets folder has data/ but neither localization nor
    // armature files.
    std::filesystem::copy(std::string(DM_ASSETS) + "/data", tmp.file("data"));
    const Process p =
        RunExecutable(" --assets " + tmp.path() + " --lineup " + LineupFile("starter.lineup") + " --mission 10101 --trace " +
                          tmp.file("trace.txt"),
                      tmp.path());
    EXPECT_EQ(p.exitCode, 0) << p.err;
    EXPECT_NE(p.err.find("battle runner: no localization/config.json: buff show settings 0"), std::string::npos) << p.err;
    EXPECT_NE(p.err.find("battle runner: no armature files"), std::string::npos) << p.err;
    // With --trace the trace goes to the named file, so the ending is looked for there.
    EXPECT_FALSE(Items(ReadText(tmp.file("trace.txt")), "END").empty());
}

}  // namespace
