#include "engine/ui/table_view.h"

#include <algorithm>

#include "engine_ui/ui_fixture.h"

namespace {

using eng::Size;
using eng::TableView;
using eng::TableViewCell;
using eng::TableViewFillOrder;
using eng::Vec2;

// 20 cells of 100 points in a 300 x 300 view.
struct Source : eng::TableViewDataSource, eng::TableViewDelegate {
    unsigned int count = 20;
    int made = 0;
    int reused = 0;
    std::vector<int> touched;
    std::vector<int> asked;  // indices the table asked cells for
    int scrolls = 0;

    Size cellSizeForTable(TableView*) override { return Size(300, 100); }
    unsigned int numberOfCellsInTableView(TableView*) override { return count; }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) override {
        asked.push_back(static_cast<int>(idx));
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            ++reused;
        } else {
            cell = TableViewCell::create();
            ++made;
        }
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void scrollViewDidScroll(eng::ScrollView*) override { ++scrolls; }
};

class TableViewTest : public uitest::UiFixture {
protected:
    TableView* make(TableViewFillOrder order, eng::ScrollViewDirection direction = eng::ScrollViewDirection::Vertical) {
        TableView* t = TableView::create(&source, Size(300, 300));
        t->setDirection(direction);
        t->setVerticalFillOrder(order);
        t->setDelegate(&source);
        t->reloadData();
        scene->addChild(t);
        return t;
    }
    std::vector<int> live(TableView* t) {
        std::vector<int> idx;
        for (unsigned int i = 0; i < source.count; ++i) {
            if (t->cellAtIndex(i)) idx.push_back(static_cast<int>(i));
        }
        return idx;
    }
    Source source;
};

TEST_F(TableViewTest, OnlyCellsInViewExistAndLeavingCellsAreReused) {
    TableView* t = make(TableViewFillOrder::BottomUp);
    EXPECT_EQ(t->minContainerOffset(), Vec2(0, -1700));
    // A reload shows the top, which from the bottom up holds the last cells.
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -1700));
    EXPECT_EQ(live(t), (std::vector<int>{17, 18, 19}));
    const int madeAtStart = source.made;

    struct Case {
        float y;
        std::vector<int> cells;
    } cases[] = {
        {0, {0, 1, 2}},
        {-50, {0, 1, 2, 3}},  // half a cell in: four cells show
        {-1000, {10, 11, 12}},
        {-1700, {17, 18, 19}},
    };
    for (const auto& c : cases) {
        t->setContentOffset(Vec2(0, c.y));
        EXPECT_EQ(live(t), c.cells) << c.y;
    }
    // Scrolling through twenty cells made at most one more than fit in the view.
    EXPECT_LE(source.made, 4);
    EXPECT_GE(source.made, madeAtStart);
    EXPECT_GT(source.reused, 0);
    EXPECT_GT(source.scrolls, 0);
}

TEST_F(TableViewTest, IndexAndOffsetFollowTheFillOrder) {
    struct Case {
        TableViewFillOrder order;
        float y;
        int index;
    } cases[] = {
        {TableViewFillOrder::BottomUp, 50, 0},    {TableViewFillOrder::BottomUp, 1950, 19},
        {TableViewFillOrder::BottomUp, 100, 1},   {TableViewFillOrder::BottomUp, -1, -1},
        {TableViewFillOrder::BottomUp, 2000, -1}, {TableViewFillOrder::TopDown, 50, 19},
        {TableViewFillOrder::TopDown, 1950, 0},   {TableViewFillOrder::TopDown, 1899, 1},
        {TableViewFillOrder::TopDown, 2001, -1},
    };
    for (const auto& c : cases) {
        TableView* t = make(c.order);
        EXPECT_EQ(t->indexFromOffset(Vec2(10, c.y)), c.index) << int(c.order) << " y " << c.y;
        t->removeFromParent();
    }
    TableView* bottomUp = make(TableViewFillOrder::BottomUp);
    TableView* topDown = make(TableViewFillOrder::TopDown);
    EXPECT_EQ(bottomUp->offsetFromIndex(0), Vec2(0, 0));
    EXPECT_EQ(topDown->offsetFromIndex(0), Vec2(0, 1900));
    EXPECT_EQ(topDown->cellAtIndex(0)->getPosition(), Vec2(0, 1900));  // top-down: cell 0 on top, in view
    TableView* across = make(TableViewFillOrder::BottomUp, eng::ScrollViewDirection::Horizontal);
    EXPECT_EQ(across->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(across->indexFromOffset(Vec2(1250, 10)), 4);
    EXPECT_EQ(across->minContainerOffset(), Vec2(300 - 20 * 300, 0));
}

TEST_F(TableViewTest, TapTouchesACellADragScrollsAndFlagsTheMove) {
    TableView* t = make(TableViewFillOrder::TopDown);
    t->setBounceable(false);
    touches()->tap(Vec2(150, 250));  // the top row: cell 0
    EXPECT_EQ(source.touched, std::vector<int>{0});

    touches()->touchBegan(0, Vec2(150, 150));
    EXPECT_FALSE(t->isTouchMoved());
    touches()->touchMoved(0, Vec2(150, 180));
    EXPECT_TRUE(t->isTouchMoved());
    EXPECT_TRUE(t->isDragging());
    EXPECT_EQ(t->getContentOffset().y, 300 - 2000 + 30.0f);
    touches()->touchEnded(0, Vec2(150, 180));
    EXPECT_EQ(source.touched.size(), 1u);  // a drag is no tap
    EXPECT_FALSE(t->isTouchMoved());
    // Released while moving: it decelerates for a few frames, then rests.
    const float released = t->getContentOffset().y;
    frames(120);
    EXPECT_GT(t->getContentOffset().y, released);
    const float rest = t->getContentOffset().y;
    frames(10);
    EXPECT_EQ(t->getContentOffset().y, rest);

    // Touches outside the view are not the table's.
    touches()->tap(Vec2(150, 400));
    EXPECT_EQ(source.touched.size(), 1u);
}

TEST_F(TableViewTest, OffsetsClampWithoutBounceAndAnimate) {
    TableView* t = make(TableViewFillOrder::BottomUp);
    t->setBounceable(false);
    t->setContentOffset(Vec2(0, 200));
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 0));
    t->setContentOffset(Vec2(0, -5000));
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -1700));
    t->setBounceable(true);
    t->setContentOffset(Vec2(0, 40));
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 40));

    source.scrolls = 0;
    t->setContentOffsetInDuration(Vec2(0, -400), 0.25f);
    frames(8);
    EXPECT_GT(t->getContentOffset().y, -400);
    frames(10);
    EXPECT_TRUE(t->getContentOffset().nearlyEquals(Vec2(0, -400), 0.01f));
    EXPECT_GE(source.scrolls, 15);  // one notification per frame of the animation
    EXPECT_EQ(live(t), (std::vector<int>{4, 5, 6}));

    // A reload after the count changed keeps only cells that exist.
    source.count = 2;
    t->reloadData();
    EXPECT_EQ(live(t), (std::vector<int>{0, 1}));
    EXPECT_EQ(t->indexFromOffset(Vec2(0, 250)), -1);
}

