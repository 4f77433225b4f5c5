// The guild member road through the real host and the test server (scripts/roads/guild-member.txt
// on the guild-member scenario): the president opens the congress hall from the guild home on
// its info tab; the members tab lists the president on top; another member's card appoints a
// vice-president through the box (16,14); the applicants tab's accept sends (16,13); the join
// mode switch sends (16,17).
#include "test_support/host_road.h"
#include "test_support/road_bytes.h"

namespace {

using dmtest::RoadRun;

class GuildMemberRoad : public dmtest::HostRoadTest {};

TEST_F(GuildMemberRoad, ThePresidentAppointsAcceptsAndSwitchesTheJoinMode) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("guild-member", "guild-member");
    expectNoFaultLines(run);
    ASSERT_EQ(run.status, 0) << run.console;
    expectInOrder(run.console,
                  {"open the interface[46] CAllianceHomeLayer", "open the interface[47] CCongressHallLayer",
                   // The info tab.
                   "name HallName | text Ashen_Hall", "name HallMembers | text 5/",
                   // The members tab: a dump lists the later cells first, of a bottom-up table the
                   // top row: the president.
                   "name RowName | text Marsh", "name RowName | text Cinder",
                   "{CTopMemberTipsLayer}: create now", "{CAllianceBoxTipsLayer}: create now",
                   "{CTopMemberTipsLayer}: destroy now",
                   // The applicants tab, then the accepted applicant gone from it.
                   "name RowName | text Gale", "name RowName | text Fen"});
    EXPECT_EQ(run.count(16, 2), 1) << "the hall button asks for the guild list";
    const dmtest::RoadRequest* vice = run.find(16, 14);
    ASSERT_NE(vice, nullptr);
    EXPECT_EQ(vice->payload.size(), 8u);
    const dmtest::RoadRequest* accept = run.find(16, 13);
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(accept->payload, dmtest::cat({{1}, dmtest::le64(92001)}));
    const dmtest::RoadRequest* mode = run.find(16, 17);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->payload, std::vector<uint8_t>{2}) << "from join mode 1 to 2";
}

}  // namespace
