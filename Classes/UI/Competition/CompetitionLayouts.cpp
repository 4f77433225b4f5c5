/*
 * Lists, for each layout file of the contest screens, the widget paths that are looked up in it.
 * Most paths are constants from the header; those of the deck slots are built at run time and
 * stored for good, so the lists can hold plain pointers to them.
 */
#include "UI/Competition/CompetitionLayouts.h"

#include <deque>
#include <string>

namespace Dunmarrow {
namespace CompetitionLayouts {

namespace {

// The lists hold const char*: the generated paths live as long as the program.
const char* keep(std::string path) {
    static std::deque<std::string> paths;  // a deque never moves what it holds
    paths.push_back(std::move(path));
    return paths.back().c_str();
}

std::vector<const char*> deckHeroesPaths() {
    using namespace DeckHeroesLayout;
    // Seven fixed widgets, then two paths for each of the 11 slots: 7 + 2 * 11 = 29 entries.
    std::vector<const char*> p = {kHead, kName, kLevel, kBattleValue, kDeckPanel, kCloseBtn, kDeleteBtn};
    for (int slot = 1; slot <= kSlots; ++slot) {
        // Slot 3 gives "10/3" for the slot and "10/3/1" for its name label.
        const std::string at = std::string(kDeckPanel) + "/" + std::to_string(slot);
        p.push_back(keep(at));
        p.push_back(keep(at + "/" + std::to_string(kSlotName)));
    }
    return p;
}

}  // namespace

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    // Built on the first call and then shared, so keep stores each slot path only once.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {DeckHeroesLayout::kFile, deckHeroesPaths()},
        {CompetitionLayout::kFile,
         {CompetitionLayout::kChallengeTab, CompetitionLayout::kTopTab, CompetitionLayout::kExchangeTab,
          CompetitionLayout::kBuyMoreBtn, CompetitionLayout::kOwnRank, CompetitionLayout::kHonour,
          CompetitionLayout::kChallengesLeft}},
        {RankItemLayout::kFile,
         {RankItemLayout::kBackground, RankItemLayout::kHead, RankItemLayout::kName, RankItemLayout::kLevel,
          RankItemLayout::kStone, RankItemLayout::kHonour, RankItemLayout::kRank, RankItemLayout::kWatchBtn,
          RankItemLayout::kChallengeBtn}},
        {ExchangeItemLayout::kFile,
         {ExchangeItemLayout::kPicture, ExchangeItemLayout::kName, ExchangeItemLayout::kPrice,
          ExchangeItemLayout::kLimit, ExchangeItemLayout::kBuyBtn}},
    };
    return lookups;
}

}  // namespace CompetitionLayouts
}  // namespace Dunmarrow
