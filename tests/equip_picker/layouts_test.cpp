// The sample layouts hold every widget the picker, the lists and the confirmation look up.
#include <gtest/gtest.h>

#include "picker_fixture.h"
#include "test_support/layout_lookups.h"

namespace equippickertest {
namespace {

TEST_F(PickerTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(EquipPickerLayouts::AllLayoutLookups()));
}

}  // namespace
}  // namespace equippickertest
