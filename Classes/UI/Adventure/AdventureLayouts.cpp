/*
 * Builds, for each of the five adventure layouts, the list of widget paths looked up in its file.
 * Fixed widgets go in by name, and children that repeat under several parents go in as paths made
 * by joined. The table is built on the first call, and later calls return the same one.
 */
#include "UI/Adventure/AdventureLayouts.h"

#include <deque>
#include <string>

namespace Dunmarrow {
namespace AdventureLayouts {

namespace {

// "parent/child" paths kept alive for the lookup lists (a deque never moves its elements).
const char* joined(const char* parent, const char* child) {
    static std::deque<std::string> paths;
    // Each call adds an entry without looking for an equal one; the deque stops growing because
    // only the builder below calls this, and it runs once.
    paths.push_back(std::string(parent) + "/" + child);
    return paths.back().c_str();
}

}  // namespace

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = [] {
        std::vector<LoginLayouts::SLayoutLookups> all;
        {
            using namespace CrazyAdventureLayout;
            // Each layout namespace is opened in a block of its own, since names such as kFile
            // occur in all of them and would clash.
            LoginLayouts::SLayoutLookups screen{kFile, {kBackground, kExitBtn, kRankBtn, kRewardBtn, kShopBtn,
                                                        kSweepBtn, kRestartBtn, kWatchBtn, kLabels[0], kLabels[1]}};
            // Three buttons with six children each add 21 paths to the 10 above, such as Btn0 and
            // Btn0/Label.
            for (const char* button : kTaskBtns) {
                screen.paths.push_back(button);
                for (const char* child : {kTaskLabel, kTaskLock, kTaskNew, kTaskStars[0], kTaskStars[1], kTaskStars[2]})
                    screen.paths.push_back(joined(button, child));
            }
            all.push_back(screen);
        }
        {
            using namespace CrazyChangeLayout;
            LoginLayouts::SLayoutLookups change{kFile, {kCloseBtn, kTaskLabel}};
            for (const char* image : kImages) {
                change.paths.push_back(image);
                for (const char* child : {kStoneLabel, kReqLabel, kAtkLabel, kChooseBtn})
                    change.paths.push_back(joined(image, child));
            }
            all.push_back(change);
        }
        all.push_back({CrazyBoxLayout::kFile, {CrazyBoxLayout::kClaimBtn}});
        {
            using namespace CrazyEndLayout;
            LoginLayouts::SLayoutLookups end{kFile, {kStarLabel}};
            for (const char* image : kImages) {
                end.paths.push_back(image);
                for (const char* child : {kHead, kWord, kValue, kBuyBtn}) end.paths.push_back(joined(image, child));
            }
            all.push_back(end);
        }
        {
            using namespace CrazyWatchLayout;
            LoginLayouts::SLayoutLookups watch{kFile, {kCloseBtn}};
            // The child name is the same under all six icons, so only the joined path tells them
            // apart.
            for (const char* icon : kIcons) {
                watch.paths.push_back(icon);
                watch.paths.push_back(joined(icon, kValue));
            }
            all.push_back(watch);
        }
        return all;
    }();
    return lookups;
}

}  // namespace AdventureLayouts
}  // namespace Dunmarrow
