/*
 * Only constants and one accessor, with a namespace per layout so that names such as kFile,
 * kCloseBtn and kImages can recur with other values. Names given as children are relative to their
 * parent and need joining to it as parent/child before a lookup. A widget added here joins the
 * shared list only when AllLayoutLookups is extended as well.
 */
#pragma once
// The crazy adventure screen and its four pop-ups: layout files, the widgets their code looks up
// (paths of LoginLayouts::FindWidget) and the pictures they show. The code and the layout test
// read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace CrazyAdventureLayout {
inline constexpr const char kFile[] = "json/crazyadventurelayer.json";
inline constexpr const char kBackground[] = "ImageView_bg";
inline constexpr const char kExitBtn[] = "BtnExit";
inline constexpr const char kRankBtn[] = "BtnRank";
inline constexpr const char kRewardBtn[] = "BtnReward";
inline constexpr const char kShopBtn[] = "BtnShop";
inline constexpr const char kSweepBtn[] = "BtnSd";
inline constexpr const char kRestartBtn[] = "BtnRestart";
inline constexpr const char kWatchBtn[] = "BtnWatch";
// The three buttons carry children with the same names, so a child is reached as Btn1/ImageLock,
// never by its own name alone.
inline constexpr const char* const kTaskBtns[3] = {"Btn0", "Btn1", "Btn2"};
// These two belong to the screen itself and are apart from the child named Label inside each task
// button.
inline constexpr const char* const kLabels[2] = {"Label0", "Label1"};
// Children of each task button.
inline constexpr const char kTaskLabel[] = "Label";
inline constexpr const char kTaskLock[] = "ImageLock";
inline constexpr const char kTaskNew[] = "NewImage";
// The widget names count from 1 and the array from 0: kTaskStars[0] is xing1.
inline constexpr const char* const kTaskStars[3] = {"xing1", "xing2", "xing3"};
}  // namespace CrazyAdventureLayout

namespace CrazyChangeLayout {
inline constexpr const char kFile[] = "json/crazy_change_layer.json";
inline constexpr const char kCloseBtn[] = "BtnClose";
// A path of its own in this layout, whereas the constant of the same name in CrazyAdventureLayout
// is a child of a button.
inline constexpr const char kTaskLabel[] = "Label";
inline constexpr const char* const kImages[3] = {"Image0", "Image1", "Image2"};
// Children of each difficulty image.
inline constexpr const char kStoneLabel[] = "stonelabe";
// The child names are spelled as the layout file has them, lower case included, so respelling one
// here alone would break its lookup.
inline constexpr const char kReqLabel[] = "reqlabel";
inline constexpr const char kAtkLabel[] = "atk";
inline constexpr const char kChooseBtn[] = "Btn";
}  // namespace CrazyChangeLayout

namespace CrazyBoxLayout {
inline constexpr const char kFile[] = "json/crazy_box_layer.json";
// Looked up directly by this name; in the change and end layouts the same text names a child of an
// image.
inline constexpr const char kClaimBtn[] = "Btn";
}  // namespace CrazyBoxLayout

namespace CrazyEndLayout {
inline constexpr const char kFile[] = "json/crazy_up_layer.json";
inline constexpr const char kStarLabel[] = "LabelStartNum";
// The same names as in CrazyChangeLayout, but a path is unique only within its own layout file.
inline constexpr const char* const kImages[3] = {"Image0", "Image1", "Image2"};
// Children of each buff choice.
inline constexpr const char kHead[] = "HeadImage";
inline constexpr const char kWord[] = "WordImage";
inline constexpr const char kValue[] = "Label";
inline constexpr const char kBuyBtn[] = "Btn";
}  // namespace CrazyEndLayout

namespace CrazyWatchLayout {
inline constexpr const char kFile[] = "json/crazy_watch_layer.json";
inline constexpr const char kCloseBtn[] = "BtnClose";
// Each icon is listed twice in the lookups, once itself and once with its Label child.
inline constexpr const char* const kIcons[6] = {"Icon0", "Icon1", "Icon2", "Icon3", "Icon4", "Icon5"};
inline constexpr const char kValue[] = "Label";
}  // namespace CrazyWatchLayout

namespace CrazyPictures {
inline constexpr const char kRestartLive[] = "json/texture/btn/btn_chongzhi_003.png";
inline constexpr const char kRestartIdle[] = "json/texture/btn/btn_chongzhi_003_001.png";
// By buff kind 0 to 5.
inline constexpr const char* const g_CrazyAddBuffIcon[6] = {
    "json/texture/pic/pic_new_fuben_050.png", "json/texture/pic/pic_new_fuben_049.png",
    "json/texture/pic/pic_new_fuben_051.png", "json/texture/pic/pic_new_fuben_053.png",
    "json/texture/pic/pic_new_fuben_052.png", "json/texture/pic/pic_new_fuben_054.png"};
// Indexed by the same kind as the icons, so both arrays must keep one order. The numbers in the
// file names do not follow the index (kind 0 has icon 050, kind 1 has 049), so a name cannot be
// computed from the kind.
inline constexpr const char* const g_CrazyAddBuffWord[6] = {
    "json/texture/pic/pic_new_qianghua_004.png", "json/texture/pic/pic_new_qianghua_003.png",
    "json/texture/pic/pic_new_qianghua_005.png", "json/texture/pic/pic_new_qianghua_006.png",
    "json/texture/pic/pic_new_qianghua_009.png", "json/texture/pic/pic_new_qianghua_010.png"};
}  // namespace CrazyPictures

namespace AdventureLayouts {
// The reference is to a static table, so it stays good for the rest of the run.
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}

}  // namespace Dunmarrow
