/*
 * Builds, on the first call, one list pairing each layout file of the world-boss screens and boxes
 * with the widget paths looked up in it, and returns that same list on later calls.
 */
#include "UI/KillBoss/KillBossLayouts.h"

namespace Dunmarrow {
namespace KillBossLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = [] {
        std::vector<LoginLayouts::SLayoutLookups> all = {
            {KillBossShowLayout::kFile,
             {KillBossShowLayout::kJoinBtn, KillBossShowLayout::kRankBtn, KillBossShowLayout::kResultBtn,
              KillBossShowLayout::kShopBtn, KillBossShowLayout::kBackBtn, KillBossShowLayout::kInfoBtn,
              KillBossShowLayout::kFirstName, KillBossShowLayout::kSecondName}},
            {KillBossChallengeLayout::kFile,
             {KillBossChallengeLayout::kDamage, KillBossChallengeLayout::kBattles, KillBossChallengeLayout::kRank,
              KillBossChallengeLayout::kReviveWait, KillBossChallengeLayout::kRevivePrice,
              KillBossChallengeLayout::kChallengeBtn, KillBossChallengeLayout::kReviveBtn,
              KillBossChallengeLayout::kBackBtn}},
            {KillBossEndLayout::kFile, {KillBossEndLayout::kCloseBtn}},
            {KillBossInfoLayout::kFile, {KillBossInfoLayout::kCloseBtn}},
        };
        // The index 2 is the position of the result board in the list above, so its place matters:
        // an entry put before it would send label1 to label7 to another file's paths.
        for (const char* label : KillBossEndLayout::kLabel) all[2].paths.push_back(label);
        return all;
    }();
    return lookups;
}

}  // namespace KillBossLayouts
}  // namespace Dunmarrow
