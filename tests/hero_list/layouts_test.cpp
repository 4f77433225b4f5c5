// The sample layouts hold every widget the hero bag, the picker and the filter look up.
#include <gtest/gtest.h>

#include "hero_list_fixture.h"
#include "test_support/layout_lookups.h"

namespace herolisttest {
namespace {

TEST_F(HeroListTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(HeroListLayouts::AllLayoutLookups()));
}

}  // namespace
}  // namespace herolisttest
