/*
 * Checks the three text inputs of a battle run: the command line, the line-up and the script of
 * player moves. Each parser takes plain text and returns an ok flag, the parsed values and an
 * error that names the offending option or line number. A parsed script then goes to a runner,
 * which is called once before each frame and passes the moves that have come due to a callback.
 * The tests pair one full valid input with a table of inputs that must be refused.
 */
#include "battle_script.h"
#include "lineup.h"
#include "run_options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace battlerun;

// Splits on whitespace alone, without quoting, so an empty value or one containing a space cannot
// be written in these test lines.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

TEST(RunOptions, FullCommandLine) {
    // The activity has to be present here because kind 2 is refused without it.
    const OptionsParse r = parseRunOptions(Words(
        "--assets A --lineup L --mission 10101 --kind 2 --activity 150 --seed 7 --step 0.05 --mode 3 "
        "--guide 1003 --script S --max-seconds 30 --trace T"));
    ASSERT_TRUE(r.ok) << r.error;
    const RunOptions& o = r.options;
    EXPECT_EQ(o.assets, "A");
    EXPECT_EQ(o.lineup, "L");
    EXPECT_EQ(o.mission, 10101);
    EXPECT_FALSE(o.pvp);
    EXPECT_EQ(o.kind, 2);
    EXPECT_EQ(o.activity, 150);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_DOUBLE_EQ(o.step, 0.05);
    EXPECT_EQ(o.mode, 3);
    EXPECT_EQ(o.guide, 1003);
    EXPECT_EQ(o.script, "S");
    EXPECT_DOUBLE_EQ(o.maxSeconds, 30);
    EXPECT_EQ(o.trace, "T");
}

