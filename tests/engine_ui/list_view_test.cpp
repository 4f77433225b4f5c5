/*
 * Checks a list view's scrolling, edge reports, item handling, selection, cloning and bounce. The
 * fixture builds a list of equal items, puts it in a touch group in the scene and collects the
 * edge states its listener receives; the tests then scroll by calls or by simulated drags and
 * compare the states. A state reads as two bits: 1 for items hidden before the view and 2 for
 * items hidden after it, so 3 means both and 0 means that all fit.
 */
#include "engine/ui/scroll_widgets.h"

#include "engine/ui/image_view.h"
#include "engine/ui/touch_group.h"
#include "engine_ui/ui_fixture.h"

namespace {

using namespace eng::ui;
using eng::Vec2;

// A horizontal strip 300 wide at (0, 0) with `n` items of 100 x 100 cloned from a model, in a
// touch group, recording every edge report.
class ListViewTest : public uitest::UiFixture {
protected:
    void build(int n, ScrollDirection direction = ScrollDirection::Horizontal) {
        group = TouchGroup::create();
        list = ListView::create();
        list->setDirection(direction);
        list->setSize(eng::Size(300, 300));
        if (direction == ScrollDirection::Horizontal) list->setSize(eng::Size(300, 100));
        // Set before the items are added, so reports caused by filling the list are recorded too.
        list->setEdgeListener([this](ListView*, int state) { reports.push_back(state); });
        ImageView* model = ImageView::create();
        model->setSize(eng::Size(100, 100));
        model->setTouchEnabled(true);
        list->setItemModel(model);
        for (int i = 0; i < n; ++i) {
            list->pushBackDefaultItem();
            // Tags start at 1 while indices start at 0, so item 3 carries tag 4.
            list->getItem(i)->setTag(i + 1);
        }
        group->addWidget(list);
        scene->addChild(group);
    }
    TouchGroup* group = nullptr;
    ListView* list = nullptr;
    std::vector<int> reports;
};

TEST_F(ListViewTest, EdgeReportFollowsTheContent) {
    EXPECT_EQ(ListView::create()->getEdgeState(), 0);  // before the first report
    build(5);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), 2);  // at the start: items hidden beyond the far end

    // The steps build on each other and must keep their order. Five items take 500 in a view of
    // 300, so the content can move by 200: half way is -100, and the short drag reaches -50. The
    // long drag would pass the start and stops at 0. Removing two items leaves exactly 300, which
    // fits.
    struct Step {
        const char* what;
        std::function<void()> act;
        int state;
    } steps[] = {
        {"to the far end", [this] { list->jumpToRight(); }, 1},
        {"half way", [this] { list->jumpToPercentHorizontal(50); }, 3},
        {"back to the start", [this] { list->jumpToLeft(); }, 2},
        {"drag left 50", [this] { drag(Vec2(250, 50), Vec2(200, 50)); }, 3},
        {"drag far right (no bounce)", [this] { drag(Vec2(50, 50), Vec2(290, 50)); }, 2},
        {"item 4 into view", [this] { list->jumpToItem(4); }, 1},
        {"items removed until all fit", [this] { list->removeItem(0); list->removeItem(0); }, 0},
    };
    for (const auto& s : steps) {
        reports.clear();
        s.act();
        ASSERT_FALSE(reports.empty()) << s.what;
        // A drag may report several times on its way, so the last report is the one compared.
        EXPECT_EQ(reports.back(), s.state) << s.what;
        EXPECT_EQ(list->getEdgeState(), s.state) << s.what;
    }
    // Before the removals the content stood at -200; once all fits it has to return to 0, or the
    // remaining items would stay shifted.
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionX(), 0);
}

TEST_F(ListViewTest, VerticalListStartsAtTheTop) {
    build(5, ScrollDirection::Vertical);
    EXPECT_EQ(list->getEdgeState(), 2);
    // Item 0 is the top row.
    EXPECT_GT(list->getItem(0)->getPositionY(), list->getItem(1)->getPositionY());
    list->jumpToBottom();
    EXPECT_EQ(list->getEdgeState(), 1);
    drag(Vec2(150, 100), Vec2(150, 60));  // finger down: content follows toward the top
    EXPECT_EQ(list->getEdgeState(), 3);
}

TEST_F(ListViewTest, ItemsInsertRemoveAndSelect) {
    build(3);
    Widget* odd = ImageView::create();
    odd->setSize(eng::Size(50, 100));
    odd->setTag(99);
    list->insertCustomItem(odd, 1);
    std::vector<int> tags;
    for (Widget* w : list->getItems()) tags.push_back(w->getTag());
    EXPECT_EQ(tags, (std::vector<int>{1, 99, 2, 3}));
    EXPECT_FLOAT_EQ(list->getItem(2)->getPositionX(), 150 + 50);  // anchor 0.5 of a 100-wide item at 150
    EXPECT_EQ(list->getIndex(odd), 1);
    // With four items, index 4 is the first past the end.
    EXPECT_EQ(list->getItem(4), nullptr);
    EXPECT_EQ(list->getItem(-1), nullptr);

    std::vector<ListViewEventType> events;
    list->addEventListener([&events](eng::Ref*, ListViewEventType t) { events.push_back(t); });
    touches()->tap(Vec2(175, 50));  // the item at 150..250: index 2
    EXPECT_EQ(list->getCurSelectedIndex(), 2);
    EXPECT_EQ(events, (std::vector<ListViewEventType>{ListViewEventType::OnSelectedItemStart,
                                                      ListViewEventType::OnSelectedItemEnd}));

    list->removeItem(1);  // the selection follows its item
    // Removing index 1 moves the selected item from 2 to 1. The two removals after it do not touch
    // that item, and clearing the list resets the selection to -1.
    EXPECT_EQ(list->getCurSelectedIndex(), 1);
    list->removeItem(7);  // out of range: nothing
    list->removeLastItem();
    EXPECT_EQ(list->getItems().size(), 2u);
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getCurSelectedIndex(), -1);
}

TEST_F(ListViewTest, CloneCopiesItemsModelAndListeners) {
    build(4);
    list->setTag(6);
    auto* copy = static_cast<ListView*>(list->clone());
    ASSERT_EQ(copy->getItems().size(), 4u);
    EXPECT_EQ(copy->getItem(3)->getTag(), 4);
    EXPECT_NE(copy->getItem(3), list->getItem(3));
    EXPECT_EQ(copy->getTag(), 6);
    reports.clear();
    copy->jumpToRight();
    // The copy reports to the same listener as the original. Its four items overhang the view by
    // 100, so the jump moves it and gives a single report.
    EXPECT_EQ(reports, std::vector<int>{1});
    // Works only if the item model was copied along with the items.
    copy->pushBackDefaultItem();
    EXPECT_EQ(copy->getItems().size(), 5u);
}

TEST_F(ListViewTest, BounceSpringsBackAfterRelease) {
    build(5);
    list->setBounceEnabled(true);
    drag(Vec2(50, 50), Vec2(110, 50));  // pulled past the start
    // The drag covers 60, but the check asks just for some overshoot, leaving open how far the
    // content follows the finger.
    EXPECT_GT(list->getInnerContainer()->getPositionX(), 0);
    frames(30);
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionX(), 0);
    EXPECT_EQ(list->getEdgeState(), 2);
}

}  // namespace
