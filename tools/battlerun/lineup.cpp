/*
 * Turns the text of a lineup file into a Lineup, or stops at the first fault with its line number.
 * parseLineup cuts each line into words, picks a branch by the first word and hands the rest to
 * readHero or readRole, which fill the caller's fields and leave a reason in `why` when they
 * refuse. Lines may come in any order, so the rules that need the whole file are checked after the
 * last line. The enemies are sorted there too, while the heroes keep their file order.
 */
#include "lineup.h"

#include <algorithm>
#include <sstream>

#include "text_numbers.h"

namespace battlerun {

namespace {

constexpr int kMaxLevel = 999;
// Bounds hero positions and enemy orders alike, and sizes the tables of taken places in
// parseLineup.
constexpr int kLastDeckPos = 17;

// "ID LEVEL [skills S0 S1 S2 S3] [evo N]" from word `from` on.
bool readHero(const std::vector<std::string>& w, size_t from, LineupHero& h, std::string& why) {
    // Fields are written as they are read, so a refusal leaves `h` half filled; parseLineup stores
    // it only on success. For "hero 3 120 45 evo 2", `from` is 2: the id is 120, the level 45, and
    // the options start at word 4.
    int64_t n = 0;
    if (w.size() < from + 2) {
        why = "needs a hero id and a level";
        return false;
    }
    if (!parseInteger(w[from], 1, 65535, &n)) {
        why = "bad hero id " + w[from];
        return false;
    }
    h.id = static_cast<int>(n);
    if (!parseInteger(w[from + 1], 1, kMaxLevel, &n)) {
        why = "bad level " + w[from + 1] + " (1 to 999)";
        return false;
    }
    h.level = static_cast<int>(n);
    bool skillsSeen = false, evoSeen = false;
    // Each branch moves `i` past its own words, 5 for skills and 2 for evo. The two may come in
    // either order but once each: a repeated keyword falls through to the last branch and is
    // refused as unexpected.
    for (size_t i = from + 2; i < w.size();) {
        if (w[i] == "skills" && !skillsSeen) {
            // The last skill level sits at i + 4, so with "skills" at word 4 the line must have at
            // least 9 words.
            if (i + 4 >= w.size()) {
                why = "skills needs four skill levels";
                return false;
            }
            for (int s = 0; s < 4; ++s) {
                if (!parseInteger(w[i + 1 + s], 0, 999, &n)) {
                    why = "bad skill level " + w[i + 1 + s];
                    return false;
                }
                h.skills[s] = static_cast<int>(n);
            }
            h.hasSkills = true;
            skillsSeen = true;
            i += 5;
        } else if (w[i] == "evo" && !evoSeen) {
            if (i + 1 >= w.size() || !parseInteger(w[i + 1], 0, 255, &n)) {
                why = "evo needs an evolution count from 0 to 255";
                return false;
            }
            h.evo = static_cast<int>(n);
            evoSeen = true;
            i += 2;
        } else {
            why = "unexpected " + w[i];
            return false;
        }
    }
    return true;
}

// "level L gender G" at words from..from+3.
bool readRole(const std::vector<std::string>& w, size_t from, int& level, int& gender, std::string& why) {
    int64_t n = 0;
    // The count is tested first because the other tests index up to from + 3. Extra words pass
    // here; the callers fix the exact length of their lines.
    if (w.size() < from + 4 || w[from] != "level" || w[from + 2] != "gender") {
        why = "needs level L gender G";
        return false;
    }
    if (!parseInteger(w[from + 1], 1, kMaxLevel, &n)) {
        why = "bad level " + w[from + 1] + " (1 to 999)";
        return false;
    }
    level = static_cast<int>(n);
    if (!parseInteger(w[from + 3], 0, 1, &n)) {
        why = "gender is 0 or 1";
        return false;
    }
    gender = static_cast<int>(n);
    return true;
}

}  // namespace

LineupParse parseLineup(const std::string& text) {
    LineupParse r;
    Lineup& l = r.lineup;
    std::istringstream in(text);
    std::string raw, why;
    int line = 0;
    bool roleSeen = false;
    // Own deck and enemy orders are numbered apart, so hero 3 and enemy 3 can stand in one file.
    bool placeUsed[kLastDeckPos + 1] = {};
    bool orderUsed[kLastDeckPos + 1] = {};
    // Reads `line` when it is called, so the message carries the line being parsed. The result
    // still holds what was read before the fault; callers must look at ok first.
    auto fail = [&](const std::string& what) {
        r.ok = false;
        r.error = std::to_string(line) + ": " + what;
        return r;
    };
    while (std::getline(in, raw)) {
        ++line;
        // Without a '#', find gives npos and substr keeps the whole line. Splitting on white space
        // below also drops the '\r' of a Windows line end.
        const std::string body = raw.substr(0, raw.find('#'));
        std::istringstream words(body);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        int64_t n = 0;
        if (w[0] == "role") {
            if (roleSeen) return fail("a second role line");
            if (w.size() != 5 || !readRole(w, 1, l.roleLevel, l.roleGender, why)) return fail("role " + why);
            roleSeen = true;
        } else if (w[0] == "hero") {
            LineupHero h;
            h.line = line;
            if (w.size() < 2 || !parseInteger(w[1], 0, kLastDeckPos, &n)) return fail("hero needs a deck position from 0 to 17");
            h.place = static_cast<int>(n);
            // Compared as a number, so "3" and "03" count as the same position.
            if (placeUsed[h.place]) return fail("deck position " + w[1] + " is taken twice");
            if (!readHero(w, 2, h, why)) return fail("hero " + why);
            placeUsed[h.place] = true;
            l.heroes.push_back(h);
        } else if (w[0] == "opponent") {
            if (l.hasOpponent) return fail("a second opponent line");
            if (w.size() != 7 || !readRole(w, 1, l.opponentLevel, l.opponentGender, why))
                return fail("opponent needs level L gender G id ROLEID");
            if (w[5] != "id" || !parseUnsigned64(w[6], &l.opponentId)) return fail("opponent needs id ROLEID (a whole number)");
            l.hasOpponent = true;
        } else if (w[0] == "enemy") {
            LineupHero h;
            h.line = line;
            if (w.size() < 2 || !parseInteger(w[1], 1, kLastDeckPos, &n)) return fail("enemy needs an order from 1 to 17");
            h.place = static_cast<int>(n);
            if (orderUsed[h.place]) return fail("enemy order " + w[1] + " is taken twice");
            if (!readHero(w, 2, h, why)) return fail("enemy " + why);
            orderUsed[h.place] = true;
            l.enemies.push_back(h);
        } else {
            return fail("unknown line " + w[0] + " (role, hero, opponent or enemy)");
        }
    }
    line = 0;
    if (!roleSeen) return fail("the lineup has no role line");
    // A bench alone (11 to 17) is not enough, and neither is a file without heroes, for which
    // none_of is true.
    if (std::none_of(l.heroes.begin(), l.heroes.end(), [](const LineupHero& h) { return h.place <= 10; }))
        return fail("the lineup has no hero on the deck (positions 0 to 10)");
    if (!l.enemies.empty() && !l.hasOpponent) return fail("enemy lines need an opponent line");
    // Gaps in the orders stay: orders 5 and 2 come out as 2, 5, each entry keeping its place
    // value.
    std::stable_sort(l.enemies.begin(), l.enemies.end(),
                     [](const LineupHero& a, const LineupHero& b) { return a.place < b.place; });
    r.ok = true;
    return r;
}

}  // namespace battlerun
