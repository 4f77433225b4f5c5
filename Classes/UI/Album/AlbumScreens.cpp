/*
 * Registers a factory under the album's pop-up name that ignores its argument and opens the album.
 */
#include "UI/Album/AlbumScreens.h"

#include <any>

#include "UI/Album/TuJianLayer.h"
#include "UI/Home/HomePopups.h"
#include "UI/Seams/PopupRegistry.h"

namespace Dunmarrow {

void RegisterAlbumScreens() {
    RegisterPopupFactory(kAlbumDoor, [](const std::any&) { OpenTuJianLayer(); });
}

}  // namespace Dunmarrow
