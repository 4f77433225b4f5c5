// The guild roads through the real host and the test server: a member's side-bar guild button
// opens the guild home from the guild data it asked for.
#include "test_support/host_road.h"

namespace {

using dmtest::RoadRun;

class GuildRoad : public dmtest::HostRoadTest {};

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
