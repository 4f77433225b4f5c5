/*
 * Drives the table view with simulated touches and checks which gestures count as taps, where a
 * drag comes to rest, and how far a request for a given cell scrolls. The fixture's make() builds
 * a table over a shared data source that also acts as its delegate. Taps end up in cells.touched
 * and press feedback in presses, so a test clears both before the gesture it wants to measure.
 * Movement over time is produced by stepping the director by hand, which makes the snap positions
 * exact. A separate test covers the hit test for single nodes.
 */
#include "UI/Common/TableviewEX.h"

#include <cmath>

#include "engine/director.h"
#include "engine_ui/ui_fixture.h"

namespace {

using Dunmarrow::CTableViewEX;
using Dunmarrow::STouchCellInfo;
using eng::Size;
using eng::TableView;
using eng::TableViewCell;
using eng::Vec2;

// Ten cells of 100 x 100; a 300-point view along the scroll direction.
struct Cells : eng::TableViewDataSource, eng::TableViewDelegate {
    // Read by the table when it loads its data, so a new value needs a reloadData() or a new table
    // to take effect.
    unsigned int count = 10;
    std::vector<int> touched;
    Size cellSizeForTable(TableView*) override { return Size(100, 100); }
    unsigned int numberOfCellsInTableView(TableView*) override { return count; }
    // dequeueCell gives null while no cell is free for reuse, and a new one is created then. The
    // index is not needed because the cells have no content.
    TableViewCell* tableCellAtIndex(TableView* table, unsigned int) override {
        TableViewCell* cell = table->dequeueCell();
        return cell ? cell : TableViewCell::create();
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
};

class TableViewExTest : public uitest::UiFixture {
protected:
    // The direction, the delegate and the cells are in place before the table joins the scene. Ten
    // cells make the content 1000 points long in a view of 300, so the offset runs from -700 to 0.
    CTableViewEX* make(eng::ScrollViewDirection direction) {
        const bool horizontal = direction == eng::ScrollViewDirection::Horizontal;
        CTableViewEX* t = CTableViewEX::create(&cells, horizontal ? Size(300, 100) : Size(100, 300));
        t->setDirection(direction);
        t->setDelegate(&cells);
        t->reloadData();
        scene->addChild(t);
        // The press feedback records (cell index, pressed) each time it is called.
        t->setScaleSpriteCallback(eng::CallFuncND::create(
            [this](eng::Node*, void* data) {
                // The callback receives the pointer given as the last argument below, as a void
                // pointer, so the cast must name the type that getPTouch() really points to.
                auto* info = static_cast<STouchCellInfo*>(data);
                presses.push_back({info->iIdx, info->bPressed});
            },
            t->getPTouch()));
        return t;
    }
    void step(float seconds) { eng::Director::getInstance()->mainLoop(seconds); }

