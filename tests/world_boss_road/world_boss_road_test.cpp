// The world-boss road through the real host and the test server (scripts/roads/world-boss.txt on
// the world-boss scenario): the hub's entry asks for the record (14,2) and opens the overview;
// its ranking (13,5) opens the event rank list with the server's rows; the challenge (6,11) plays
// the boss battle, whose end (6,13) opens the overview with the result board; the revive (7,7)
// clears the wait the battle's end brought.
#include <algorithm>

#include "test_support/host_road.h"

namespace {

using dmtest::RoadRun;

class WorldBossRoad : public dmtest::HostRoadTest {};

TEST_F(WorldBossRoad, OverviewRankingChallengeAndRevive) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("world-boss", "world-boss");
    expectNoFaultLines(run);
    // A dump lists the topmost widget first: within one dump the later rows and widgets come first.
    expectInOrder(run.console,
                  {"open the interface[26] CEventCopyLayer", "open the interface[32] CKillBossShowLayer",
                   "name SecondName | text Ash_Vale", "name FirstName | text Stone_Titan",
                   // The ranking: three rows, the player's own damage and rank on top.
                   "{CEventWizardRankLayer}: create now", "name OwnRank | text 5", "name RowName | text Marsh",
                   "name RowName | text Aldric", "name RowName | text Wren", "name OwnValue | text 1200",
                   "{CEventWizardRankLayer}: destroy now",
                   // The challenge page before the battle: no wait.
                   "open the interface[33] CKillBossChallengeLayer", "name LabelReviveWait | text 00:00",
                   "name LabelDamage | text 1200", "open the interface[30]",
                   // The battle's end: the overview with the board of the new record.
                   "open the interface[32] CKillBossShowLayer", "{CKillBossEndLayer}: create now",
                   "name label5 | text 122", "name label4 | text 3", "name label3 | text 2450",
                   "{CKillBossEndLayer}: destroy now",
                   // The page again: the server's wait of 30 s counting down, one battle today and
                   // the first revive's price 1; after the revive no wait.
                   "open the interface[33] CKillBossChallengeLayer", "name LabelRevivePrice | text 1",
                   "name LabelReviveWait | text 00:2", "name LabelBattles | text 1",
                   "name LabelReviveWait | text 00:00", "open the interface[32] CKillBossShowLayer"});
    const std::vector<std::pair<int, int>> boss = {{14, 2}, {13, 5}, {6, 11}, {6, 13}, {7, 7}};
    std::vector<std::pair<int, int>> seen;
    for (const std::pair<int, int>& kind : run.kinds())
        if (std::find(boss.begin(), boss.end(), kind) != boss.end()) seen.push_back(kind);
    EXPECT_EQ(seen, boss) << "each once, in this order";
    for (const std::pair<int, int>& kind : {std::make_pair(14, 2), std::make_pair(13, 5), std::make_pair(6, 11),
                                            std::make_pair(7, 7)}) {
        const dmtest::RoadRequest* r = run.find(kind.first, kind.second);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->payload.empty()) << kind.first << "," << kind.second;
    }
}

}  // namespace
