/*
 * Holds the paths, child tags and picture names that tie the screens' code to their layout files,
 * with one namespace per layout. Paths are resolved from the layout root, a slash leading to a
 * child, while the tag constants are used on a widget already found. The values must match the
 * layout files, so a renumbered widget there needs the same change here.
 */
#pragma once
// The layout files of the event dungeon screens with every widget the code looks up in them
// (paths of LoginLayouts::FindWidget). The screens and the layout test read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace EventCopyLayout {
inline constexpr const char kFile[] = "json/fuben_layer.json";
inline constexpr const char kList[] = "5";
constexpr int kEntries = 6;
// Looked up directly on the button with getChildByTag, so it is a tag and not a path.
constexpr int kLockLabelTag = 3;  // child of each entry button
inline constexpr const char kImage3[] = "3";
inline constexpr const char kImage4[] = "4";
}  // namespace EventCopyLayout

namespace EventMaterialLayout {
inline constexpr const char kFile[] = "json/fuben_layer_02.json";
// CEventMaterialLayer has a slot count of its own for its arrays; the two must stay equal for the
// generated paths to cover every slot.
constexpr int kSlots = 3;
// The slot images take tags 4, 5 and 6, which ends just below the return button's 7.
constexpr int kSlotImageTag = 4;  // + slot 0..2
constexpr int kSlotChildImageTag = 2;
// The Go buttons take tags 8, 9 and 10. A fourth slot would give its image tag 7, which the return
// button already has.
constexpr int kGoBtnTag = 8;  // + slot 0..2
inline constexpr const char kReturnBtn[] = "7";
}  // namespace EventMaterialLayout

namespace EventPkLayout {
inline constexpr const char kFile[] = "json/askpklayer.json";
// Widgets of this layout are found by name, where the other layouts here use numbers.
inline constexpr const char kInfoBtn[] = "BtnInfo";
inline constexpr const char kBeginBtn[] = "BtnBegin";
inline constexpr const char kShopBtn[] = "BtnShop";
inline constexpr const char kExitBtn[] = "BtnExit_0";
inline constexpr const char kScore[] = "LabelScore";
inline constexpr const char kRank[] = "LabelRank";
inline constexpr const char kNum[] = "LabelNum";
inline constexpr const char kList[] = "ListView";
// In each top-list item.
constexpr int kItemHeadBtnTag = 4;
constexpr int kItemHeadImageTag = 1;  // child of the head button
constexpr int kItemPlaceTag = 2;
constexpr int kItemNameTag = 10;
constexpr int kItemLevelTag = 12;
// The digit images take tags 5 to 9, so the five digits end just before the name label at 10.
constexpr int kItemFirstDigitTag = 5;
constexpr int kItemDigits = 5;
// Index 1 is used when the record's cSex is 1, and index 0 for every other value.
inline constexpr const char* const kSexPicture[2] = {"json/texture/zhujiao/zj_001.png", "json/texture/zhujiao/zj_002.png"};
// Indexed by the row's position in the top list, which is why that list is cut to three rows.
inline constexpr const char* const kPlacePicture[3] = {
    "json/texture/pic/pic_yzdd_003.png", "json/texture/pic/pic_yzdd_004.png", "json/texture/pic/pic_yzdd_005.png"};
// The number is a single decimal digit padded to three places, so 7 gives pic_shuzi7_007.png.
inline constexpr const char kDigitPicture[] = "json/texture/pic/sz/pic_shuzi7_%03d.png";
}  // namespace EventPkLayout

namespace ChallengeLayout {
inline constexpr const char kFile[] = "json/eventlayer_main3_act2layer.json";
inline constexpr const char kBackBtn[] = "1";
inline constexpr const char kResetBtn[] = "7";
inline constexpr const char kList[] = "5";
inline constexpr const char kPicture[] = "10";
inline constexpr const char kTries[] = "9";
// In each stage row.
inline constexpr const char kRowBtn[] = "Button_content";
constexpr int kRowBtnTagBase = 100;
constexpr int kRowNumberTag = 7;
constexpr int kRowLabelTag = 5;
constexpr int kRowLevelTag = 6;
constexpr int kRowImageTag = 4;
inline constexpr const char kActivityPicture[] = "json/texture/pic/%s.png";
inline constexpr const char kStageBtnPicture[] = "json/texture/btn/btn_zycg_%03d.png";
inline constexpr const char kStageNumberPicture[] = "json/texture/pic/sz/pic_shuzi5_%03d.png";
}  // namespace ChallengeLayout

namespace ChallengeInnerLayout {
inline constexpr const char kFile[] = "json/eventlayer_main3_act3layer.json";
inline constexpr const char kDropList[] = "14";
inline constexpr const char kPicture[] = "7";
inline constexpr const char kPanel[] = "5";
// Child 1 of the panel "5" above; a new number for the panel has to be carried into this path and
// the next.
inline constexpr const char kNumberImage[] = "5/1";
inline constexpr const char kStagePicture[] = "5/4";
inline constexpr const char kBlink1[] = "9";
inline constexpr const char kBlink2[] = "10";
inline constexpr const char kBeginPanel[] = "8";
inline constexpr const char kBeginBtn[] = "8/1";
// This return button sits inside the begin panel "8", while kReturnBtn below is looked up straight
// from the root.
inline constexpr const char kReturnBtn2[] = "8/2";
inline constexpr const char kReturnBtn[] = "1";
inline constexpr const char kStagePictureFormat[] = "json/texture/pic/pic_tiaozhanjys_%03d.png";
}  // namespace ChallengeInnerLayout

namespace EventCopyLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}  // namespace EventCopyLayouts

}  // namespace Dunmarrow
