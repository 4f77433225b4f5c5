// The sample layouts hold every widget the shop pop-ups look up, by the code's own lists.
#include <gtest/gtest.h>

#include "UI/Shop/Recharge/RechargeLayouts.h"
#include "recharge_fixture.h"
#include "test_support/layout_lookups.h"

namespace shoprechargetest {
namespace {

TEST_F(RechargeTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(RechargeLayout::AllLayoutLookups()));
}

}  // namespace
}  // namespace shoprechargetest
