/*
 * Builds the table that pairs each layout file with the widget paths looked up in it. Fixed paths
 * come straight from the header constants, while paths numbered by tag are composed as strings and
 * parked in a store that lasts as long as the program, so the lists can hold plain pointers.
 * AllLayoutLookups runs the path builders on its first call and hands out the same table from then
 * on.
 */
#include "UI/HeroDetail/HeroDetailLayouts.h"

#include <deque>
#include <string>

namespace Dunmarrow {
namespace HeroDetailLayouts {

namespace {

// The lists hold const char*: the generated paths live as long as the program.
const char* keep(std::string path) {
    // In a vector, growth would move the strings, and the c_str pointer of a short string stored
    // inside its object would then dangle.
    static std::deque<std::string> paths;  // a deque never moves what it holds
    paths.push_back(std::move(path));
    return paths.back().c_str();
}

// With the current tags this adds "2/50" to "2/54" for the stars and "1/1" to "1/10" for the
// values. For s = 0 it adds "15/1/3" for a slot frame, "15/5/1" for a skill name and "15/10/2/1"
// for a bond description.
std::vector<const char*> heroInfoPaths() {
    using namespace HeroInfoLayout;
    std::vector<const char*> p = {kCloseBtn, kChangeBtn, kBodyPanel, kValuesPanel, kHp, kAttack, kDefence, kName,
                                  kDescription, kLevel, kNumber, kStrength, kRace, kScroll, kBondPanel};
    const std::string body = kBodyPanel, values = kValuesPanel, scroll = kScroll, bonds = kBondPanel;
    for (int i = 0; i < kStars; ++i) p.push_back(keep(body + "/" + std::to_string(kStarFirstTag + i)));
    for (int i = 1; i <= kValueLabels; ++i) p.push_back(keep(values + "/" + std::to_string(i)));
    for (int s = 0; s < 4; ++s) {
        const std::string slot = scroll + "/" + std::to_string(kSlotFirstTag + s);
        for (int child : {kSlotFrame, kSlotPlus, kSlotPicture, kSlotName, kSlotEnhance})
            p.push_back(keep(slot + "/" + std::to_string(child)));
        const std::string skill = scroll + "/" + std::to_string(kSkillFirstTag + s);
        for (int child : {kSkillName, kSkillLevel}) p.push_back(keep(skill + "/" + std::to_string(child)));
        p.push_back(keep(bonds + "/" + std::to_string(kBondFirstTag + s) + "/" + std::to_string(kBondDescription)));
    }
    return p;
}

// The list comes in by value and is extended as a copy. Button 0 adds "9/2" and "9/1", the last
// button "16/2" and "16/1"; with mark set, "9/3" to "16/3" join them.
std::vector<const char*> sourcePaths(std::vector<const char*> p, bool mark) {
    using namespace SourceLayout;
    for (int i = 0; i < kButtons; ++i) {
        const std::string button = std::to_string(kFirstButtonTag + i);
        p.push_back(keep(button + "/" + std::to_string(kUpperLabel)));
        p.push_back(keep(button + "/" + std::to_string(kLowerLabel)));
        if (mark) p.push_back(keep(button + "/" + std::to_string(kDungeonMark)));
    }
    return p;
}

}  // namespace

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    // Being a function static, the table is built once, so repeated calls add no further strings
    // to the store in keep.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {HeroInfoLayout::kFile, heroInfoPaths()},
        {SkillTipLayout::kFile,
         {SkillTipLayout::kIcon, SkillTipLayout::kName, SkillTipLayout::kLevel, SkillTipLayout::kDescription}},
        {BuySkillLayout::kFile,
         {BuySkillLayout::kPrice, BuySkillLayout::kLeft, BuySkillLayout::kYesBtn, BuySkillLayout::kNoBtn}},
        {SoulSourceLayout::kFile,
         sourcePaths({SoulSourceLayout::kName, SoulSourceLayout::kText, SoulSourceLayout::kHeld,
                      SoulSourceLayout::kPicture, SoulSourceLayout::kRace, SoulSourceLayout::kCloseBtn},
                     false)},
        {MaterialSourceLayout::kFile,
         sourcePaths({MaterialSourceLayout::kName, MaterialSourceLayout::kDescription, MaterialSourceLayout::kPicture,
                      MaterialSourceLayout::kCount, MaterialSourceLayout::kCloseBtn},
                     true)},
    };
    return lookups;
}

}  // namespace HeroDetailLayouts
}  // namespace Dunmarrow
