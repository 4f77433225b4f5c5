/*
 * Turns the command line into a checked Options value or into one error line. parseOptions walks
 * the arguments once, converts values with the strict number, size and clock parsers here, and
 * stores them straight into its result. Checks that involve several options or the file system
 * wait until that loop is over. The first problem ends the parse, so the Options beside an error
 * may be half filled and should be used only when ok is set.
 */
#include "options.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "keystore/device_key_store.h"

namespace host {

namespace {

// stat follows symbolic links, so a link to a folder counts as one. A path that cannot be examined
// answers false, just like a missing one.
bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Succeeds only when strtol uses the text to its end, so 12x fails at the x; leading blanks and a
// sign pass. The result is written on success only.
bool toLong(const std::string& text, long* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol reports overflow through errno but does not clear it on success, so a stale value
    // from an earlier call would make a good number fail.
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    *out = v;
    return true;
}

bool toDouble(const std::string& text, double* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    // The last test is true only for NaN, which strtod reads from the text nan. It would slip past
    // range checks such as seconds < 0, because ordered comparisons with NaN are false.
    if (errno != 0 || *end != '\0' || v != v) return false;
    *out = v;
    return true;
}

// Splits at the first x: 1080x1920 gives 1080 and 1920, while 1080x1920x3 fails because its second
// half is not a whole number. Both sides must lie in 1 to 16384, otherwise w and h stay untouched.
bool toFrameSize(const std::string& text, float* w, float* h) {
    const size_t x = text.find('x');
    long a = 0, b = 0;
    if (x == std::string::npos || !toLong(text.substr(0, x), &a) || !toLong(text.substr(x + 1), &b)) return false;
    if (a <= 0 || b <= 0 || a > 16384 || b > 16384) return false;
    *w = static_cast<float>(a);
    *h = static_cast<float>(b);
    return true;
}

}  // namespace

// Checks the shape first, lets mktime resolve the fields in the local time zone, then compares the
// date that comes back with the one asked for. The result is written only when all of that holds.
bool parseLocalClock(const std::string& text, double* seconds) {
    // Exactly "YYYY-MM-DD HH:MM:SS": digits where digits go, the separators where they go.
    static const char kShape[] = "dddd-dd-dd dd:dd:dd";
    // sizeof counts the terminating zero, so the required length is 19. Equal lengths also keep
    // the loop's index into kShape in bounds.
    if (text.size() != sizeof kShape - 1) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // isdigit is undefined for negative values other than EOF, and a plain char may be
        // negative for bytes above 127.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (kShape[i] == 'd' ? !std::isdigit(c) : c != static_cast<unsigned char>(kShape[i])) return false;
    }
    // The shape check has already proved that these positions hold digits, so atoi needs no error
    // handling here.
    auto number = [&](size_t at, size_t n) { return std::atoi(text.substr(at, n).c_str()); };
    std::tm t{};
    // tm counts years from 1900 and months from 0, so 2024-03-05 becomes year 124, month 2, day 5.
    t.tm_year = number(0, 4) - 1900;
    t.tm_mon = number(5, 2) - 1;
    t.tm_mday = number(8, 2);
    t.tm_hour = number(11, 2);
    t.tm_min = number(14, 2);
    t.tm_sec = number(17, 2);
    // A negative value makes mktime work out for itself whether daylight saving applies at that
    // time.
    t.tm_isdst = -1;
    // mktime normalizes its argument in place, so the fields as typed are kept for the comparisons
    // below.
    const std::tm asked = t;
    const std::time_t at = std::mktime(&t);
    if (at == static_cast<std::time_t>(-1)) return false;
    // mktime rolls 31 February into March: such a date does not exist. (A local time that a
    // daylight-saving change skips moves by the change and is kept.)
    if (t.tm_year != asked.tm_year || t.tm_mon != asked.tm_mon || t.tm_mday != asked.tm_mday) return false;
    // The date comparison does not catch a time that rolls over within the day: 10:75:00 becomes
    // 11:15:00 on the same date. Second 60 is refused too.
    if (asked.tm_hour > 23 || asked.tm_min > 59 || asked.tm_sec > 59) return false;
    *seconds = static_cast<double>(at);
    return true;
}

