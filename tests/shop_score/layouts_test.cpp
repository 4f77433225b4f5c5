// The sample layouts hold every widget the shop screens look up, by the code's own lists.
#include "UI/Shop/Score/ShopScoreLayouts.h"
#include "shop_fixture.h"
#include "test_support/layout_lookups.h"

namespace shopscoretest {
namespace {

TEST_F(ShopTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(ShopScoreLayouts::AllLayoutLookups()));
}

}  // namespace
}  // namespace shopscoretest
