// dunmarrow-testserver: a login server and a game server on loopback, answering from a
// scenario file, until stdin closes or the process is stopped.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>

#include "NetWork/NetKeySetting.h"
#include "scenario.h"
#include "test_server.h"

namespace {

// The handler only sets this flag, since a signal handler may do little more than write a volatile
// sig_atomic_t. The loop in main polls it and does the real shutdown.
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

// Returns 2, so a caller can tell a bad command line from the 1 that main returns when the
// scenario cannot be loaded or a port cannot be opened. The help options end here as well.
int usage(const char* why) {
    std::fprintf(stderr,
                 "dunmarrow-testserver: %s\n"
                 "usage: dunmarrow-testserver [--scenario FILE] [--login-port N] [--game-port N]\n"
                 "                            [--host 127.0.0.1|::1] [--key-file FILE] [--stdin] [--report]\n"
                 "The key-block key comes from --key-file FILE or the environment variable DM_NET_KEY.\n",
                 why);
    return 2;
}

// Accepts a whole decimal number from 0 to 65535 and leaves `out` alone otherwise: "80x" stops at
// the x and is refused, and the empty string is caught by the first test. 0 lets the system choose
// a free port.
bool parsePort(const char* text, uint16_t& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < 0 || v > 65535) return false;
    out = static_cast<uint16_t>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string scenarioPath, host = "127.0.0.1", keyFile;
    bool watchStdin = false;
    bool report = false;
    uint16_t loginPort = 0, gamePort = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that needs a value but comes last on the line matches no branch and is
        // reported as unknown.
        const bool hasValue = i + 1 < argc;
        if (a == "--scenario" && hasValue) scenarioPath = argv[++i];
        else if (a == "--host" && hasValue) host = argv[++i];
        else if (a == "--key-file" && hasValue) keyFile = argv[++i];
        else if (a == "--login-port" && hasValue) { if (!parsePort(argv[++i], loginPort)) return usage("bad login port"); }
        else if (a == "--game-port" && hasValue) { if (!parsePort(argv[++i], gamePort)) return usage("bad game port"); }
        else if (a == "--stdin") watchStdin = true;
        else if (a == "--report") report = true;
        else if (a == "-h" || a == "--help") return usage("help");
        else return usage(("unknown option " + a).c_str());
    }
    if (host != "127.0.0.1" && host != "::1") return usage("the test server listens on loopback only");

    std::string key;
    if (!keyFile.empty()) {
        FILE* f = std::fopen(keyFile.c_str(), "rb");
        if (!f) return usage("cannot read the key file");
        // Only the first line of the file counts, up to 63 characters. An empty file leaves an
        // empty key, which is refused below.
        char line[64] = {0};
        if (!std::fgets(line, sizeof line, f)) line[0] = 0;
        std::fclose(f);
        key = line;
        while (!key.empty() && (key.back() == '\n' || key.back() == '\r' || key.back() == ' ')) key.pop_back();
    } else if (const char* env = std::getenv("DM_NET_KEY")) {
        // Read only when no --key-file was given, and taken as it stands, without the trimming
        // done for the file.
        key = env;
    }
    if (key.empty()) return usage("no key-block key (use --key-file or DM_NET_KEY)");
    if (!Dunmarrow::Net::isKeyBlockKeyText(key)) return usage("the key-block key must be 7 digits or capital letters");

    std::map<std::string, testserver::Scenario> scenarios;
    std::string error;
    if (!scenarioPath.empty() && !testserver::loadScenarioFile(scenarioPath, scenarios, error)) {
        std::fprintf(stderr, "dunmarrow-testserver: %s: %s\n", scenarioPath.c_str(), error.c_str());
        return 1;
    }
    // The game server listens first, so that the login server's replies carry its port.
    testserver::TestServer game(key, scenarios["game"]);
    // Must succeed before game.port() is used: with port 0 the real number is known only once the
    // socket is bound.
    if (!game.start(gamePort, host)) {
        std::fprintf(stderr, "dunmarrow-testserver: cannot listen on %s\n", host.c_str());
        return 1;
    }
    // The constructor takes its scenario by value, so the port has to be written into the map
    // before `login` is built from it.
    testserver::fillGamePort(scenarios, game.port());
    testserver::TestServer login(key, scenarios["login"]);
    if (!login.start(loginPort, host)) {
        std::fprintf(stderr, "dunmarrow-testserver: cannot listen on %s\n", host.c_str());
        return 1;
    }
    // Flushed at once because stdout is buffered when it is a pipe, and a parent process may be
    // waiting for these two lines to learn the ports.
    std::printf("login %u\ngame %u\n", login.port(), game.port());
    std::fflush(stdout);

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // Runs until a signal, or with --stdin until stdin reaches its end (a parent that dies
    // takes the server with it).
    while (!g_stop) {
        // Blocks for one byte at a time and throws it away; end of input and a read error both
        // leave the loop.
        if (watchStdin) {
            char c;
            ssize_t n = ::read(STDIN_FILENO, &c, 1);
            if (n <= 0) break;
        } else {
            ::usleep(100000);
        }
    }
    // stop() joins the server's thread, so the records are complete before the report reads them.
    login.stop();
    game.stop();
    // What each server received, in order: "received SERVER CONNECTION TYPE ID LENGTH".
    if (report) {
        const struct {
            const char* name;
            const testserver::TestServer& server;
        } servers[] = {{"login", login}, {"game", game}};
        for (const auto& s : servers) {
            const std::vector<testserver::ConnectionRecord> records = s.server.connections();
            for (size_t c = 0; c < records.size(); ++c)
                for (const testserver::ReceivedFrame& f : records[c].frames)
                    std::printf("received %s %zu %u %u %zu\n", s.name, c, f.type, f.id, f.payload.size());
        }
        std::fflush(stdout);
    }
    return 0;
}
