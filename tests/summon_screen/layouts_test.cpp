// The sample layouts hold every widget the summon screen and the rate pop-ups look up.
#include <gtest/gtest.h>

#include "summon_fixture.h"
#include "test_support/layout_lookups.h"

namespace summontest {
namespace {

TEST_F(SummonTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(SummonLayouts::AllLayoutLookups()));
}

}  // namespace
}  // namespace summontest
