/*
 * Turns script text into a list of commands, one for each line that holds words, and gives up at
 * the first line it can't read. A line loses its carriage return and comment, is split at white
 * space and goes to the branch of its first word; waits and `end` pass through the host's parser.
 * The result is all or nothing: ok with the full list, or an error and an empty list.
 */
#include "battle_script.h"

#include <sstream>

#include "text_numbers.h"
#include "touch_script.h"

namespace battlerun {

BattleScriptParse parseBattleScript(const std::string& text) {
    BattleScriptParse r;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    // Drops the commands gathered so far, so a caller never gets half a script. `line` is captured
    // by reference and counts from 1: a bad mode on the third line gives "3: mode needs 1, 2 or
    // 3".
    auto fail = [&](const std::string& why) {
        r.ok = false;
        r.commands.clear();
        r.error = std::to_string(line) + ": " + why;
        return r;
    };
    using K = BattleCommand::Kind;
    while (std::getline(in, raw)) {
        ++line;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // Without a '#', find gives npos and substr keeps the whole line.
        std::istringstream words(raw.substr(0, raw.find('#')));
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        BattleCommand c;
        c.line = line;
        int64_t n = 0;
        const std::string& verb = w[0];
        if (verb == "wait" || verb == "end") {
            // The host's own syntax for these, so a script reads the same in both.
            const host::ScriptParse hostLine = host::parseScript(raw);
            if (!hostLine.ok || hostLine.commands.size() != 1) {
                // Cuts the host's own line number, which counts within this single line; fail puts
                // the script's number in front instead.
                const size_t colon = hostLine.error.find(": ");
                return fail(colon == std::string::npos ? "bad " + verb : hostLine.error.substr(colon + 2));
            }
            const host::ScriptCommand& h = hostLine.commands[0];
            c.kind = h.kind == host::ScriptCommand::Kind::WaitFrames    ? K::WaitFrames
                     : h.kind == host::ScriptCommand::Kind::WaitSeconds ? K::WaitSeconds
                                                                        : K::End;
            c.frames = h.frames;
            c.seconds = h.seconds;
        } else if (verb == "exit" || (verb == "tap" && w.size() == 1)) {
            if (w.size() != 1) return fail(verb + " takes nothing");
            c.kind = verb == "tap" ? K::Tap : K::Exit;
        } else if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
            double x = 0, y = 0;
            // The size is tested first, so w[1] and w[2] exist when they are read.
            if (w.size() != 3 || !parseNumber(w[1], -10000, 10000, &x) || !parseNumber(w[2], -10000, 10000, &y))
                return fail(verb + " needs a design point X Y");
            c.kind = verb == "tap" ? K::Tap : verb == "down" ? K::Down : verb == "move" ? K::Move : K::Up;
            c.hasPoint = true;
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
        } else if (verb == "icon") {
            if (w.size() != 2 || !parseInteger(w[1], 1, 11, &n)) return fail("icon needs an own hero from 1 to 11");
            c.kind = K::Icon;
            c.hero = static_cast<int>(n);
        } else if (verb == "qte") {
            if (w.size() != 3 || !parseInteger(w[1], 1, 11, &n)) return fail("qte needs an own hero from 1 to 11 and a grade");
            // Stored before the grade is parsed, because both numbers go through `n`.
            c.hero = static_cast<int>(n);
            if (!parseInteger(w[2], 0, 3, &n)) return fail("qte grade is 0 to 3");
            c.kind = K::Qte;
            c.value = static_cast<int>(n);
        } else if (verb == "mode") {
            if (w.size() != 2 || !parseInteger(w[1], 1, 3, &n)) return fail("mode needs 1, 2 or 3");
            c.kind = K::Mode;
            c.value = static_cast<int>(n);
        } else {
            return fail("unknown command " + verb);
        }
        r.commands.push_back(c);
    }
    r.ok = true;
    return r;
}

}  // namespace battlerun
