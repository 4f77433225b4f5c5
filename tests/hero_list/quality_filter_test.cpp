// The quality filter: OK runs the callback only with a box ticked, the ticked qualities in
// order 2, 3, 4 while the box still exists, All ticks every box; the box goes without a trace.
#include <gtest/gtest.h>

#include "UI/HeroList/QualityFilterLayer.h"
#include "engine/ui/bar_widgets.h"
#include "hero_list_fixture.h"

namespace herolisttest {
namespace {

using LoginLayouts::FindWidget;

// Records what the callback sees: how often it ran and which qualities the box reported at that
// moment.
class QualityFilter : public HeroListTest {
protected:
    QualityFilterLayer* open() {
        QualityFilterLayer* filter = QualityFilterLayer::create();
        if (!filter) return nullptr;
        // The lambda holds a plain pointer to the filter, which is good only while the box exists;
        // the qualities are therefore copied into seen_ inside the call, not read after OK.
        filter->setQualityFilterCallback([this, filter] {
            ++calls_;
            seen_ = filter->GetSelectedQualities();
        });
        scene_->Add2ndNodeChild(filter);
        frame(0.01f);
        return filter;
    }
    int calls_ = 0;
    std::vector<int> seen_;
};

TEST_F(QualityFilter, OkRunsTheCallbackWithTheTickedQualitiesOnly) {
    // Box index i stands for quality i + 2, so box 1 gives 3. The third case ticks box 2 before
    // box 0 and still expects {2, 4}: the result follows quality, not the order of ticking.
    const struct {
        const char* name;
        std::vector<int> tick;  // box indexes 0..2
        bool all;
        std::vector<int> qualities;
    } cases[] = {
        {"nothing ticked", {}, false, {}},
        {"the second box", {1}, false, {3}},
        {"first and third", {2, 0}, false, {2, 4}},
        {"all", {}, true, {2, 3, 4}},
    };
    for (const auto& c : cases) {
        calls_ = 0;
        seen_.clear();
        // Counted anew before each box opens, to be matched once it has gone.
        const size_t handlers = director()->getTouchDispatcher()->handlerCount();
        QualityFilterLayer* filter = open();
        ASSERT_NE(filter, nullptr) << c.name;
        // A new box starts with nothing ticked, whatever the case before it chose.
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(filter->box(i)->getSelectedState()) << c.name;
        for (int i : c.tick) tap(filter->box(i));
        if (c.all) tap(FindWidget(filter->getLayoutRoot(), QualityFilterLayout::kAllBtn));
        tap(FindWidget(filter->getLayoutRoot(), QualityFilterLayout::kOkBtn));
        frame(0.01f);
        // With nothing ticked the callback stays silent, yet the checks below still expect the box
        // to close. For All, the single call shows that ticking every box does not run it three
        // times.
        EXPECT_EQ(calls_, c.qualities.empty() ? 0 : 1) << c.name;
        EXPECT_EQ(seen_, c.qualities) << c.name;
        // The filter pointer is not used from here on; the overlay's children are searched by type
        // instead.
        for (eng::Node* child : scene_->getSecondNode()->getChildren())
            EXPECT_EQ(dynamic_cast<QualityFilterLayer*>(child), nullptr) << c.name;
        EXPECT_EQ(director()->getTouchDispatcher()->handlerCount(), handlers) << c.name;
    }
}

}  // namespace
}  // namespace herolisttest
