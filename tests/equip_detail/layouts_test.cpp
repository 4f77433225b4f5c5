// The sample layout holds every widget the equipment detail looks up, by the code's own list.
#include <gtest/gtest.h>

#include "UI/Equip/Detail/EquipDetailLayouts.h"
#include "home_bars/home_fixture.h"
#include "test_support/layout_lookups.h"

namespace equipdetailtest {
namespace {

class EquipDetailLayouts : public homebarstest::HomeTest {};

TEST_F(EquipDetailLayouts, TheLayoutHoldsEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(Dunmarrow::EquipDetailLayouts::AllLayoutLookups()));
}

}  // namespace
}  // namespace equipdetailtest
