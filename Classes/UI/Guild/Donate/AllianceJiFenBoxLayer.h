#pragma once
// The points-box pop-up: the four awards of a box at the guild's level, from the points table
// row for (threshold x 65536 + level); without a row it shows no awards. Removes itself on
// close; _pAllianceJifenBox names it while it exists.
#include "Engine/GameLayer.h"

namespace eng::ui {
class ImageView;
}

namespace Dunmarrow {

class CAllianceJiFenBoxLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -300;
    static CAllianceJiFenBoxLayer* create() { return eng::createAutoreleased<CAllianceJiFenBoxLayer>(); }
    CAllianceJiFenBoxLayer();
    ~CAllianceJiFenBoxLayer() override;
    bool init() override;
    // Gone for the game once it leaves its overlay node, though the object may outlive the frame.
    void onExit() override;

    // Box 0, 1 or 2 (any other shows nothing).
    void showBox(int box);
    void BtnClose();

    eng::ui::ImageView* rewardImage(int i) const;
};

extern CAllianceJiFenBoxLayer* _pAllianceJifenBox;

}  // namespace Dunmarrow
