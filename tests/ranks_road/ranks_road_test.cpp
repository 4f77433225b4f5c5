// The ranks road through the real host and the test server (scripts/roads/ranks.txt on the ranks
// scenario): the side bar's rank button sends the deck's battle values (2,10) and the battle-value
// list request (13,8), whose rows show; the stars button, pressed twice, asks once (13,7); the
// guild button asks for the guild list (16,2), whose rows show in rank order; the battle-value
// button then shows its cache without a request; the lowest row's head opens its lineup pop-up.
#include "test_support/host_road.h"

namespace {

using dmtest::RoadRun;

class RanksRoad : public dmtest::HostRoadTest {};

TEST_F(RanksRoad, BattleValueStarsGuildsAndTheCacheAgain) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("ranks", "ranks");
    expectNoFaultLines(run);
    // A dump lists the topmost widget first: within one dump the later rows and widgets come first.
    expectInOrder(run.console,
                  {"open the interface[37] CRankListLayer",
                   // The battle-value rows, the player third with 61,000.
                   "name Value | text 61000", "name Name | text Marsh", "name Value | text 98000",
                   "name Name | text Ardent", "name OwnRank | text 3",
                   // The stars list after the second press: the player second with 96 stars.
                   "name Value | text 96", "name Name | text Marsh", "name Value | text 240", "name Name | text Cinder",
                   "name OwnRank | text 2",
                   // The guilds: level 3 first, then level 2 by members (20 before 10), the last row
                   // listed first.
                   "name GuildName | text Ashen_Hall", "name GuildName | text Cold_Forge",
                   "name GuildName | text Birch_Guard",
                   // The battle-value cache again.
                   "name Name | text Ardent", "name OwnRank | text 3",
                   // The lowest row's head: the player's own lineup from the record.
                   "{CDeckHeroesLayer}: create now", "name Level | text 40\n", "name Name | text Marsh"});
    EXPECT_GE(run.count(2, 10), 1) << "the deck's battle values before the list";
    EXPECT_EQ(run.count(13, 8), 1);
    EXPECT_EQ(run.count(13, 7), 1) << "the second press shows the cache";
    EXPECT_EQ(run.count(16, 2), 1);
    for (const std::pair<int, int>& kind : {std::make_pair(13, 8), std::make_pair(13, 7), std::make_pair(16, 2)}) {
        const dmtest::RoadRequest* r = run.find(kind.first, kind.second);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->payload.empty()) << kind.first << "," << kind.second;
    }
}

}  // namespace
