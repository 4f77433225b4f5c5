/*
 * Lists, for each layout file, the widget paths the screens look up, joining parent and child tags
 * with a slash. The lists hold bare character pointers, so the joined strings live in
 * function-level statics that outlast every list made from them.
 */
#include "UI/Guild/Donate/DonateLayouts.h"

#include <string>

namespace Dunmarrow {
namespace DonateLayouts {

namespace {

// The donation place's fixed paths, then each panel's and each box's children below it.
std::vector<const char*> donatePlacePaths() {
    using namespace DonatePlaceLayout;
    // Static because the pointers taken from these strings below would dangle if the vector ended
    // with the call. Panel "30" gives "30/1", "30/4", "30/2", "30/3" and "30/5", and box "27"
    // gives "27/1".
    static const std::vector<std::string> nested = [] {
        std::vector<std::string> out;
        for (const char* panel : kPanels) {
            out.push_back(std::string(panel) + "/" + kPanelDonateBtn);
            out.push_back(std::string(panel) + "/" + kPanelCost);
            for (const char* gain : kPanelGains) out.push_back(std::string(panel) + "/" + gain);
        }
        for (const char* box : kBoxPaths) out.push_back(std::string(box) + "/" + kBoxMark);
        return out;
    }();
    std::vector<const char*> paths = {kEmblem, kName, kLevel, kLevel2, kMembers, kExperience, kExperienceBar,
                                      kDonations, kPointsBar, kPoints, kReturnBtn};
    for (const char* panel : kPanels) paths.push_back(panel);
    for (const char* box : kBoxPaths) paths.push_back(box);
    for (const std::string& p : nested) paths.push_back(p.c_str());
    return paths;
}

std::vector<const char*> jiFenBoxPaths() {
    using namespace JiFenBoxLayout;
    // Kept for the same reason: "1/1" to "4/1", the label under each reward image.
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> out;
        for (const char* image : kRewardImages) out.push_back(std::string(image) + "/" + kRewardLabel);
        return out;
    }();
    std::vector<const char*> paths = {kCloseBtn};
    for (const char* image : kRewardImages) paths.push_back(image);
    for (const std::string& p : labels) paths.push_back(p.c_str());
    return paths;
}

}  // namespace

// Built at the first call and then shared. A path that a screen newly looks up has to be added by
// hand, here or in the helpers above.
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {DonatePlaceLayout::kFile, donatePlacePaths()},
        {JiFenBoxLayout::kFile, jiFenBoxPaths()},
        {AllianceShopLayout::kFile,
         {AllianceShopLayout::kGoodsCount, AllianceShopLayout::kContribution, AllianceShopLayout::kReturnBtn,
          AllianceShopLayout::kFirstTab, AllianceShopLayout::kSecondTab}},
        {AllianceShopItemLayout::kFile,
         {AllianceShopItemLayout::kMoneyIcon, AllianceShopItemLayout::kPicture, AllianceShopItemLayout::kName,
          AllianceShopItemLayout::kPrice, AllianceShopItemLayout::kBuyBtn}},
    };
    return lookups;
}

}  // namespace DonateLayouts
}  // namespace Dunmarrow
