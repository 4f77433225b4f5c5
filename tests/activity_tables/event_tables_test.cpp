// The event tables' computed fields, groups and lookups.
#include "activity_support.h"

#include "Data/doc/ActivityUIHooks.h"

#include <limits>

using namespace activitytest;

// The shop reader is handed the level table and its rows end up as lists inside the level rows, so
// the levels must be loaded first. The size field decides how much of the shop a level sees: sizes
// 1, 3, 3 give level 1 the first shop row and level 3 the first three.
TEST_F(Data2Fixture, GuildShopListsAreThePrefixEachLevelUnlocked) {
    tablec::DatWriter lv(18);
    const int shopSize[] = {1, 3, 3};
    for (int level = 1; level <= 3; ++level) lv.i32(level).ints({0, 0, 0}).i32(shopSize[level - 1]).i32(0).repeatI32(0, 12).endRow();
    ASSERT_TRUE(Load(mgr().m_AllianceLvlData, lv));
    tablec::DatWriter shop(7);
    shop.ints({1, 1, 11, 12, 13, 14, 15}).endRow();
    shop.ints({2, 2, 21, 22, 23, 24, 25}).endRow();
    shop.ints({3, 2, 31, 32, 33, 34, 35}).endRow();
    shop.ints({4, 9, 41, 42, 43, 44, 45}).endRow();  // above every level: in no list
    CAllianceShopData reader{mgr().m_AllianceLvlData};
    ASSERT_TRUE(Load(reader, shop));
    const CAllianceLvlData& levels = mgr().m_AllianceLvlData;
    // For level 1 this is 3 - 1 = 2; level 3 is the last row, has no following size to compare
    // with and gets 0.
    EXPECT_EQ(levels.GetAllianceLvlData(1)->iShopSizeIncrease, 2);
    EXPECT_EQ(levels.GetAllianceLvlData(3)->iShopSizeIncrease, 0);
    ASSERT_EQ(levels.GetAllianceLvlData(1)->vShop.size(), 1u);
    // aiValue takes the first file column and then the third to seventh, leaving out the second:
    // shop row 3 has 3 at index 0 and 35 at index 5.
    EXPECT_EQ(levels.GetAllianceLvlData(1)->vShop[0].aiValue[1], 11);
    ASSERT_EQ(levels.GetAllianceLvlData(3)->vShop.size(), 3u);
    EXPECT_EQ(levels.GetAllianceLvlData(3)->vShop[2].aiValue[0], 3);
    EXPECT_EQ(levels.GetAllianceLvlData(3)->vShop[2].aiValue[5], 35);
    EXPECT_EQ(levels.GetAllianceLvlData(0), nullptr);
    EXPECT_EQ(levels.GetAllianceLvlData(4), nullptr);

    tablec::DatWriter huge(18);  // a shop size far beyond the shop file allocates no more than it
    huge.i32(1).ints({0, 0, 0}).i32(2000000000).i32(0).repeatI32(0, 12).endRow();
    CAllianceLvlData bigLevels;
    ASSERT_TRUE(Load(bigLevels, huge));
    CAllianceShopData bigReader{bigLevels};
    ASSERT_TRUE(Load(bigReader, shop));
    // The list length is the smaller of the size field and the shop's row count, min(2000000000,
    // 4) = 4. The fourth shop row is included although its second column says 9, so the size alone
    // sets the cut.
    EXPECT_EQ(bigLevels.GetAllianceLvlData(1)->vShop.size(), 4u);

    tablec::DatWriter box(14);
    box.i32(100).i32(1).repeatI32(0, 12).endRow();
    box.i32(200).i32(1).repeatI32(0, 12).endRow();
    box.i32(200).i32(3).repeatI32(0, 12).endRow();
    ASSERT_TRUE(Load(mgr().m_AllianceJiFenData, box));
    // A key between two rows falls back to the lower one: 150/5 gives the 100 row. 99/9 lies below
    // the first row and finds nothing, whatever its level.
    const struct {
        int points, level, expected;
    } keys[] = {{100, 1, 100}, {150, 5, 100}, {200, 2, 200}, {200, 3, 200}, {99, 9, 0}};
    for (const auto& k : keys) {
        // Points go into the upper 16 bits and the level into the lower 16, so points outweigh the
        // level in a comparison: 100/1 becomes 6553601. A level above 65535 would spill into the
        // points.
        const SAllianceJiFenData* row = mgr().m_AllianceJiFenData.GetAllianceJiFenData((k.points << 16) | k.level);
        EXPECT_EQ(row ? row->iPoints : 0, k.expected) << k.points << "/" << k.level;
    }
}

