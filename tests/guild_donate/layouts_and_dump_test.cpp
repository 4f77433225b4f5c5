// The sample layouts hold every widget the donation place and the guild shop look up, and the
// guild's section of the player dump.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "Data/role/AllianceMember.h"
#include "Engine/PlayerDump.h"
#include "UI/Guild/Donate/DonateLayouts.h"
#include "UI/Guild/Donate/DonateRules.h"
#include "donate_fixture.h"
#include "test_support/layout_lookups.h"

namespace donatetest {
namespace {

TEST_F(DonateTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    // A fatal failure inside a helper only returns from that helper; the wrapper makes it end this
    // test as well.
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(DonateLayouts::AllLayoutLookups()));
}

// Builds a member record as the server would deliver it. The post goes into byRank, and fields not
// set here keep the struct's defaults.
GameNet::SSAllianceMemberData member(uint64_t id, const char* name, uint8_t post, uint32_t contribution) {
    GameNet::SSAllianceMemberData m;
    m.sBase.qwRoleId = id;
    // The bounded print cuts a name that is too long and still ends it with a zero, so the fixed
    // array cannot overflow.
    std::snprintf(m.sBase.szName, sizeof m.sBase.szName, "%s", name);
    m.byRank = post;
    m.dwContribution = contribution;
    return m;
}

TEST_F(DonateTest, ThePlayerDumpShowsTheGuildItsWordsAndEveryMember) {
    setGuild(2, 150, 250, 7, 2, "Oak hold");
    // The role's id equals the first member's, and that match alone makes the dump print own 1 for
    // Marsh and own 0 for the others.
    role().qwRoleID = 90001;
    // The role's 120 differs from the 300 in its member record on purpose: the dump must take each
    // from its own place.
    role().dwGuildContribution = 120;
    role().byGuildDonateUsed = 1;
    role().byGuildBoxBits = 3;
    const GameNet::SSAllianceMemberData own = member(90001, "Marsh", 1, 300), other = member(90002, "Wren", 0, 40);
    Data::g_player.PutAllianceMember(Data::CAllianceMember::ConstructAllianceMember(&own));
    Data::g_player.PutAllianceMember(Data::CAllianceMember::ConstructAllianceMember(&other));
    // An applicant arrives as a different record without post or contribution, so the dump shows 0
    // for both and marks the line with applicant 1.
    GameNet::SSAllianceApplicantData applicant;
    applicant.qwRoleId = 90003;
    std::snprintf(applicant.szName, sizeof applicant.szName, "Ivo");
    Data::g_player.PutAllianceMember(Data::CAllianceMember::ConstructAllianceApplicant(&applicant));

    const std::vector<std::string> dump = Engine::DescribePlayer();
    std::vector<std::string> guild;
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test. Copying keeps the dump's order.
    std::copy_if(dump.begin(), dump.end(), std::back_inserter(guild),
                 [](const std::string& l) { return l.rfind("player guild ", 0) == 0; });
    // Comparing the whole list also pins the order and the number of lines, so an extra or missing
    // guild line fails too. The braces keep a name with a space, such as Oak hold, readable as one
    // value.
    EXPECT_EQ(guild, (std::vector<std::string>{
                         "player guild id 77 role-guild 77 level 2 experience 150 members 2 points 250 emblem 7 join 1 "
                         "name {Oak hold}",
                         "player guild role contribution 120 donations 1 boxes 3",
                         "player guild member id 90001 applicant 0 post 1 contribution 300 own 1 name {Marsh}",
                         "player guild member id 90002 applicant 0 post 0 contribution 40 own 0 name {Wren}",
                         "player guild member id 90003 applicant 1 post 0 contribution 0 own 0 name {Ivo}",
                     }));
}

TEST(DonateRules, BoxesAndBarsAtTheirEdges) {
    using namespace DonateRules;
    // Boxes count from 0 and the thresholds rise by 100: 100, 200, 300. An index outside 0 to 2
    // gives 0, which any points would reach, so CanOpenBox has to reject the index itself.
    EXPECT_EQ(BoxThreshold(0), 100u);
    EXPECT_EQ(BoxThreshold(2), 300u);
    EXPECT_EQ(BoxThreshold(3), 0u);
    EXPECT_EQ(BoxThreshold(-1), 0u);
    EXPECT_FALSE(CanOpenBox(3, 1000, 0)) << "only three boxes";
    // Each box has its own bit. 0b011 marks boxes 0 and 1 as opened, while bit 2 is clear, so
    // exactly 300 points open box 2.
    EXPECT_TRUE(CanOpenBox(2, 300, 0b011));
    EXPECT_FALSE(CanOpenBox(2, 299, 0));
    // Multiplying 4,000,000,000 by 100 does not fit 32 bits, so the percent needs wider arithmetic
    // and then a cap at 100.
    EXPECT_EQ(ExperienceBarPercent(1, 3, 4000000000u, 3000), 100) << "a large experience neither wraps nor overfills";
    // The percent is cut, not rounded: 2999 * 100 / 3000 is 99.97 and shows 99, so the bar is full
    // only at the real threshold.
    EXPECT_EQ(ExperienceBarPercent(1, 3, 2999, 3000), 99);
    EXPECT_EQ(ExperienceBarPercent(1, 3, 10, -5), 100) << "a bad row value divides by nothing";
    EXPECT_EQ(ExperienceBarPercent(4, 3, 0, 3000), 100) << "a level past the table counts as the top";
    EXPECT_EQ(PointsBarPercent(0xFFFFFFFFu), 100);
}

}  // namespace
}  // namespace donatetest