TEST_F(TableViewTest, AnimatedOffsetMovesOverFramesAndBounceSpringsBack) {
    TableView* t = make(TableViewFillOrder::BottomUp);  // offsets run from -1700 to 0
    t->setContentOffset(Vec2(0, -400), true);
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -1700));  // not at once
    frames(3);
    EXPECT_GT(t->getContentOffset().y, -1700);
    EXPECT_LT(t->getContentOffset().y, -400);
    frames(20);
    EXPECT_TRUE(t->getContentOffset().nearlyEquals(Vec2(0, -400), 0.01f));
    EXPECT_EQ(live(t), (std::vector<int>{4, 5, 6}));

    // Released outside the range, by the drag itself or by the deceleration after it, the
    // content springs back to the end it passed.
    struct Case {
        const char* what;
        float start, fromY, toY, end;
    } cases[] = {
        {"dragged past the start", 0, 100, 200, 0},
        {"dragged past the far end", -1700, 200, 100, -1700},
        {"flung past the start", -100, 100, 140, 0},
        {"resting outside, touched without a move", 40, 150, 150, 0},
    };
    for (const auto& c : cases) {
        t->setContentOffset(Vec2(0, c.start));
        drag(Vec2(150, c.fromY), Vec2(150, c.toY));
        float outside = 0;
        for (int i = 0; i < 90; ++i) {
            const float y = t->getContentOffset().y;
            outside = std::max(outside, std::max(y, -1700 - y));
            frames(1);
        }
        EXPECT_GT(outside, 0) << c.what;
        EXPECT_TRUE(t->getContentOffset().nearlyEquals(Vec2(0, c.end), 0.01f)) << c.what << ": " << t->getContentOffset().y;
        EXPECT_FALSE(live(t).empty()) << c.what;
    }
}

TEST_F(TableViewTest, InsertRemoveAndUpdateAskTheSourceAgainAndKeepTheOffset) {
    TableView* t = make(TableViewFillOrder::BottomUp);
    t->setContentOffset(Vec2(0, -1000));
    TableViewCell* above = t->cellAtIndex(12);

    source.asked.clear();
    t->updateCellAtIndex(11);
    EXPECT_EQ(source.asked, std::vector<int>{11});  // only that cell is made again
    EXPECT_NE(t->cellAtIndex(11), nullptr);
    EXPECT_EQ(t->cellAtIndex(12), above);
    t->updateCellAtIndex(19);  // not in view: nothing to make
    EXPECT_EQ(source.asked.size(), 1u);

    struct Case {
        const char* what;
        unsigned int count;
        bool insert;
        Vec2 offset;
        std::vector<int> cells;
    } cases[] = {
        {"insert keeps the offset", 21, true, Vec2(0, -1000), {10, 11, 12}},
        {"remove keeps the offset", 20, false, Vec2(0, -1000), {10, 11, 12}},
        // Fewer cells than fit: the offset is pulled into the new range, the top of the view.
        {"remove pulls the offset in", 2, false, Vec2(0, 100), {0, 1}},
    };
    for (const auto& c : cases) {
        source.count = c.count;
        source.asked.clear();
        if (c.insert) {
            t->insertCellAtIndex(5);
        } else {
            t->removeCellAtIndex(0);
        }
        EXPECT_EQ(t->getCellCount(), c.count) << c.what;
        EXPECT_EQ(t->getContentOffset(), c.offset) << c.what;
        EXPECT_EQ(live(t), c.cells) << c.what;
        // Cells behind the change show other rows now: the ones in view are asked for again.
        for (int idx : c.cells) {
            EXPECT_NE(std::find(source.asked.begin(), source.asked.end(), idx), source.asked.end()) << c.what << " " << idx;
        }
    }
}

TEST_F(TableViewTest, RefusesAContainerOfTheCallers) {
    // Its moves would not reach the table, whose cells would then never follow the scroll.
    eng::RefPtr<eng::Node> container(eng::Node::create());
    auto* t = new TableView();
    EXPECT_FALSE(t->initWithDataSource(&source, Size(300, 300), container.get()));
    EXPECT_TRUE(logged("ScrollView: refused a container of the caller's"));
    EXPECT_EQ(container->getParent(), nullptr);
    delete t;
}

}  // namespace
