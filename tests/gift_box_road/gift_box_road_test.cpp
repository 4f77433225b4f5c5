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
    EXPECT_EQ(run.count(8, 1), 2);
    const std::vector<std::vector<uint8_t>> claims = run.payloads(8, 1);
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[1], (std::vector<uint8_t>{2}));
    ASSERT_EQ(run.count(11, 11), 1);
    EXPECT_EQ(run.payloads(11, 11)[0],
              (std::vector<uint8_t>{0x43, 0x4f, 0x44, 0x45, 0x31, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
