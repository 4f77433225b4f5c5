#pragma once
// The layout files of the wizard race screens with every widget the code looks up in them
// (paths of LoginLayouts::FindWidget: numbers are tags), and the pictures they show. The screens
// and the layout test read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace EventWizardLayout {
inline constexpr const char kFile[] = "json/eventlayer_main2.json";
inline constexpr const char kRaceBtn[] = "2";
inline constexpr const char kRankBtn[] = "3";
inline constexpr const char kRewardBtn[] = "4";
inline constexpr const char kReturnBtn[] = "5";
}  // namespace EventWizardLayout

namespace WizardRaceLayout {
inline constexpr const char kFile[] = "json/eventlayer_main2_wizardrisk1.json";
inline constexpr const char* const kPanel[3] = {"4", "5", "6"};
inline constexpr const char* const kPlaceDigit[3] = {"4/2", "5/2", "6/2"};
inline constexpr const char* const kPlaceBadge[3] = {"4/3", "5/3", "6/3"};
inline constexpr const char* const kValue[3] = {"4/5", "5/5", "6/5"};
inline constexpr const char kBackBtn[] = "3";
inline constexpr const char kStartBtn[] = "12";
inline constexpr const char kStartLabel[] = "12/3";
}  // namespace WizardRaceLayout

namespace WizardJoinLayout {
inline constexpr const char kFile[] = "json/eventlayer_main2_wizardlayer2.json";
inline constexpr const char kList[] = "4";
inline constexpr const char kNextBtn[] = "5";
}  // namespace WizardJoinLayout

// The name-order row.
namespace WizardJoinItemLayout {
inline constexpr const char kFile[] = "json/eventlayer_main2_wizardlayer2_item1.json";
inline constexpr const char kBack[] = "1";
inline constexpr const char kPortrait[] = "2";
inline constexpr const char kName[] = "3";
inline constexpr const char kLevel[] = "4";
inline constexpr const char kBattleValue[] = "5";
}  // namespace WizardJoinItemLayout

// The standings row.
namespace WizardRoundItemLayout {
inline constexpr const char kFile[] = "json/eventlayer_main2_wizardlayer2_item2.json";
inline constexpr const char kBack[] = "1";
inline constexpr const char kPlace[] = "2";
inline constexpr const char kPortrait[] = "3";
inline constexpr const char kName[] = "4";
inline constexpr const char kLevel[] = "5";
inline constexpr const char kLastTime[] = "7";
inline constexpr const char kPreRank[] = "10";
inline constexpr const char kRankChange[] = "11";
inline constexpr const char kTotalTime[] = "12";
}  // namespace WizardRoundItemLayout

namespace WizardEndLayout {
inline constexpr const char kFile[] = "json/wizardrisklayer_5.json";
inline constexpr const char* const kLabel[7] = {"1", "2", "3", "4", "5", "6", "7"};
inline constexpr const char kButton[] = "8";
}  // namespace WizardEndLayout

namespace WizardPictures {
inline constexpr const char kPortrait[] = "json/texture/monster/a/m_a_%04d.png";  // 6 gender 1, 5 gender 0
inline constexpr const char kPlaceBadge[] = "json/texture/pic/pic_haoyou_%03d.png";  // 4 to 6: places 1 to 3
inline constexpr const char kTopDigit[] = "json/texture/pic/sz/pic_shuzi1_%03d.png";  // 1 to 3
inline constexpr const char kPlaceNumber[] = "json/texture/pic/sz/pic_shuzi3_%03d.png";  // places 4 to 10
inline constexpr const char kWorse[] = "json/texture/pic/pic_wssl_011.png";
inline constexpr const char kSame[] = "json/texture/pic/pic_wssl_012.png";
inline constexpr const char kBetter[] = "json/texture/pic/pic_wssl_013.png";
}  // namespace WizardPictures

namespace WizardLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}  // namespace WizardLayouts

}  // namespace Dunmarrow
