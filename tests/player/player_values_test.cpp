// Role values, flags and the per-frame clocks.
#include "role_fixture.h"

#include "Data/doc/ActivityUIHooks.h"
#include "Data/doc/GroceryShopData.h"

#include <climits>
#include <functional>
#include <string>

namespace roletest {
namespace {

// Each row installs a fresh role, applies one change and checks two results: the stored stamina
// and whether PCM_TILI was raised. The bit follows a real change of the stored value, not the call
// itself. Adding 20 to 9989 stops at 9999 and marks, while adding 1 at 9999 stores 9999 again and
// leaves the bit clear. The bound of 9999 is separate from the level's maximum of 100, which these
// setters may pass.
TEST_F(RoleTest, StaminaStaysWithinNothingAndTheCap) {
    struct Case {
        const char* name;
        uint32_t start;
        // Runs after the role is installed and acts on the global player, so a row needs no
        // captured state.
        std::function<void()> change;
        uint32_t expect;
        bool marked;
    } cases[] = {
        {"add to the cap", 9989, [] { g_player.AddCurTili(20); }, 9999, true},
        {"add a huge gain", 5, [] { g_player.AddCurTili(INT_MAX); }, 9999, true},
        {"add at the cap", 9999, [] { g_player.AddCurTili(1); }, 9999, false},
        {"take more than there is", 7, [] { g_player.DecCurTili(8); }, 0, true},
        {"take from nothing", 0, [] { g_player.DecCurTili(INT_MAX); }, 0, false},
        {"take a negative amount", 10, [] { g_player.DecCurTili(-5); }, 15, true},
        {"set past the cap", 0, [] { g_player.SetCurTili(100000); }, 9999, true},
        {"set unchanged", 40, [] { g_player.SetCurTili(40); }, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_player.InitializeActorData(Role(1, c.start));
        g_player.updatePropertyShow();  // start from an empty mask
        c.change();
        EXPECT_EQ(g_player.GetPlayerData().dwTili, c.expect);
        // Tests the stamina bit alone, so bits raised for other values cannot disturb a row.
        EXPECT_EQ((g_player.GetChangeMask() & PCM_TILI) != 0, c.marked);
    }
}

// Arms one clock per row and measures the distance in frames between its steps. The frame of the
// first step is not compared, so time a clock has already gathered does not matter.
TEST_F(RoleTest, ClocksStepWhenOneSecondIsReachedOrExceeded) {
    // Frames of 0.25 s: a clock that fires on reaching one second steps every 4 frames; one that
    // fires on exceeding it (and restarts at 0) steps every 5.
    struct Clock {
        const char* name;
        // Frames between two steps. Four frames of 0.25 s make exactly 1.0 s, which is enough for
        // a clock that fires on reaching a second; one that must exceed it waits for the fifth
        // frame, at 1.25 s.
        int period;
        // Prepares the role record before it is installed. The stamina row leaves it alone because
        // SetTiliInitTime arms that clock after the load, and the shop row fills the shop's shared
        // data instead of the record.
        std::function<void(GameNet::_SSCPlayerData&)> arm;
        std::function<int64_t()> read;
    } clocks[] = {
        {"jewel summon", 4, [](auto& r) { r.iFreeJewelCountDown = 10; },
         [] { return g_player.GetPlayerData().iFreeJewelCountDown; }},
        {"skill points", 4, [](auto& r) { r.dwSkillPoints = 3; r.iSkillCountDown = 50; },
         [] { return g_player.GetPlayerData().iSkillCountDown; }},
        {"charge succession", 5, [](auto& r) { r.iCZSuccessionLeftTime = 10; },
         [] { return g_player.GetPlayerData().iCZSuccessionLeftTime; }},
        {"plot competition", 5, [](auto& r) { r.iPlotCompetitionLeftTime = 10; },
         [] { return g_player.GetPlayerData().iPlotCompetitionLeftTime; }},
        {"augury", 5, [](auto& r) { r.cAuguryCount = 1; r.dwAuguryLeftTime = 10; },
         [] { return g_player.GetPlayerData().dwAuguryLeftTime; }},
        {"arena cooldown", 5, [](auto& r) { r.iArenaCoolDown = 10; },
         [] { return g_player.GetPlayerData().iArenaCoolDown; }},
        {"stamina countdown", 5, [](auto&) {}, [] { return g_player.GetTiliCountDownSeconds(); }},
        {"random shop", 5,
         [](auto&) {
             // The offer's countdown lives in the shared shop data, not in the role record, yet it
             // is stepped by the same updateGameTime call as the others.
             GameNet::strGerceryRecvInfo offer{};
             offer.dwCountDown = 10;
             CGroceryShopData::ShareData()->setRecvGroceryData(offer);
         },
         [] { return static_cast<int64_t>(CGroceryShopData::ShareData()->getGroceryShopCountDown()); }},
    };
    size_t shopTicks = 0;
    for (const Clock& c : clocks) {
        SCOPED_TRACE(c.name);
        g_player.ReloadAllData();
        GameNet::_SSCPlayerData role = Role(1, 10);  // below the level's 100 stamina
        role.dwSkillPoints = 20;                      // the skill clock runs only where armed
        // Must come after the 20 skill points are set, because the skill row replaces them with 3
        // to get its clock running.
        c.arm(role);
        g_player.InitializeActorData(role);
        // The stamina row reads the seconds part only. From 10 it drops by a few within 14 frames
        // and never wraps past 0, so the check for a step of exactly one holds.
        g_player.SetTiliInitTime(130);  // 2:10
        std::vector<int> steps;
        int64_t last = c.read();
        // Any 14 frames in a row hold at least two steps of a five-frame clock, which gives one
        // distance to compare.
        for (int frame = 0; frame < 14; ++frame) {
            g_player.updateGameTime(0.25f);
            const int64_t now = c.read();
            if (now != last) {
                EXPECT_EQ(now, last - 1);
                // Records the frame index, so the difference of two neighbouring entries is the
                // period in frames.
                steps.push_back(frame);
            }
            last = now;
        }
        // Stops here when a clock hardly moved; with fewer than two steps the loop below would
        // compare nothing and pass.
        ASSERT_GE(steps.size(), 2u);
        for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i] - steps[i - 1], c.period);
        // The conversion to std::string compares the text; two const char pointers would be
        // compared by address.
        if (std::string(c.name) == "random shop") shopTicks = steps.size();
    }
    // The hook counter runs over the whole test while shopTicks covers one row. They agree because
    // the shop row is last, so the earlier rows ran without an offer armed by this test.
    EXPECT_EQ(static_cast<size_t>(hooks.groceryTime), shopTicks) << "the shop screen hears each tick of a running countdown";
}

// Calls updateTiliTime directly with 1.5 s, more than the one second a step needs, so each of the
// first two calls makes one step: 0:00 wraps to 5:00, then goes to 4:59.
TEST_F(RoleTest, StaminaCountdownWrapsAndRestsAtTheMaximum) {
    g_player.InitializeActorData(Role(1, 10));
    g_player.SetTiliInitTime(0);
    g_player.updateTiliTime(1.5f);
    EXPECT_EQ(g_player.GetTiliCountDownMinutes(), 5);
    EXPECT_EQ(g_player.GetTiliCountDownSeconds(), 0);
    g_player.updateTiliTime(1.5f);
    EXPECT_EQ(g_player.GetTiliCountDownMinutes(), 4);
    EXPECT_EQ(g_player.GetTiliCountDownSeconds(), 59);
    g_player.SetTiliInitTime(3600);  // more than five minutes shows 5:00
    EXPECT_EQ(g_player.GetTiliCountDownMinutes(), 5);
    EXPECT_EQ(g_player.GetTiliCountDownSeconds(), 0);

    g_player.SetCurTili(100);  // the level's maximum: the clock rests
    // Read after the change to 100, so a later rise could come only from the clock or from setting
    // its time.
    const int posted = hooks.tiliTime;
    g_player.SetTiliInitTime(70);
    // Five seconds in total, enough for several steps if the clock were running. The seconds stay
    // at 10, from 70 s = 1:10.
    for (int i = 0; i < 10; ++i) g_player.updateTiliTime(0.5f);
    EXPECT_EQ(g_player.GetTiliCountDownSeconds(), 10);
    EXPECT_EQ(hooks.tiliTime, posted);
    g_player.SetInitTiLiRefreshTime(100000);  // the server's value is taken as it comes
    // Unlike SetCurTili, which stops at 9999, this setter stores the full 100000.
    EXPECT_EQ(g_player.GetPlayerData().dwTili, 100000u);
    // The countdown stood at 1:10 before the call, so five minutes here means that taking the
    // server's value also restarts it.
    EXPECT_EQ(g_player.GetTiliCountDownMinutes(), 5);
}

// Twenty points is full. Leaving full starts the countdown at kSkillPointSeconds, and coming back
// to full puts it at 0 again.
TEST_F(RoleTest, SkillPointsRestartTheirCountdownAtTheEdges) {
    GameNet::_SSCPlayerData role = Role();
    role.dwSkillPoints = 20;
    role.iSkillCountDown = 0;
    g_player.InitializeActorData(role);
    for (int i = 0; i < 8; ++i) g_player.updateSkillPointsTime(0.5f);
    EXPECT_EQ(g_player.GetPlayerData().iSkillCountDown, 0) << "full: the countdown rests";
    // Empties the mask, so the checks below see only what AddCurSkillTips raises.
    g_player.updatePropertyShow();
    g_player.AddCurSkillTips(-1);
    EXPECT_EQ(g_player.GetPlayerData().dwSkillPoints, 19u);
    EXPECT_EQ(g_player.GetPlayerData().iSkillCountDown, kSkillPointSeconds);
    // Spending a point starts the countdown without raising the bit; the gain from 19 to 20 below
    // does raise it.
    EXPECT_EQ(g_player.GetChangeMask() & PCM_SKILL_POINTS, 0);
    g_player.AddCurSkillTips(1);
    EXPECT_EQ(g_player.GetPlayerData().iSkillCountDown, 0);
    EXPECT_NE(g_player.GetChangeMask() & PCM_SKILL_POINTS, 0);
    g_player.AddCurSkillTips(-25);  // never below nothing
    EXPECT_EQ(g_player.GetPlayerData().dwSkillPoints, 0u);
    const int refreshed = hooks.skillsPage;
    // The flush turns the raised bit into one page refresh and then clears the whole mask.
    g_player.updatePropertyShow();
    EXPECT_EQ(hooks.skillsPage, refreshed + 1);
    EXPECT_EQ(g_player.GetChangeMask(), 0);
    g_player.SetInitSkillRefreshTime(4);
    EXPECT_EQ(g_player.GetPlayerData().iSkillCountDown, kSkillPointSeconds);
}

// The card has one second left. The first 0.6 s is too short for a step; the second brings the sum
// to 1.2 s, the time runs out and the flag is set.
TEST_F(RoleTest, MonthCardEndingSetsItsFlagOnce) {
    GameNet::_SSCPlayerData role = Role();
    role.dwMonthCardLeftTime = 1;
    g_player.InitializeActorData(role);
    g_player.updateMonthlyCardTime(0.6f);
    EXPECT_FALSE(g_player.GetGameFlag(EGF_MONTH_CARD));
    g_player.updateMonthlyCardTime(0.6f);
    EXPECT_TRUE(g_player.GetGameFlag(EGF_MONTH_CARD));
    // Cleared by hand so that a second firing would show. Three more seconds pass with no time
    // left on the card, and the flag stays down.
    g_player.SetGameFlag(EGF_MONTH_CARD, false);
    for (int i = 0; i < 5; ++i) g_player.updateMonthlyCardTime(0.6f);
    EXPECT_FALSE(g_player.GetGameFlag(EGF_MONTH_CARD));
    // Compares the whole list, so page 4 must have been posted exactly once and no other page at
    // all.
    EXPECT_EQ(hooks.pages, std::vector<int>{4});
}

// The fixture's reload leaves the player without a role, and in that state updateGameTime neither
// steps the clocks nor flushes the mask.
TEST_F(RoleTest, ClocksRunOnlyWithARoleAndTheMaskFlushesOncePerFrame) {
    g_player.SetCurGold(50);
    g_player.updateGameTime(0.25f);
    EXPECT_EQ(hooks.topBar, 0) << "no role record yet";
    g_player.InitializeActorData(Role());
    g_player.SetCurGold(60);
    g_player.SetCurTili(20);
    // A frame of 0.01 s is too short to bring a clock to its step, so the refreshes counted below
    // come from the flush.
    g_player.updateGameTime(0.01f);
    EXPECT_EQ(hooks.topBar, 1);
    EXPECT_EQ(hooks.tiliValue, 1);
    // Nothing changed since the last flush, so the top bar is not refreshed again.
    g_player.updateGameTime(0.01f);
    EXPECT_EQ(hooks.topBar, 1);
}

// Traces 350 experience from level 1: 350 - 100 leaves 250, 250 - 200 leaves 50, and level 3 needs
// 300, so the rise ends there. Reaching levels 2 and 3 grants 5 + 10 stamina, which takes 10 to
// 25.
TEST_F(RoleTest, LevelUpCrossesTwoLevelsAndStopsAtTheTableTop) {
    GameNet::_SSCPlayerData role = Role(1, 10);
    role.dwExp = 100 + 200 + 50;  // level 1 needs 100, level 2 needs 200
    g_player.InitializeActorData(role);
    // The main role at lineup position 0 starts at level 1 and is carried along when the player's
    // level rises.
    CHero* captain = PutHeroRecord(20001, 1, 0);
    ASSERT_NE(captain, nullptr);
    uint16_t before = 0, after = 0;
    g_player.calcLevelUpPro(before, after);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 3);
    EXPECT_EQ(g_player.GetPlayerData().wLevel, 3);
    EXPECT_EQ(g_player.GetPlayerData().dwExp, 50u);
    EXPECT_EQ(g_iLvUpAddTiLi, 5 + 10);
    EXPECT_EQ(g_player.GetPlayerData().dwTili, 25u);
    EXPECT_EQ(captain->GetLevel(), 3);
    // Compares pointers: the player's row must have moved on together with the level.
    EXPECT_EQ(g_player.GetPlayerLevelRow(), tables->m_PlayerBaseData.GetPlayerBaseByLvl(3));