// This text is written by hand and not derived from the parsers, so a new option or script command
// needs its line added here as well.
std::string usage() {
    return "usage: dunmarrow-host --assets DIR [options]\n"
           "Runs the game headless, the way the phone drives it.\n"
           "  --assets DIR        the packaged resources (required; must exist)\n"
           "  --writable DIR      the game's writable directory (created; default: a new temp folder)\n"
           "  --local-res DIR     the local resource path the Java side reports (default: the writable directory)\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --script FILE       touches, keys and road commands to feed; the run stops at its end\n"
           "  --step S            the fixed frame step in seconds (default 0.016667)\n"
           "  --real-time         take frame times from the wall clock instead of fixed steps\n"
           "  --paced             fixed steps, each frame waiting for its time on the wall clock\n"
           "  --frame-size WxH    the device frame in pixels (default 768x1280)\n"
           "  --device-info TEXT  what the device-information call answers\n"
           "  --input TEXT        what the text-input dialog answers (default: the dialog is cancelled)\n"
           "  --exit-confirm      the exit dialog answers yes (default: no)\n"
           "  --console           echo the console log to stderr\n"
           "  --seed N            seed the game's random source with N (0 to 4294967295) instead of the clock\n"
           "  --battle-trace FILE write a trace of every battle played (the battle runner's format)\n"
           "  --clock \"YYYY-MM-DD HH:MM:SS\"  start the game's wall clock at this local time (time zone\n"
           "                      from the environment) and advance it with game time\n"
           "  --key-file FILE     the device key file that seals a remembered password (created when\n"
           "                      missing; refused inside the writable directory; default:\n"
           "                      $XDG_CONFIG_HOME/dunmarrow/device.key or ~/.config/dunmarrow/device.key)\n"
           "  --help              this text\n"
           "Without --frames, --seconds or --script the host runs until the game exits.\n"
           "Script commands (one a line, # starts a comment):\n"
           "  wait N | wait Ss    let N frames or S seconds of game time pass\n"
           "  down|move|up|cancel ID X Y, tap X Y   touches at design points\n"
           "  back, background, foreground, input TEXT, end\n"
           "  until TEXT S        wait for a console line containing TEXT; after S seconds of game\n"
           "                      time the run stops with exit code 3\n"
           "  login ACCOUNT PASSWORD   the login screen's enter (the password is never shown)\n"
           "  server INDEX        the server screen's enter: connect to list entry INDEX\n"
           "  create-role NAME GENDER  the role-name screen's confirm (gender 0 or 1)\n"
           "  reconnect           the disconnect box's retry\n"
           "  function-unlock     the end screens' unlock check after a level-up\n"
           "  type TEXT           key TEXT into the text field that has the keyboard (never shown)\n"
           "  press SELECTOR      tap the centre of the topmost visible widget matching name=N,\n"
           "                      tag=T1/T2/... or text=T; no match stops the run with exit code 3\n"
           "  dump screen         one console line per visible widget (path, type, tag, name, text)\n"
           "  dump player         the game prints its player model: role values, lineup, heroes,\n"
           "                      pieces, items, souls, the interface shown and the last tip\n"
           "Exit codes: 0 done, 1 the game failed to launch, 2 bad options or assets.\n";
}

