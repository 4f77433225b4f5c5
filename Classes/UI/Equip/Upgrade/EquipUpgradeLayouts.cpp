/*
 * Builds one table that pairs each pop-up's layout file with the widget tags looked up in it. The
 * tags of the images hidden at construction are not named constants, so they are generated as text
 * and appended to the named ones.
 */
#include "UI/Equip/Upgrade/EquipUpgradeLayouts.h"

#include <deque>
#include <string>

namespace Dunmarrow {
namespace EquipUpgradeLayouts {

namespace {

// The lists hold const char*: the generated paths live as long as the program.
const char* keep(std::string path) {
    static std::deque<std::string> paths;  // a deque never moves what it holds
    // The pointer returned must stay valid after later additions: a short string can keep its
    // characters inside the object itself, so moving the object would leave the pointer dangling.
    paths.push_back(std::move(path));
    return paths.back().c_str();
}

std::vector<const char*> withHidden(std::vector<const char*> p, int first, int count) {
    // With first 50 and count 5 this appends "50" to "54".
    for (int i = 0; i < count; ++i) p.push_back(keep(std::to_string(first + i)));
    return p;
}

}  // namespace

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    // Built once, on the first call, so the kept paths do not grow with later calls.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = [] {
        std::vector<LoginLayouts::SLayoutLookups> all;
        {
            using namespace EquipEnhanceLayout;
            all.push_back({kFile, withHidden({kName, kPicture, kMainValue, kEnhanceLevel, kCost, kNextLevel, kNextValue,
                                              kNextText, kNextValueText, kCloseBtn, kEnhanceBtn, kAutoAddBtn},
                                             kFirstHiddenTag, kHiddenImages)});
        }
        {
            using namespace EquipRefineLayout;
            all.push_back({kFile, withHidden({kPicture, kName, kRefineLevel, kProp1Name, kProp1Value, kProp2Name,
                                              kProp2Value, kNextLevel, kNextProp1Name, kNextProp1Value, kNextProp2Name,
                                              kNextProp2Value, kGold, kStones, kStoneName, kStonesOwned, kNextText,
                                              kNextPropText, kNextBlock, kRefineBtn, kCloseBtn},
                                             kFirstHiddenTag, kHiddenImages)});
        }
        return all;
    }();
    return lookups;
}

}  // namespace EquipUpgradeLayouts
}  // namespace Dunmarrow
