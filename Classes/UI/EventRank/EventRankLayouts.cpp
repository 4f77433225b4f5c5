#include "UI/EventRank/EventRankLayouts.h"

#include <deque>
#include <string>

namespace Dunmarrow {
namespace EventRankLayouts {

namespace {

// The lists hold const char*: the generated paths live as long as the program.
const char* keep(std::string path) {
    static std::deque<std::string> paths;  // a deque never moves what it holds
    paths.push_back(std::move(path));
    return paths.back().c_str();
}

std::vector<const char*> withRow(std::vector<const char*> paths, const char* model,
                                 std::initializer_list<const char*> row) {
    paths.push_back(model);
    for (const char* child : row) paths.push_back(keep(std::string(model) + "/" + child));
    return paths;
}

}  // namespace

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    using namespace EventRankLayout;
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {kFile, withRow({kTypePicture, kValue, kCloseBtn, kList, kOwnRank}, kModelItem,
                        {kRowTitle, kRowHead, kRowName, kRowLevel, kRowValue, kRowWizardCaption, kRowWizardTime})},
        {EventRankRewardLayout::kFile,
         withRow({EventRankRewardLayout::kCloseBtn, EventRankRewardLayout::kList}, EventRankRewardLayout::kModelItem,
                 {EventRankRewardLayout::kRowDash, EventRankRewardLayout::kRowSuffix})},
    };
    return lookups;
}

}  // namespace EventRankLayouts
}  // namespace Dunmarrow