    // Experience past the last level leaves the level at the table's top.
    g_player.SetExp(1000000);
    // Levels 3, 4 and 5 need 300 + 400 + 500 = 1200, far below the million. Row 5 still leads on
    // to level 6, which has no row of its own, and the climb ends there.
    g_player.calcLevelUpPro(before, after);
    EXPECT_EQ(after, 6);
    EXPECT_EQ(g_player.GetPlayerData().wLevel, 6);
    // Plenty of experience is left over, yet a further call at level 6 changes nothing and reports
    // the same level twice.
    g_player.calcLevelUpPro(before, after);
    EXPECT_EQ(before, after);
    // A lower level is stored but nothing else follows.
    g_player.SetLevel(2);
    EXPECT_EQ(captain->GetLevel(), 6);
}

// A level the table does not have (the server raised it, or it is 0) reads the table's first
// row, as the lookup answers: the bag keeps its capacity and the stamina clock runs.
TEST_F(RoleTest, ALevelOutsideTheTableReadsTheFirstRow) {
    const SPlayerBaseData* first = tables->m_PlayerBaseData.GetPlayerBaseByLvl(1);
    // Covers the value below the table, the first one past its five rows, one far beyond and the
    // largest the type can hold.
    for (uint16_t level : {uint16_t(0), uint16_t(6), uint16_t(40), uint16_t(UINT16_MAX)}) {
        GameNet::_SSCPlayerData role = Role(level, 10);
        role.byBagEnlargeNum = 1;
        g_player.InitializeActorData(role);
        EXPECT_EQ(g_player.GetPlayerLevelRow(), first) << level;
        // The first row gives 20 slots, and one enlargement adds the 5 of the first bag row.
        EXPECT_EQ(g_player.GetEquipBagCapacity(), 20 + 5) << level;
        g_player.SetTiliInitTime(70);
        g_player.updateTiliTime(1.5f);
        EXPECT_EQ(g_player.GetTiliCountDownSeconds(), 9) << level << ": stamina 10 is below the first row's 100";
    }
    // A rise to a level above the table takes the first row too.
    g_player.InitializeActorData(Role(5, 10));
    // Starting from 5 makes this a rise, so the row is looked up anew and does not stay at level
    // 5's.
    g_player.SetLevel(9);
    EXPECT_EQ(g_player.GetPlayerLevelRow(), first);
}

