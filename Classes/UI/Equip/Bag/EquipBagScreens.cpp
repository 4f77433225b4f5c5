/*
 * Connects the bag to the interface and pop-up registries, so other screens reach it by interface
 * number or by door name.
 */
#include "UI/Equip/Bag/EquipBagScreens.h"

#include <any>

#include "Core/Logger.h"
#include "Data/doc/GuideData.h"
#include "Engine/GameScene.h"
#include "UI/Equip/Bag/EquipListLayer.h"
#include "UI/Home/HomePopups.h"
#include "UI/Seams/PopupRegistry.h"

namespace Dunmarrow {

void RegisterEquipBagScreens() {
    Game::RegisterInterfaceFactory(Game::UILT_EquipList, [] { return static_cast<eng::Node*>(CEquipListLayer::create()); });
    // The notice opens interface 19 first, so the bag exists when the door is called.
    RegisterPopupFactory(kEquipFingerDoor, [](const std::any& argument) {
        // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the
        // caller must pass exactly a const SFunctionOpen*, const included.
        const SFunctionOpen* const* row = std::any_cast<const SFunctionOpen*>(&argument);
        if (!row) {
            LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "%s needs a const SFunctionOpen*", kEquipFingerDoor);
            return;
        }
        if (CEquipListLayer* bag = CEquipListLayer::Instance()) bag->SetOpenFuncInimature(*row);
    });
}

}  // namespace Dunmarrow
