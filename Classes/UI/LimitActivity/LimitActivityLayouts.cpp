/*
 * Gathers, on the first call, the widget paths looked up in the limited-activity pop-up and its
 * reward cell, and returns the same list from then on.
 */
#include "UI/LimitActivity/LimitActivityLayouts.h"

#include "UI/SevenDay/SevenDayLayouts.h"

namespace Dunmarrow {
namespace LimitActivityLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = [] {
        using namespace LimitActivityLayout;
        LoginLayouts::SLayoutLookups screen{LimitActivityLayout::kFile, {kCloseBtn, kCountdown}};
        for (int i = 0; i < 5; ++i) {
            // Each tab adds its button, name and dot together: tab 0 gives 6, 6/2 and 6/1.
            screen.paths.push_back(kTabBtns[i]);
            screen.paths.push_back(kTabNames[i]);
            screen.paths.push_back(kTabDots[i]);
        }
        namespace I = SevenDayItemLayout;
        return std::vector<LoginLayouts::SLayoutLookups>{
            screen, {I::kFile, {I::kButton, I::kDescription, I::kProgress, I::kRewards}}};
    }();
    return lookups;
}

}  // namespace LimitActivityLayouts
}  // namespace Dunmarrow
