/*
 * Builds the widget paths that the evolution page and its animation look up, one list per layout
 * file. The path helpers join tag constants with slashes, and keep() gives the resulting strings
 * lasting storage because the lists carry bare pointers. AllLayoutLookups fills both lists on its
 * first call and returns the same object from then on.
 */
#include "UI/HeroTrain/Evolution/EvolutionLayouts.h"

#include <deque>
#include <string>

namespace Dunmarrow {
namespace EvolutionLayouts {

namespace {

// The lists hold const char*: the generated paths live as long as the program.
const char* keep(std::string path) {
    // Short strings hold their characters inside the string object, so a container that moved its
    // elements while growing would leave earlier returned pointers dangling.
    static std::deque<std::string> paths;  // a deque never moves what it holds
    paths.push_back(std::move(path));
    return paths.back().c_str();
}

const char* path(int tag) { return keep(std::to_string(tag)); }
const char* path(int tag, int child) { return keep(std::to_string(tag) + "/" + std::to_string(child)); }
const char* path(int tag, int child, int grandchild) {
    return keep(std::to_string(tag) + "/" + std::to_string(child) + "/" + std::to_string(grandchild));
}

std::vector<const char*> pagePaths() {
    using namespace EvolutionLayout;
    std::vector<const char*> p = {path(kEvolveBtn), path(kLevelNeed), path(kGoldCost), path(kTitleStrip), path(kName)};
    // For k = 2 this gives "7/1", "7/2", "7/3" and "16", the button's tag in the file rather than
    // the page's own.
    for (int k = 0; k < kSlots; ++k) {
        for (int child : {kSlotLack, kSlotNeeded, kSlotOwned}) p.push_back(path(kFirstSlot + k, child));
        p.push_back(path(kFirstSourceFile + k));
    }
    for (int i = 0; i < kStars; ++i) p.push_back(path(kFirstStar + i));
    for (int i = 0; i < kValueRows; ++i) p.push_back(path(kFirstValueRow + i, kValueLabel));
    return p;
}

std::vector<const char*> circlePaths() {
    using namespace EvolutionCircleLayout;
    std::vector<const char*> p = {path(kResultPanel, kNameBefore), path(kResultPanel, kNameAfter), path(kHeroPicture),
                                  path(kNewSkill, kSkillDescription), path(kNewSkill, kSkillName)};
    // Row i = 0 gives "5/1/2" and "5/1/3".
    for (int i = 0; i < 4; ++i)
        for (int child : {kValueAfter, kValueGain}) p.push_back(path(kResultPanel, kFirstValueRow + i, child));
    return p;
}

}  // namespace

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {EvolutionLayout::kFile, pagePaths()},
        {EvolutionCircleLayout::kFile, circlePaths()},
    };
    return lookups;
}

}  // namespace EvolutionLayouts
}  // namespace Dunmarrow
