/*
 * Builds one entry per layout file, pairing the file with the widget paths looked up in it. The
 * list is made on the first call and then handed out by reference, so every caller reads the same
 * copy.
 */
#include "UI/SevenDay/SevenDayLayouts.h"

namespace Dunmarrow {
namespace SevenDayLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = [] {
        using namespace SevenDayLayout;
        LoginLayouts::SLayoutLookups carnival{SevenDayLayout::kFile, {kCloseBtn, kCountdown, kAllRewardBtn}};
        // The button and dot paths come from the header's arrays: 3 + 3 + 7 + 7 join the 3 named
        // above, 23 in all.
        for (const char* p : kPageBtns) carnival.paths.push_back(p);
        for (const char* p : kPageDots) carnival.paths.push_back(p);
        for (const char* p : kDayBtns) carnival.paths.push_back(p);
        for (const char* p : kDayDots) carnival.paths.push_back(p);
        namespace I = SevenDayItemLayout;
        namespace A = SevenDayAllRewardLayout;
        return std::vector<LoginLayouts::SLayoutLookups>{
            carnival,
            {I::kFile, {I::kButton, I::kDescription, I::kProgress, I::kRewards}},
            {A::kFile,
             {A::kCloseBtn, A::kScroll, A::kPercentOf100, A::kLevelCount, A::kPercent, A::kNextCount, A::kNextPercent,
              A::kClaimBtn, A::kRewardImage, A::kRewardLabel}},
        };
    }();
    return lookups;
}

}  // namespace SevenDayLayouts
}  // namespace Dunmarrow
