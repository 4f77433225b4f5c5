#pragma once
// The home fixture with the events hub registered, the connection up and a role that sees
// every tab; the pages not built yet can stand in as fakes that load a sample page layout.
#include <cstring>
#include <string>
#include <vector>

#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "GameLogic/Net/GameReplyHandlers.h"
#include "NetWork/NetPacket.h"
#include "UI/Events/EventLayouts.h"
#include "UI/Events/EventMainLayer.h"
#include "UI/Events/EventPageTable.h"
#include "UI/Events/EventScreens.h"
#include "UI/Events/InitializeProgress.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/director.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/scroll_widgets.h"
#include "home_bars/home_fixture.h"

namespace eventstest {

using namespace Dunmarrow;
using Event::CInitializeProgress;

// A page of a kind whose class has not landed: it shows a sample page layout at once.
class FakePage : public CInitializeProgress {
public:
    static FakePage* create(Event::EventType kind) {
        FakePage* page = eng::createAutoreleased<FakePage>();
        if (page) page->InitAwardDayBase(kind, false, 0);
        return page;
    }
    void prepareProgress() override { LoadRootWidget(EventRewardLayout::kFile); }
    void OnShownByHub() override { ++shown; }
    int shown = 0;
};

class EventsTest : public homebarstest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        connected_ = true;
        Data::g_player.ReloadAllData();
        RegisterEventScreens();
        role().wLevel = 60;
        role().iCZSuccessionLeftTime = 3600;
        role().iPlotCompetitionLeftTime = 3600;
    }
    void TearDown() override {
        Game::CRootScene::ReleaseInterface(Game::UILT_EventMain);
        frame(0.01f);
        Event::ClearEventPages();
        ClearPopupFactories();
        director()->reset();
        Game::CRootScene::destroyForTests();
        Data::g_player.ReloadAllData();
        role() = GameNet::_SSCPlayerData();
        HomeTest::TearDown();
    }
    static GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }

    // Every kind without a class of its own gets a fake page.
    static void fakeMissingPages() {
        for (int kind = 0; kind < Event::kEventTypeCount; ++kind) {
            if (Event::HasEventPage(kind)) continue;
            Event::RegisterEventPage(kind, [kind] {
                return static_cast<CInitializeProgress*>(FakePage::create(static_cast<Event::EventType>(kind)));
            });
        }
    }

    CEventMainLayer* open() {
        Game::CRootScene::OpenInterface(Game::UILT_EventMain);
        frame(0.01f);
        return CEventMainLayer::Instance();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame(0.01f);
    }
    // Runs frames until the current page is built (at most 60).
    void buildCurrent(CEventMainLayer* hub) {
        for (int i = 0; i < 60; ++i) {
            CInitializeProgress* page = hub->GetPage(hub->GetCurrentKind());
            if (!page || page->GetBuildState() == CInitializeProgress::kBuilt) return;
            frame(0.01f);
        }
    }
    void press(eng::ui::Widget* button) {
        ASSERT_NE(button, nullptr);
        director()->getTouchDispatcher()->tap(
            button->convertToWorldSpace(eng::Vec2(button->getSize().width / 2, button->getSize().height / 2)));
    }
    // Taps the check box of tab `index`, scrolled into view first.
    void tapTab(CEventMainLayer* hub, int index) {
        hub->GetTabList()->jumpToItem(index);
        press(hub->GetTabBox(index));
    }
    static std::vector<int> selectedTabs(CEventMainLayer* hub) {
        std::vector<int> out;
        for (size_t i = 0; i < hub->GetTabs().size(); ++i)
            if (hub->GetTabBox(static_cast<int>(i))->getSelectedState()) out.push_back(static_cast<int>(i));
        return out;
    }
    std::vector<std::vector<uint8_t>> requests(uint8_t type, uint8_t id) const {
        std::vector<std::vector<uint8_t>> out;
        for (const homebarstest::SSent& s : sent_)
            if (s.type == type && s.id == id) out.push_back(s.payload);
        return out;
    }
    // An award reply with an empty award list, through its receive handler.
    static void emptyAwardReply(uint8_t id, void (*handler)(Net::_SNetPacket*)) {
        alignas(8) uint8_t buffer[Net::NM_PacketHeaderLen + 8] = {};
        auto* packet = reinterpret_cast<Net::_SNetPacket*>(buffer);
        packet->MsgType = 11;
        packet->MsgId = id;
        packet->DataLen = 1;
        packet->Data()[0] = 0;
        handler(packet);
    }
    std::string lastTip() const { return scene_->GetLastTipText(); }
};

}  // namespace eventstest
