#pragma once
// The box that asks whether to leave a battle; leaving ends it as lost.
#include "Engine/GameLayer.h"

namespace Dunmarrow {
namespace Battle {

class CExitBattleLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -401;
    static constexpr int kCancelTag = 3;
    static constexpr int kOkTag = 4;

    static CExitBattleLayer* create();
    bool init() override;

    void Btn_Cancel();
    void Btn_Ok();
};

}  // namespace Battle
}  // namespace Dunmarrow
