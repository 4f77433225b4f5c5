#pragma once
// The host's command line.
#include <string>
#include <vector>

namespace host {

struct Options {
    std::string assets;        // the packaged resources (required)
    std::string writable;      // the game's writable directory; a fresh temp folder when empty
    std::string localResPath;  // what the Java side reports as the local resource path
    long frames = -1;          // stop after this many frames (-1: no limit)
    double seconds = -1;       // stop after this much game time (-1: no limit)
    std::string script;        // touch and key script
    bool realTime = false;     // deltas from the wall clock instead of fixed steps
    bool paced = false;        // fixed steps kept to the wall clock's pace (repeatable battles)
    double step = 1.0 / 60.0;  // the fixed step
    float frameWidth = 768;    // the device frame in pixels
    float frameHeight = 1280;
    std::string deviceInfo = "dunmarrow-host desktop";
    std::string inputText;     // what the text-input dialog answers
    bool hasInputText = false;
    bool exitConfirms = false;  // the exit dialog's answer
    bool console = false;       // echo the console log to stderr
    // The game's random source is seeded with this instead of the clock (0 to 2^32 - 1).
    bool hasSeed = false;
    unsigned long seed = 0;
    std::string battleTrace;    // every battle the host plays is traced into this file
    // The game's wall clock starts at this local time (seconds since the epoch) and advances
    // with game time.
    bool hasClock = false;
    double clockStart = 0;
    // The device key file that seals the remembered password. parseOptions fills in the user's
    // default (outside every writable folder); empty: no key, nothing is remembered.
    std::string keyFile;
    bool help = false;
};

struct ParseResult {
    bool ok = false;
    Options options;
    std::string error;  // one line naming the bad option
};

// Parses and checks the arguments (argv[0] excluded). The assets folder must exist.
ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage();
// "YYYY-MM-DD HH:MM:SS" as local time (the TZ of the environment) into seconds since the epoch;
// false for any other text or a date that does not exist.
bool parseLocalClock(const std::string& text, double* seconds);

}  // namespace host
