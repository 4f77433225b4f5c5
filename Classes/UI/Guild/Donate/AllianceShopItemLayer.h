#pragma once
// One goods row of the guild shop: money icon, picture, name, price and the buy button. The row
// keeps its own copy of the shown goods entry, so nothing it reads can go away under it.
#include "Data/doc/AllianceData.h"
#include "Engine/GameLayer.h"

namespace eng::ui {
class Button;
}

namespace Dunmarrow {

class CAllianceShopItemLayer : public CGameBaseLayer {
public:
    // A release dragged further than this along x is a scroll of the list, not a press.
    static constexpr float kDragLimit = 35;

    // `touchPriority`: the row's buttons, asked before the list beneath them.
    static CAllianceShopItemLayer* create(int touchPriority);
    bool initWithPriority(int touchPriority);

    void SetGoods(const SAllianceShopItemData& goods);
    void BtnBuy();

    const SAllianceShopItemData& goods() const { return m_sGoods; }
    eng::ui::Button* buyButton() const { return m_pBuyBtn; }

private:
    // The press ended where the row can be seen: inside the table view that holds it, if any.
    bool endedInsideList(const eng::Vec2& end) const;

    SAllianceShopItemData m_sGoods;
    bool m_bHasGoods = false;
    eng::ui::Button* m_pBuyBtn = nullptr;
};

}  // namespace Dunmarrow
