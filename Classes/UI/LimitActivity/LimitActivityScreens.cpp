/*
 * Ties the limited activities to the rest of the program in one call: a pop-up factory, a frame
 * tick and a first-frame hook.
 */
#include "UI/LimitActivity/LimitActivityScreens.h"

#include <any>
#include <string_view>

#include "Core/Logger.h"
#include "Engine/GameEngine.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/LimitActivity/LimitUiData.h"
#include "UI/LimitActivity/LimiteActivityLayer.h"
#include "UI/Seams/PopupRegistry.h"

namespace Dunmarrow {

// Compared as string_view, since == on two plain character pointers would compare addresses and
// not the text.
static_assert(std::string_view(CLimiteActivityLayer::kPopupName) == std::string_view(SideBarDoors::kLimitActivity),
              "the side bar opens the pop-up by its class name");

void RegisterLimitActivityScreens() {
    RegisterPopupFactory(CLimiteActivityLayer::kPopupName, [](const std::any& argument) {
        CGameBaseLayer* topLevel = nullptr;
        if (argument.has_value()) {
            // The pointer form of any_cast gives null on a mismatch instead of throwing. The type
            // must match exactly: a pointer to a derived layer has to be converted to
            // CGameBaseLayer* before it is stored.
            CGameBaseLayer* const* given = std::any_cast<CGameBaseLayer*>(&argument);
            if (!given) {
                LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "%s takes the layer beneath it", CLimiteActivityLayer::kPopupName);
                return;
            }
            topLevel = *given;
        }
        OpenLimiteActivityLayer(topLevel);
    });
    Engine::SetFrameTick(Engine::EFrameTick::LimitActivity, &TickLimitActivityCDTime);
    Engine::SetFirstFrameHook(&CreateActivityUIData);
}

}  // namespace Dunmarrow
