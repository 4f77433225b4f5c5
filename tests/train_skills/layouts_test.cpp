// The sample layouts hold every widget the skills and ShengGe pages look up, by the code's lists.
#include <gtest/gtest.h>

#include "UI/HeroTrain/Skills/TrainSkillsLayouts.h"
#include "test_support/layout_lookups.h"
#include "train_fixture.h"

namespace trainskillstest {
namespace {

TEST_F(TrainPageTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(TrainSkillsLayouts::AllLayoutLookups()));
}

}  // namespace
}  // namespace trainskillstest