namespace {
// Writes five leading fields and four award slots of four fields, 21 in total, the number the test
// gives the writer. The first slot alone has a non-zero leading field.
void AwardRow(tablec::DatWriter& w, int id, int threshold) {
    w.i32(id).str("award").i32(threshold).i32(1).i32(0);
    for (int e = 0; e < 4; ++e) w.i32(e == 0 ? 2 : 0).str("").i32(id).i32(1);
    w.endRow();
}
// Seven leading fields and four empty award slots of four make 23. The index is written before the
// kind.
void ChargeRow(tablec::DatWriter& w, int id, int index, int kind, int value) {
    w.i32(id).str("charge").i32(index).i32(kind).i32(value).i32(1).i32(0);
    for (int e = 0; e < 4; ++e) w.i32(0).str("").i32(0).i32(0);
    w.endRow();
}
}  // namespace

TEST_F(Data2Fixture, AwardGroupsByIdRange) {
    tablec::DatWriter w(21);
    // Ids 101 and 102 form the first group and 201 to 203 the second. 203 stands apart from its
    // neighbours on purpose, and 200 is counted in neither group.
    for (int id : {101, 102, 201, 202, 301, 302, 401, 501, 601, 203, 200, 700}) AwardRow(w, id, id % 100);
    ASSERT_TRUE(Load(mgr().m_AwardBaseData, w));
    const CAwardBaseData& awards = mgr().m_AwardBaseData;
    EXPECT_EQ(awards.GetOpenServerAwardNum(), 2);
    EXPECT_EQ(awards.getSigninAwardNum(), 3);  // 203 is split off but counted
    // 201 sits at table position 2, so offset 2 lands on position 4, which is row 301, and not on
    // 203 at position 9.
    EXPECT_EQ(awards.getSigninAward(2)->iId, 301);  // read as consecutive from the first
    // The offset is checked against the group's count of 3, so 3 gives null even though more rows
    // follow in the table.
    EXPECT_EQ(awards.getSigninAward(3), nullptr);
    EXPECT_EQ(awards.getFirstFeeAward()->iId, 302);  // the last such row
    EXPECT_EQ(awards.getMonthlyCardAward()->iId, 401);
    EXPECT_EQ(awards.GetPlotCompetitionAward(0)->iId, 501);
    EXPECT_EQ(awards.GetChargeSuccessionAward(0)->iId, 601);
    EXPECT_EQ(awards.GetChargeSuccessionAward(-1), nullptr);

    tablec::DatWriter c(23);
    ChargeRow(c, 1, 3, 1, 100);
    ChargeRow(c, 2, 3, 1, 200);
    ChargeRow(c, 3, 1, 3, 50);
    ChargeRow(c, 4, 17, 1, 1);  // index beyond kind 1: logged, no group
    ChargeRow(c, 5, 1, 4, 1);   // no such kind
    ASSERT_TRUE(Load(mgr().m_ChargeExtraBaseData, c));
    const CChargeExtraBaseData& extra = mgr().m_ChargeExtraBaseData;
    // The number n counts from 1 within a group in file order: kind 1, index 3 holds 100 and then
    // 200, so n = 0 and n = 3 give 0. An empty group and the unknown kind 4 give 0 as well.
    const struct {
        int kind, index, n, value;
    } values[] = {{1, 3, 1, 100}, {1, 3, 2, 200}, {1, 3, 0, 0}, {1, 3, 3, 0}, {3, 1, 1, 50}, {3, 5, 1, 0}, {4, 1, 1, 0}};
    for (const auto& v : values) EXPECT_EQ(extra.GetFixedExtraChargeValue(v.kind, v.index, v.n), v.value);
    // These two getters take the index first and the kind second, the reverse of
    // GetFixedExtraChargeValue. Read the other way round, (3, 1) would be kind 3, index 1, which
    // has one row and not two.
    EXPECT_EQ(extra.GetFixedExtraNum(3, 1), 2);
    EXPECT_EQ(extra.GetFixedExtraNum(17, 1), 0);
    EXPECT_EQ(extra.GetFixedExtraBaseData(3, 1)->iId, 1);
    EXPECT_EQ(extra.GetFixedExtraBaseData(2, 2), nullptr);  // a group without rows gives no row

    tablec::DatWriter d(5);
    for (int month = 1; month <= 12; ++month) d.i32(month).i32(0).str("m").i32(30000 + month).i32(5).endRow();
    ASSERT_TRUE(Load(mgr().m_30DaysDebrisTurn, d));
    EXPECT_EQ(mgr().m_30DaysDebrisTurn.Get30DaysDebrisByMonth(12)->iDebrisId, 30012);
    EXPECT_EQ(mgr().m_30DaysDebrisTurn.Get30DaysDebrisByMonth(13), nullptr);
    EXPECT_EQ(mgr().m_30DaysDebrisTurn.Get30DaysDebrisByMonth(0), nullptr);
}

