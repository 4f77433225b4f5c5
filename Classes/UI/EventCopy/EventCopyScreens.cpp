/*
 * Connects the event dungeon screens to the rest of the program through factories and callbacks,
 * so that other code can open or refresh them without including their classes. The doors pass
 * their argument on to the live hub through g_pEventCopyLayer.
 */
#include "UI/EventCopy/EventCopyScreens.h"

#include <any>

#include "Core/Logger.h"
#include "Data/doc/GuideData.h"
#include "Engine/GameScene.h"
#include "UI/DailyTask/DailyTaskScreens.h"
#include "UI/EventCopy/ChallengeLayer.h"
#include "UI/EventCopy/EventCopyLayer.h"
#include "UI/EventCopy/EventMaterialLayer.h"
#include "UI/EventCopy/EventPKToEndLayer.h"
#include "UI/Home/HomePopups.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Stage/results/StageLinks.h"

namespace Dunmarrow {

namespace {

// Gives every screen's create the same signature, so its address can serve as a factory.
template <class T>
eng::Node* make() {
    return static_cast<eng::Node*>(T::create());
}

}  // namespace

void RegisterEventCopyScreens() {
    Game::RegisterInterfaceFactory(Game::UILT_EventCopy, &make<CEventCopyLayer>);
    Game::RegisterInterfaceFactory(Game::UILT_EventMaterial, &make<CEventMaterialLayer>);
    Game::RegisterInterfaceFactory(Game::UILT_EventPKToEnd, &make<CEventPKToEndLayer>);

    // The unlock notice opens interface 26 first, so the hub exists when the door is called.
    RegisterPopupFactory(kEventCopyDoor, [](const std::any& argument) {
        // The pointer form of any_cast gives null on a type mismatch instead of throwing. The
        // match is exact: a non-const SFunctionOpen* is refused too.
        const SFunctionOpen* const* row = std::any_cast<const SFunctionOpen*>(&argument);
        if (!row) {
            LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "%s needs a const SFunctionOpen*", kEventCopyDoor);
            return;
        }
        // Only the pointer is kept, so the row must stay alive until the hub has drawn it or been
        // left.
        if (g_pEventCopyLayer) g_pEventCopyLayer->SetOpenFunctionRow(*row);
    });
    RegisterPopupFactory(kEventMaterialFingerDoor, [](const std::any& argument) {
        const int* slot = std::any_cast<int>(&argument);
        if (!slot) {
            LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "%s needs an int slot", kEventMaterialFingerDoor);
            return;
        }
        // The slot is stored in the hub itself, so the hub is opened first if there is none. The
        // second test covers an opening that leaves no hub.
        if (!g_pEventCopyLayer) Game::CRootScene::OpenInterface(kEventCopyInterface);
        if (g_pEventCopyLayer) g_pEventCopyLayer->SetMaterialFinger(*slot);
    });
    RegisterPopupFactory(kEventCopyGoldDoor, [](const std::any&) {
        if (g_pEventCopyLayer) CEventCopyLayer::GoGoldActivity();
    });
    // The stage list is looked up at each call, since it need not exist at registration and may be
    // gone later.
    StageLinks().initializeChallengeTimes = [] {
        if (g_pChallengeLayer) g_pChallengeLayer->initializeChallengeTimes();
    };
}

}  // namespace Dunmarrow
