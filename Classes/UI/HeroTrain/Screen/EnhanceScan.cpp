/*
 * Adds up the costs of ten consecutive levels and counts those the player's level and gold allow.
 */
#include "UI/HeroTrain/Screen/EnhanceScan.h"

#include "Data/doc/HeroData.h"

namespace Dunmarrow {

STenLevelScan ScanTenLevels(const CHeroEnhanceDataList& rows, int heroLevel, int playerLevel, long long gold) {
    STenLevelScan scan;
    long long sum = 0;
    for (int k = heroLevel; k < heroLevel + 10; ++k) {
        const SHeroEnhanceData* row = rows.GetHeroEnhanceDataByLvl(k);
        if (!row) continue;
        sum += row->iGold;
        // Row costs 100 and 150 with 50 gold give no level but still report 100.
        if (k == heroLevel) scan.goldToSpend = row->iGold;
        if (k < playerLevel && sum <= gold) {
            ++scan.levels;
            scan.goldToSpend = static_cast<int>(sum);
        }
    }
    scan.fullSum = static_cast<int>(sum);
    return scan;
}

}  // namespace Dunmarrow
