// The sample layouts hold every widget the stage result screens look up, by the code's own lists.
#include <gtest/gtest.h>

#include "UI/Stage/results/ResultLayouts.h"
#include "results_fixture.h"
#include "test_support/layout_lookups.h"

namespace stageresultstest {
namespace {

TEST_F(ResultsTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(ResultLayouts::AllLayoutLookups()));
}

}  // namespace
}  // namespace stageresultstest