// A repeated option overwrites the earlier value, so of two --frames the last one wins.
ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    bool keyFileGiven = false;
    // Fills in the result and returns a copy of it, so that a failing case is a single return
    // statement.
    auto fail = [&](const std::string& why) {
        r.ok = false;
        r.error = why;
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Options that take a value; "--name=value" works too.
        std::string name = a, value;
        bool inlineValue = false;
        // Only the first equals sign splits, so --input=a=b gives the value a=b.
        const size_t eq = a.find('=');
        if (a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        // Moves i past the value it takes, so the loop does not read that argument as an option;
        // the value may itself begin with dashes. An inline value counts as given even when it is
        // empty, as in --script=.
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        // A flag written with a value, such as --paced=1, fails this test, falls through the whole
        // chain and is reported as an unknown option.
        auto flagOnly = [&]() { return !inlineValue; };

        // Help succeeds at once: later arguments are not read and the check for --assets is
        // skipped. An error in an earlier argument still wins.
        if (name == "--help" || name == "-h") {
            o.help = true;
            r.ok = true;
            return r;
        } else if (name == "--console" && flagOnly()) {
            o.console = true;
        } else if (name == "--real-time" && flagOnly()) {
            o.realTime = true;
        } else if (name == "--paced" && flagOnly()) {
            o.paced = true;
        } else if (name == "--exit-confirm" && flagOnly()) {
            o.exitConfirms = true;
        } else if (name == "--assets" || name == "--writable" || name == "--local-res" || name == "--script" ||
                   name == "--device-info" || name == "--input" || name == "--key-file") {
            if (!takeValue()) return fail(name + " needs a value");
            if (name == "--assets") o.assets = value;
            if (name == "--writable") o.writable = value;
            if (name == "--local-res") o.localResPath = value;
            if (name == "--script") o.script = value;
            if (name == "--device-info") o.deviceInfo = value;
            if (name == "--key-file") {
                // An empty keyFile in Options stands for no key at all, so an empty name is
                // refused here.
                if (value.empty()) return fail("--key-file needs a file name");
                o.keyFile = value;
                keyFileGiven = true;
            }
            if (name == "--input") {
                o.inputText = value;
                // A separate flag tells an empty answer given on purpose from no answer, which
                // cancels the dialog.
                o.hasInputText = true;
            }
        } else if (name == "--seed") {
            long seed = 0;
            if (!takeValue() || !toLong(value, &seed) || seed < 0 || seed > 4294967295L)
                return fail("--seed needs a whole number from 0 to 4294967295");
            o.seed = static_cast<unsigned long>(seed);
            o.hasSeed = true;
        } else if (name == "--clock") {
            if (!takeValue() || !parseLocalClock(value, &o.clockStart))
                return fail("--clock needs a local time \"YYYY-MM-DD HH:MM:SS\" that exists");
            o.hasClock = true;
        } else if (name == "--battle-trace") {
            if (!takeValue() || value.empty()) return fail("--battle-trace needs a file name");
            o.battleTrace = value;
        } else if (name == "--frames") {
            // The default of -1, meaning no limit, cannot be typed, as negative counts are
            // refused; 0 is accepted.
            if (!takeValue() || !toLong(value, &o.frames) || o.frames < 0)
                return fail("--frames needs a whole number of frames (0 or more)");
        } else if (name == "--seconds") {
            if (!takeValue() || !toDouble(value, &o.seconds) || o.seconds < 0)
                return fail("--seconds needs a number of seconds (0 or more)");
        } else if (name == "--step") {
            if (!takeValue() || !toDouble(value, &o.step) || o.step <= 0 || o.step > 1)
                return fail("--step needs a number of seconds above 0 and at most 1");
        } else if (name == "--frame-size") {
            if (!takeValue() || !toFrameSize(value, &o.frameWidth, &o.frameHeight))
                return fail("--frame-size needs WIDTHxHEIGHT in pixels, such as 1080x1920");
        } else {
            return fail("unknown option " + a);
        }
    }
    // These checks come after the loop so that the order of the arguments does not matter.
    if (o.realTime && o.paced) return fail("--real-time and --paced exclude each other");
    if (o.assets.empty()) return fail("--assets DIR is required");
    if (!isDirectory(o.assets)) return fail("the assets folder " + o.assets + " does not exist");
    if (!o.script.empty()) {
        struct stat st;
        // Only a regular file passes, so a folder given as the script ends in this same error.
        if (::stat(o.script.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return fail("the script " + o.script + " does not exist");
    }
    // The default is looked up only when the option was absent and every check above has passed.
    if (!keyFileGiven) o.keyFile = keystore::DeviceKeyStore::defaultKeyFile();
    r.ok = true;
    return r;
}

}  // namespace host
