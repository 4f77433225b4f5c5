// The sample layouts hold every widget the result show and the preview look up.
#include <gtest/gtest.h>

#include "UI/Summon/Show/SummonShowLayouts.h"
#include "show_fixture.h"
#include "test_support/layout_lookups.h"

namespace summonshowtest {
namespace {

TEST_F(ShowTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(SummonShowLayouts::AllLayoutLookups()));
}

}  // namespace
}  // namespace summonshowtest
