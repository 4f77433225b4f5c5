/*
 * Builds one static table on the first call, pairing the album's layout file with its widget
 * paths, and hands out the same reference every time.
 */
#include "UI/Album/AlbumLayouts.h"

namespace Dunmarrow {
namespace AlbumLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    using namespace TuJianLayout;
    static const std::vector<LoginLayouts::SLayoutLookups> lists = {
        {kFile,
         {kList, kCloseBtn, kWaterBtn, kFireBtn, kElecBtn, kWaterSelected, kFireSelected, kElecSelected, kOwnedPanel,
          kOwnedLabel, kOwnedBar}},
    };
    return lists;
}

}  // namespace AlbumLayouts
}  // namespace Dunmarrow
