/*
 * Connects the carnival to two callers: the popup registry gets a factory that opens the pop-up by
 * name, and the engine gets the per-frame tick of its UI data.
 */
#include "UI/SevenDay/SevenDayScreens.h"

#include <any>
#include <string_view>

#include "Core/Logger.h"
#include "Engine/GameEngine.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/SevenDay/SevenDayCarnivalLayer.h"
#include "UI/SevenDay/SevenDayUIData.h"
#include "UI/Seams/PopupRegistry.h"

namespace Dunmarrow {

static_assert(std::string_view(CSevenDayCarnivalLayer::kPopupName) == std::string_view(SideBarDoors::kSevenDay),
              "the side bar opens the pop-up by its class name");

void RegisterSevenDayScreens() {
    RegisterPopupFactory(CSevenDayCarnivalLayer::kPopupName, [](const std::any& argument) {
        CGameBaseLayer* topLevel = nullptr;
        if (argument.has_value()) {
            // The pointer form of any_cast answers null on a type mismatch instead of throwing.
            // The match is exact, so a pointer stored as a derived layer type is refused too.
            CGameBaseLayer* const* given = std::any_cast<CGameBaseLayer*>(&argument);
            if (!given) {
                LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "%s takes the layer beneath it", CSevenDayCarnivalLayer::kPopupName);
                return;
            }
            topLevel = *given;
        }
        OpenSevenDayCarnivalLayer(topLevel);
    });
    Engine::SetFrameTick(Engine::EFrameTick::SevenDay, &TickSevenDayUIData);
}

}  // namespace Dunmarrow
