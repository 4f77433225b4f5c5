// The sample layouts hold every widget the training screen and the level-up page look up.
#include <gtest/gtest.h>

#include "test_support/layout_lookups.h"
#include "train_fixture.h"

namespace herotraintest {
namespace {

TEST_F(TrainTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(HeroTrainLayouts::AllLayoutLookups()));
}

}  // namespace
}  // namespace herotraintest
