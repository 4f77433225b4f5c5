/*
 * Expands the pages' widget constants into lookup paths, one list for each layout file. The lists
 * are built on the first call and shared afterwards; since they store bare pointers, paths put
 * together at run time must go through keep.
 */
#include "UI/HeroTrain/Skills/TrainSkillsLayouts.h"

#include <deque>
#include <string>

namespace Dunmarrow {
namespace TrainSkillsLayouts {

namespace {

// The lists hold const char*: the generated paths live as long as the program.
const char* keep(std::string path) {
    static std::deque<std::string> paths;  // a deque never moves what it holds
    paths.push_back(std::move(path));
    // Short paths such as 7/1 usually sit inside the string object itself, so a container that
    // moved its strings would leave the earlier pointers dangling.
    return paths.back().c_str();
}

std::vector<const char*> skillPaths() {
    using namespace SkillPageLayout;
    std::vector<const char*> p = {kBuyBtn, kPoints, kRecovery, kFullPoints};
    for (int i = 0; i < kPositions; ++i) {
        const std::string panel = std::to_string(kPanelFirstTag + i);
        p.push_back(keep(panel));
        // Position 2 gives panel 9, with children such as 9/1 for the icon and 9/102 for the
        // button.
        for (int child : {kIcon, kDescription, kState, kName, kLevel, kCost, kButtonTagBase + i})
            p.push_back(keep(panel + "/" + std::to_string(child)));
    }
    return p;
}

std::vector<const char*> shengGePaths() {
    using namespace ShengGePageLayout;
    std::vector<const char*> p = {kOneStepBtn, kAllStepsBtn, kProgressBar, kProgress, kOwned,     kStepCost,
                                  kAllCost,    kMaxMark,     kLevel,       kNextPanel, kNextLevel, kCurrentPanel};
    // Gives 16/4 to 16/6 for the next level and 50/4 to 50/6 for the current one.
    for (const char* panel : {kNextPanel, kCurrentPanel})
        for (int k = 0; k < kBonuses; ++k) p.push_back(keep(std::string(panel) + "/" + std::to_string(kBonusFirstTag + k)));
    return p;
}

}  // namespace

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {SkillPageLayout::kFile, skillPaths()},
        {ShengGePageLayout::kFile, shengGePaths()},
    };
    return lookups;
}

}  // namespace TrainSkillsLayouts
}  // namespace Dunmarrow
