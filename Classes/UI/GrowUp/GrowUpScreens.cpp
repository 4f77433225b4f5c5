/*
 * Puts OpenGrowUpLayer behind the pop-up registry, unpacking the layer beneath from a std::any and
 * passing null when the caller gave none.
 */
#include "UI/GrowUp/GrowUpScreens.h"

#include <any>
#include <string_view>

#include "Core/Logger.h"
#include "UI/GrowUp/GrowUpLayer.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Seams/PopupRegistry.h"

namespace Dunmarrow {

static_assert(std::string_view(CGrowUpLayer::kPopupName) == std::string_view(SideBarDoors::kGrowUp),
              "the side bar opens the pop-up by its class name");

void RegisterGrowUpScreens() {
    RegisterPopupFactory(CGrowUpLayer::kPopupName, [](const std::any& argument) {
        CGameBaseLayer* topLevel = nullptr;
        if (argument.has_value()) {
            // The pointer form of any_cast gives null on a mismatch instead of throwing. The
            // stored type must be exactly CGameBaseLayer*: a derived pointer stored unconverted is
            // refused.
            CGameBaseLayer* const* given = std::any_cast<CGameBaseLayer*>(&argument);
            if (!given) {
                LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "%s takes the layer beneath it", CGrowUpLayer::kPopupName);
                return;
            }
            topLevel = *given;
        }
        OpenGrowUpLayer(topLevel);
    });
}

}  // namespace Dunmarrow
