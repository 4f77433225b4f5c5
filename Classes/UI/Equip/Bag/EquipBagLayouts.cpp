/*
 * Lists the widget paths looked up in the equipment list layout and in its two row layouts, one
 * for pieces and one for souls. The list is put together at the first call, with the star paths
 * appended from their arrays.
 */
#include "UI/Equip/Bag/EquipBagLayouts.h"

namespace Dunmarrow {
namespace EquipBagLayouts {

namespace {
// N is deduced from the array itself, so the whole array is appended whatever its length, and a
// bare pointer does not compile.
template <size_t N>
void addAll(std::vector<const char*>& paths, const char* const (&more)[N]) {
    paths.insert(paths.end(), more, more + N);
}
}  // namespace

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    // The lambda runs once, when the static is initialised; later calls return the same vector.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = [] {
        std::vector<LoginLayouts::SLayoutLookups> all;
        all.push_back({EquipListLayout::kFile,
                       {EquipListLayout::kEquipTab, EquipListLayout::kSoulTab, EquipListLayout::kSoulTabRed,
                        EquipListLayout::kSellBtn, EquipListLayout::kFenJieBtn, EquipListLayout::kCount,
                        EquipListLayout::kCountTitle}});
        LoginLayouts::SLayoutLookups piece{EquipItemLayout::kFile,
                                           {EquipItemLayout::kPicture, EquipItemLayout::kName, EquipItemLayout::kMainProp,
                                            EquipItemLayout::kEnhance, EquipItemLayout::kRefine,
                                            EquipItemLayout::kRefineProp, EquipItemLayout::kOwner,
                                            EquipItemLayout::kRefineBtn, EquipItemLayout::kEnhanceBtn}};
        // The stars must be added before push_back, which copies the entry: a path added to piece
        // afterwards would be missing from the list.
        addAll(piece.paths, EquipItemLayout::kStars);
        all.push_back(piece);
        LoginLayouts::SLayoutLookups soul{EquipSoulItemLayout::kFile,
                                          {EquipSoulItemLayout::kPicture, EquipSoulItemLayout::kName,
                                           EquipSoulItemLayout::kHeld, EquipSoulItemLayout::kNeeded,
                                           EquipSoulItemLayout::kMakeBtn}};
        addAll(soul.paths, EquipSoulItemLayout::kStars);
        all.push_back(soul);
        return all;
    }();
    return lookups;
}

}  // namespace EquipBagLayouts
}  // namespace Dunmarrow
