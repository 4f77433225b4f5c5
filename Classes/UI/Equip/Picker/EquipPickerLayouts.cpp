/*
 * Gathers the layout files and their widget paths into one table, so that the layout test can
 * check the same constants the screens use. A widget that a screen starts to look up has to be
 * added here too, or the test does not see it.
 */
#include "UI/Equip/Picker/EquipPickerLayouts.h"

namespace Dunmarrow {
namespace EquipPickerLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid for callers.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = [] {
        std::vector<LoginLayouts::SLayoutLookups> all;
        all.push_back({SelectEquipLayout::kFile, {SelectEquipLayout::kOkBtn, SelectEquipLayout::kCount}});
        LoginLayouts::SLayoutLookups cell{
            SelectEquipItemLayout::kFile,
            {SelectEquipItemLayout::kPicture, SelectEquipItemLayout::kName, SelectEquipItemLayout::kMainProp,
             SelectEquipItemLayout::kEnhance, SelectEquipItemLayout::kRefine, SelectEquipItemLayout::kRefineProp,
             SelectEquipItemLayout::kOwner, SelectEquipItemLayout::kPrice, SelectEquipItemLayout::kPriceIcon,
             SelectEquipItemLayout::kCheckBox}};
        // The hidden widgets are an array and are appended as a range, giving 10 + 5 = 15 paths; a
        // path added to kHidden is picked up without a change here.
        cell.paths.insert(cell.paths.end(), std::begin(SelectEquipItemLayout::kHidden),
                          std::end(SelectEquipItemLayout::kHidden));
        all.push_back(cell);
        all.push_back({EquipSaleLayout::kFile,
                       {"1", EquipSaleLayout::kTitle, EquipSaleLayout::kSellBtn, EquipSaleLayout::kReturnBtn,
                        EquipSaleLayout::kFilterBtn, EquipSaleLayout::kGold, EquipSaleLayout::kCount}});
        all.push_back({EquipFenJieLayout::kFile,
                       {EquipFenJieLayout::kFenJieBtn, EquipFenJieLayout::kReturnBtn, EquipFenJieLayout::kFilterBtn}});
        all.push_back({FenJieTipsLayout::kFile, {FenJieTipsLayout::kYesBtn, FenJieTipsLayout::kNoBtn}});
        return all;
    }();
    return lookups;
}

}  // namespace EquipPickerLayouts
}  // namespace Dunmarrow
