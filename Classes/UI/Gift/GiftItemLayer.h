#pragma once
// One cell of the gift box: the present's send date, title and received state; its icon is the
// cell's touch target and opens the present detail.
#include "Engine/GameLayer.h"

namespace eng::ui {
class ImageView;
}

namespace Dunmarrow {

class CGiftItemLayer : public CGameBaseLayer {
public:
    static constexpr int kPriority = -1020;

    static CGiftItemLayer* create() { return eng::createAutoreleased<CGiftItemLayer>(); }
    bool init() override;

    // Fills the cell from store position `index` (checked: an assertion line beyond the store).
    void InitLayerInfo(int index);
    // Opens the present detail for store position `index`.
    static void BtnReceve(int index);

    eng::ui::ImageView* Icon() const { return m_pIcon; }

private:
    eng::ui::ImageView* m_pIcon = nullptr;
};

}  // namespace Dunmarrow
