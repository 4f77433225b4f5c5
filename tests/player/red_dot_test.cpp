// The player's red dots: the opening awards, the plot competition and charge succession pages,
// the daily gifts of the home bar, the guild's donation boxes and the compose dots of soul piles.
#include "role_fixture.h"

#include "Config/GameConfig.h"
#include "Data/login/LoginValues.h"
#include "Data/role/DebrisItem.h"

namespace roletest {
namespace {

// Award rows by id range: 101..103 opening awards, 501..503 plot competition (thresholds 10,
// 20, 30), 601..604 charge succession.
std::vector<uint8_t> Awards() {
    // The 21 columns are five leading ones and four empty groups of four. The second number of a
    // row pair is the threshold, which only the plot-competition rows use.
    tablec::DatWriter w(21);
    const int rows[][2] = {{101, 0}, {102, 0}, {103, 0}, {501, 10}, {502, 20}, {503, 30},
                           {601, 0}, {602, 0}, {603, 0}, {604, 0}};
    for (const auto& r : rows) {
        w.i32(r[0]).str("award").i32(r[1]).i32(1).i32(0);
        for (int e = 0; e < 4; ++e) w.i32(0).str("").i32(0).i32(0);
        w.endRow();
    }
    return w.bytes();
}

// Chapter 101 belongs to big chapter 3.
std::vector<uint8_t> Chapters() {
    tablec::DatWriter w(15);
    w.i32(101).i32(3).str("chapter").ints({0, 0, 0}).ints({10101, 0, 0, 0, 0, 0, 0, 0, 0}).i32(0).endRow();
    return w.bytes();
}

// Adds the award and chapter tables to the shared fixture and puts back two globals the tests
// change, the level limits and the mission info. Both outlive a single test, so a value left
// behind would reach the next one.
class RedDots : public RoleTest {
protected:
    void SetUp() override {
        // Must run first, because it creates the table set that the loads below fill.
        RoleTest::SetUp();
        ASSERT_TRUE(Load(tables->m_AwardBaseData, Awards(), "awards"));
        ASSERT_TRUE(Load(tables->m_ChapterBaseData, Chapters(), "chapters"));
        std::copy(std::begin(g_iLevelLimit), std::end(g_iLevelLimit), std::begin(savedLimits));
    }
    void TearDown() override {
        std::copy(std::begin(savedLimits), std::end(savedLimits), std::begin(g_iLevelLimit));
        g_PassMissionInfo = SPassMissionInfo();
        RoleTest::TearDown();
    }
    // Plot-competition counts by award index, as the 14-byte message carries them.
    static void PlotCounts(std::initializer_list<uint16_t> counts) {
        // Room for seven counts of two bytes. Awards without a given count stay at 0, and a longer
        // list would run past the array.
        uint8_t body[14] = {};
        int i = 0;
        for (uint16_t c : counts) {
            body[2 * i] = static_cast<uint8_t>(c);
            body[2 * i + 1] = static_cast<uint8_t>(c >> 8);
            ++i;
        }
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(g_player.SetPlotCompetitionRecord(body, sizeof body));
    }
    int32_t savedLimits[kLevelLimitKinds] = {};
};

// Three days or more end the awards with or without the reply, two days need it, and one day is
// too early even with it.
TEST_F(RedDots, OpeningAwardsAreOverAtTheLastDayOrWithItsReplyTheDayBefore) {
    const struct {
        uint8_t days;
        bool replied, over;
    } cases[] = {{3, false, true}, {5, false, true}, {2, true, true}, {2, false, false}, {1, true, false}};
    for (const auto& c : cases) {
        GameNet::_SSCPlayerData role = Role();
        role.byOpenServerAwardDays = c.days;
        g_player.InitializeActorData(role);
        // Set after the load, because the flags are part of the record that the load replaces.
        g_player.SetGameFlag(EGF_OPEN_SERVER_AWARD, c.replied);
        EXPECT_EQ(g_player.IsOpenServerAwardOver(), c.over) << int(c.days) << " days, reply " << c.replied;
    }
}

// An award lights the dot while its count is below the threshold, its bit is not taken and its
// number is below the big chapter. Chapter 101 gives 3, so awards 1 and 2 qualify: counts 10 and
// 19 against 10 and 20 leave the second one open. A limit of 1 admits none, although the count 0
// is below 10.
TEST_F(RedDots, PlotCompetitionWantsAnUntakenAwardBelowItsThresholdAndTheBigChapter) {
    const struct {
        const char* name;
        int32_t timeLeft;
        uint32_t chapter;
        std::initializer_list<uint16_t> counts;
        int takenBit;
        bool available;
    } cases[] = {
        {"the first award below its threshold", 60, 101, {5, 25, 0}, -1, true},
        {"over", 0, 101, {5, 25, 0}, -1, false},
        {"the first taken, the second reached, the third beyond the big chapter", 60, 101, {5, 25, 0}, 0, false},
        {"the second below its threshold", 60, 101, {10, 19, 0}, -1, true},
        {"no chapter row: a limit of 1", 60, 999, {0, 0, 0}, -1, false},
    };
    for (const auto& c : cases) {
        GameNet::_SSCPlayerData role = Role();
        role.iPlotCompetitionLeftTime = c.timeLeft;
        g_player.InitializeActorData(role);
        g_PassMissionInfo.dwStoryId = c.chapter;
        PlotCounts(c.counts);
        // Bit 0 stands for the first award, and -1 means that none is taken.
        if (c.takenBit >= 0) g_player.SetPlotCompetitionFlag(c.takenBit, true);
        EXPECT_EQ(g_player.IsTheTimeLimitEventGiftAvailable(6), c.available) << c.name;
    }
}

// Bits 1 to 3 want one to three days, while bit 0, the first award, wants all three. With one day
// and bit 1 taken, the next award needs two days and the first needs three, so nothing is left to
// take.
TEST_F(RedDots, ChargeSuccessionWantsTheDaysOfAnUntakenAward) {
    const struct {
        const char* name;
        int32_t timeLeft;
        uint16_t days;
        std::vector<int> taken;
        bool available;
    } cases[] = {
        {"no day yet", 60, 0, {}, false},
        {"one day opens the second award", 60, 1, {}, true},
        {"over", 0, 1, {}, false},
        {"the second taken, the third needs two days", 60, 1, {1}, false},
        {"the first award wants all days", 60, 3, {1, 2, 3}, true},
        {"everything taken", 60, 3, {0, 1, 2, 3}, false},
    };
    for (const auto& c : cases) {
        GameNet::_SSCPlayerData role = Role();
        role.iCZSuccessionLeftTime = c.timeLeft;
        role.wCZSuccessionDays = c.days;
        g_player.InitializeActorData(role);
        // The taken bits belong to the loaded record, so they are set after it for each row.
        for (int bit : c.taken) g_player.SetCZSuccessionFlag(bit, true);
        EXPECT_EQ(g_player.IsTheTimeLimitEventGiftAvailable(7), c.available) << c.name;
    }
    EXPECT_FALSE(g_player.IsTheTimeLimitEventGiftAvailable(5)) << "other pages never";
}

// Each step takes one reason for the home bar's dot away, until none is left.
TEST_F(RedDots, DailyGiftsLightForEachReasonInTurn) {
    g_iLevelLimit[3] = 15;  // augury
    g_iLevelLimit[0] = 1;   // achievements (no achievement has a gift here)
    // Level 20 lies between the two augury limits used here: 15 opens it, and 21 closes it later
    // without a change to the role.
    GameNet::_SSCPlayerData role = Role(20);
    role.byMonthCardDays = 2;
    role.cAuguryCount = 1;
    g_player.InitializeActorData(role);
    // The hooks report -1 by default; window 1 has to be current before its gift can count.
    hooks.prayWindow = 1;
    EXPECT_TRUE(g_player.IsEveryDayGiftsAvaiable()) << "sign-in";
    g_player.SetGameFlag(EGF_SIGN_IN, true);
    EXPECT_TRUE(g_player.IsEveryDayGiftsAvaiable()) << "opening award";
    g_player.SetGameFlag(EGF_OPEN_SERVER_AWARD, true);
    EXPECT_TRUE(g_player.IsEveryDayGiftsAvaiable()) << "month card";
    g_player.SetGameFlag(EGF_MONTH_CARD, true);
    EXPECT_TRUE(g_player.IsEveryDayGiftsAvaiable()) << "pray window 1";
    g_player.SetGameFlag(EGF_PRAY_1, true);
    EXPECT_TRUE(g_player.IsEveryDayGiftsAvaiable()) << "augury";
    // Closes augury by level, as the role still has its augury count of 1.
    g_iLevelLimit[3] = 21;
    EXPECT_FALSE(g_player.IsEveryDayGiftsAvaiable()) << "nothing left";
    // The flag set above belongs to window 1, so moving to window 2 lights the dot again.
    hooks.prayWindow = 2;
    EXPECT_TRUE(g_player.IsEveryDayGiftsAvaiable()) << "the next pray window";
}

// Each full hundred points opens one box, and the dot asks for an open box whose bit is not taken.
// 150 points open one box, so taking bit 0 puts the dot out; 200 points open a second and light it
// again.
TEST_F(RedDots, DonationBoxesOpenAtAHundredPointsEach) {
    const struct {
        uint32_t points;
        std::vector<int> taken;
        bool red;
    } cases[] = {{99, {}, false}, {150, {}, true}, {150, {0}, false}, {200, {0}, true},
                 {250, {0, 1}, false}, {300, {0, 1}, true}, {300, {0, 1, 2}, false}};
    for (const auto& c : cases) {
        g_player.InitializeActorData(Role());
        GameNet::SSAllianceData guild;
        // The points are the last four bytes of the guild record, low byte first.
        for (int i = 0; i < 4; ++i) guild.byData[GameNet::SSAllianceData::kSize - 4 + i] = static_cast<uint8_t>(c.points >> (8 * i));
        g_player.InitalizeAllianceData(guild);
        // Clears all eight bits after the guild is loaded, so the row's taken boxes are the only
        // ones set.
        for (int bit = 0; bit < 8; ++bit) g_player.SetAllianceFlag(false, bit);
        for (int bit : c.taken) g_player.SetAllianceFlag(true, bit);
        EXPECT_EQ(g_player.IsOneAllianceDonateGiftFlagRed(), c.red) << c.points << " points";
    }
}

// Soul piles against their row's pieces-to-compose (the fixture's tables): hero line 1001 needs
// 30, the main role's line names 0; weapon 401 needs 5, weapon 403 names 0. A line that names no
// need never composes.
TEST_F(RedDots, ComposeDotsWantAPileOfAPositiveNeed) {
    const struct {
        int kind, id;
        uint32_t pile;
        bool ready;
    } cases[] = {{0, 1001, 29, false}, {0, 1001, 30, true}, {0, 20001, 1, false}, {0, 20001, 500, false},
                 {1, 401, 4, false},   {1, 401, 5, true},   {1, 403, 1, false},   {1, 403, 500, false}};
    for (const auto& c : cases) {
        // Drops the pile of the row before. The id 1001 appears with 29 and then 30 pieces, and
        // each row must be judged on its own pile.
        g_player.ReloadAllData();
        g_player.InitializeActorData(Role());
        GameNet::SSAwardItem award{};
        award.byKind = static_cast<uint8_t>(c.kind == 0 ? kDebrisHero : kDebrisEquip);
        award.wId = static_cast<uint16_t>(c.id);
        award.dwCount = c.pile;
        // A line that names no need still gets a pile, so its false answer below comes from the
        // need and not from a missing pile.
        ASSERT_NE(CDebrisItem::CreateDebrisByAward(award), nullptr) << c.id;
        // Asks by kind, not by id, so the answer belongs to this row only while its pile is the
        // single one of that kind.
        EXPECT_EQ(g_player.IsThereDebrisMakeAvailable(c.kind), c.ready) << c.id << " with " << c.pile;
    }
}

}  // namespace
}  // namespace roletest