// The expected calls are running totals. From 3, repeating 3 and falling to 2 add none, rising to
// 4 adds one, rising to 6 adds one although the table has no such row, and repeating 6 adds none.
TEST_F(RoleTest, OnlyARisingLevelRefreshesTheDailyTasks) {
    struct RedLabel : IDailyTaskRedLabel {
        int calls = 0;
        void updateDailyTaskRedLabel() override { ++calls; }
    } label;
    // Hooked up before the role is loaded, so the first step's total of 0 also shows that loading
    // a role does not refresh the tasks.
    g_pDailyTaskRedLabel = &label;
    g_player.InitializeActorData(Role(3, 10));
    const struct {
        uint16_t level;
        int calls;
    } steps[] = {{3, 0}, {2, 0}, {4, 1}, {6, 2}, {6, 2}};
    for (const auto& s : steps) {
        g_player.SetLevel(s.level);
        EXPECT_EQ(label.calls, s.calls) << "level " << s.level;
    }
    // The label is local to this test; the global pointer must be dropped before it goes out of
    // scope.
    g_pDailyTaskRedLabel = nullptr;
}

// Runs the five flag sets through the same checks at their highest bit, where a wrong width or a
// signed shift would show first.
TEST_F(RoleTest, FlagSetsTouchOnlyTheirOwnBits) {
    g_player.InitializeActorData(Role());
    struct Set {
        const char* name;
        int width;
        // Takes the bit first for every set. The guild box setter has the value first, so its
        // lambda swaps the two.
        std::function<void(int, bool)> set;
        std::function<bool(int)> get;
        // Widens the stored word to 64 bits, so one comparison serves all widths.
        std::function<uint64_t()> word;
    } sets[] = {
        {"game", 64, [](int b, bool on) { g_player.SetGameFlag(b, on); }, [](int b) { return g_player.GetGameFlag(b); },
         [] { return g_player.GetPlayerData().qwGameFlags; }},
        {"vip gift", 32, [](int b, bool on) { g_player.SetVipGifgBagFlag(b, on); }, [](int b) { return g_player.GetVipGifBagFlag(b); },
         [] { return uint64_t{g_player.GetPlayerData().dwVipGiftBits}; }},
        {"succession", 8, [](int b, bool on) { g_player.SetCZSuccessionFlag(b, on); }, [](int b) { return g_player.GetCZSuccessionFlag(b); },
         [] { return uint64_t{g_player.GetPlayerData().byCZSuccessionBits}; }},
        {"guild box", 8, [](int b, bool on) { g_player.SetAllianceFlag(on, b); }, [](int b) { return g_player.IsTheAllianceFlagTrue(b); },
         [] { return uint64_t{g_player.GetPlayerData().byGuildBoxBits}; }},
        {"plot", 8, [](int b, bool on) { g_player.SetPlotCompetitionFlag(b, on); }, [](int b) { return g_player.GetPlotCompetitionFlag(b); },
         [] { return uint64_t{g_player.GetPlayerData().byPlotCompetitionBits}; }},
    };
    for (const Set& s : sets) {
        SCOPED_TRACE(s.name);
        const int top = s.width - 1;
        s.set(top, true);
        EXPECT_EQ(s.word(), uint64_t{1} << top);
        EXPECT_TRUE(s.get(top));
        // The first bit past the set, a negative one and one far out. Writing them changes nothing
        // and reading them gives false.
        for (int outside : {s.width, -1, 1000}) {
            s.set(outside, true);
            EXPECT_FALSE(s.get(outside));
        }
        // A bit number wrapped to the width would show up here: 1000 in the 32-bit set would land
        // on bit 8.
        EXPECT_EQ(s.word(), uint64_t{1} << top);
        s.set(top, false);
        EXPECT_EQ(s.word(), 0u);
    }
    // Bit 40 lies above the low 32, so the flag must be shifted as a 64-bit value.
    g_player.SetGameFlag(40, true);
    EXPECT_EQ(g_player.GetPlayerData().qwGameFlags, uint64_t{1} << 40);
}

