/*
 * Connects the events hub to the rest of the game by registering its interface factory, its page
 * rows, the pray window source, the augury time refresh and the page-jump door. Registration
 * builds no layer; the hub is created when its factory is called.
 */
#include "UI/Events/EventScreens.h"

#include <any>
#include <string_view>

#include "Core/Logger.h"
#include "Engine/GameScene.h"
#include "UI/Events/EventMainLayer.h"
#include "UI/Events/EventPageTable.h"
#include "UI/Home/HomePopups.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Events/InitializeProgress.h"
#include "UI/Events/AuguryLayer.h"
#include "UI/Events/PrayLayer.h"
#include "UI/Seams/EventSeams.h"
#include "UI/Seams/PopupRegistry.h"

namespace Dunmarrow {

// Compares the characters, not the pointers, so two separate constants pass as long as their text
// is equal.
static_assert(std::string_view(kEventPageDoor) == std::string_view(SideBarDoors::kEventPageJump),
              "the unlock notice and the side bar use one door");

void RegisterEventScreens() {
    Game::RegisterInterfaceFactory(Game::UILT_EventMain, [] { return static_cast<eng::Node*>(CEventMainLayer::create()); });
    Event::RegisterEventPages();
    SetPrayWindowSource(&Event::CPrayLayer::CurrentWindow);
    Event::RegisterAuguryTimeRefresh();
    RegisterPopupFactory(kEventPageDoor, [](const std::any& argument) {
        const int* kind = std::any_cast<int>(&argument);
        // The pointer form of any_cast gives null instead of throwing, and it matches the exact
        // type: an EventType value that was not converted to int is refused here.
        if (!kind) {
            LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "%s needs an int page", kEventPageDoor);
            return;
        }
        // The door acts on an open hub only: its callers open interface 14 first.
        if (CEventMainLayer* hub = CEventMainLayer::Instance()) hub->SkipToTheEventChildLayer(*kind);
    });
}

}  // namespace Dunmarrow
