#pragma once
// The host's battle trace (--battle-trace FILE): every battle the host plays, in the runner's
// trace format. A battle starts at the main-loop pass in which the front leaves its initial or
// over state (the pass that ran Initialize is its frame 0) and ends with the END line after its
// type 28. The host sends its requests for real, so they are recorded on their way to the
// network manager. States are noted once a pass, at the pass's scheduler step.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "trace_writer.h"

namespace battlerun {

class HostBattleTrace {
public:
    // Opens the file and hooks the game (event observer, request recording, a scheduler update
    // each pass); false with a message when the file cannot be written.
    bool start(const std::string& path, std::string* error);
    // Unhooks and closes the file.
    void stop();

    // ---- what the hooks call (tests drive them directly) ----
    void passStart();
    void event(int type, const std::string& formatted, int endResult);
    void request(uint8_t type, uint8_t id, const std::vector<uint8_t>& payload);

    bool inBattle() const { return active_; }
    long frame() const { return frame_; }
    const TraceWriter& pending() const { return trace_; }

private:
    std::FILE* file_ = nullptr;
    TraceWriter trace_;
    bool active_ = false;
    bool endPending_ = false;
    int endResult_ = 0;
    long frame_ = 0;
    int lastState_ = 0;
};

// The one trace of the host process.
HostBattleTrace& hostBattleTrace();

}  // namespace battlerun
