#pragma once
// The layout files of the gift box, its cell, the present detail and the gift-code box with
// every widget the code looks up in them, and the pictures they show. The screens and the
// layout test read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace GiftLayout {
inline constexpr const char kFile[] = "json/giftlayer.json";
inline constexpr const char kReceiveAllBtn[] = "Button";
inline constexpr const char kCloseBtn[] = "BtnClose";
inline constexpr const char kNumLabel[] = "LabelNum";
inline constexpr const char kGiftCodeBtn[] = "Button_jh";
}  // namespace GiftLayout

namespace GiftItemLayout {
inline constexpr const char kFile[] = "json/giftitemlayer.json";
inline constexpr const char kDate[] = "1";
inline constexpr const char kTitle[] = "2";
inline constexpr const char kIcon[] = "3";
inline constexpr const char kState[] = "6";
}  // namespace GiftItemLayout

namespace MailBoxLayout {
inline constexpr const char kFile[] = "json/gifttips_layer.json";
inline constexpr const char kCloseBtn[] = "2";
inline constexpr const char kContent[] = "4";
inline constexpr const char kClaimBtn[] = "5";
inline constexpr const char* const kAttachments[] = {"50", "51", "52", "53", "54"};
}  // namespace MailBoxLayout

namespace ActivateKeyLayout {
inline constexpr const char kFile[] = "json/jihuoma_layer.json";
inline constexpr const char kSendBtn[] = "2";
inline constexpr const char kCloseBtn[] = "3";
inline constexpr const char kInputArea[] = "4";
inline constexpr const char kCodeLabel[] = "4/1";
inline constexpr const char kInputBtn[] = "6";
}  // namespace ActivateKeyLayout

namespace GiftPictures {
inline constexpr const char kNotReceived[] = "json/texture/pic/pic_ditu_004.png";
inline constexpr const char kReceived[] = "json/texture/pic/pic_ditu_004_001.png";
inline constexpr const char kClaimedButton[] = "json/texture/btn/btn_fenxiang_006.png";
}  // namespace GiftPictures

namespace GiftLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}  // namespace GiftLayouts

}  // namespace Dunmarrow