    Cells cells;
    std::vector<std::pair<int, int>> presses;
};

// The finger starts at x = 150, in the middle of cell 1. At 144 and at 143 it is still over that
// cell, so the distance moved, and not the cell under the finger, separates the second case from
// the third.
TEST_F(TableViewExTest, TapToleratesLessThanSevenPointsAndPressFeedbackFollowsTheFinger) {
    struct Case {
        float move;
        bool tap;
        std::vector<std::pair<int, int>> presses;
    } cases[] = {
        {0, true, {{1, 1}}},
        // Flagged as moved by the scroll view, still a tap; the move clears the pressed look.
        {-6, true, {{1, 1}, {1, 0}}},
        // Not a tap: the end clears the pressed look once more.
        {-7, false, {{1, 1}, {1, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        CTableViewEX* t = make(eng::ScrollViewDirection::Horizontal);
        cells.touched.clear();
        presses.clear();
        lines.clear();
        touches()->touchBegan(0, Vec2(150, 50));
        if (c.move != 0) touches()->touchMoved(0, Vec2(150 + c.move, 50));
        touches()->touchEnded(0, Vec2(150 + c.move, 50));
        EXPECT_EQ(cells.touched, c.tap ? std::vector<int>{1} : std::vector<int>{}) << c.move;
        EXPECT_EQ(presses, c.presses) << c.move;
        // The table keeps the touch after a tap and holds none after a rejected gesture.
        EXPECT_EQ(t->getTheTouch() != nullptr, c.tap) << c.move;
        EXPECT_EQ(logged("not IsEntertableCellTouched for scale table"), !c.tap) << c.move;
        // Takes the table out of the scene so that the next round's touches meet the new table
        // alone.
        t->removeFromParent();
    }
}

// With cells of 100 points, -260 lies 60 points into cell 2 and goes on to -300, while -230 lies
// 30 points in and returns to -200. The vertical rows measure from -700: -640 is 60 points away
// and goes on to -600, -670 is 30 points away and goes back.
TEST_F(TableViewExTest, SnapsToTheNearerCellBoundaryAfterADrag) {
    struct Case {
        eng::ScrollViewDirection direction;
        float restsAt;  // offset along the scroll axis when the finger lifts
        float drag;     // signed finger movement along the axis
        float snapsTo;
    } cases[] = {
        // Horizontal, threshold 0.5: 60 points into a cell goes on, 30 goes back, either way.
        {eng::ScrollViewDirection::Horizontal, -260, -20, -300},
        {eng::ScrollViewDirection::Horizontal, -260, 20, -300},
        {eng::ScrollViewDirection::Horizontal, -230, -20, -200},
        {eng::ScrollViewDirection::Horizontal, -230, 20, -200},
        // Vertical, counted from the top (minimum offset -700).
        {eng::ScrollViewDirection::Vertical, -640, 20, -600},
        {eng::ScrollViewDirection::Vertical, -670, -20, -700},
        // Already on a boundary (within one point): left where it is.
        {eng::ScrollViewDirection::Horizontal, -300, -20, -300},
        {eng::ScrollViewDirection::Horizontal, -301, 20, -301},
    };
    for (const Case& c : cases) {
        const bool horizontal = c.direction == eng::ScrollViewDirection::Horizontal;
        CTableViewEX* t = make(c.direction);
        t->setEnableAdjust(true);
        const Vec2 along = horizontal ? Vec2(1, 0) : Vec2(0, 1);
        // Starts where the drag will end at restsAt. For restsAt -260 and a drag of -20 the offset
        // is set to -240, and the finger carries it the remaining 20 points.
        t->setContentOffset(along * (c.restsAt - c.drag));
        const Vec2 from(50, 50);
        touches()->touchBegan(0, from);
        // The 20 points are split into two moves of 10, each of them beyond the tap tolerance of
        // less than 7.
        touches()->touchMoved(0, from + along * (c.drag / 2));
        touches()->touchMoved(0, from + along * c.drag);
        touches()->touchEnded(0, from + along * c.drag);
        auto offset = [&] { return horizontal ? t->getContentOffset().x : t->getContentOffset().y; };
        // If the drag did not leave the content exactly here, the times and halfway points below
        // would be computed from a wrong start, so the test stops.
        ASSERT_FLOAT_EQ(offset(), c.restsAt);

        // The snap runs at 160 points per second: halfway through its time it is halfway there.
        const float distance = std::fabs(c.snapsTo - c.restsAt);
        // From -260 to -300 it is 40 points, which takes 0.25 seconds; after 0.125 seconds the
        // offset should be -280. On a boundary the distance is 0 and both steps have no length.
        const float seconds = distance / 160.0f;
        step(seconds / 2);
        EXPECT_NEAR(offset(), c.restsAt + (c.snapsTo - c.restsAt) / 2, 0.01f) << c.restsAt << " " << c.drag;
        step(seconds / 2);
        EXPECT_NEAR(offset(), c.snapsTo, 0.01f) << c.restsAt << " " << c.drag;
        step(0.5f);  // no deceleration carries it on afterwards
        EXPECT_NEAR(offset(), c.snapsTo, 0.01f) << c.restsAt << " " << c.drag;
        t->removeFromParent();
    }
}

TEST_F(TableViewExTest, ASnapLogsItsMoveAndATapOffTheCellsClearsThePress) {
    CTableViewEX* t = make(eng::ScrollViewDirection::Horizontal);
    t->setEnableAdjust(true);
    t->setContentOffset(Vec2(-240, 0));
    touches()->touchBegan(0, Vec2(50, 50));
    touches()->touchMoved(0, Vec2(40, 50));
    touches()->touchMoved(0, Vec2(30, 50));
    touches()->touchEnded(0, Vec2(30, 50));
    // Two moves of 10 points take the offset from -240 to -260, which leaves 40 points to the
    // boundary at -300.
    EXPECT_TRUE(logged("Offset=-260.000000, MoveDistance = 40.000000"));
    EXPECT_TRUE(logged("Error X=-300.000000"));
    t->removeFromParent();

    // Two cells: the finger lifts, without moving, past the last one.
    cells.count = 2;
    t = make(eng::ScrollViewDirection::Horizontal);
    presses.clear();
    lines.clear();
    cells.touched.clear();
    // Two cells end at x = 200. The finger goes down at 198 in cell 1 and lifts at 203: 5 points
    // are within the tap tolerance, but no cell lies there, so there is no tap and the pressed
    // look is cleared.
    touches()->touchBegan(0, Vec2(198, 50));
    touches()->touchEnded(0, Vec2(203, 50));
    EXPECT_TRUE(cells.touched.empty());
    EXPECT_EQ(presses, (std::vector<std::pair<int, int>>{{1, 1}, {1, 0}}));
    EXPECT_TRUE(logged("not IsEntertableCellTouched for scale table"));
}

// The node's box covers 110 to 160 in world space on both axes, from the parent's 100 plus its own
// 10. The point (105, 105) is past the parent's origin but before the node, and (159, 159) is just
// inside the far corner.
TEST(IsInsideTouch, UsesTheBoxInTheParentsSpace) {
    eng::RefPtr<eng::Node> parent(eng::Node::create());
    parent->setPosition(Vec2(100, 100));
    eng::Node* node = eng::Node::create();
    node->setContentSize(Size(50, 50));
    node->setPosition(Vec2(10, 10));
    parent->addChild(node);
    struct Case {
        Vec2 at;
        bool inside;
    } cases[] = {{Vec2(115, 115), true}, {Vec2(105, 105), false}, {Vec2(165, 120), false}, {Vec2(159, 159), true}};
    for (const Case& c : cases) {
        eng::Touch touch;
        touch.begin(0, c.at);
        EXPECT_EQ(Dunmarrow::isInsideTouch(&touch, node), c.inside) << c.at.x << "," << c.at.y;
    }
    eng::Touch touch;
    touch.begin(0, Vec2(115, 115));
    // A missing node or a missing touch counts as outside.
    EXPECT_FALSE(Dunmarrow::isInsideTouch(&touch, nullptr));
    EXPECT_FALSE(Dunmarrow::isInsideTouch(nullptr, node));
    eng::AutoreleasePool::instance().drain();  // no frame ran: hand the nodes back here
}

// At offset -150 the view covers 150 to 450. Cells 2 and 3 lie wholly inside and cause no
// scrolling; cells 1 and 4 are cut by an edge, so they are brought to the start of the view at
// -100 and -400. Cell 7 needs -700, which is also the limit.
TEST_F(TableViewExTest, TriggerViewIdxScrollsUnlessTheCellIsStrictlyInsideTheView) {
    CTableViewEX* t = make(eng::ScrollViewDirection::Horizontal);
    // At x = -150 cells 1 (first) to 4 (last) are visible.
    struct Case {
        int index;
        float offset;
    } cases[] = {{1, -100}, {2, -150}, {3, -150}, {4, -400}, {7, -700}, {0, 0}};
    for (const Case& c : cases) {
        // Put back in each round, since the expected offsets depend on which cells are visible
        // beforehand.
        t->setContentOffset(Vec2(-150, 0));
        t->triggerViewIdx(c.index);
        EXPECT_EQ(t->getContentOffset(), Vec2(c.offset, 0)) << c.index;
        // The index is remembered even when the view did not have to move.
        EXPECT_EQ(t->getTriggerIdx(), c.index);
    }

    // With no cells there is nothing to scroll to, so the offset must stay as it was.
    cells.count = 0;
    t->reloadData();
    const Vec2 before = t->getContentOffset();
    t->triggerViewIdx(3);
    EXPECT_EQ(t->getContentOffset(), before);
}

TEST_F(TableViewExTest, TopDownListBringsTheCellToTheTopOfTheView) {
    CTableViewEX* t = make(eng::ScrollViewDirection::Vertical);
    t->setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
    t->setContentOffset(t->minContainerOffset());  // the top: cells 0 to 2
    t->triggerViewIdx(5);
    EXPECT_NE(t->cellAtIndex(5), nullptr);
    // The point lies one point below the upper edge of the 300-point view. Converted into the
    // container's space, it must fall into cell 5.
    EXPECT_EQ(t->indexFromOffset(t->getContainer()->convertToNodeSpace(Vec2(50, 299))), 5);
}

// Releasing the feedback must not disable the table: the tap on cell 1 still reaches the delegate
// while the callback stays silent.
TEST_F(TableViewExTest, ReleasedFeedbackIsNotCalledAgain) {
    CTableViewEX* t = make(eng::ScrollViewDirection::Horizontal);
    t->ReleaseParentInfo();
    touches()->tap(Vec2(150, 50));
    EXPECT_TRUE(presses.empty());
    EXPECT_EQ(cells.touched, std::vector<int>{1});
}

}  // namespace
