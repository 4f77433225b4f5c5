#pragma once
// The layout files of the world-boss screens and boxes with every widget the code looks up in
// them (paths of LoginLayouts::FindWidget). The screens and the layout test read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace KillBossShowLayout {
inline constexpr const char kFile[] = "json/killbosslayer1.json";
inline constexpr const char kJoinBtn[] = "2";
inline constexpr const char kRankBtn[] = "3";
inline constexpr const char kResultBtn[] = "4";
inline constexpr const char kShopBtn[] = "14";
inline constexpr const char kBackBtn[] = "15";
inline constexpr const char kInfoBtn[] = "18";
inline constexpr const char kFirstName[] = "11/1";   // the label on image 11
inline constexpr const char kSecondName[] = "12/1";  // the label on image 12
}  // namespace KillBossShowLayout

namespace KillBossChallengeLayout {
inline constexpr const char kFile[] = "json/killbosslayer2.json";
inline constexpr const char kDamage[] = "1";
inline constexpr const char kBattles[] = "2";
inline constexpr const char kRank[] = "3";
inline constexpr const char kReviveWait[] = "4";
inline constexpr const char kRevivePrice[] = "6";
inline constexpr const char kChallengeBtn[] = "8";
inline constexpr const char kReviveBtn[] = "9";
inline constexpr const char kBackBtn[] = "20";
}  // namespace KillBossChallengeLayout

namespace KillBossEndLayout {
inline constexpr const char kFile[] = "json/killbossend.json";
inline constexpr const char kCloseBtn[] = "Button";
inline constexpr const char* const kLabel[7] = {"label1", "label2", "label3", "label4",
                                                "label5", "label6", "label7"};
}  // namespace KillBossEndLayout

namespace KillBossInfoLayout {
inline constexpr const char kFile[] = "json/killBoss_infolayer.json";
inline constexpr const char kCloseBtn[] = "BtnClose";
}  // namespace KillBossInfoLayout

namespace KillBossLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}  // namespace KillBossLayouts

}  // namespace Dunmarrow
