// The sample layouts hold every widget the contest screens look up, by the code's own lists.
#include <gtest/gtest.h>

#include "UI/Competition/CompetitionLayouts.h"
#include "deck_fixture.h"
#include "test_support/layout_lookups.h"

namespace competitiontest {
namespace {

TEST_F(DeckTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(CompetitionLayouts::AllLayoutLookups()));
}

}  // namespace
}  // namespace competitiontest
