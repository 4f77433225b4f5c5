/*
 * Points g_pGiftData at the shared present store and registers a factory that opens the gift box,
 * ignoring its argument.
 */
#include "UI/Gift/GiftScreens.h"

#include "UI/Gift/GiftData.h"
#include "UI/Gift/GiftLayer.h"
#include "UI/Home/HomePopups.h"
#include "UI/Seams/PopupRegistry.h"

namespace Dunmarrow {

void RegisterGiftScreens() {
    g_pGiftData = CGiftData::shereCGiftData();
    RegisterPopupFactory(kGiftBoxDoor, [](const std::any&) { CGiftLayer::ShareGiftBagLayerInstance(); });
}

}  // namespace Dunmarrow