namespace {
// Stands in for both UI interfaces and stores the arguments of the calls under test as plain int
// lists, so that a whole call sequence can be compared at once. The two progress callbacks are
// ignored.
struct UiRecorder : ISevenDayUIData, ILimitUiData {
    std::vector<std::vector<int>> items, days, finished, limits;
    void setSevenDayUIItemInfo(int day, int page, int id) override { items.push_back({day, page, id}); }
    void setTypeStartDay(int type, int day) override { days.push_back({type, day}); }
    void addSevenDayTypeProgress(int, int) override {}
    void switchSevenDayFinshedByID(int day, int page, int n) override { finished.push_back({day, page, n}); }
    void setBaseInfo(int kind, int id, int flag) override { limits.push_back({kind, id, flag}); }
    void addLimitProgress(int, int) override {}
};
}  // namespace

TEST_F(Data2Fixture, SevenDayAndLimitedRowsRegisterWithTheirUiData) {
    UiRecorder ui;
    // Loading reports rows through these globals, so they must be set before the Load calls. They
    // point at a local object and are cleared again further down, before it goes out of scope.
    g_pSevenDayUIData = &ui;
    g_pLimitUiData = &ui;
    tablec::DatWriter s(21);
    for (int id : {11, 12}) s.i32(id).i32(id - 10).i32(1).str("t").str("x").i32(16).i32(3).i32(0).repeatI32(0, 14).endRow();
    ASSERT_TRUE(Load(mgr().m_SevenDayCarnivalData, s));
    tablec::DatWriter l(19);
    l.i32(7).i32(0).str("a").str("b").i32(5).i32(10).i32(0).repeatI32(0, 14).endRow();
    ASSERT_TRUE(Load(mgr().m_LimitActivityData, l));
    EXPECT_EQ(ui.items, (std::vector<std::vector<int>>{{1, 1, 11}, {2, 1, 12}}));
    // Both rows have type 16 and report their day in file order, so the last report carries day 2.
    EXPECT_EQ(ui.days.back(), (std::vector<int>{16, 2}));
    EXPECT_EQ(ui.limits, (std::vector<std::vector<int>>{{5, 7, 0}}));

    CSevenDayCarnivalData& seven = mgr().m_SevenDayCarnivalData;
    EXPECT_EQ(seven.GetSevenDayFinishReward(), 0);
    // The argument is the row's position counted from 1, not its id: 2 means the row with id 12.
    // With two rows loaded, 0 and 3 are both out of range, so the finish reward becomes 1 and one
    // UI call is recorded.
    seven.SetRewardFlag(2, true);
    seven.SetRewardFlag(0, true);  // outside 1..R: no row is touched
    seven.SetRewardFlag(3, true);
    EXPECT_EQ(seven.GetSevenDayFinishReward(), 1);
    EXPECT_EQ(ui.finished, (std::vector<std::vector<int>>{{2, 1, 2}}));
    seven.ReleaseLoginData();
    EXPECT_EQ(seven.GetSevenDayFinishReward(), 0);
    EXPECT_EQ(mgr().m_LimitActivityData.getLimitActivityTypeByID(7), 5);
    EXPECT_EQ(mgr().m_LimitActivityData.getLimitActivityTypeByID(8), 0);

    g_pSevenDayUIData = nullptr;  // UI data not there yet: nothing is registered, nothing breaks
    g_pLimitUiData = nullptr;
    // The same bytes load again with no UI object set. The recorder still holds the single entry
    // from the first load.
    ASSERT_TRUE(Load(mgr().m_LimitActivityData, l));
    EXPECT_EQ(ui.limits.size(), 1u);
}

