// The sample layouts hold every widget the home screens look up, by the code's own lists.
#include <gtest/gtest.h>

#include "UI/Home/HomeLayouts.h"
#include "home_fixture.h"
#include "test_support/layout_lookups.h"

namespace homebarstest {
namespace {

TEST_F(HomeTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(HomeLayouts::AllLayoutLookups()));
}

}  // namespace
}  // namespace homebarstest
