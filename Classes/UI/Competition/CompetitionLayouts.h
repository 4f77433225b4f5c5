#pragma once
// The layout files of the contest screens with every widget the code looks up in them (paths of
// LoginLayouts::FindWidget). The screens and the layout test read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace DeckHeroesLayout {
inline constexpr const char kFile[] = "json/jjc01_layer.json";
inline constexpr const char kHead[] = "2";
inline constexpr const char kName[] = "8";
inline constexpr const char kLevel[] = "7";
inline constexpr const char kBattleValue[] = "5";
inline constexpr const char kDeckPanel[] = "10";
inline constexpr const char kCloseBtn[] = "9";
inline constexpr const char kDeleteBtn[] = "11";
constexpr int kSlots = 11;        // deck panel children 1..11
constexpr int kSlotName = 1;      // a slot's own name label
// Made in each slot when the pop-up is built, so not in the layout.
constexpr int kSlotPicture = 100;
constexpr int kSlotPlus = 101;
}  // namespace DeckHeroesLayout

namespace CompetitionLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}  // namespace CompetitionLayouts

}  // namespace Dunmarrow