TEST_F(Data2Fixture, BattleValueActivityRedMark) {
    tablec::DatWriter t(3);
    // The second and third columns are two separate id lists, and a zero leaves a gap: the second
    // column holds just 501, the third holds 502 and 503. That gives the counts 1 and 2 below.
    t.ints({1, 501, 502}).endRow();
    t.ints({2, 0, 503}).endRow();
    ASSERT_TRUE(Load(mgr().m_ActivityTypeIDData, t));
    tablec::DatWriter a(22);
    const struct {
        int id, kind, threshold;
    } rows[] = {{501, 1, 1000}, {502, 2, 10}, {503, 1, 5000}};
    for (const auto& r : rows) {
        a.i32(r.id).i32(r.kind).str("v").i32(r.threshold).ints({0, 0});
        for (int e = 0; e < 4; ++e) a.i32(0).str("").i32(0).i32(0);
        a.endRow();
    }
    ASSERT_TRUE(Load(mgr().m_ActivityBasicData, a));
    CActivityBasicData& info = mgr().m_ActivityBasicData;
    EXPECT_EQ(mgr().m_ActivityTypeIDData.getFinishedNum(), 1);
    EXPECT_EQ(mgr().m_ActivityTypeIDData.getRewardNum(), 2);
    EXPECT_EQ(mgr().m_ActivityTypeIDData.getValueRewardID(9), 0);
    // The first argument picks the id list and the second the position in it, counted from 1. List
    // 1 has one id, so position 2 gives null.
    EXPECT_EQ(mgr().GetBattleValueActivityInfo(2, 1)->iId, 502);
    EXPECT_EQ(mgr().GetBattleValueActivityInfo(1, 1)->iId, 501);
    EXPECT_EQ(mgr().GetBattleValueActivityInfo(1, 2), nullptr);

    // The mark needs a kind 1 row whose threshold is reached and whose award is not taken. 999
    // stays unmarked although row 502 asks for just 10, because that row is of kind 2. At 5000 the
    // mark returns through 503 while 501 is taken.
    const struct {
        uint32_t value;
        bool taken501;
        bool red;
    } cases[] = {{999, false, false}, {1000, false, true}, {1000, true, false}, {5000, true, true}};
    for (const auto& c : cases) {
        player.battleValue = c.value;
        // The flag is kept in the table between cases, so it is written each time, also when
        // false.
        info.setAwardFlag(501, c.taken501);
        EXPECT_EQ(info.IsExistRedFlag(), c.red) << c.value;
    }
}

