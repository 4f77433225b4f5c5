#pragma once
// The events fixture with the hub opened on the plot-competition or consecutive-charge tab, the
// player in big chapter 2 (so plot row 0 alone is reachable) and helpers that read what a row
// shows.
#include <string>
#include <vector>

#include "Data/login/LoginValues.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/Net/PlayerDataHandlers.h"
#include "UI/Events/ChargeSuccession.h"
#include "UI/Events/PlotCompetition.h"
#include "engine/ui/text_widgets.h"
#include "events_hub/events_fixture.h"

namespace plottest {

using namespace Dunmarrow;
using namespace Dunmarrow::Event;
using Bytes = std::vector<uint8_t>;
using State = CInitializeProgress::ERowState;

class PlotPagesTest : public eventstest::EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        Data::g_PassMissionInfo.dwStoryId = 201;  // big chapter 2
        GameNet::setNetDelayHook([this](bool spinner) { overlays_.push_back(spinner); });
    }
    void TearDown() override {
        GameNet::setNetDelayHook(nullptr);
        Data::g_PassMissionInfo = Data::SPassMissionInfo();
        EventsTest::TearDown();
    }

    // The hub open with the tab of `kind` current and its page built.
    template <class Page>
    Page* openBuilt(EventType kind) {
        hub_ = open();
        EXPECT_NE(hub_, nullptr);
        if (!hub_) return nullptr;
        buildCurrent(hub_);
        tapTab(hub_, hub_->GetValidIndexByEventType(kind));
        buildCurrent(hub_);
        return dynamic_cast<Page*>(hub_->GetPage(kind));
    }

    static eng::ui::Widget* part(eng::ui::Widget* row, int tag) { return row ? row->getChildWidgetByTag(tag) : nullptr; }
    static std::string text(eng::ui::Widget* row, int tag) {
        auto* label = dynamic_cast<eng::ui::Label*>(part(row, tag));
        return label ? label->getStringValue() : "<none>";
    }
    static State shownState(eng::ui::Widget* row) {
        eng::ui::Widget* button = part(row, EventRewardRow::kClaimBtn);
        eng::ui::Widget* mark = part(row, EventRewardRow::kClaimedMark);
        EXPECT_TRUE(button && mark);
        if (!button || !mark) return CInitializeProgress::kNotClaimable;
        if (mark->isVisible() && !button->isVisible()) return CInitializeProgress::kClaimed;
        if (button->isVisible() && button->isBright() && button->isTouchEnabled()) return CInitializeProgress::kClaimable;
        EXPECT_TRUE(button->isVisible() && !button->isBright() && !button->isTouchEnabled());
        return CInitializeProgress::kNotClaimable;
    }
    bool dotOn(EventType kind) const {
        const int index = hub_->GetValidIndexByEventType(kind);
        eng::ui::CheckBox* box = index >= 0 ? hub_->GetTabBox(index) : nullptr;
        eng::ui::Widget* dot = box ? box->getChildWidgetByTag(EventMainLayout::kRedDotTag) : nullptr;
        return dot && dot->isVisible();
    }

    // A reply of `size` payload bytes through its receive handler; the first bytes hold `words`
    // as 16-bit little-endian values.
    static void reply(uint8_t type, uint8_t id, void (*handler)(Net::_SNetPacket*), std::vector<uint16_t> words,
                      size_t size) {
        alignas(8) uint8_t buffer[Net::NM_PacketHeaderLen + 32] = {};
        auto* packet = reinterpret_cast<Net::_SNetPacket*>(buffer);
        packet->MsgType = type;
        packet->MsgId = id;
        packet->DataLen = static_cast<uint16_t>(size);
        for (size_t i = 0; i < words.size() && 2 * i + 1 < size; ++i) {
            packet->Data()[2 * i] = static_cast<uint8_t>(words[i]);
            packet->Data()[2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
        }
        handler(packet);
    }
    // The (2,35) reply: seven claim counts (14 bytes unless `size` says otherwise).
    static void countsReply(std::vector<uint16_t> counts, size_t size = 14) {
        reply(2, 35, &GameNet::Recv_NGL_PlotCompetition, std::move(counts), size);
    }

    CEventMainLayer* hub_ = nullptr;
    std::vector<bool> overlays_;  // the waiting overlays the requests asked for (true: spinner)
};

}  // namespace plottest
