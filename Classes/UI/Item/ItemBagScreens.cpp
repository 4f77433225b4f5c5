/*
 * Registers a factory for the item bag, so each run of it makes a new screen.
 */
#include "UI/Item/ItemBagScreens.h"

#include "Engine/GameScene.h"
#include "UI/Item/ItemListLayer.h"

namespace Dunmarrow {

void RegisterItemBagScreen() {
    Game::RegisterInterfaceFactory(Game::UILT_ItemList, [] { return static_cast<eng::Node*>(CItemListLayer::create()); });
}

}  // namespace Dunmarrow
