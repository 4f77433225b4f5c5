// The sample layouts hold every widget the evolution page and the animation look up.
#include <gtest/gtest.h>

#include "evolve_fixture.h"
#include "test_support/layout_lookups.h"

namespace trainevolvetest {
namespace {

TEST_F(EvolveTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(EvolutionLayouts::AllLayoutLookups()));
}

}  // namespace
}  // namespace trainevolvetest
