// The guild donation road through the real host and the test server: from the side bar's guild
// button to the guild home, the donation place's gold donation (16,20) and the reply's labels,
// the marked box of 200 points (16,21) with its award, then the guild shop's purchase (16,22),
// whose reply lowers the contribution in the player dump by the goods' price.
#include <cstdint>
#include <string>
#include <vector>

#include "test_support/host_road.h"
#include "test_support/player_dumps.h"

namespace {

using dmtest::RoadRun;
using Bytes = std::vector<uint8_t>;
using dmtest::lineOf;

// The sample guild goods of level 2 by id: their contribution price.
int priceOf(uint8_t goods) {
    switch (goods) {
        case 1: return 20;
        case 2: return 40;
        case 3: return 60;
        default: return -1;
    }
}

class GuildDonateRoad : public dmtest::HostRoadTest {};

TEST_F(GuildDonateRoad, DonatingOpeningABoxAndBuyingReachTheServerAndThePlayer) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("guild-donate", "guild-donate");
    expectNoFaultLines(run);
    expectInOrder(run.console,
                  {"open the interface[46] CAllianceHomeLayer", "player dump begin",
                   "open the interface[48] CDonatePlace",
                   // Level 2 of the sample: 7 donations a day, 20 members, 2,000 experience.
                   "name DonateLeft | text 7/7", "name DonateExperience | text 150/2000",
                   "name DonateMembers | text 5/20", "name DonateGuildName | text Ashen_Hall",
                   // The donation's reply.
                   "name DonateLeft | text 6/7", "name DonateExperience | text 160/2000", "player dump begin",
                   "{CDropItemFlyLayer}: create now!", "player dump begin", "open the interface[46] CAllianceHomeLayer",
                   "open the interface[49] CAllianceShopListLayer", "name GuildShopContribution | text 110",
                   "player dump begin"});

    EXPECT_EQ(run.count(16, 1), 2) << "the side bar's, then the home's on the return";
    ASSERT_EQ(run.count(16, 20), 1);
    EXPECT_EQ(run.find(16, 20)->payload, Bytes{0}) << "the gold kind";
    ASSERT_EQ(run.count(16, 21), 1);
    EXPECT_EQ(run.find(16, 21)->payload, (Bytes{200, 0, 0, 0})) << "box 1's threshold";
    ASSERT_EQ(run.count(16, 22), 1);
    const Bytes bought = run.find(16, 22)->payload;
    ASSERT_EQ(bought.size(), 1u);
    const int price = priceOf(bought[0]);
    ASSERT_GT(price, 0) << int(bought[0]);

    const std::vector<dmtest::PlayerDump> dumps = dmtest::playerDumps(run.console);
    ASSERT_EQ(dumps.size(), 4u) << run.console;
    const dmtest::PlayerDump &entered = dumps[0], &donated = dumps[1], &opened = dumps[2], &shopped = dumps[3];
    EXPECT_EQ(lineOf(entered, "player guild id"),
              "player guild id 501 role-guild 501 level 2 experience 150 members 5 points 250 emblem 7 join 2 "
              "name {Ashen_Hall}");
    EXPECT_EQ(lineOf(entered, "player guild role"), "player guild role contribution 100 donations 0 boxes 0");
    EXPECT_EQ(lineOf(entered, "player guild member id 91001"),
              "player guild member id 91001 applicant 0 post 1 contribution 300 own 0 name {Ardent}");
    EXPECT_EQ(lineOf(entered, "player guild member id 90001"),
              "player guild member id 90001 applicant 0 post 0 contribution 120 own 1 name {Marsh}");
    EXPECT_EQ(lineOf(entered, "player guild member id 91003"),
              "player guild member id 91003 applicant 0 post 2 contribution 90 own 0 name {Cinder}");
    EXPECT_EQ(lineOf(donated, "player guild id"),
              "player guild id 501 role-guild 501 level 2 experience 160 members 5 points 260 emblem 7 join 2 "
              "name {Ashen_Hall}");
    EXPECT_EQ(lineOf(donated, "player guild role"), "player guild role contribution 110 donations 1 boxes 0");
    EXPECT_EQ(lineOf(donated, "player guild member id 90001"),
              "player guild member id 90001 applicant 0 post 0 contribution 130 own 1 name {Marsh}");
    EXPECT_EQ(lineOf(opened, "player guild role"), "player guild role contribution 110 donations 1 boxes 2")
        << "box 1 opened";
    EXPECT_EQ(lineOf(shopped, "player guild role"),
              "player guild role contribution " + std::to_string(110 - price) + " donations 1 boxes 2");
}

}  // namespace
