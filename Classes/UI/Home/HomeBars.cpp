#include "UI/Home/HomeBars.h"

#include "Engine/GameScene.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Home/MainBottomLayer.h"

namespace Dunmarrow {

void RegisterHomeBars() {
    RegisterGuideMask();
    Game::registerRetainedInstance(g_pMainBottomLayer);
}

}  // namespace Dunmarrow
