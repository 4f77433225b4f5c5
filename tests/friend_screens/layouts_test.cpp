// The sample layouts hold every widget the friend screens look up, by the code's own lists.
#include <gtest/gtest.h>

#include "UI/Friend/FriendLayouts.h"
#include "home_bars/home_fixture.h"
#include "test_support/layout_lookups.h"

namespace friendtest {
namespace {

class FriendLayouts : public homebarstest::HomeTest {};

TEST_F(FriendLayouts, TheLayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(Dunmarrow::FriendLayouts::AllLayoutLookups()));
}

}  // namespace
}  // namespace friendtest
