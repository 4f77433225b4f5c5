// The sample layouts hold every widget the events hub and its pages look up, and the hub's tab
// list its eleven check boxes with their red dots.
#include <gtest/gtest.h>

#include "events_fixture.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_reader.h"
#include "test_support/layout_lookups.h"

namespace eventstest {
namespace {

TEST_F(EventsTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(EventLayouts::AllLayoutLookups()));
    eng::ui::Layout* root = eng::ui::LayoutReader::loadPanel(EventMainLayout::kFile);
    ASSERT_NE(root, nullptr);
    root->retain();
    auto* list = LoginLayouts::Find<eng::ui::ListView>(root, EventMainLayout::kTabList);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), static_cast<size_t>(EventMainLayout::kTabCount));
    for (eng::ui::Widget* item : list->getItems()) {
        EXPECT_NE(dynamic_cast<eng::ui::CheckBox*>(item), nullptr) << item->getName();
        EXPECT_NE(dynamic_cast<eng::ui::ImageView*>(item->getChildWidgetByTag(EventMainLayout::kRedDotTag)), nullptr)
            << item->getName();
    }
    root->release();
    eng::AutoreleasePool::instance().drain();
}

}  // namespace
}  // namespace eventstest
