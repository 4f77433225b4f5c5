/*
 * Keeps a scroll view filled with just the cells its data source supplies for the current offset.
 * A reload turns cell sizes into running starts, and both index look-ups and cell positions are
 * read from that table. Offset changes then trigger a pass that recycles cells out of view and
 * requests those that came in. A cell's retained reference moves from the used list to the freed
 * list, and from there to the autorelease pool when the data source takes it back. One shared flag
 * stops a layout pass from starting inside another.
 */
#include "engine/ui/table_view.h"

#include <algorithm>

namespace eng {

TableViewCell* TableViewCell::create() { return createAutoreleased<TableViewCell>(); }

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    auto* t = new TableView();
    if (!t->initWithDataSource(dataSource, viewSize, nullptr)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

bool TableView::initWithDataSource(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    // Source and direction must be set before reloadData, which asks the source for sizes and sums
    // them along the scroll axis.
    if (!initWithViewSize(viewSize, container)) return false;
    dataSource_ = dataSource;
    setDirection(ScrollViewDirection::Vertical);
    reloadData();
    return true;
}

TableView::~TableView() {
    // A cell sits in one of the two lists, each holding one reference to it, so one release per
    // entry balances the retain made in updateVisibleCells. The delegate gets no recycle calls
    // here.
    for (TableViewCell* c : used_) c->release();
    for (TableViewCell* c : freed_) c->release();
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(TableViewFillOrder order) {
    if (fillOrder_ == order) return;
    fillOrder_ = order;
    // The running starts do not depend on the fill order, but the positions of live cells do. With
    // no live cells there is nothing to move.
    if (!used_.empty()) reloadData();
}

Size TableView::sizeOf(unsigned int idx) { return dataSource_ ? dataSource_->tableCellSizeForIndex(this, idx) : Size(); }

void TableView::reloadData() {
    // The live list is emptied before the delegate hears of the recycling, so cellAtIndex finds no
    // old cell during those calls.
    std::vector<TableViewCell*> used = used_;
    used_.clear();
    for (TableViewCell* c : used) recycle(c);
    count_ = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    const bool horizontal = getDirection() == ScrollViewDirection::Horizontal;
    // Sizes 10, 20 and 30 give starts 0, 10, 30 and 60. The leading zero keeps the list non-empty
    // for an empty table, which updateContentSize relies on when it reads the last entry.
    positions_.assign(1, 0.0f);
    for (unsigned int i = 0; i < count_; ++i) {
        const Size s = sizeOf(i);
        positions_.push_back(positions_.back() + (horizontal ? s.width : s.height));
    }
    updateContentSize();
    updateVisibleCells();
}

void TableView::updateContentSize() {
    const bool horizontal = getDirection() == ScrollViewDirection::Horizontal;
    const Size& view = getViewSize();
    const float length = positions_.back();
    setContainerSize(horizontal ? Size(length, view.height) : Size(view.width, length));
    // While the flag is set, updateVisibleCells returns at once, so moving the container here
    // starts no layout pass; reloadData runs one afterwards.
    updating_ = true;
    getContainer()->setPosition(horizontal ? maxContainerOffset() : clampOffset(minContainerOffset()));
    updating_ = false;
}

Vec2 TableView::offsetFromIndex(unsigned int idx) const {
    if (idx >= count_) return Vec2();
    if (getDirection() == ScrollViewDirection::Horizontal) return Vec2(positions_[idx], 0);
    // Counting from the top, the lower edge of a cell is the start of the next one. With sizes 10,
    // 20, 30 and height 60, cell 1 lies at 60 - 30 = 30; filled from the bottom it lies at 10.
    if (fillOrder_ == TableViewFillOrder::TopDown) return Vec2(0, getContainerSize().height - positions_[idx + 1]);
    return Vec2(0, positions_[idx]);
}

int TableView::indexFromOffset(const Vec2& p) const {
    float along = p.x;
    if (getDirection() != ScrollViewDirection::Horizontal) {
        along = fillOrder_ == TableViewFillOrder::TopDown ? getContainerSize().height - p.y : p.y;
    }
    if (count_ == 0 || along < 0 || along >= positions_.back()) return -1;
    // Finds the first start beyond the point and steps back one. With starts 0, 10, 30, 60, a
    // point at 10 gives 1, so a shared edge belongs to the later cell, and a cell of zero length
    // is never hit.
    auto it = std::upper_bound(positions_.begin(), positions_.end(), along);
    return static_cast<int>(it - positions_.begin()) - 1;
}

TableViewCell* TableView::cellAtIndex(unsigned int idx) const {
    for (TableViewCell* c : used_) {
        if (c->getIdx() == static_cast<int>(idx)) return c;
    }
    return nullptr;
}

TableViewCell* TableView::cellAtTouch(const Touch* touch) const {
    const int idx = indexFromOffset(getContainer()->convertTouchToNodeSpace(touch));
    return idx < 0 ? nullptr : cellAtIndex(static_cast<unsigned int>(idx));
}

TableViewCell* TableView::dequeueCell() {
    if (freed_.empty()) return nullptr;
    TableViewCell* c = freed_.back();
    freed_.pop_back();
    // The freed list's reference passes to the autorelease pool. The cell lives on if the data
    // source returns it, because updateVisibleCells retains it.
    c->autorelease();
    return c;
}

// The caller must already have taken the cell out of used_. The delegate is told first, while the
// cell still has its index and parent; reset then sets the index to -1.
void TableView::recycle(TableViewCell* cell) {
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    freed_.push_back(cell);  // takes over the reference used_ held
    cell->reset();
    if (cell->getParent() == getContainer()) getContainer()->removeChild(cell, true);
}

void TableView::updateVisibleCells() {
    if (updating_ || !dataSource_) return;
    updating_ = true;
    // This empty range stands when the count is zero: live cells are recycled and none are
    // requested.
    int first = 0, last = -1;
    if (count_ > 0) {
        const Vec2 o = getContentOffset();
        const Size& view = getViewSize();
        float lo, hi;
        if (getDirection() == ScrollViewDirection::Horizontal) {
            const float sx = getContainer()->getScaleX() ? getContainer()->getScaleX() : 1.0f;
            // The offset is the container's position, so its negative, divided by the scale, is
            // the view's near edge in container units. A zero scale counts as 1 to avoid dividing
            // by zero.
            lo = -o.x / sx;
            hi = lo + view.width / sx;
        } else {
            const float sy = getContainer()->getScaleY() ? getContainer()->getScaleY() : 1.0f;
            const float y0 = -o.y / sy, y1 = y0 + view.height / sy;
            if (fillOrder_ == TableViewFillOrder::TopDown) {
                // The y axis points up while starts count down from the top, so the edges swap.
                // With offset -30, view 20 and height 60, y runs from 30 to 50 and the range is 10
                // to 30; starts 0, 10, 30, 60 then give cell 1 alone.
                lo = getContainerSize().height - y1;
                hi = getContainerSize().height - y0;
            } else {
                lo = y0;
                hi = y1;
            }
        }
        // Unlike indexFromOffset, this clamps to a valid index, so scrolling past either end still
        // keeps the nearest cell.
        auto indexAt = [this](float along) {
            auto it = std::upper_bound(positions_.begin(), positions_.end(), along);
            const int i = static_cast<int>(it - positions_.begin()) - 1;
            return std::min(static_cast<int>(count_) - 1, std::max(0, i));
        };
        first = indexAt(lo);
        // A cell that only touches the far edge is not in view.
        last = indexAt(std::max(lo, hi - 0.001f));
    }
    // Recycling comes before creation so that the data source can dequeue these cells in the same
    // pass. The index stays put after an erase because the next cell has moved into its place.
    for (size_t i = 0; i < used_.size();) {
        const int idx = used_[i]->getIdx();
        if (idx < first || idx > last || idx >= static_cast<int>(count_)) {
            TableViewCell* c = used_[i];
            used_.erase(used_.begin() + static_cast<long>(i));
            recycle(c);
        } else {
            ++i;
        }
    }
    for (int idx = first; idx <= last; ++idx) {
        if (cellAtIndex(static_cast<unsigned int>(idx))) continue;
        TableViewCell* cell = dataSource_->tableCellAtIndex(this, static_cast<unsigned int>(idx));
        // A null cell leaves a gap, and the source is asked for that index again on the next pass
        // while it is in view.
        if (!cell) continue;
        cell->setIdx(idx);
        // offsetFromIndex gives the lower-left corner, so the anchor has to be there too.
        cell->setAnchorPoint(Vec2(0, 0));
        cell->setPosition(offsetFromIndex(static_cast<unsigned int>(idx)));
        if (cell->getParent() != getContainer()) {
            if (cell->getParent()) cell->removeFromParentAndCleanup(false);
            getContainer()->addChild(cell);
        }
        cell->retain();
        used_.push_back(cell);
    }
    updating_ = false;
}

void TableView::updateCellAtIndex(unsigned int idx) {
    if (idx >= count_ || !dataSource_) return;
    if (TableViewCell* old = cellAtIndex(idx)) {
        // Dropping the cell leaves a gap that updateVisibleCells fills from the data source. The
        // running starts are kept, so a changed size needs reloadData.
        used_.erase(std::find(used_.begin(), used_.end(), old));
        recycle(old);
    }
    updateVisibleCells();
}

void TableView::insertCellAtIndex(unsigned int idx) {
    (void)idx;
    // Saved first because reloadData moves the view to its starting place. The content length may
    // differ afterwards, so the offset is clamped before it is restored.
    const Vec2 offset = getContentOffset();
    reloadData();
    setContentOffset(clampOffset(offset));
}

void TableView::removeCellAtIndex(unsigned int idx) {
    (void)idx;
    const Vec2 offset = getContentOffset();
    reloadData();
    setContentOffset(clampOffset(offset));
}

void TableView::onContentOffsetChanged() {
    updateVisibleCells();
    ScrollView::onContentOffsetChanged();
}

void TableView::onTouchEnded(Touch* touch) {
    // A tap is the end of a single touch that has not turned into a drag. This is tested before
    // the base handler processes the end of the touch.
    if (isVisibleInTree() && getTouchCount() == 1 && !isTouchMoved()) {
        if (TableViewCell* cell = cellAtTouch(touch)) {
            RefPtr<TableView> keep(this);
            if (tableDelegate_) tableDelegate_->tableCellTouched(this, cell);
        }
    }
    ScrollView::onTouchEnded(touch);
}

}  // namespace eng
