#pragma once
// One row of the item bag: picture with quality frame and pile, name, description and a Use
// button for items marked usable. The row's touch group has priority 0 and does not swallow, so
// a drag still scrolls the table; a touch that moved more than 35 points along x, or that ends
// in the bag's ignore rectangle (the bar above the table), does nothing on its end.
#include "engine/geometry.h"
#include "engine/node.h"

namespace eng::ui {
class Layout;
class Widget;
enum class TouchEventType;
}  // namespace eng::ui

namespace Dunmarrow {

class TouchGroupEx;
namespace Data {
class CItem;
}

class CItemListItem : public eng::Layer {
public:
    static constexpr int kItemTag = 1501;
    static constexpr float kDragDistance = 35;

    static CItemListItem* create() { return eng::createAutoreleased<CItemListItem>(); }
    bool init() override;

    void SetItemInfo(Data::CItem* item);
    void BtnOperation(eng::ui::Widget* sender, eng::ui::TouchEventType type);

    Data::CItem* item() const { return m_pItem; }
    eng::ui::Layout* layoutRoot() const { return m_pRoot; }

private:
    TouchGroupEx* m_pTouchGroup = nullptr;
    eng::ui::Layout* m_pRoot = nullptr;
    Data::CItem* m_pItem = nullptr;  // the player's; the bag reloads its list before the table
    bool m_bMoved = false;
};

}  // namespace Dunmarrow
