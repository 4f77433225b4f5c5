// The sample layouts hold every widget the item bag looks up, by the code's own lists.
#include <gtest/gtest.h>

#include "UI/Item/ItemBagLayouts.h"
#include "home_bars/home_fixture.h"
#include "test_support/layout_lookups.h"

namespace itembagtest {
namespace {

class ItemBagLayouts : public homebarstest::HomeTest {};

TEST_F(ItemBagLayouts, TheLayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(Dunmarrow::ItemBagLayouts::AllLayoutLookups()));
}

}  // namespace
}  // namespace itembagtest
