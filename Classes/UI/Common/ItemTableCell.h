#pragma once
// A table's cell holding one list item under a tag: the table's reused cell or a new one, its
// item made once per cell. The bag screens fill their soul and piece tables through it; a
// reused cell keeps its item, so only the filling runs again.
#include "engine/ui/table_view.h"

namespace Dunmarrow {

template <class Item>
struct SItemCell {
    eng::TableViewCell* cell = nullptr;
    Item* item = nullptr;  // null when it cannot be made
};

// `make` builds the item of a new cell (it may return null).
template <class Item, class Make>
SItemCell<Item> ItemTableCell(eng::TableView* table, int tag, const eng::Vec2& itemPosition, Make make) {
    SItemCell<Item> out;
    out.cell = table->dequeueCell();
    if (!out.cell) out.cell = eng::TableViewCell::create();
    if (eng::Node* held = out.cell->getChildByTag(tag)) {
        out.item = dynamic_cast<Item*>(held);
        return out;
    }
    out.item = make();
    if (!out.item) return out;
    out.item->setPosition(itemPosition);
    out.cell->addChild(out.item, 0, tag);
    return out;
}

template <class Item>
SItemCell<Item> ItemTableCell(eng::TableView* table, int tag, const eng::Vec2& itemPosition) {
    return ItemTableCell<Item>(table, tag, itemPosition, [] { return Item::create(); });
}

}  // namespace Dunmarrow
