// The guild roads through the real host and the test server: founding a guild from the side
// bar's guild button through the guild entry, the guild list and the founding screen to the
// guild home; a member's guild button opens the home from the guild data it asked for.
#include "test_support/host_road.h"
#include "test_support/road_bytes.h"

namespace {

using dmtest::RoadRun;

class GuildRoad : public dmtest::HostRoadTest {};

TEST_F(GuildRoad, FoundingFromTheGuildEntryOpensTheNewGuildsHome) {
    ASSERT_EQ(play("new", "new").status, 0);
    const RoadRun run = play("guild", "guild");
    expectNoFaultLines(run);
    expectInOrder(run.console,
                  {"open the interface[43] CNotAllianceMemberLayer", "open the interface[45] CAllianceApplicationList",
                   // A dump lists the later cells first: of a bottom-up table the top row. Level 3
                   // first, then level 2 by members (20 before 10).
                   "name GuildName | text Birch_Guard", "name GuildName | text Cold_Forge",
                   "name GuildName | text Ashen_Hall",
                   // The search's answer alone.
                   "name GuildName | text Cold_Forge", "open the interface[44] CCreateAllianceLayer",
                   "scroll to percent=0", "open the interface[46] CAllianceHomeLayer",
                   "name GuildNotice | text A_new_guild", "name GuildMembers | text 2",
                   "name GuildLevel | text 1", "name GuildName | text Iron_Wake"});
    EXPECT_EQ(run.count(16, 2), 1);
    const dmtest::RoadRequest* search = run.find(16, 23);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->payload, dmtest::cat({{'C', 'o', 'l', 'd'}, std::vector<uint8_t>(23, 0)}));
    const dmtest::RoadRequest* found = run.find(16, 8);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->payload,
              dmtest::cat({{'I', 'r', 'o', 'n', '_', 'W', 'a', 'k', 'e'}, std::vector<uint8_t>(18, 0), {16}}))
        << "the name in 27 bytes and the untouched emblem 16";
    EXPECT_EQ(run.count(16, 8), 1);
    // The home's entry asks for fresh guild data once; its answer opens nothing new.
    EXPECT_EQ(run.count(16, 1), 1);
}

TEST_F(GuildRoad, AMembersGuildButtonOpensTheHomeFromTheGuildData) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("guild-home", "guild-home");
    expectNoFaultLines(run);
    expectInOrder(run.console, {"open the interface[46] CAllianceHomeLayer", "name GuildNotice | text Welcome_to_Ashen_Hall",
                                "name GuildMembers | text 5", "name GuildLevel | text 2",
                                "name GuildName | text Ashen_Hall"});
    // The side bar asked, so the home's entry asks nothing more.
    EXPECT_EQ(run.count(16, 1), 1);
    const dmtest::RoadRequest* info = run.find(16, 1);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->payload.empty());
}

}  // namespace