TEST_F(Data2Fixture, RoleTalkPicksFallBackToTheFirstLine) {
    tablec::DatWriter w(8);
    w.ints({1, 1, 0, 0, 1, 10, 0}).str("gender 1").endRow();
    w.ints({2, 0, 0, 0, 1, 10, 0}).str("gender 0").endRow();
    w.ints({300, 2, 300, 301, 1, 20, 0}).str("level a").endRow();
    w.ints({301, 2, 300, 301, 21, 40, 0}).str("level b").endRow();
    w.ints({302, 2, 0, 0, 1, 100, 0}).str("general").endRow();
    CRoleTalkData& talk = mgr().m_RoleTalkData;
    ASSERT_TRUE(Load(talk, w));
    std::vector<int> draws;
    // The lookup consumes these draws in order. The list must hold at least as many as the lookup
    // asks for, since front() on an empty vector is undefined.
    talk.SetRandomSource([&draws]() {
        const int v = draws.front();
        draws.erase(draws.begin());
        return v;
    });
    struct Case {
        std::vector<int> draws;
        int gender, level;
        const char* text;
    };
    // An odd first draw, -1 included, takes the gender lines. Otherwise a second draw of 1 takes
    // the level lines and 0 the general ones; the last draw picks among the candidates. At level
    // 5, row 300 matches and offers ids 300 to 301, so draw 1 gives "level b" although that row's
    // own levels start at 21. Gender 7 and level 99 match nothing and end at the first row.
    const Case cases[] = {
        {{1, 0}, 1, 5, "gender 1"},       {{1, 0}, 0, 5, "gender 0"},   {{1}, 7, 5, "gender 1"},  // row 0
        {{0, 1, 0}, 0, 5, "level a"},     {{0, 1, 1}, 0, 5, "level b"}, {{0, 1, 0}, 0, 99, "gender 1"},
        {{0, 0, 0}, 0, 5, "general"},     {{-1, 0}, 1, 5, "gender 1"},
    };
    for (const Case& c : cases) {
        draws = c.draws;
        const SRoleTalkData* row = talk.GetRoleTalkByGenderAndLvl(c.gender, c.level);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->szText, c.text) << c.gender << "/" << c.level;
    }
    CRoleTalkData empty;
    EXPECT_EQ(empty.GetRoleTalkByGenderAndLvl(0, 1), nullptr);
}

TEST_F(Data2Fixture, RoleNamesAndWhereToGet) {
    CRoleNameBaseData& names = mgr().m_RoleNameBaseData;
    tablec::DatWriter none(2);
    // No row of kind 1 is present, so no name can be built and the list counts come back as text.
    // The row of kind 9 goes into none of the lists.
    none.i32(2).str("Bo").endRow().i32(3).str("Ann").endRow().i32(9).str("bad").endRow();
    ASSERT_TRUE(Load(names, none));
    EXPECT_STREQ(names.GetRoleNameBase(), "X:0,M:1,W:1");

    const std::string longPart(100, 'z');
    tablec::DatWriter w(2);
    w.i32(1).str("Ke").endRow().i32(2).str("Bo").endRow().i32(3).str(longPart).endRow();
    ASSERT_TRUE(Load(names, w));
    // A draw of 0 takes the first entry of each list. The sex then chooses the second part: 1 uses
    // kind 2, 0 uses kind 3.
    names.SetRandomSource([] { return 0L; });
    Data::g_CreateSex = 1;
    EXPECT_STREQ(names.GetRoleNameBase(), "KeBo");
    Data::g_CreateSex = 0;
    // 2 + 61 = 63 characters, which makes 64 bytes with the terminator.
    EXPECT_EQ(std::string(names.GetRoleNameBase()), "Ke" + longPart.substr(0, 61));  // cut to the buffer

    tablec::DatWriter soul(9);
    soul.ints({10011, 1, 7, 0, 8, 0, 0, 0}).str("from").endRow();
    ASSERT_TRUE(Load(mgr().m_SkipToHeroSoulData, soul));
    // One row answers for ids that differ in the last digit alone: 10013 and 10016 find row 10011,
    // while 10021 does not.
    for (int hero : {10011, 10013, 10016}) EXPECT_NE(mgr().m_SkipToHeroSoulData.GetSkipHeroSoulDataBaseByID(hero), nullptr);
    EXPECT_EQ(mgr().m_SkipToHeroSoulData.GetSkipHeroSoulDataBaseByID(10011)->iPlaceNum, 2);
    EXPECT_EQ(mgr().m_SkipToHeroSoulData.GetSkipHeroSoulDataBaseByID(10021), nullptr);

    tablec::DatWriter mat(17);
    // Places come in pairs and count when the second value is not zero: (1, 10001) and (3, 15001)
    // do, (2, 0) does not.
    mat.i32(301).ints({1, 10001, 2, 0, 3, 15001}).repeatI32(0, 10).endRow();
    ASSERT_TRUE(Load(mgr().m_SkipToMaterialData, mat));
    EXPECT_EQ(mgr().m_SkipToMaterialData.GetSkipMaterialBaseByID(301)->iPlaceNum, 2);
}

