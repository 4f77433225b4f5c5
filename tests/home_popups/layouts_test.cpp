// The sample layouts hold every widget the home pop-ups look up, by the code's own lists.
#include <gtest/gtest.h>

#include "UI/Home/HomeLayouts.h"
#include "popups_fixture.h"
#include "test_support/layout_lookups.h"

namespace homepopupstest {
namespace {

TEST_F(PopupTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(HomeLayouts::PopupLayoutLookups()));
}

}  // namespace
}  // namespace homepopupstest
