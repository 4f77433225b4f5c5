// The sample layouts hold every widget the quiz screens look up, by the code's own lists.
#include <gtest/gtest.h>

#include "UI/Quiz/QuizLayouts.h"
#include "quiz_fixture.h"
#include "test_support/layout_lookups.h"

namespace quiztest {
namespace {

TEST_F(QuizTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(QuizLayouts::AllLayoutLookups()));
}

}  // namespace
}  // namespace quiztest