TEST_F(Data2Fixture, AlbumWizardAuguryAndActivityRows) {
    tablec::DatWriter album(15);
    album.ints({1, 0, 14, 20001, 20002, 0}).repeatI32(0, 9).endRow();
    // Type 0 with aptitude 14 is group (0, 0). Rows of the same group overwrite it and are not
    // merged, yet row 1 itself keeps its two heroes.
    album.ints({2, 0, 14, 20003, 0, 0}).repeatI32(0, 9).endRow();  // replaces the first
    album.ints({3, 5, 11, 1, 0, 0}).repeatI32(0, 9).endRow();      // type 5: no group
    album.ints({4, 1, 15, 1, 0, 0}).repeatI32(0, 9).endRow();      // aptitude 15: logged, no group
    ASSERT_TRUE(Load(mgr().m_TuJianHeroData, album));
    EXPECT_EQ(mgr().m_TuJianHeroData.GetTypeZiZhiHero(0, 0)->iCount, 1);
    EXPECT_EQ(mgr().m_TuJianHeroData.GetTypeZiZhiHero(0, 0)->aiHeroId[0], 20003);
    EXPECT_EQ(mgr().m_TuJianHeroData.GetTuJianHeroDataByID(1)->iHeroNum, 2);
    EXPECT_EQ(mgr().m_TuJianHeroData.GetTypeZiZhiHero(4, 0), nullptr);

    tablec::DatWriter match(34);
    match.ints({1, 1, 20, 80001}).repeatI32(0, 30).endRow();
    match.ints({2, 10, 40, 80002}).repeatI32(0, 30).endRow();
    ASSERT_TRUE(Load(mgr().m_WizardMatchData, match));
    // Level 15 lies in both ranges, 1 to 20 and 10 to 40.
    EXPECT_EQ(mgr().m_WizardMatchData.getWizardMatchBase(15)->iMissionId, 80001);  // the earlier row wins
    EXPECT_EQ(mgr().m_WizardMatchData.getWizardMatchBase(30)->iMissionId, 80002);
    EXPECT_EQ(mgr().m_WizardMatchData.getWizardMatchBase(41), nullptr);

    tablec::DatWriter rank(17);
    rank.ints({1, 3}).repeatI32(7, 15).endRow();
    ASSERT_TRUE(Load(mgr().m_WizardRankBaseData, rank));
    EXPECT_EQ(mgr().m_WizardRankBaseData.getWizardRankBase(0)->aiValue[2], 0);  // no file field
    // aiValue has a gap at index 2, so file columns from the third on land one index higher: the
    // seventeenth and last column is found at 17.
    EXPECT_EQ(mgr().m_WizardRankBaseData.getWizardRankBase(0)->aiValue[17], 7);
    EXPECT_EQ(mgr().m_WizardRankBaseData.getWizardRankBase(-1), nullptr);

    tablec::DatWriter augury(5);
    augury.ints({1, 0, 2, 3, 1}).endRow();
    augury.ints({2, 100, 2, 3, 1}).endRow();
    augury.ints({3, 50, 2, 3, 1}).endRow();
    CAuguryBaseData& aug = mgr().m_AuguryBaseData;
    ASSERT_TRUE(Load(aug, augury));
    // The second column is a percentage, and a row is given when draw % 100 is below it. 49 passes
    // for 50 and 50 fails; 12345 reduces to 45 and passes. Null here means a failed draw, not an
    // unknown id.
    for (int draw : {0, 49, 50, 99, 12345}) {
        aug.SetRandomSource([draw] { return draw; });
        EXPECT_EQ(aug.GetAuguryBaseDataByID(1), nullptr) << draw;
        EXPECT_NE(aug.GetAuguryBaseDataByID(2), nullptr) << draw;
        EXPECT_EQ(aug.GetAuguryBaseDataByID(3) != nullptr, draw % 100 < 50) << draw;
    }

    tablec::DatWriter act(30);
    act.i32(101).str("pic").str("").str("").str("").ints({0, 0, 1}).str("").i32(0);
    act.str("").str("").str("").str("").str("").i32(3).ints({5, 6, 0, 8, 9, 0, 0, 0, 0, 0}).ints({0, 0}).endRow();
    ASSERT_TRUE(Load(mgr().m_GameActivityData, act));
    // 5 and 6 are counted; 8 and 9 behind the zero are not.
    EXPECT_EQ(mgr().m_GameActivityData.getGameActivity(101)->iMissionNum, 2);
    EXPECT_EQ(mgr().m_GameActivityData.getGameActivity(102), nullptr);

    tablec::DatWriter notice(2);
    notice.i32(1).str("line").endRow();
    ASSERT_TRUE(Load(mgr().m_NoticeData, notice));
    EXPECT_EQ(mgr().m_NoticeData.GetNoticeDataLine(), 1);
    // Lines are numbered from 0, so 1 is already past the single line.
    EXPECT_EQ(mgr().m_NoticeData.GetNoticeData(1), nullptr);
}

