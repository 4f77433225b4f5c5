/*
 * Constants that tie the quiz duel code to its JSON layouts: one namespace per layout, holding the
 * file name, widget paths and, where needed, the pictures loaded into those widgets. A path with a
 * slash names a widget below another one, as Time under ImageViewbg. The strings are inline
 * constexpr, so many sources can include them without duplicate definitions.
 */
#pragma once
// The layout files of the quiz duel screens with every widget the code looks up in them (paths
// of LoginLayouts::FindWidget). The screens and the layout test read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace PkDuelLayout {
inline constexpr const char kFile[] = "json/askbattlelayer.json";
// Indexed from 0 while the widget names count from 1: kAnswerBtn[0] is btn1 and kAnswerBtn[3] is
// btn4.
inline constexpr const char* const kAnswerBtn[4] = {"btn1", "btn2", "btn3", "btn4"};
inline constexpr const char kAnswerLabel[] = "Label";  // child of each answer button
inline constexpr const char kGrabBtn[] = "BtnReponder";
inline constexpr const char kChangeBtn[] = "BtnChange";
inline constexpr const char kImageOther[] = "ImageOther";
inline constexpr const char kRoundNum[] = "RoundNum";
inline constexpr const char kLabelDc[] = "LabelDc";
inline constexpr const char kMyRightNum[] = "MyRightNum";
inline constexpr const char kOtherRightNum[] = "OtherRightNum";
inline constexpr const char kResponderNum[] = "ResponderNum";
inline constexpr const char kChangeNum[] = "ChangeNum";
inline constexpr const char kTitle[] = "LabelTitle";
inline constexpr const char kTime[] = "ImageViewbg/Time";
inline constexpr const char kBar[] = "ImageViewbg/LoadingBar";
// A printf format for one int, padded with zeros to three digits: 7 gives pic_shuzi3_007.png. The
// countdown format below pads the same way but names another picture set.
inline constexpr const char kRoundPicture[] = "json/texture/pic/sz/pic_shuzi3_%03d.png";
inline constexpr const char kCountdownPicture[] = "json/texture/pic/sz/pic_shuzi_%03d.png";
inline constexpr const char* const kBarTexture[4] = {
    "json/texture/pic/pic_shijiantiao_001.png", "json/texture/pic/pic_shijiantiao_002.png",
    "json/texture/pic/pic_shijiantiao_003.png", "json/texture/pic/pic_shijiantiao_004.png"};
}  // namespace PkDuelLayout

namespace PkWaitLayout {
inline constexpr const char kFile[] = "json/pk_waitlayer.json";
inline constexpr const char kImage[] = "Image";  // the number atlas
inline constexpr const char kCharMap[] = "json/texture/pic/sz/pic_shuzizuhe_001.png";
// Size of one character cell in kCharMap. Cells are found by multiplying it, so the third one
// starts at x = 74; a new picture needs matching numbers here.
constexpr int kCharWidth = 37;
constexpr int kCharHeight = 52;
}  // namespace PkWaitLayout

namespace PkEndLayout {
inline constexpr const char kFile[] = "json/askpk_endlayer.json";
inline constexpr const char kExitBtn[] = "BtnExit";
inline constexpr const char kIconBtn[] = "BtnIcon";
inline constexpr const char kIcon[] = "BtnIcon/Icon";
inline constexpr const char kPoints[] = "Label1";
// Spelled in lower case, unlike Label1 above; keep each name as it stands rather than making them
// alike.
inline constexpr const char kBonus[] = "label2";
inline constexpr const char kResultImage[] = "image";
// Index 0 is imageNum1, and there are three slots in all, so valid indexes are 0 to 2.
inline constexpr const char* const kDigit[3] = {"imageNum1", "imageNum2", "imageNum3"};
inline constexpr const char kDigitPicture[] = "json/texture/pic/sz/pic_shuzi7_%03d.png";
inline constexpr const char* const kIconPicture[2] = {"json/texture/zhujiao/zj_001.png",
                                                      "json/texture/zhujiao/zj_002.png"};
// By result 1 win, 2 draw, 3 loss.
inline constexpr const char* const kResultPicture[3] = {
    "json/texture/pic/pic_yzdd_010.png", "json/texture/pic/pic_yzdd_009.png", "json/texture/pic/pic_yzdd_011.png"};
}  // namespace PkEndLayout

namespace PkInfoLayout {
inline constexpr const char kFile[] = "json/askpk_infolayer.json";
inline constexpr const char kCloseBtn[] = "BtnClose";
}  // namespace PkInfoLayout

namespace QuizLayouts {
// A widget name added above needs an entry in this list too, or the layout test does not look for
// it.
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}  // namespace QuizLayouts

}  // namespace Dunmarrow
