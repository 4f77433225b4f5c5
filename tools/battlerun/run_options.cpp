/*
 * Turns the command-line words into RunOptions, or into one message about the first problem found.
 * A single pass reads the options in any order, checks each value's own range and notes which ones
 * were given. The rules between options run only after that pass, when the whole set is known.
 * They also fill in what the prologue implies. No file is opened here.
 */
#include "run_options.h"

#include "text_numbers.h"

namespace battlerun {

// The defaults and ranges in this text are typed by hand, so a changed default in RunOptions or a
// changed check in parseRunOptions has to be repeated here.
std::string runUsage() {
    return "usage: dunmarrow-battle --assets DIR --lineup FILE (--mission ID | --pvp | --prologue) [options]\n"
           "Plays one battle headless and prints its trace.\n"
           "  --assets DIR       the resources (data/*.dat, configuration, armature files)\n"
           "  --lineup FILE      the player's deck (and the arena opponent's)\n"
           "  --mission ID       the stage to fight\n"
           "  --pvp              an arena battle against the lineup's opponent\n"
           "  --prologue         a new role's first battle (mission 10000, its dialogues due); needs\n"
           "                     --screen; the guide step defaults to 1000\n"
           "  --kind K           1 stage (default), 2 activity, 4 world boss, 7 festival\n"
           "  --activity ID      the activity id of kind 2\n"
           "  --boss-hp N        the world boss's HP of kind 4\n"
           "  --seed N           the random source's seed, 0 to 4294967295 (default 1)\n"
           "  --step S           seconds per frame (default 0.016667)\n"
           "  --mode M           fight mode: 1 manual, 2 auto tap, 3 full auto\n"
           "  --guide N          the newbie-guide step (default 65530: the guide is over)\n"
           "  --script FILE      taps, icon presses, QTE hits and mode changes to play\n"
           "  --max-seconds S    battle time before giving up (default 600)\n"
           "  --trace FILE       write the trace there instead of stdout\n"
           "  --screen           play in the battle screen inside the root scene (touches: tap X Y,\n"
           "                     down X Y, move X Y, up X Y in design points)\n"
           "Exit codes: 0 the battle ended, 3 --max-seconds ran out, 2 bad options or input.\n";
}

OptionsParse parseRunOptions(const std::vector<std::string>& args) {
    OptionsParse r;
    RunOptions& o = r.options;
    // These tell an option that was given from one left at its default. "--kind 1" equals the
    // default yet is still refused beside --pvp, and an explicit "--guide 65530" survives
    // --prologue.
    bool missionGiven = false, kindGiven = false, activityGiven = false, bossHpGiven = false, guideGiven = false;
    // Returns a copy of the result with the options read so far still in it; they mean nothing
    // while ok is false.
    auto fail = [&](const std::string& why) {
        r.ok = false;
        r.error = why;
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        std::string value;
        // Moves the loop's own index, so the value is not read again as an option. The next word
        // is taken whatever it looks like, which lets "--seed -1" reach the range check and get
        // the seed's own message.
        auto take = [&]() {
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        int64_t n = 0;
        // Help ends the parse at once with ok set, before the required options are checked. A
        // caller must test help before it uses assets or lineup, which may be empty.
        if (name == "--help" || name == "-h") {
            o.help = true;
            r.ok = true;
            return r;
        } else if (name == "--pvp") {
            o.pvp = true;
        } else if (name == "--screen") {
            o.screen = true;
        } else if (name == "--prologue") {
            o.prologue = true;
        } else if (name == "--assets" || name == "--lineup" || name == "--script" || name == "--trace") {
            // The chained conditional picks the member to assign to; this works because all four
            // are plain strings. Given twice, the later value wins, as with the other options that
            // take one.
            if (!take() || value.empty()) return fail(name + " needs a file or folder name");
            (name == "--assets" ? o.assets : name == "--lineup" ? o.lineup : name == "--script" ? o.script : o.trace) =
                value;
        } else if (name == "--mission") {
            // The upper bound keeps the narrowing to int below from losing anything.
            if (!take() || !parseInteger(value, 1, INT32_MAX, &n)) return fail("--mission needs a mission id (1 or more)");
            o.mission = static_cast<int>(n);
            missionGiven = true;
        } else if (name == "--kind") {
            // The range alone would let 3, 5 and 6 through, so the four kinds are also tested by
            // name. `n` is looked at only after the parse succeeded.
            if (!take() || !parseInteger(value, 1, 7, &n) || (n != 1 && n != 2 && n != 4 && n != 7))
                return fail("--kind needs 1 (stage), 2 (activity), 4 (world boss) or 7 (festival)");
            o.kind = static_cast<int>(n);
            kindGiven = true;
        } else if (name == "--activity") {
            if (!take() || !parseInteger(value, 1, 65535, &n)) return fail("--activity needs an activity id from 1 to 65535");
            o.activity = static_cast<int>(n);
            activityGiven = true;
        } else if (name == "--boss-hp") {
            if (!take() || !parseInteger(value, 1, INT32_MAX, &n)) return fail("--boss-hp needs an HP of 1 or more");
            o.bossHp = static_cast<int>(n);
            bossHpGiven = true;
        } else if (name == "--seed") {
            // The limit is 2^32 - 1, which fits an unsigned long even where that type has 32 bits.
            if (!take() || !parseInteger(value, 0, 4294967295LL, &n)) return fail("--seed needs a whole number from 0 to 4294967295");
            o.seed = static_cast<unsigned long>(n);
        } else if (name == "--step") {
            // parseNumber writes to the option only on success, so a refused text leaves the
            // default step in place.
            if (!take() || !parseNumber(value, 1e-4, 1.0, &o.step)) return fail("--step needs seconds from 0.0001 to 1");
        } else if (name == "--mode") {
            if (!take() || !parseInteger(value, 1, 3, &n)) return fail("--mode needs 1, 2 or 3");
            o.mode = static_cast<int>(n);
        } else if (name == "--guide") {
            if (!take() || !parseInteger(value, 0, 65535, &n)) return fail("--guide needs a guide step from 0 to 65535");
            o.guide = static_cast<int>(n);
            guideGiven = true;
        } else if (name == "--max-seconds") {
            if (!take() || !parseNumber(value, 0.001, 1e6, &o.maxSeconds))
                return fail("--max-seconds needs seconds above 0 (at most 1000000)");
        } else {
            return fail("unknown option " + name);
        }
    }
    if (o.assets.empty()) return fail("--assets DIR is required");
    if (o.lineup.empty()) return fail("--lineup FILE is required");
    // Counts the battle choices: none gives 0, "--mission 5 --pvp" gives 2, and both are refused.
    if (int(missionGiven) + int(o.pvp) + int(o.prologue) != 1) return fail("give one of --mission ID, --pvp and --prologue");
    if (o.prologue) {
        // Its stages follow the story dialogues, which only the battle screen shows.
        if (!o.screen) return fail("--prologue needs --screen");
        if (kindGiven || activityGiven || bossHpGiven) return fail("--kind, --activity and --boss-hp are not for --prologue");
        // Set after the count above, which goes by what was typed, so the implied mission does not
        // clash with --prologue.
        o.mission = kPrologueMission;
        // Without --guide the step drops from the usual 65530 to 1000; a given step is kept.
        if (!guideGiven) o.guide = kGuideNewRole;
    }
    if (o.pvp && (kindGiven || activityGiven || bossHpGiven))
        return fail("--kind, --activity and --boss-hp are for stage battles, not --pvp");
    // Works both ways: "--kind 2" alone compares false with true, "--activity 7" alone true with
    // false, and both fail. An arena or prologue battle passes, since its kind is still 1 and no
    // activity was given.
    if (activityGiven != (o.kind == 2)) return fail("--activity ID goes with --kind 2, and --kind 2 needs it");
    // Works one way only: kind 4 without --boss-hp is accepted and leaves bossHp at 0.
    if (bossHpGiven && o.kind != 4) return fail("--boss-hp goes with --kind 4");
    r.ok = true;
    return r;
}

}  // namespace battlerun