// Values at the ends of the int range must be taken as data, not overflow while the row reader
// derives its fields (the undefined-behaviour sanitizer run stops on an overflow).
TEST_F(Data2Fixture, ExtremeFileValuesDeriveFieldsWithoutOverflow) {
    const int kMin = std::numeric_limits<int>::min();
    const int kMax = std::numeric_limits<int>::max();

    // Guild levels: the shop-size increase of a row is the next row's size minus its own.
    tablec::DatWriter lv(18);
    // The three rows share level 1 in the file, yet 2 finds the second one below: the lookup goes
    // by row position, not by the level field.
    for (int size : {kMax, kMin, 5}) lv.i32(1).ints({0, 0, 0}).i32(size).i32(0).repeatI32(0, 12).endRow();
    CAllianceLvlData levels;
    ASSERT_TRUE(Load(levels, lv));
    // kMin - kMax is -4294967295, which is 1 modulo 2^32.
    EXPECT_EQ(levels.GetAllianceLvlData(1)->iShopSizeIncrease, 1);  // wraps as 32-bit arithmetic
    EXPECT_EQ(levels.GetAllianceLvlData(2)->iShopSizeIncrease, kMin + 5);  // 5 - kMin, wrapped

    // Album: an aptitude far below the known ones belongs to no group.
    tablec::DatWriter album(15);
    album.ints({1, 0, kMin, 20001, 0, 0}).repeatI32(0, 9).endRow();
    album.ints({2, 0, kMax, 20002, 0, 0}).repeatI32(0, 9).endRow();
    CTuJianHeroData tujian;
    ASSERT_TRUE(Load(tujian, album));
    EXPECT_EQ(tujian.GetTuJianHeroDataByID(1)->iHeroNum, 1);
    // A known type has four groups that exist even when empty, so the count can be read without a
    // null check. The rows themselves stay loaded; just the grouping skips them.
    for (int group = 0; group < 4; ++group) EXPECT_EQ(tujian.GetTypeZiZhiHero(0, group)->iCount, 0) << group;
}
