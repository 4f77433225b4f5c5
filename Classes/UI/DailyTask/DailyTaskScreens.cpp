/*
 * Joins the daily-task pop-up to the rest of the game by two registrations, a factory that opens
 * it by name and a handler that redraws it while it is open. Both lambdas capture nothing, so they
 * hold no pointer to a pop-up that has closed.
 */
#include "UI/DailyTask/DailyTaskScreens.h"

#include <any>
#include <string_view>

#include "Core/Logger.h"
#include "Event/GuiSystem.h"
#include "UI/DailyTask/EveryDayTaskLayer.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Seams/PopupRegistry.h"

namespace Dunmarrow {

static_assert(std::string_view(CEveryDayTaskLayer::kPopupName) == std::string_view(SideBarDoors::kDailyTask),
              "the side bar opens the pop-up by its class name");

void RegisterDailyTaskScreens() {
    RegisterPopupFactory(CEveryDayTaskLayer::kPopupName, [](const std::any& argument) {
        CGameBaseLayer* topLevel = nullptr;
        if (argument.has_value()) {
            // any_cast matches the exact type: a pointer to a derived layer must be converted to
            // CGameBaseLayer* before it is wrapped, or the opening is refused.
            CGameBaseLayer* const* given = std::any_cast<CGameBaseLayer*>(&argument);
            if (!given) {
                LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "%s takes the layer beneath it", CEveryDayTaskLayer::kPopupName);
                return;
            }
            topLevel = *given;
        }
        OpenEveryDayTaskLayer(topLevel);
    });
    // The data changed before this runs (GuiSystem); the pop-up only redraws.
    GuiSystem::setUIRefresh(EventSystem::UI::UMO_UpdateDailyTaskLayer, [](int flag) {
        if (!g_pEveryDayTaskLayer) return;
        // Another flag leaves the rows and the scroll position alone.
        if (flag == 0) g_pEveryDayTaskLayer->RefreshTableView();
        g_pEveryDayTaskLayer->RefreshTopInfo();
    });
}

}  // namespace Dunmarrow
