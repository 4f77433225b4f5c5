// The sample layouts hold every widget the breakthrough page and its panel look up, by the
// code's own lists.
#include <gtest/gtest.h>

#include "UI/HeroTrain/Breakthrough/BreakLayouts.h"
#include "break_fixture.h"
#include "test_support/layout_lookups.h"

namespace trainbreaktest {
namespace {

TEST_F(BreakTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(TrainBreakLayouts::AllLayoutLookups()));
}

}  // namespace
}  // namespace trainbreaktest
