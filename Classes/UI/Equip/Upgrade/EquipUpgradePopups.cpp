/*
 * Connects the enhance and refine pop-ups to the popup registry, so that other code can open them
 * by name with a type-erased argument. Each factory checks the argument first and opens its pop-up
 * only for a valid piece.
 */
#include "UI/Equip/Upgrade/EquipUpgradePopups.h"

#include <any>

#include "UI/Equip/Upgrade/EquipEnhanceLayer.h"
#include "UI/Equip/Upgrade/EquipRefineLayer.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/console.h"

namespace Dunmarrow {

namespace {

// The piece to open, or null (logged) for another argument or no piece.
const SEquipPieceOpen* pieceArgument(const char* name, const std::any& argument) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The result
    // points into the argument itself, so it is good only while that argument lives; the factories
    // use it at once.
    const auto* open = std::any_cast<SEquipPieceOpen>(&argument);
    if (!open) {
        eng::Console::writef("Popup{%s} takes an SEquipPieceOpen: nothing opened", name);
        return nullptr;
    }
    if (!open->equip) {
        eng::Console::writef("Popup{%s} without a piece: nothing opened", name);
        return nullptr;
    }
    return open;
}

}  // namespace

void RegisterEquipUpgradePopups() {
    RegisterPopupFactory(kEquipEnhancePopup, [](const std::any& argument) {
        if (const SEquipPieceOpen* open = pieceArgument(kEquipEnhancePopup, argument))
            OpenEquipEnhanceLayer(open->item, open->equip);
    });
    RegisterPopupFactory(kEquipRefinePopup, [](const std::any& argument) {
        if (const SEquipPieceOpen* open = pieceArgument(kEquipRefinePopup, argument))
            OpenEquipRefineLayer(open->item, open->equip);
    });
}

}  // namespace Dunmarrow
