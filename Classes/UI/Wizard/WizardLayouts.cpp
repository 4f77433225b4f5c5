/*
 * Gathers the path constants of the header into one list with an entry per layout file, each
 * holding the file and its widget paths. A path added to the header is missing from the list until
 * it is added here too.
 */
#include "UI/Wizard/WizardLayouts.h"

namespace Dunmarrow {
namespace WizardLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    // Built on the first call only; later calls get a reference to the same list.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = [] {
        std::vector<LoginLayouts::SLayoutLookups> l;
        {
            using namespace EventWizardLayout;
            // Each block opens a single layout namespace, because names such as kFile would be
            // ambiguous with two open.
            l.push_back({kFile, {kRaceBtn, kRankBtn, kRewardBtn, kReturnBtn}});
        }
        {
            using namespace WizardRaceLayout;
            LoginLayouts::SLayoutLookups race{kFile, {kBackBtn, kStartBtn, kStartLabel}};
            // Adds four paths a panel, "4", "4/2", "4/3", "4/5" for the first, so the entry ends
            // with 15.
            for (int i = 0; i < 3; ++i)
                for (const char* p : {kPanel[i], kPlaceDigit[i], kPlaceBadge[i], kValue[i]}) race.paths.push_back(p);
            l.push_back(race);
        }
        l.push_back({WizardJoinLayout::kFile, {WizardJoinLayout::kList, WizardJoinLayout::kNextBtn}});
        {
            using namespace WizardJoinItemLayout;
            l.push_back({kFile, {kBack, kPortrait, kName, kLevel, kBattleValue}});
        }
        {
            using namespace WizardRoundItemLayout;
            l.push_back({kFile, {kBack, kPlace, kPortrait, kName, kLevel, kLastTime, kPreRank, kRankChange, kTotalTime}});
        }
        {
            using namespace WizardEndLayout;
            LoginLayouts::SLayoutLookups end{kFile, {kButton}};
            for (const char* p : kLabel) end.paths.push_back(p);
            l.push_back(end);
        }
        return l;
    }();
    return lookups;
}

}  // namespace WizardLayouts
}  // namespace Dunmarrow
