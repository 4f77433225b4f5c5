// The sample layouts hold every widget the hero detail library looks up, by the code's own lists.
#include <gtest/gtest.h>

#include "UI/HeroDetail/HeroDetailLayouts.h"
#include "detail_fixture.h"
#include "test_support/layout_lookups.h"

namespace herodetailtest {
namespace {

TEST_F(DetailTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(HeroDetailLayouts::AllLayoutLookups()));
}

}  // namespace
}  // namespace herodetailtest
