// The arena road through the real host and the test server (scripts/roads/arena.txt on the arena
// scenario): the bottom bar's arena button asks for both lists, each coming in two parts; the
// arena screen opens once, after the later list, on the challenge list with the player's own row
// (third) without its challenge button; the top list; Wren's lineup pop-up with the battle value
// summed over deck and bench, closed again; the honour row bought at the maximum its limit
// leaves, the reply lowering the honour in the player dump; the challenge of Wren.
#include "test_support/host_road.h"

namespace {

using dmtest::RoadRun;

class ArenaRoad : public dmtest::HostRoadTest {};

size_t countOf(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(ArenaRoad, BothListsOpenTheArenaThenALineupTheHonourExchangeAndAChallenge) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("arena", "arena");
    expectNoFaultLines(run);
    EXPECT_EQ(countOf(run.console, "open the interface[25] CCompetitionLayer"), 1u);
    // A dump lists the topmost widget first: the later rows, then the header, bottom up.
    expectInOrder(run.console,
                  {// The standing: 7 of 10 challenges left, 500 honour, rank 11 from the top list's trailer.
                   "open the interface[25] CCompetitionLayer", "name LabelNum | text 7/10",
                   "name Labelrongyuzhi | text 500", "name Labelpaiming | text 11",
                   // The lineup pop-up of Wren: 1,500 on the deck and 234 on the bench.
                   "{CDeckHeroesLayer}: create now", "name BattleValue | text 1734", "name Name | text Wren",
                   "{CDeckHeroesLayer}: destroy now",
                   // Row 101 at 110: 3 left of 5; the dialog at its maximum of 3 (2 pieces each).
                   "name LableHonour | text 110", "name Labletime | text 剩余3次", "name BulkMaxTotal | text 6",
                   // The purchase booked: 500 - 3 x 110.
                   "name Labelrongyuzhi | text 170", "player arena honour 170 challenges-used 3 rank 11",
                   "player bought row 101 count 5"});

    // The two list dumps, each up to the screen's background: the challenge list shows Wren,
    // Dale, the player, Bran, Asha (the later rows first) with challenge buttons on all but the
    // player's own row; the top list has a watch button on every row, the player's included.
    const size_t first = run.console.find("open the interface[25] CCompetitionLayer");
    ASSERT_NE(first, std::string::npos);
    const size_t firstEnd = run.console.find("name ArenaBackground", first);
    const size_t secondEnd = run.console.find("name ArenaBackground", firstEnd + 1);
    ASSERT_NE(secondEnd, std::string::npos);
    const std::string challengeDump = run.console.substr(first, firstEnd - first);
    const std::string topDump = run.console.substr(firstEnd, secondEnd - firstEnd);
    expectInOrder(challengeDump, {"text Wren", "text Dale", "text Marsh", "text Bran", "text Asha"});
    EXPECT_EQ(countOf(challengeDump, "name Btn2 |"), 4u);
    EXPECT_EQ(countOf(challengeDump, "name Btn1 |"), 0u);
    expectInOrder(topDump, {"text Dale", "text Marsh", "text Cora", "text Bran", "text Asha"});
    EXPECT_EQ(countOf(topDump, "name Btn1 |"), 5u);
    EXPECT_EQ(countOf(topDump, "name Btn2 |"), 0u);

    // Both lists asked for once; the purchase of row 101, three; the challenge of Wren (80101).
    EXPECT_EQ(run.count(13, 3), 1);
    EXPECT_EQ(run.count(13, 4), 1);
    const std::pair<std::pair<int, int>, std::vector<uint8_t>> sent[] = {
        {{7, 6}, {0x65, 0, 3, 0}},
        {{6, 8}, {0xE5, 0x38, 0x01, 0, 0, 0, 0, 0}},
    };
    for (const auto& s : sent) {
        EXPECT_EQ(run.count(s.first.first, s.first.second), 1) << s.first.first << "," << s.first.second;
        const dmtest::RoadRequest* r = run.find(s.first.first, s.first.second);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->payload, s.second) << s.first.first << "," << s.first.second;
    }
}

}  // namespace
