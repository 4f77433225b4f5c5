/*
 * Writes a trace of the host's battles: state changes, events and network requests, each under a
 * frame number counted from the battle's start. start hooks in an event observer, a request sink
 * and a scheduled passStart, which decides when a battle begins and ends and flushes the text to
 * the file. Events and requests outside a battle are dropped. stop takes the hooks out before it
 * closes the file.
 */
#include "host_trace.h"

#include "GameLogic/Net/NetRequestSend.h"
#include "System/BattleEvent.h"
#include "System/WarFront.h"
#include "engine/director.h"
#include "engine/scheduler.h"

namespace battlerun {

using namespace Dunmarrow;

namespace {

bool idle(int state) { return state == Front::WFS_Init || state == Front::WFS_Over; }

// Records a request, then hands it to the network manager as if no recorder were there; the
// caller's send goes on to raise the waiting overlay as it would have.
void recordAndSend(uint8_t type, uint8_t id, const std::vector<uint8_t>& payload) {
    hostBattleTrace().request(type, id, payload);
    GameNet::SNetRequest request = GameNet::MakeNetRequest(type, id);
    request.payload = payload;
    // With the sink still set, the send below would come straight back here and never end.
    GameNet::setNetRequestSink(nullptr);
    GameNet::SendNetRequest(request, GameNet::ENetWait::None);
    GameNet::setNetRequestSink(recordAndSend);
}

}  // namespace

HostBattleTrace& hostBattleTrace() {
    static HostBattleTrace trace;
    return trace;
}

bool HostBattleTrace::start(const std::string& path, std::string* error) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        *error = "cannot write the battle trace " + path;
        return false;
    }
    active_ = endPending_ = false;
    // A battle already running at this point is not traced: passStart waits for a change from idle
    // to busy.
    lastState_ = Front::g_WarFront.GetState();
    setBattleEventObserver([this](const Event::strBaseEvent& record) {
        const int result =
            record.iType == BET_BattleEnd ? static_cast<const Event::strBattleEndEvent&>(record).byResult : 0;
        event(record.iType, Event::FormatEvent(record), result);
    });
    GameNet::setNetRequestSink(recordAndSend);
    eng::Director::getInstance()->getScheduler()->scheduleUpdate(this, -1000, false, [this](float) { passStart(); });
    return true;
}

void HostBattleTrace::stop() {
    if (!file_) return;
    eng::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    setBattleEventObserver(nullptr);
    GameNet::setNetRequestSink(nullptr);
    trace_.flush(file_);
    std::fclose(file_);
    file_ = nullptr;
}

void HostBattleTrace::passStart() {
    const int state = Front::g_WarFront.GetState();
    // The end is written one pass after its event, so requests and events that follow it in the
    // same pass still belong to the battle. frame_ has not moved yet, so the end carries the
    // event's frame.
    if (endPending_) {
        trace_.end(frame_, endResult_, Front::g_WarFront.GetWarStartNum());
        endPending_ = false;
        active_ = false;
    }
    // The battle's first pass is frame 0, the next one frame 1.
    if (!active_ && idle(lastState_) && !idle(state)) {
        active_ = true;
        frame_ = 0;
        trace_.state(frame_, state);
    } else if (active_) {
        ++frame_;
        if (state != lastState_) trace_.state(frame_, state);
    }
    lastState_ = state;
    if (file_) trace_.flush(file_);
}

void HostBattleTrace::event(int type, const std::string& formatted, int endResult) {
    if (!active_) return;
    trace_.eventLine(frame_, formatted);
    if (type == BET_BattleEnd) {
        endPending_ = true;
        endResult_ = endResult;
    }
}

void HostBattleTrace::request(uint8_t type, uint8_t id, const std::vector<uint8_t>& payload) {
    if (!active_) return;
    trace_.request(frame_, type, id, payload.data(), payload.size());
}

}  // namespace battlerun
