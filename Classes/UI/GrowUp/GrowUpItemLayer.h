#pragma once
// One reward row of the growth fund: the level, the text, the diamonds and the claim button
// (tagged with the cell index), claimable once the fund is bought and the level reached.
#include "Engine/GameLayer.h"

namespace Dunmarrow {

class CGrowUpItemLayer : public CGameBaseLayer {
public:
    static CGrowUpItemLayer* create() { return eng::createAutoreleased<CGrowUpItemLayer>(); }
    bool init() override;

    void InitLayerInfo(int index);
    void BtnReceve(eng::Ref* sender, eng::ui::TouchEventType type);
    eng::ui::Widget* find(const char* path) const;
};

}  // namespace Dunmarrow
