#pragma once
// The donation place's rules over the guild record, the level row and the role's donation
// words, apart from the screen so each edge is tested alone. Values from the server are taken
// as they come; the rules never divide by a table value that may be 0.
#include <cstdint>

namespace Dunmarrow {
namespace DonateRules {

constexpr uint32_t kPointsFull = 400;         // the points bar's scale
constexpr uint32_t kTopLevelPointsCap = 300;  // at the top level, donating stops at these points

// 100, 200 or 300 for boxes 0 to 2; 0 for any other box.
uint32_t BoxThreshold(int box);
// points / 4, at most 100.
int PointsBarPercent(uint32_t points);
// Full at the top level (the level is the number of level rows or above it) and when the row
// asks for no experience; else experience x 100 / needed, at most 100.
int ExperienceBarPercent(int level, int levelCount, uint32_t experience, int needed);
// Donations left today, and below the top level or under its points cap.
bool CanDonate(int donationsToday, int dailyLimit, int level, int levelCount, uint32_t points);
// Not opened yet (bit `box` of the opened set) and the points reach its threshold.
bool CanOpenBox(int box, uint32_t points, uint8_t openedBits);
bool IsBoxOpened(int box, uint8_t openedBits);

}  // namespace DonateRules
}  // namespace Dunmarrow
