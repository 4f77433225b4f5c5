/*
 * Reads a text script into a flat list of commands and plays it back frame by frame. parseScript
 * checks the lines in order and gives up at the first bad one, so a script yields all its commands
 * or none. beforeFrame then hands commands to the Sink until one has to wait, and keeps that wait
 * in framesLeft_, secondsLeft_ or until_ for its next call. A command that fails records its line
 * in failure_ and ends the run.
 */
#include "touch_script.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "scene_probe.h"

namespace host {

namespace {

// Succeeds only if strtod uses the whole text and the result is finite, so 5x, inf and nan are
// refused.
bool number(const std::string& s, double* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on overflow, as for 1e400, but does not clear it on success.
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

// Built on number, so 3.0 and 1e3 count as whole while 2.5 does not. The bound of 1e9 keeps the
// cast within a 32-bit long.
bool whole(const std::string& s, long* out) {
    double v = 0;
    if (!number(s, &v) || v != std::floor(v) || v < 0 || v > 1e9) return false;
    *out = static_cast<long>(v);
    return true;
}

// The application commands the host knows by name and word count.
int applicationCommandWords(const std::string& verb) {
    // The counts leave out the verb itself, so a login line has three words in all.
    static const struct {
        const char* name;
        int words;
    } kCommands[] = {{"login", 2}, {"server", 1}, {"create-role", 2}, {"reconnect", 0}, {"function-unlock", 0}};
    for (const auto& c : kCommands)
        if (verb == c.name) return c.words;
    // Minus one marks an unknown verb, because 0 is a real count, as for reconnect.
    return -1;
}

// The rest of the line after the verb, as typed, without the blanks around it (comments still
// end it).
std::string restOfLine(const std::string& body, const char* verb) {
    // The verb was already matched as the first word and only whitespace can stand before it, so
    // find hits the verb itself and not a repeat of it in the text.
    std::string rest = body.substr(body.find(verb) + std::char_traits<char>::length(verb));
    const size_t first = rest.find_first_not_of(" \t");
    rest = first == std::string::npos ? "" : rest.substr(first);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
    return rest;
}

}  // namespace

// Each line has its comment cut, is split into words, checked and appended. Blank lines are
// counted too, so the number in an error matches the script file.
ScriptParse parseScript(const std::string& text) {
    ScriptParse r;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    auto fail = [&](const std::string& why) {
        r.ok = false;
        // Commands read before the error are dropped, so a failed parse hands out no half script.
        r.commands.clear();
        r.error = std::to_string(line) + ": " + why;
        return r;
    };
    while (std::getline(in, raw)) {
        ++line;
        // getline leaves the carriage return of a Windows line ending, which would otherwise end
        // up in the text of input, type or press.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const size_t hash = raw.find('#');
        // Without a # the position is npos and substr takes the whole line. The cut comes before
        // any splitting, so no argument can contain a #.
        const std::string body = raw.substr(0, hash);
        std::istringstream words(body);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        const std::string& verb = w[0];
        ScriptCommand c;
        c.line = line;
        using K = ScriptCommand::Kind;
        if (verb == "wait") {
            if (w.size() != 2) return fail("wait takes one count: frames (30) or seconds (0.5s)");
            // A final s selects seconds: 0.5s gives 0.5, while 30 is a frame count. A lone s
            // leaves an empty number and is refused.
            if (w[1].back() == 's') {
                c.kind = K::WaitSeconds;
                if (!number(w[1].substr(0, w[1].size() - 1), &c.seconds) || c.seconds < 0)
                    return fail("bad number of seconds: " + w[1]);
            } else {
                c.kind = K::WaitFrames;
                if (!whole(w[1], &c.frames)) return fail("bad number of frames: " + w[1]);
            }
            r.commands.push_back(c);
        } else if (verb == "down" || verb == "move" || verb == "up" || verb == "cancel") {
            long id = 0;
            double x = 0, y = 0;
            // The word count is tested first, because the later tests index up to w[3].
            if (w.size() != 4 || !whole(w[1], &id) || id > 9 || !number(w[2], &x) || !number(w[3], &y))
                return fail(verb + " takes a finger 0..9 and a point: " + verb + " 0 384 640");
            c.kind = verb == "down" ? K::Down : verb == "move" ? K::Move : verb == "up" ? K::Up : K::Cancel;
            c.id = static_cast<int>(id);
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
            r.commands.push_back(c);
        } else if (verb == "tap") {
            double x = 0, y = 0;
            if (w.size() != 3 || !number(w[1], &x) || !number(w[2], &y)) return fail("tap takes a point: tap 384 640");
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
            c.kind = K::Down;
            r.commands.push_back(c);
            // One frame passes between press and release: the runner sends Down, returns at this
            // wait, and sends Up on its next call.
            ScriptCommand pause;
            pause.kind = K::WaitFrames;
            pause.frames = 1;
            pause.line = line;
            r.commands.push_back(pause);
            c.kind = K::Up;
            r.commands.push_back(c);
        } else if (verb == "back" || verb == "background" || verb == "foreground" || verb == "end") {
            if (w.size() != 1) return fail(verb + " takes nothing");
            c.kind = verb == "back" ? K::Back : verb == "background" ? K::Background : verb == "foreground" ? K::Foreground : K::End;
            r.commands.push_back(c);
        } else if (verb == "input") {
            c.kind = K::Input;
            c.text = restOfLine(body, "input");
            r.commands.push_back(c);
        } else if (verb == "type") {
            // The text may be secret: the error names the command only.
            c.kind = K::Type;
            c.text = restOfLine(body, "type");
            if (c.text.empty()) return fail("type takes a text");
            r.commands.push_back(c);
        } else if (verb == "press") {
            c.kind = K::Press;
            c.text = restOfLine(body, "press");
            if (!validSelector(c.text))
                return fail("press takes a selector: press name=Button_2344, press tag=2/3 or press text=OK");
            r.commands.push_back(c);
            ScriptCommand pause;
            pause.kind = K::WaitFrames;
            pause.frames = 1;
            pause.line = line;
            r.commands.push_back(pause);
            // PressUp carries no point of its own; the runner uses the one that Press found, which
            // is known only while the script runs.
            c.kind = K::PressUp;
            r.commands.push_back(c);
        } else if (verb == "dump") {
            if (w.size() != 2 || (w[1] != "screen" && w[1] != "player"))
                return fail("dump takes one word: dump screen or dump player");
            if (w[1] == "screen") {
                c.kind = K::DumpScreen;
            } else {
                // The game's own model: the application answers it.
                c.kind = K::App;
                c.text = "dump player";
            }
            r.commands.push_back(c);
        } else if (verb == "until") {
            // TEXT is everything between the verb and the last word, as typed.
            double seconds = 0;
            const size_t last = body.find_last_not_of(" \t");
            // For "until Shop open 10" this finds the blank before 10, and the text between verb
            // and number becomes "Shop open".
            const size_t lastStart = body.find_last_of(" \t", last);
            const size_t at = body.find("until") + 5;
            // With no blank before the last word, or only the indent in front of a lone until,
            // there is no text; it stays empty and is refused below.
            std::string text = lastStart == std::string::npos || lastStart < at ? "" : body.substr(at, lastStart - at);
            const size_t first = text.find_first_not_of(" \t");
            text = first == std::string::npos ? "" : text.substr(first);
            while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
            if (w.size() < 3 || text.empty() || !number(w.back(), &seconds) || seconds <= 0)
                return fail("until takes a text and a number of seconds: until Interface{7} 10");
            c.kind = K::Until;
            c.text = text;
            c.seconds = seconds;
            r.commands.push_back(c);
        } else if (const int words = applicationCommandWords(verb); words >= 0) {
            // Only the count is checked here; the words themselves may be secret (a password).
            if (static_cast<int>(w.size()) - 1 != words)
                return fail(verb + " takes " + std::to_string(words) + (words == 1 ? " word" : " words"));
            c.kind = K::App;
            c.text = verb;
            c.args.assign(w.begin() + 1, w.end());
            r.commands.push_back(c);
        } else {
            return fail("unknown command " + verb);
        }
    }
    r.ok = true;
    return r;
}

// Setting ended_ makes later calls of beforeFrame return at once, so no command runs after a
// failure.
void ScriptRunner::fail(const ScriptCommand& c, const std::string& why) {
    failure_ = "line " + std::to_string(c.line) + ": " + why;
    ended_ = true;
}

// Settles the pending wait first, then runs commands until one waits, fails or ends the script.
// Several commands can therefore reach the sink before a single frame.
void ScriptRunner::beforeFrame(double dt, Sink& sink) {
    if (ended_) return;
    // A wait lets this many frames (or this much time) pass before the next command.
    if (until_) {
        // The console is asked before the time is charged, so a text that turns up just as the
        // time would run out still counts.
        if (!sink.consoleHas(until_->text)) {
            untilLeft_ -= dt;
            // The tolerance absorbs rounding: taking 0.1 from 1.0 ten times leaves about 1.4e-16
            // instead of 0, which would cost another frame.
            if (untilLeft_ <= 1e-9) {
                char seconds[32];
                std::snprintf(seconds, sizeof seconds, "%g", until_->seconds);
                fail(*until_, "\"" + until_->text + "\" did not appear within " + seconds + " s");
            }
            return;
        }
        // Control now drops to the loop below, so the command after until runs in this same call.
        until_ = nullptr;
    } else if (framesLeft_ > 0) {
        // With wait 2, the next call leaves 1 and returns, and the one after reaches 0 and goes
        // on, so two frames pass.
        --framesLeft_;
        if (framesLeft_ > 0) return;
    } else if (secondsLeft_ > 1e-9) {
        secondsLeft_ -= dt;
        if (secondsLeft_ > 1e-9) return;
        // Any overshoot is dropped and not credited to a later wait. With steps of 0.02, wait
        // 0.05s goes on at the third call.
        secondsLeft_ = 0;
    }
    using K = ScriptCommand::Kind;
    while (next_ < commands_.size()) {
        // The index moves on before the command runs, so a command that returns to wait is not run
        // again on the next call.
        const ScriptCommand& c = commands_[next_++];
        switch (c.kind) {
            case K::WaitFrames:
                framesLeft_ = c.frames;
                // A wait of 0 does not return, and the next command follows in the same call.
                if (framesLeft_ > 0) return;
                break;
            case K::WaitSeconds:
                secondsLeft_ = c.seconds;
                if (secondsLeft_ > 1e-9) return;
                break;
            case K::Down:
            case K::Move:
            case K::Up:
            case K::Cancel: sink.touch(c.kind, c.id, c.x, c.y); break;
            case K::Back: sink.back(); break;
            case K::Background: sink.background(); break;
            case K::Foreground: sink.foreground(); break;
            case K::Input: sink.input(c.text); break;
            case K::Type: {
                std::string why;
                if (!sink.typeText(c.text, &why)) {
                    fail(c, "type: " + why);
                    return;
                }
                break;
            }
            case K::Press: {
                std::string why;
                // The point is kept for the PressUp that follows, so the release goes there even
                // if the widget has moved in the meantime.
                if (!sink.press(c.text, &pressX_, &pressY_, &why)) {
                    fail(c, "press: " + why);
                    return;
                }
                break;
            }
            case K::PressUp: sink.touch(K::Up, 0, pressX_, pressY_); break;
            case K::DumpScreen: sink.dumpScreen(); break;
            case K::Until:
                if (sink.consoleHas(c.text)) break;
                // This points into commands_, so the list must not be changed or reallocated while
                // the wait is pending.
                until_ = &c;
                untilLeft_ = c.seconds;
                return;
            case K::App: {
                std::string why;
                // The reason names the command, never its words.
                if (!sink.command(c.text, c.args, &why)) {
                    fail(c, c.text + ": " + why);
                    return;
                }
                break;
            }
            case K::End:
                ended_ = true;
                return;
        }
    }
}

}  // namespace host
