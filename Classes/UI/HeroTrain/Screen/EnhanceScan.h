#pragma once
// The ten-level scan of the level-up page: how many of the next ten levels the player can pay
// for and may reach, apart from the page so that it is checked on the table alone. It keeps
// scanning past the first level it cannot pay: the sum only grows, so later levels never count.
namespace Dunmarrow {

class CHeroEnhanceDataList;

struct STenLevelScan {
    int levels = 0;       // levels to gain
    int goldToSpend = 0;  // the sum of those levels' costs; the first level's cost when none
    int fullSum = 0;      // the cost of every one of the ten levels that has a row
};

// Levels heroLevel to heroLevel + 9; a level counts while it is below playerLevel and the sum so
// far is at most gold. A missing row adds nothing and counts for nothing.
STenLevelScan ScanTenLevels(const CHeroEnhanceDataList& rows, int heroLevel, int playerLevel, long long gold);

}  // namespace Dunmarrow
