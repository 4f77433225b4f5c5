#pragma once
// The table view: a scroll view whose container holds cells that a data source makes on
// demand. Only cells in view exist; cells that leave the view go to a queue the data source
// takes them back from (dequeueCell). Vertical tables fill from the bottom by default: cell 0
// is the lowest row.
#include <set>
#include <vector>

#include "engine/ui/scroll_view.h"

namespace eng {

class TableView;

class TableViewCell : public Node {
public:
    static TableViewCell* create();
    int getIdx() const { return idx_; }
    void setIdx(int idx) { idx_ = idx; }
    // Called when the cell is recycled.
    virtual void reset() { idx_ = -1; }
    TableViewCell() = default;

private:
    int idx_ = -1;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size cellSizeForTable(TableView* table) { (void)table; return Size(); }
    virtual Size tableCellSizeForIndex(TableView* table, unsigned int idx) { (void)idx; return cellSizeForTable(table); }
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) = 0;
    virtual unsigned int numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) { (void)table; (void)cell; }
};

enum class TableViewFillOrder { TopDown, BottomUp };

class TableView : public ScrollView {
public:
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    // `container` must be null (see ScrollView::initWithViewSize).
    bool initWithDataSource(TableViewDataSource* dataSource, const Size& viewSize, Node* container);
    ~TableView() override;

    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }
    void setVerticalFillOrder(TableViewFillOrder order);
    TableViewFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Asks the data source again for the count and sizes; every cell is recycled and the cells
    // in view are made anew. The view then shows the top of a vertical table, the start of a
    // horizontal one.
    void reloadData();
    // A recycled cell, or null; the caller owns what it gets (it is autoreleased).
    TableViewCell* dequeueCell();
    // The live cell of an index, or null when it is not in view.
    TableViewCell* cellAtIndex(unsigned int idx) const;
    void updateCellAtIndex(unsigned int idx);
    void insertCellAtIndex(unsigned int idx);
    void removeCellAtIndex(unsigned int idx);
    unsigned int getCellCount() const { return count_; }

    // The index of the cell under a point of the container's space (the fill order is taken
    // care of), or -1 when no cell is there.
    int indexFromOffset(const Vec2& pointInContainer) const;
    // Lower-left corner of a cell in the container.
    Vec2 offsetFromIndex(unsigned int idx) const;
    // The cell under a touch, or null.
    TableViewCell* cellAtTouch(const Touch* touch) const;

    void onTouchEnded(Touch* touch) override;
    void onContentOffsetChanged() override;

    TableView() = default;

private:
    Size sizeOf(unsigned int idx);
    void updateContentSize();
    void updateVisibleCells();
    void recycle(TableViewCell* cell);

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    TableViewFillOrder fillOrder_ = TableViewFillOrder::BottomUp;
    unsigned int count_ = 0;
    std::vector<float> positions_;        // count_ + 1 running starts along the scroll axis
    std::vector<TableViewCell*> used_;    // children of the container, retained
    std::vector<TableViewCell*> freed_;   // retained
    bool updating_ = false;
};

}  // namespace eng
