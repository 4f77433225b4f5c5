#pragma once
// One row of the item bag: picture with quality frame and pile, name, description and a Use
// button for items marked usable. The row's touch group has priority 0 and does not swallow, so
// a drag still scrolls the table; a touch that moved more than 35 points along x, or that ends
// in the bag's ignore rectangle (the bar above the table), does nothing on its end. The item is
// kept by unique id and looked up at the press, so an item gone since the last reload is skipped.
#include <cstdint>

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

    // The item shown, looked up again (null once it is gone).
    Data::CItem* item() const;
    eng::ui::Layout* layoutRoot() const { return m_pRoot; }

private:
    TouchGroupEx* m_pTouchGroup = nullptr;
    eng::ui::Layout* m_pRoot = nullptr;
    uint64_t m_qwItemId = 0;
    bool m_bMoved = false;
};

}  // namespace Dunmarrow
