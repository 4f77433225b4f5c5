/*
 * Holds the strings that tie the score shop screens to their JSON layouts, with one namespace per
 * layout file. In a layout namespace kFile names the JSON to load, and the other constants are the
 * widget paths to look up in that layout's root. ShopPictures differs: it has no kFile, and its
 * entries are texture files. AllLayoutLookups gathers the layout files with their paths in one
 * list, so a path added here has to be added to that list as well. The constants are inline, so
 * several sources can include them and still share one definition.
 */
#pragma once
// The layout files of the score shops, the quantity dialog and the tabbed shop, and every widget
// the screens look up in them, in the paths of LoginLayouts::FindWidget. The screens and the
// layout test read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace ShopRowLayout {
// The spelling of these values is data: it has to match the widget names inside the JSON letter
// for letter, so a value can change only together with the layout.
inline constexpr const char kFile[] = "json/duihuan_shopitemLayer.json";
inline constexpr const char kName[] = "mingzi";
inline constexpr const char kPrice[] = "goumai01";
inline constexpr const char kLimit[] = "goumaishuliang";
inline constexpr const char kInfoBtn[] = "BtnInfo";
inline constexpr const char kBuyBtn[] = "BtnBuy";
inline constexpr const char kCaption[] = "labelname";
inline constexpr const char kIcon[] = "iconImage";
}  // namespace ShopRowLayout

namespace BulkLayout {
inline constexpr const char kFile[] = "json/bulk_purchase_layer.json";
// The digits are widget names, not positions. They mean something only under this layout's root:
// "5" is the total here but the prestige tab in AllShopLayout, so a constant must not be used with
// another file's root.
inline constexpr const char kPicture[] = "1";
inline constexpr const char kName[] = "2";
inline constexpr const char kMaxTotal[] = "4";
inline constexpr const char kTotal[] = "5";
inline constexpr const char kCloseBtn[] = "6";
inline constexpr const char kMinusBtn[] = "7";
inline constexpr const char kPlusBtn[] = "8";
inline constexpr const char kMaxBtn[] = "9";
inline constexpr const char kConfirmBtn[] = "10";
}  // namespace BulkLayout

namespace PkShopLayout {
inline constexpr const char kFile[] = "json/dui_huan_shoplayer.json";
inline constexpr const char kImage1[] = "Image1";
inline constexpr const char kImage2[] = "Image2";
inline constexpr const char kScore[] = "LabelScore";
inline constexpr const char kExitBtn[] = "BtnExit";
}  // namespace PkShopLayout

namespace AllShopLayout {
inline constexpr const char kFile[] = "json/all_shop_layer.json";
// The numbering has gaps, as "14" shows between the footer note and the countdown, so a name can't
// be worked out by counting on from its neighbour.
inline constexpr const char kTabGrocery[] = "3";
inline constexpr const char kTabHonour[] = "4";
inline constexpr const char kTabPrestige[] = "5";
inline constexpr const char kTabWarMerit[] = "6";
inline constexpr const char kFirstCaption[] = "7";
inline constexpr const char kFirstIcon[] = "8";
inline constexpr const char kFirstAmount[] = "9";
inline constexpr const char kSecondCaption[] = "10";
inline constexpr const char kSecondIcon[] = "11";
inline constexpr const char kSecondAmount[] = "12";
inline constexpr const char kFooterNote[] = "13";
inline constexpr const char kCountDown[] = "15";
inline constexpr const char kFeeCaption[] = "16";
inline constexpr const char kFeeIcon[] = "17";
inline constexpr const char kFee[] = "18";
inline constexpr const char kRefreshBtn[] = "19";
}  // namespace AllShopLayout

namespace ShopPictures {
inline constexpr const char kGold[] = "json/texture/pic/pic_ditu_012.png";
inline constexpr const char kDiamond[] = "json/texture/pic/pic_shop_006.png";
inline constexpr const char kHonour[] = "json/texture/pic/pic_rongyu_001.png";
inline constexpr const char kPrestige[] = "json/texture/pic/pic_shengwang_036.png";
inline constexpr const char kWarMerit[] = "json/texture/pic/pic_zhangong_001.png";
inline constexpr const char kPrestigeHeader[] = "json/texture/pic/pic_new_fuben_048.png";
inline constexpr const char kWarMeritHeader[] = "json/texture/pic/pic_new_fuben_048_001.png";
inline constexpr const char kQuizScore[] = "json/texture/pic/pic_paihangbang_010.png";
inline constexpr const char kRefreshOn[] = "json/texture/btn/btn_shuaxin_001.png";
inline constexpr const char kRefreshOff[] = "json/texture/btn/btn_shuaxin_003.png";
}  // namespace ShopPictures

namespace ShopScoreLayouts {
// Every layout file above with the paths looked up in it.
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}  // namespace ShopScoreLayouts

}  // namespace Dunmarrow
