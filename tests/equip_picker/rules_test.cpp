// The change a move reports: rate kinds in hundredths, other kinds whole, a float difference
// that lands just under a whole number still counted as that number.
#include <gtest/gtest.h>

#include "UI/Equip/Picker/EquipPickerRules.h"

namespace equippickertest {
namespace {

using Dunmarrow::EquipPicker::MoveChangeForShow;

TEST(MoveChange, RateKindsInHundredthsOtherKindsWhole) {
    struct SCase {
        int kind;
        float before, after;
        int expected;
    };
    const SCase cases[] = {
        {1, 100.f, 145.f, 45},      // attack
        {0, 900.f, 899.5f, 0},      // HP, less than one lost
        {3, 0.1f, 0.15f, 5},        // critical rate: 0.05 is 5
        {4, 0.5f, 0.55f, 5},        // critical damage
        {6, 0.f, 0.03f, 3},         // anti-critical rating, a rate kind too
        {5, 100.f, 103.f, 3},       // speed is not
        {3, 0.15f, 0.1f, -5},       // taking off
        {7, 0.f, 0.004f, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(MoveChangeForShow(c.kind, c.before, c.after), c.expected);
    }
}

}  // namespace
}  // namespace equippickertest