// Charge steps count from 1 while the entries count from 0, so step 1 reads sEach[0]. Its masks
// 0b10 and 0b100 mean that award 1 is complete and award 2 is received.
TEST_F(RoleTest, ReviveCostAndExtraChargeStepsReadWithinTheirRanges) {
    GameNet::_SSCPlayerData role = Role();
    role.byWorldBossReviveNum = 7;
    role.dwDiamond = 4;
    role.sExtraCharge.sEach[0] = {0, 30, 0b10, 0b100};   // step 1 runs
    role.sExtraCharge.sEach[4] = {2, 30, 0, 0};           // step 5 starts in two seconds
    role.sExtraCharge.sEach[15] = {0, 30, ~0u, ~0u};      // the last entry is never read
    g_player.InitializeActorData(role);
    EXPECT_EQ(g_player.getReviveDimond(), 5u);
    // Four diamonds are one short of the cost of 5.
    EXPECT_FALSE(g_player.hasReviveDimond());
    EXPECT_EQ(g_player.GetEachExtraChargeTime(1), 30);
    EXPECT_TRUE(g_player.IsCompleteEachExtraCharge(1, 1));
    EXPECT_TRUE(g_player.IsGotEachExtraCharge(1, 2));
    // Step 16 would reach sEach[15], whose masks have all bits set, so a read of it could not pass
    // for an empty answer.
    for (int step : {0, 16, -1}) {
        EXPECT_EQ(g_player.GetEachExtraChargeTime(step), 0);
        EXPECT_FALSE(g_player.IsGotEachExtraCharge(step, 0));
    }
    // The received mask has 32 bits, so 31 is the last valid award index.
    EXPECT_FALSE(g_player.IsGotEachExtraCharge(1, 32));
    EXPECT_EQ(g_player.GetTotalExtraChargeTime(8), 0);

    g_player.updateExtraChargeData(0);
    EXPECT_EQ(g_player.GetCurEachExtraChargeStep(), 16);
    // Two seconds bring the start of sEach[4] to 0, which makes it active; the same call takes the
    // end of sEach[0] from 30 to 28.
    g_player.updateExtraChargeData(2);
    EXPECT_TRUE(g_player.IsEachExtraChargeActive(4));
    EXPECT_EQ(g_player.GetPlayerData().sExtraCharge.sEach[0].iEndLeft, 28);
}

}  // namespace
}  // namespace roletest

