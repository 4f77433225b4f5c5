/*
 * Registers a factory that unpacks the pop-up's open argument and hands its three fields to the
 * function that shows the detail.
 */
#include "UI/Equip/Detail/EquipDetailPopups.h"

#include <any>

#include "Core/Logger.h"
#include "UI/Equip/Detail/EquipInfoLayer.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"

namespace Dunmarrow {

void RegisterEquipDetailPopups() {
    RegisterPopupFactory(kEquipDetailInfoPopup, [](const std::any& argument) {
        // The pointer form of any_cast yields null for another type instead of throwing.
        const auto* open = std::any_cast<SEquipDetailOpen>(&argument);
        if (!open) {
            LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "%s needs an SEquipDetailOpen", kEquipDetailInfoPopup);
            return;
        }
        OpenEquipDetailInfoLayer(open->item, open->equip, open->base);
    });
}

}  // namespace Dunmarrow
