// The sample layouts hold every widget the chat screen looks up, by the code's own lists.
#include <gtest/gtest.h>

#include "UI/Chat/Screen/ChatScreenLayouts.h"
#include "chat_fixture.h"
#include "test_support/layout_lookups.h"

namespace chatscreentest {
namespace {

TEST_F(ChatTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(ChatScreenLayouts::AllLayoutLookups()));
}

}  // namespace
}  // namespace chatscreentest