namespace roletest {
namespace {

// One call may climb several levels: a total of 2000 takes level 0 straight to 3. A threshold
// counts as soon as it is reached, so 99 stays at 0 and 100 gives 1. The level does not fall, as
// the last case with total 0 and level 3 shows.
TEST_F(RoleTest, VipLevelFollowsTheChargeTotalUpToTheLastRow) {
    tablec::DatWriter vip(17);
    const int thresholds[] = {100, 500, 2000};
    for (int level = 1; level <= 3; ++level)
        vip.i32(level).i32(thresholds[level - 1]).str("").i32(0).i32(0).repeatI32(0, 12).endRow();
    // The shared fixture loads no VIP table, so the cases rely on these three rows.
    ASSERT_TRUE(Load(tables->m_VipBaseData, vip.bytes(), "vip"));
    const struct {
        uint32_t total;
        uint16_t from, level;
    } cases[] = {{0, 0, 0},    {99, 0, 0},   {100, 0, 1},  {499, 0, 1},     {500, 1, 2},
                 {1999, 0, 2}, {2000, 0, 3}, {2000, 2, 3}, {1000000, 0, 3}, {0, 3, 3}};
    for (const auto& c : cases) {
        GameNet::_SSCPlayerData role = Role();
        role.dwVipChargeTotal = c.total;
        role.wVipLevel = c.from;
        g_player.InitializeActorData(role);
        g_player.SetGrowUpVipLevel();
        EXPECT_EQ(g_player.GetPlayerData().wVipLevel, c.level) << c.total << " from " << c.from;
    }
}

}  // namespace
}  // namespace roletest
