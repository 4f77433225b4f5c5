#pragma once
// The events fixture with the local clock at a chosen time of 27 December 2026 and the pray
// and augury pages reached through their tabs; replies go through their receive handlers.
#include <ctime>
#include <string>
#include <vector>

#include "GameLogic/Net/PlayerDataHandlers.h"
#include "UI/Events/AuguryLayer.h"
#include "UI/Events/PrayLayer.h"
#include "UI/Events/PrayPageLayouts.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/audio_engine.h"
#include "events_hub/events_fixture.h"

namespace praytest {

using namespace Dunmarrow;
using namespace Event;
using Bytes = std::vector<uint8_t>;

class PrayTest : public eventstest::EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        GameNet::setNetDelayHook([this](bool spinner) { waits_.push_back(spinner); });
    }
    void TearDown() override {
        GameNet::setNetDelayHook(nullptr);
        EventsTest::TearDown();
    }
    static double localTime(int hour, int minute, int second = 0) {
        std::tm t{};
        t.tm_year = 126;
        t.tm_mon = 11;
        t.tm_mday = 27;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        t.tm_isdst = -1;
        return static_cast<double>(std::mktime(&t));
    }
    void setClock(int hour, int minute, int second = 0) { now_ = localTime(hour, minute, second); }

    // The hub open on the page of `kind`, built.
    CInitializeProgress* showPage(CEventMainLayer* hub, int kind) {
        const int index = hub->GetValidIndexByEventType(kind);
        EXPECT_GE(index, 0) << kind;
        if (index < 0) return nullptr;
        buildCurrent(hub);
        if (index != 0) tapTab(hub, index);
        buildCurrent(hub);
        return hub->GetPage(kind);
    }

    // A reply of (type, id) with `payload`, through `handler`.
    static void reply(uint8_t type, uint8_t id, const Bytes& payload, void (*handler)(Net::_SNetPacket*)) {
        std::vector<uint64_t> storage((Net::NM_PacketHeaderLen + payload.size()) / 8 + 1);
        auto* packet = reinterpret_cast<Net::_SNetPacket*>(storage.data());
        packet->MsgType = type;
        packet->MsgId = id;
        packet->DataLen = static_cast<uint16_t>(payload.size());
        std::copy(payload.begin(), payload.end(), packet->Data());
        handler(packet);
    }
    static Bytes s32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        return {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                static_cast<uint8_t>(u >> 24)};
    }

    // Sound effects the audio engine was asked to play since the last call, by file.
    std::vector<std::string> playedSounds() {
        frame(0.01f);  // sound requests are queued events
        std::vector<std::string> out;
        auto* audio = eng::AudioEngine::getInstance();
        for (const auto& call : audio->calls())
            if (call.op == "playEffect") out.push_back(call.file);
        audio->clearCalls();
        return out;
    }
    static std::string textOf(eng::ui::Widget* w) {
        auto* label = dynamic_cast<eng::ui::Label*>(w);
        return label ? label->getStringValue() : "<no label>";
    }
    // Asks for the waiting overlay (true: with its spinner), and asks for its removal since
    // the test began.
    std::vector<bool> waits_;
    unsigned removals() const { return NetDelayRemovals() - removalsAtStart_; }
    unsigned removalsAtStart_ = NetDelayRemovals();

    static bool buttonOpen(eng::ui::Widget* button) {
        return button && button->isBright() && button->isTouchEnabled();
    }
};

}  // namespace praytest
