/*
 * Builds the table that pairs the detail layout file with the widget paths looked up in it. The
 * fixed paths come from the header constants, and those of the set members and bonus texts are
 * composed from their tags and parked in a store that keeps their characters alive.
 */
#include "UI/Equip/Detail/EquipDetailLayouts.h"

#include <deque>
#include <string>

namespace Dunmarrow {
namespace EquipDetailLayouts {

namespace {

// The lists hold const char*: the generated paths live as long as the program.
const char* keep(std::string path) {
    static std::deque<std::string> paths;  // a deque never moves what it holds
    paths.push_back(std::move(path));
    return paths.back().c_str();
}

std::vector<const char*> detailPaths() {
    using namespace EquipInfoLayout;
    std::vector<const char*> p = {kName,         kDescription,  kPicture,     kCloseBtn,    kChangeBtn,
                                  kScroll,       kMainName,     kMainValue,   kEnhanceLevel, kEnhanceBtn,
                                  kRefineName1,  kRefineValue1, kRefineName2, kRefineValue2, kRefineLevel,
                                  kRefineBtn,    kSuitGroup,    kSuitName};
    const std::string suit = kSuitGroup;
    // Member 0 gives "14/3/1/3" and "14/3/1/2", member 3 gives "14/3/4/3" and "14/3/4/2".
    for (int k = 0; k < kMembers; ++k) {
        const std::string member = suit + "/" + std::to_string(kMemberFirstTag + k);
        p.push_back(keep(member + "/" + std::to_string(kMemberPicture)));
        p.push_back(keep(member + "/" + std::to_string(kMemberName)));
    }
    for (int b = 0; b < kBonuses; ++b) p.push_back(keep(suit + "/" + std::to_string(kBonusFirstTag + b)));
    return p;
}

}  // namespace

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    // Built on the first call only, so the path store does not grow with later calls.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {{EquipInfoLayout::kFile, detailPaths()}};
    return lookups;
}

}  // namespace EquipDetailLayouts
}  // namespace Dunmarrow
