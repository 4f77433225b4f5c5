/*
 * Ties three pop-up names to the functions that open them, so that callers need only the name and
 * a std::any argument.
 */
#include "UI/Equip/Picker/EquipPickerScreens.h"

#include <any>

#include "Core/Logger.h"
#include "UI/Equip/Picker/EquipFenJieSelectLayer.h"
#include "UI/Equip/Picker/EquipSaleSelectLayer.h"
#include "UI/Equip/Picker/EquipSelectListLayer.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"

namespace Dunmarrow {

void RegisterEquipPickerPopups() {
    RegisterPopupFactory(kEquipSelectListPopup, [](const std::any& argument) {
        // The pointer form of any_cast returns null instead of throwing, so an empty argument or
        // another type, even unsigned, is logged and opens nothing.
        const int* mode = std::any_cast<int>(&argument);
        if (!mode) {
            LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "%s needs an int mode", kEquipSelectListPopup);
            return;
        }
        OpenEquipSelectListLayer(*mode);
    });
    RegisterPopupFactory(kEquipSalePopup, [](const std::any&) { OpenEquipSaleSelectLayer(); });
    RegisterPopupFactory(kEquipFenJiePopup, [](const std::any&) { OpenEquipFenJieSelectLayer(); });
}

}  // namespace Dunmarrow
