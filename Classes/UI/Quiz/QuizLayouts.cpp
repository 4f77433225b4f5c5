/*
 * Builds one table that pairs each quiz layout file with the widget paths looked up in it. Paths
 * joined at run time are stored for the life of the program, because the table holds bare
 * pointers.
 */
#include "UI/Quiz/QuizLayouts.h"

#include <deque>
#include <string>

namespace Dunmarrow {
namespace QuizLayouts {

namespace {

// The lists hold const char*: the generated paths live as long as the program.
const char* keep(std::string path) {
    // In a vector, growth could move short strings and leave earlier c_str() pointers dangling.
    static std::deque<std::string> paths;  // a deque never moves what it holds
    paths.push_back(std::move(path));
    return paths.back().c_str();
}

std::vector<const char*> duelPaths() {
    using namespace PkDuelLayout;
    std::vector<const char*> p = {kGrabBtn,      kChangeBtn,    kImageOther, kRoundNum, kLabelDc, kMyRightNum,
                                  kOtherRightNum, kResponderNum, kChangeNum,  kTitle,    kTime,    kBar};
    // Each button adds two entries, its own path and that path joined to the label's name by a
    // slash.
    for (const char* button : kAnswerBtn) {
        p.push_back(button);
        p.push_back(keep(std::string(button) + "/" + kAnswerLabel));
    }
    return p;
}

}  // namespace

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    // Built on the first call only, so the stored paths are not added again by later calls.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {PkDuelLayout::kFile, duelPaths()},
        {PkWaitLayout::kFile, {PkWaitLayout::kImage}},
        {PkEndLayout::kFile,
         {PkEndLayout::kExitBtn, PkEndLayout::kIconBtn, PkEndLayout::kIcon, PkEndLayout::kPoints, PkEndLayout::kBonus,
          PkEndLayout::kResultImage, PkEndLayout::kDigit[0], PkEndLayout::kDigit[1], PkEndLayout::kDigit[2]}},
        {PkInfoLayout::kFile, {PkInfoLayout::kCloseBtn}},
    };
    return lookups;
}

}  // namespace QuizLayouts
}  // namespace Dunmarrow
