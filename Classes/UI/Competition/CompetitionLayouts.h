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

// The arena screen (interface 25).
namespace CompetitionLayout {
inline constexpr const char kFile[] = "json/jjc_layer.json";
inline constexpr const char kChallengeTab[] = "BtnCompetition";
inline constexpr const char kTopTab[] = "BtnRank";
inline constexpr const char kExchangeTab[] = "BtnExchange";
inline constexpr const char kBuyMoreBtn[] = "AddChangeNumBtn";
inline constexpr const char kOwnRank[] = "Labelpaiming";
inline constexpr const char kHonour[] = "Labelrongyuzhi";
inline constexpr const char kChallengesLeft[] = "LabelNum";
}  // namespace CompetitionLayout

// One row of the challenge and top lists.
namespace RankItemLayout {
inline constexpr const char kFile[] = "json/jjc_itemlayer_01.json";
inline constexpr const char kBackground[] = "ImageItem";
inline constexpr const char kHead[] = "ImageHead";
inline constexpr const char kName[] = "LabelName";
inline constexpr const char kLevel[] = "LableLv";
inline constexpr const char kStone[] = "LabelStone";
inline constexpr const char kHonour[] = "LabelHonur";
inline constexpr const char kRank[] = "LabelRank";
inline constexpr const char kWatchBtn[] = "Btn1";
inline constexpr const char kChallengeBtn[] = "Btn2";
}  // namespace RankItemLayout

// One row of the honour exchange.
namespace ExchangeItemLayout {
inline constexpr const char kFile[] = "json/jjc_itemlayer_02.json";
inline constexpr const char kPicture[] = "ImageHead";
inline constexpr const char kName[] = "lableName";
inline constexpr const char kPrice[] = "LableHonour";
inline constexpr const char kLimit[] = "Labletime";
inline constexpr const char kBuyBtn[] = "Btn1";
}  // namespace ExchangeItemLayout

namespace CompetitionLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}  // namespace CompetitionLayouts

}  // namespace Dunmarrow
