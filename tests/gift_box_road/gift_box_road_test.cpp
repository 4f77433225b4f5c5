// The gift-box road through the real host and the test server (scripts/roads/gift-box.txt on the
// gift-box scenario): the presents of two login packets show sorted; the detail's claim sends
// (8,1) with the present's id and its reply marks that present; the claim of all sends (8,1) 02;
// the gift code typed in the input dialog goes as (11,11) in its 16-byte field, and the pushed
// reward closes the code box and shows first.
#include "test_support/host_road.h"

namespace {

using dmtest::RoadRun;

class GiftBoxRoad : public dmtest::HostRoadTest {};

TEST_F(GiftBoxRoad, OnePresentThenAllThenAGiftCode) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("gift-box", "gift-box", "--input CODE1");
    expectNoFaultLines(run);
    // A dump lists the topmost widget first: within one dump the later cells come first.
    expectInOrder(run.console,
                  {"{CGiftLayer}: create now",
                   // The two login packets, sorted: unreceived by later send, then the received one.
                   "name Title | text Old_reward", "name Title | text Welcome_pack", "name Title | text Arena_prize",
                   "name LabelNum | text 3",
                   // The top cell's detail.
                   "{CMailBoxLayer}: create now", "name Content | text Weekly_arena_prize",
                   // Claimed: the arena prize goes behind the unreceived welcome pack.
                   "{CMailBoxLayer}: destroy now", "name Title | text Old_reward", "name Title | text Arena_prize",
                   "name Title | text Welcome_pack",
                   // All claimed: by send time alone.
                   "{CRewardAnimationLayer}: destroy now", "name Title | text Old_reward",
                   "name Title | text Welcome_pack", "name Title | text Arena_prize",
                   // The typed code on the label, then the pushed reward first in the box.
                   "{CActivateKeyLayer}: create now", "name Code | text CODE1", "{CActivateKeyLayer}: destroy now",
                   "name Title | text Arena_prize", "name Title | text Gift_code_reward", "name LabelNum | text 4"});
    EXPECT_EQ(run.count(8, 1), 2);
    const std::vector<std::vector<uint8_t>> claims = run.payloads(8, 1);
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[0], (std::vector<uint8_t>{0x5b, 0x1b, 0, 0, 0, 0, 0, 0})) << "the top present's id, 7003";
    EXPECT_EQ(claims[1], (std::vector<uint8_t>{2}));
    ASSERT_EQ(run.count(11, 11), 1);
    // In the road's order: one present, all, then the code.
    std::vector<std::pair<int, int>> gifts;
    for (const std::pair<int, int>& kind : run.kinds())
        if (kind == std::make_pair(8, 1) || kind == std::make_pair(11, 11)) gifts.push_back(kind);
    EXPECT_EQ(gifts, (std::vector<std::pair<int, int>>{{8, 1}, {8, 1}, {11, 11}}));
    EXPECT_EQ(run.payloads(11, 11)[0],
              (std::vector<uint8_t>{0x43, 0x4f, 0x44, 0x45, 0x31, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
