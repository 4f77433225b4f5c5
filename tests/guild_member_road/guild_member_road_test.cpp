// The guild member road through the real host and the test server (scripts/roads/guild-member.txt
// on the guild-member scenario): the president opens the congress hall from the guild home on
// its info tab; the members tab lists the president on top; a plain member's card appoints
// him vice-president through the box (16,14), shown at once; the applicants tab's accept sends
// (16,13) and the server's changes move the applicant to the members; the join mode switch
// sends (16,17).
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
                   "name HallMembers | text 5/20", "name HallName | text Ashen_Hall",
                   // The members tab: a dump lists the later cells first, of a bottom-up table the
                   // top row: the president.
                   "name RowName | text Marsh", "name RowName | text Cinder", "name RowName | text Ardent",
                   "name RowName | text Brisk", "name RowName | text Dell", "{CTopMemberTipsLayer}: create now",
                   "{CAllianceBoxTipsLayer}: create now", "member 91001 now has post 2",
                   "{CTopMemberTipsLayer}: destroy now",
                   // The applicants tab, the stronger one on top; after the accept Fen alone.
                   "name RowName | text Gale", "name RowName | text Fen", "{CNetDelayLayer}: destroy now",
                   "name RowName | text Fen", "name HallMembers | text 6/"});
    EXPECT_EQ(run.count(16, 2), 1) << "the hall button asks for the guild list";
    const dmtest::RoadRequest* vice = run.find(16, 14);
    ASSERT_NE(vice, nullptr);
    EXPECT_EQ(vice->payload, dmtest::le64(91001)) << "Ardent's id";
    const dmtest::RoadRequest* accept = run.find(16, 13);
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(accept->payload, dmtest::cat({{1}, dmtest::le64(92002)}));
    const dmtest::RoadRequest* mode = run.find(16, 17);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->payload, std::vector<uint8_t>{2}) << "from join mode 1 to 2";
}

}  // namespace
