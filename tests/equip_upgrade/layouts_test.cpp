// The sample layouts hold every widget the enhance and refine pop-ups look up, by the code's own lists.
#include <gtest/gtest.h>

#include "UI/Equip/Upgrade/EquipUpgradeLayouts.h"
#include "test_support/layout_lookups.h"
#include "upgrade_fixture.h"

namespace equipupgradetest {
namespace {

TEST_F(UpgradeTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(EquipUpgradeLayouts::AllLayoutLookups()));
}

}  // namespace
}  // namespace equipupgradetest
