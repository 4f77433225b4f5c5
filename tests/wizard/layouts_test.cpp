// The sample layouts hold every widget the wizard race screens look up, by the code's own lists.
#include <gtest/gtest.h>

#include "UI/Wizard/WizardLayouts.h"
#include "test_support/layout_lookups.h"
#include "wizard_fixture.h"

namespace wizardtest {
namespace {

TEST_F(WizardTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(WizardLayouts::AllLayoutLookups()));
}

}  // namespace
}  // namespace wizardtest
