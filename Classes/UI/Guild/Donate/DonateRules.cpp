/*
 * Works out the donation screen's answers from the numbers passed in, with no state of its own.
 * The box functions share one range test, and CanOpenBox adds the opened bit and the threshold to
 * it.
 */
#include "UI/Guild/Donate/DonateRules.h"

#include <algorithm>

#include "UI/Guild/GuildRecord.h"

namespace Dunmarrow {
namespace DonateRules {

namespace {
constexpr int kBoxes = GuildRecord::kPointsBoxes;
constexpr int kFull = 100;
}  // namespace

uint32_t BoxThreshold(int box) {
    return box >= 0 && box < kBoxes ? GuildRecord::kPointsPerBox * static_cast<uint32_t>(box + 1) : 0;
}

int PointsBarPercent(uint32_t points) { return static_cast<int>(std::min<uint32_t>(points / 4, kFull)); }

int ExperienceBarPercent(int level, int levelCount, uint32_t experience, int needed) {
    if (level >= levelCount || needed <= 0) return kFull;
    // The product is taken in 64 bits: an experience of 50,000,000 times 100 no longer fits in 32.
    const uint64_t percent = static_cast<uint64_t>(experience) * kFull / static_cast<uint64_t>(needed);
    return static_cast<int>(std::min<uint64_t>(percent, kFull));
}

bool CanDonate(int donationsToday, int dailyLimit, int level, int levelCount, uint32_t points) {
    return donationsToday < dailyLimit && (level < levelCount || points < kTopLevelPointsCap);
}

bool IsBoxOpened(int box, uint8_t openedBits) { return box >= 0 && box < kBoxes && ((openedBits >> box) & 1) != 0; }

bool CanOpenBox(int box, uint32_t points, uint8_t openedBits) {
    // The range test is needed because BoxThreshold gives 0 for an unknown box, which any points
    // would reach.
    return box >= 0 && box < kBoxes && !IsBoxOpened(box, openedBits) && points >= BoxThreshold(box);
}

}  // namespace DonateRules
}  // namespace Dunmarrow
