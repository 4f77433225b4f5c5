#pragma once
// The events fixture with the recharge door recorded and helpers for the recharge pages: a hub
// opened on one page and built, a page widget by name, the click sounds.
#include <string>

#include "UI/Events/RechargePageLayouts.h"
#include "UI/Home/TopLayers.h"
#include "engine/audio_engine.h"
#include "events_hub/events_fixture.h"

namespace eventstest {

class RechargeTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        // No extra-charge activity runs, nor ran at the last update (the model keeps both).
        Data::g_player.AssignExtraCharge(GameNet::SSExtraChargeData());
        Data::g_player.AssignExtraCharge(GameNet::SSExtraChargeData());
        // Level 60 sees every tab; the recharge door counts its openings.
        RegisterPopupFactory(kRechargeShopDoor, [this](const std::any&) { ++shopOpened_; });
    }

    // The hub on the page of `kind`, built.
    CEventMainLayer* openOn(int kind) {
        CEventMainLayer* hub = open();
        if (!hub) return nullptr;
        hub->SkipToTheEventChildLayer(kind);
        buildCurrent(hub);
        hub->RefreshSomeActivity();
        return hub;
    }
    static eng::ui::Widget* widget(CEventMainLayer* hub, int kind, const char* path) {
        CInitializeProgress* page = hub ? hub->GetPage(kind) : nullptr;
        return page ? LoginLayouts::FindWidget(page->GetRootWidget(), path) : nullptr;
    }
    // The sounds played so far (a sound is queued and played at the next frame).
    int clicks() {
        frame(0.01f);
        int n = 0;
        for (const eng::AudioEngine::Call& c : eng::AudioEngine::getInstance()->calls()) n += c.op == "playEffect";
        return n;
    }

    void TearDown() override {
        Data::g_player.AssignExtraCharge(GameNet::SSExtraChargeData());
        Data::g_player.AssignExtraCharge(GameNet::SSExtraChargeData());
        EventsTest::TearDown();
    }

    int shopOpened_ = 0;
};

}  // namespace eventstest
