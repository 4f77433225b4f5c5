// The sample layouts hold every widget the equipment bag and its rows look up.
#include <gtest/gtest.h>

#include "equip_bag_fixture.h"
#include "test_support/layout_lookups.h"

namespace equipbagtest {
namespace {

TEST_F(EquipBagTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(EquipBagLayouts::AllLayoutLookups()));
}

}  // namespace
}  // namespace equipbagtest