TEST(RunOptions, Defaults) {
    // The arena switch takes the place of a mission number; one of the two is needed, and giving
    // both is an error.
    const OptionsParse r = parseRunOptions(Words("--assets A --lineup L --pvp"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.options.pvp);
    EXPECT_EQ(r.options.kind, 1);
    EXPECT_EQ(r.options.guide, kGuideOver);
    EXPECT_EQ(r.options.mode, 0);
    EXPECT_DOUBLE_EQ(r.options.maxSeconds, 600);
    EXPECT_NEAR(r.options.step, 1.0 / 60.0, 1e-12);
    EXPECT_TRUE(r.options.trace.empty());
    // Only the help flag is looked at, on a line that lacks the otherwise required assets and
    // line-up.
    EXPECT_TRUE(parseRunOptions(Words("--help")).options.help);
    // The prologue: its mission, and a new role's guide step unless one is given.
    const OptionsParse prologue = parseRunOptions(Words("--assets A --lineup L --prologue --screen"));
    ASSERT_TRUE(prologue.ok) << prologue.error;
    EXPECT_EQ(prologue.options.mission, kPrologueMission);
    EXPECT_EQ(prologue.options.guide, kGuideNewRole);
    // A guide step given by hand wins over the one the prologue would set.
    EXPECT_EQ(parseRunOptions(Words("--assets A --lineup L --prologue --screen --guide 1006")).options.guide, 1006);
}

TEST(RunOptions, BadOptionsAreNamed) {
    struct Case { const char* line; const char* named; };
    // Each line breaks one rule, and the second text must appear in the error. Some rules tie
    // options together: kind 2 needs an activity, and an activity without it is refused since the
    // kind defaults to 1. The prologue needs the screen and excludes both a mission and the arena.
    // Others test a limit, such as the seed 4294967296, one past 32 bits.
    const Case cases[] = {
        {"--lineup L --mission 1", "--assets"},
        {"--assets A --mission 1", "--lineup"},
        {"--assets A --lineup L", "--mission"},
        {"--assets A --lineup L --mission 1 --pvp", "--mission"},
        {"--assets A --lineup L --mission 0", "--mission"},
        {"--assets A --lineup L --mission x", "--mission"},
        {"--assets A --lineup L --mission 1 --kind 3", "--kind"},
        {"--assets A --lineup L --mission 1 --kind 2", "--activity"},
        {"--assets A --lineup L --mission 1 --activity 5", "--activity"},
        {"--assets A --lineup L --mission 1 --boss-hp 5", "--boss-hp"},
        {"--assets A --lineup L --pvp --kind 4", "--kind"},
        {"--assets A --lineup L --mission 1 --seed -1", "--seed"},
        {"--assets A --lineup L --mission 1 --seed 4294967296", "--seed"},
        {"--assets A --lineup L --mission 1 --step 0", "--step"},
        {"--assets A --lineup L --mission 1 --mode 4", "--mode"},
        {"--assets A --lineup L --mission 1 --guide 70000", "--guide"},
        {"--assets A --lineup L --mission 1 --max-seconds 0", "--max-seconds"},
        {"--assets A --lineup L --mission 1 --trace", "--trace"},
        {"--assets A --lineup L --mission 1 --frobnicate", "--frobnicate"},
        {"--assets A --lineup L --prologue", "--screen"},
        {"--assets A --lineup L --prologue --screen --mission 1", "--prologue"},
        {"--assets A --lineup L --prologue --screen --pvp", "--prologue"},
        {"--assets A --lineup L --prologue --screen --kind 7", "--kind"},
    };
    for (const Case& c : cases) {
        const OptionsParse r = parseRunOptions(Words(c.line));
        EXPECT_FALSE(r.ok) << c.line;
        EXPECT_NE(r.error.find(c.named), std::string::npos) << c.line << " -> " << r.error;
    }
}

TEST(Lineup, DeckBenchAndArenaOpponent) {
    // The sample mixes in a comment line, a trailing comment and a blank line, none of which may
    // disturb the parse. The evo and skills parts appear in both orders, and the second hero has
    // neither.
    const LineupParse r = parseLineup(
        "# sample\n"
        "role level 30 gender 1\n"
        "hero 0 1001 30 skills 5 4 3 2 evo 2\n"
        "hero 11 1002 20   # on the bench\n"
        "\n"
        "opponent level 40 gender 0 id 18446744073709551615\n"
        "enemy 12 2001 10\n"
        "enemy 1 2002 41 evo 1 skills 1 1 1 1\n");
    ASSERT_TRUE(r.ok) << r.error;
    const Lineup& l = r.lineup;
    EXPECT_EQ(l.roleLevel, 30);
    EXPECT_EQ(l.roleGender, 1);
    ASSERT_EQ(l.heroes.size(), 2u);
    EXPECT_EQ(l.heroes[0].place, 0);
    EXPECT_EQ(l.heroes[0].id, 1001);
    EXPECT_EQ(l.heroes[0].level, 30);
    EXPECT_TRUE(l.heroes[0].hasSkills);
    // The last of the four skill levels, 5 4 3 2, shows that all of them were read in order.
    EXPECT_EQ(l.heroes[0].skills[3], 2);
    EXPECT_EQ(l.heroes[0].evo, 2);
    EXPECT_EQ(l.heroes[1].place, 11);
    EXPECT_FALSE(l.heroes[1].hasSkills);
    EXPECT_TRUE(l.hasOpponent);
    EXPECT_EQ(l.opponentLevel, 40);
    // This is the largest unsigned 64-bit number, so an id parsed as a signed value would fail
    // here.
    EXPECT_EQ(l.opponentId, 18446744073709551615ull);
    ASSERT_EQ(l.enemies.size(), 2u);
    EXPECT_EQ(l.enemies[0].place, 1);  // sorted by order
    EXPECT_EQ(l.enemies[0].evo, 1);
    // Order 12 was written before order 1 but comes out after it.
    EXPECT_EQ(l.enemies[1].place, 12);
}

TEST(Lineup, BadLinesNameTheirLine) {
    struct Case { const char* text; const char* error; };
    // The number before the colon is the line, counted from 1, and 0 marks a fault of the line-up
    // as a whole, such as a missing role. A hero at place 11 is on the bench, so it does not
    // satisfy the need for one on the deck. Enemy lines without an opponent are also a fault of
    // the whole, while enemy order 0 is reported at its own line because orders start at 1.
    const Case cases[] = {
        {"hero 0 1001 1\n", "0: the lineup has no role line"},
        {"role level 1 gender 0\n", "0: the lineup has no hero on the deck"},
        {"role level 1 gender 0\nhero 11 1001 1\n", "0: the lineup has no hero on the deck"},
        {"role level 1 gender 2\n", "1: role gender"},
        {"role level 0 gender 0\n", "1: role bad level"},
        {"role level 1 gender 0\nrole level 1 gender 0\n", "2: a second role"},
        {"role level 1 gender 0\nhero 18 1001 1\n", "2: hero needs a deck position"},
        {"role level 1 gender 0\nhero 0 1001 1\nhero 0 1002 1\n", "3: deck position 0 is taken twice"},
        {"role level 1 gender 0\nhero 0 1001\n", "2: hero needs a hero id and a level"},
        {"role level 1 gender 0\nhero 0 1001 1 skills 1 2 3\n", "2: hero skills needs four"},
        {"role level 1 gender 0\nhero 0 1001 1 evo\n", "2: hero evo needs"},
        {"role level 1 gender 0\nhero 0 1001 1 evo 1 evo 2\n", "2: hero unexpected evo"},
        {"role level 1 gender 0\nhero 0 0 1\n", "2: hero bad hero id"},
        {"role level 1 gender 0\nhero 0 1001 1\nenemy 1 2001 1\n", "0: enemy lines need an opponent"},
        {"role level 1 gender 0\nhero 0 1001 1\nenemy 0 2001 1\n", "3: enemy needs an order"},
        {"role level 1 gender 0\nopponent level 1 gender 0 id -5\n", "2: opponent needs id"},
        {"role level 1 gender 0\nvillain 1\n", "2: unknown line villain"},
    };
    for (const Case& c : cases) {
        const LineupParse r = parseLineup(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        // A reverse search from position 0 can match only at the start, so the line number must
        // come first while the rest of the message may go on.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.text << " -> " << r.error;
    }
}

TEST(BattleScript, CommandsAndTheHostsWaits) {
    const BattleScriptParse r = parseBattleScript(
        "wait 30\n"
        "tap   # the captain\n"
        "wait 0.5s\n"
        "icon 3\nqte 3 2\nmode 2\nexit\nend\n");
    ASSERT_TRUE(r.ok) << r.error;
    using K = BattleCommand::Kind;
    // Every line yields one command, in the order written; the trailing comment after the tap adds
    // nothing.
    ASSERT_EQ(r.commands.size(), 8u);
    EXPECT_EQ(r.commands[0].kind, K::WaitFrames);
    EXPECT_EQ(r.commands[0].frames, 30);
    EXPECT_EQ(r.commands[1].kind, K::Tap);
    // The suffix s turns a wait from a count of frames into seconds, and only then may it be a
    // fraction here.
    EXPECT_EQ(r.commands[2].kind, K::WaitSeconds);
    EXPECT_DOUBLE_EQ(r.commands[2].seconds, 0.5);
    EXPECT_EQ(r.commands[3].kind, K::Icon);
    EXPECT_EQ(r.commands[3].hero, 3);
    EXPECT_EQ(r.commands[4].kind, K::Qte);
    // The first number of a qte is the hero and the second the grade, so "qte 3 2" carries the
    // value 2.
    EXPECT_EQ(r.commands[4].value, 2);
    EXPECT_EQ(r.commands[5].kind, K::Mode);
    EXPECT_EQ(r.commands[6].kind, K::Exit);
    EXPECT_EQ(r.commands[7].kind, K::End);
    EXPECT_EQ(r.commands[7].line, 8);
}

TEST(BattleScript, BadCommandsNameTheirLine) {
    struct Case { const char* text; const char* error; };
    const Case cases[] = {
        {"wait\n", "1: wait takes one count"},
        {"wait -3\n", "1: bad number of frames"},
        {"\nwait xs\n", "2: bad number of seconds"},
        {"tap 5\n", "1: tap needs a design point X Y"},
        {"exit 5\n", "1: exit takes nothing"},
        {"icon 12\n", "1: icon needs an own hero"},
        {"icon -1\n", "1: icon needs an own hero"},
        {"qte 3\n", "1: qte needs"},
        {"qte 3 4\n", "1: qte grade is 0 to 3"},
        {"mode 0\n", "1: mode needs 1, 2 or 3"},
        {"down 0 1 1\n", "1: down needs a design point X Y"},
        {"up 3 x\n", "1: up needs a design point X Y"},
        {"press 1 1\n", "1: unknown command press"},
    };
    for (const Case& c : cases) {
        const BattleScriptParse r = parseBattleScript(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.text << " -> " << r.error;
    }
}

TEST(BattleScript, RunnerHandsOutMovesWhenTheirFrameComes) {
    // The second tap follows the end command, so it must not be handed out.
    const BattleScriptParse r = parseBattleScript("tap\nwait 3\nicon 2\nwait 0.05s\nmode 3\nend\ntap\n");
    ASSERT_TRUE(r.ok);
    BattleScriptRunner runner(r.commands);
    std::vector<std::string> seen;
    // One call is made per frame, and it hands out moves until a wait holds the script back. Ten
    // frames go past the last expected move at frame 6, so a late extra move would still be
    // recorded.
    for (int frame = 0; frame < 10; ++frame) {
        runner.beforeFrame(1.0 / 60.0, [&](const BattleCommand& c) {
            // Each move is noted as its frame and kind number, so a tap in frame 0 and one in
            // frame 1 give different texts. The helper below builds the expected texts in the same
            // form.
            seen.push_back(std::to_string(frame) + ":" + std::to_string(static_cast<int>(c.kind)));
        });
    }
    using K = BattleCommand::Kind;
    auto at = [](int frame, K kind) { return std::to_string(frame) + ":" + std::to_string(static_cast<int>(kind)); };
    // Three frames pass after the tap; 0.05 s is three frames of 1/60 s.
    EXPECT_EQ(seen, (std::vector<std::string>{at(0, K::Tap), at(3, K::Icon), at(6, K::Mode)}));
    // The end command finishes the script even though a line is left after it.
    EXPECT_TRUE(runner.finished());
}

}  // namespace
