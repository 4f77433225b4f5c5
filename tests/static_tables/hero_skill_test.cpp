// Hero, skill and player-level tables: computed fields, formulas and what a miss answers.
#include <climits>
#include <cmath>

#include "data_support.h"

namespace datatest {
namespace {

// The fields of a hero row that the tests vary; the other columns are fixed inside writeHero. The
// defaults make one complete row, so a test sets only what it checks. The two-element arrays hold
// the value at level 1 and the gain for each further level.
struct SHeroSpec {
    int id = 30101;
    const char* name = "Bram";
    int quality = 1;
    // In hundredths: 150 is read back as a factor of 1.5.
    int captain = 150;
    int race = 1;
    int lineOffset = 0;
    // Skill ids by slot; 0 leaves the slot empty.
    int skills[4] = {0, 0, 0, 0};
    float hp[2] = {800, 30};
    float attack[2] = {80.5f, 4.25f};
    float defence[2] = {40, 2};
    float crit = 0.1f, critDamage = 0.5f;
    // In thousandths: 1500 and 250 are read back as 1.5 and 0.25.
    float speed[2] = {1500, 250};
};

// Writes one row in file order; position alone ties a value to its field, so a value added or
// moved here shifts those after it. The row fills 44 columns: 3 for the id and texts, 8 integers,
// 4 skills, 16 floats and 13 closing integers. The count given to DatWriter has to agree.
void writeHero(tablec::DatWriter& w, const SHeroSpec& h) {
    w.i32(h.id).str(h.name).str("text").ints({7, h.quality, h.captain, 11, h.race, 60, h.lineOffset, 0});
    for (int s : h.skills) w.i32(s);
    w.f32(h.hp[0]).f32(h.hp[1]).f32(h.attack[0]).f32(h.attack[1]).f32(h.defence[0]).f32(h.defence[1]);
    w.f32(h.crit).f32(h.critDamage).repeatF32(0, 2).f32(h.speed[0]).f32(h.speed[1]);
    w.f32(0.02f).f32(0.05f).f32(20).f32(1);
    w.repeatI32(0, 5).ints({40, 9, 1, 2, 4, 15}).repeatI32(0, 2).endRow();
}

// The arrays hold four value pairs, but the fourth is stored differently. The first three go out
// as floats; the fourth is a duration whose base is cut to whole milliseconds and whose growth
// comes from buffDurationGrowthMs, so growth[3] is not written. descValues must have exactly three
// entries, because they fill fixed columns; unused ones are 0.
void writeSkill(tablec::DatWriter& w, int id, const char* description, std::initializer_list<int> descValues, int target,
                int passiveProp, int buffType, float base[4], float growth[4], int cooldownMs, int buffDurationGrowthMs) {
    w.i32(id).str("skill").str(description);
    for (int v : descValues) w.i32(v);
    w.str("text").ints({1, 1, 2, 800, cooldownMs, target, passiveProp}).f32(base[0]).f32(growth[0]);
    w.i32(3).f32(base[1]).f32(growth[1]).ints({buffType, 1}).f32(base[2]).f32(growth[2]);
    w.ints({static_cast<int>(base[3]), buffDurationGrowthMs, 5, 6}).repeatI32(0, 5).endRow();
}

class HeroTables : public ManagerTest {};

// Loads one default hero and checks the results against numbers worked out by hand from SHeroSpec.
// Growth counts from level 1, so level 1 gives the bare base, and fractions are cut off rather
// than rounded.
TEST_F(HeroTables, StatFormulasAndComputedFields) {
    tablec::DatWriter w(44);
    SHeroSpec h;
    writeHero(w, h);
    ASSERT_TRUE(Load(mgr().m_HeroBaseData, w));
    const SHeroBaseData* row = mgr().m_HeroBaseData.GetHeroBaseByID(30101);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->calcHP(1), 800);
    EXPECT_EQ(row->calcHP(10), 1070);       // 9 x 30 + 800
    EXPECT_EQ(row->calcAttack(3), 89);      // 2 x 4.25 + 80.5 = 89, truncated
    EXPECT_EQ(row->calcAttack(2), 84);      // 84.75 truncated
    // 800/20 + 2 x 40 + 80.5 + 10 x 0.1 + 100 x 0.5 + 10 = 261.5
    EXPECT_EQ(row->GetBaseBattleVal(), 261);
    EXPECT_FLOAT_EQ(row->fCaptainFactor, 1.5f);
    EXPECT_FLOAT_EQ(row->fSpeedBase, 1.5f);
    EXPECT_FLOAT_EQ(row->fSpeedGrowth, 0.25f);
    EXPECT_EQ(row->iRaceBit, 1);
    EXPECT_STREQ(row->szName, "Bram");
    EXPECT_EQ(row->iSouls, 15);
    EXPECT_FLOAT_EQ(row->GetPropertyBase(kPropDamageRate), 1.0f);
    EXPECT_FLOAT_EQ(row->GetPropertyGrowth(kPropSpeed), 0.0f);
    EXPECT_EQ(row->getHeroSkillBase(0), nullptr);  // empty slot
    // Slot 9 lies outside the four slots and answers null just as an empty slot does.
    EXPECT_EQ(row->getHeroSkillBase(9), nullptr);

    // Race r answers the bit 1 << (r - 1), so race 3 gives 4. Numbers outside 1..3 give 0, which
    // matches no race.
    const int races[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 0}, {-1, 0}};
    for (const auto& r : races) EXPECT_EQ(RaceBitOf(r[0]), r[1]) << "race " << r[0];
}

// Rows 20001 to 20006 form one line, one row per quality. The name in the file is dropped for them
// at load and stays null until SetMainRoleHeroes supplies the role's name and picture.
TEST_F(HeroTables, MainRoleRowsTakeTheRoleName) {
    tablec::DatWriter w(44);
    for (int q = 1; q <= 6; ++q) {
        SHeroSpec h;
        h.id = 20000 + q;
        h.name = "file name";
        h.quality = q;
        h.lineOffset = q - 1;
        writeHero(w, h);
    }
    // A hero outside the main role's line, loaded beside it to show that SetMainRoleHeroes leaves
    // other rows' name and picture alone.
    SHeroSpec other;
    writeHero(w, other);
    ASSERT_TRUE(Load(mgr().m_HeroBaseData, w));
    CHeroBaseDataList& heroes = mgr().m_HeroBaseData;
    // A caller that prints the name before SetMainRoleHeroes has run must cope with null here.
    EXPECT_EQ(heroes.GetHeroBaseByID(20003)->szName, nullptr);
    EXPECT_TRUE(heroes.GetHeroBaseByID(20006)->IsMainRoleHeroId());
    EXPECT_FALSE(heroes.GetHeroBaseByID(30101)->IsMainRoleHeroId());

    // Changes the rows in place, after the load; the picture id goes from the file's 11 to 6 in
    // all six rows.
    heroes.SetMainRoleHeroes("Ysolde", 1);
    for (unsigned id = 20001; id <= 20006; ++id) {
        EXPECT_STREQ(heroes.GetHeroBaseByID(id)->szName, "Ysolde");
        EXPECT_EQ(heroes.GetHeroBaseByID(id)->iPicId, 6);
    }
    EXPECT_STREQ(heroes.GetHeroBaseByID(30101)->szName, "Bram");
    EXPECT_EQ(heroes.GetHeroBaseByID(30101)->iPicId, 11);

    // The line: quality 4 of 20002's line is 20004; a missing row answers null.
    EXPECT_EQ(heroes.GetHeroGrowUpValByIdAndQuality(20002, 4)->iId, 20004u);
    EXPECT_EQ(heroes.GetHeroGrowUpValByIdAndQuality(20099, 4), nullptr);
}

// The fate table is keyed by line, not by hero, so a lookup first needs the hero row to turn an id
// into its line key. That is why the hero table is loaded first here.
TEST_F(HeroTables, FatesKeepTheirEntriesInUse) {
    tablec::DatWriter heroes(44);
    for (int id : {30101, 30102, 30201, 30303}) {
        SHeroSpec h;
        h.id = id;
        // The last two digits of these ids are the quality: 30303 has quality 3 and offset 2,
        // which puts the start of its line at 30301.
        h.quality = id % 100;
        h.lineOffset = h.quality - 1;
        writeHero(heroes, h);
    }
    ASSERT_TRUE(Load(mgr().m_HeroBaseData, heroes));

    // 38 columns: the line key, the number of entries in use, then four entries of 9 columns.
    tablec::DatWriter w(38);
    // Writes one of the four entries. partners must hold three ids, with 0 for an empty place, or
    // the later columns shift.
    auto entry = [&](int kind, std::initializer_list<int> partners, const char* name) {
        w.ints({kind, 9});
        for (int p : partners) w.i32(p);
        w.ints({1, 10}).str(name).str("desc");
    };
    // Two entries in use, yet all four are written because the row layout is fixed. The last two
    // carry real text so that the test can tell whether they were kept.
    w.ints({30101, 2});
    entry(1, {0, 30201, 0}, "kept");
    entry(2, {30303, 30201, 0}, "second");
    entry(1, {1, 2, 3}, "unused");
    entry(1, {1, 2, 3}, "unused");
    w.endRow();
    w.ints({30201, 9});  // more in use than the file has: the four that exist
    for (int i = 0; i < 4; ++i) entry(1, {30102, 0, 0}, "any");
    w.endRow();
    ASSERT_TRUE(Load(mgr().m_HeroCollocationData, w));

    const SHeroCollocationData* row = mgr().m_HeroCollocationData.GetHeroCollocationByID(30102);  // line key 30101
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->iCount, 2);
    // The zeros around 30201 are not counted as partners.
    EXPECT_EQ(row->aEntries[0].iPartnerCount, 1);
    EXPECT_STREQ(row->aEntries[1].szName, "second");
    // The file holds "unused" here, but entries past iCount keep their null name, so code that
    // walks the entries has to stop at iCount.
    EXPECT_EQ(row->aEntries[2].szName, nullptr);
    EXPECT_EQ(mgr().m_HeroCollocationData.GetByLineId(30201)->iCount, 4);
    // No hero row has this id, so there is no line to look up.
    EXPECT_EQ(mgr().m_HeroCollocationData.GetHeroCollocationByID(39999), nullptr);

    // Partner 30201 is of 30201's line; 30303 is of the line 30300, which 30201 is not.
    EXPECT_TRUE(row->aEntries[0].IsObtainCollocationId(30201));
    EXPECT_FALSE(row->aEntries[0].IsObtainCollocationId(30303));
    // This entry does list 30303 as a partner; its kind alone makes the answer false.
    EXPECT_FALSE(row->aEntries[1].IsObtainCollocationId(30303)) << "kind 2 is not a partner fate";
}

// Five cost tables that differ in how a key finds its row: by level, by race and evolution, by the
// next stage, by id, and by position.
TEST_F(HeroTables, GrowthCostLookups) {
    tablec::DatWriter enhance(2);
    for (int lv = 1; lv <= 5; ++lv) enhance.ints({lv, lv * 100}).endRow();
    ASSERT_TRUE(Load(mgr().m_HeroEnhanceData, enhance));
    const CHeroEnhanceDataList& e = mgr().m_HeroEnhanceData;
    EXPECT_EQ(e.GetHeroEnhanceDataByLvl(1)->iGold, 100);
    EXPECT_EQ(e.GetHeroEnhanceDataByLvl(4)->iGold, 400);
    // The file does have a row for level 5, with 500 gold. Null marks the end of enhancing, so
    // callers must test for it before reading a price.
    EXPECT_EQ(e.GetHeroEnhanceDataByLvl(5), nullptr) << "the top level costs nothing more";
    EXPECT_EQ(e.GetHeroEnhanceDataByLvl(0), nullptr);

    tablec::DatWriter evolution(19);
    // A row starts with the race and the evolution it leads to. The lookup key is race x 100 plus
    // the evolution already reached, so the row {2, 1} answers 200 and {2, 2} answers 201.
    evolution.ints({2, 1, 5000, 60102, 2}).repeatI32(0, 14).endRow();
    evolution.ints({2, 2, 9000, 60102, 4}).repeatI32(0, 14).endRow();
    ASSERT_TRUE(Load(mgr().m_HeroEvolutionData, evolution));
    EXPECT_EQ(mgr().m_HeroEvolutionData.GetHeroEvolutionDataByUnion(200)->iGold, 5000);  // race 2, no evolution yet
    EXPECT_EQ(mgr().m_HeroEvolutionData.GetHeroEvolutionDataByUnion(201)->aMaterial[0].iCount, 4);

    tablec::DatWriter coefficients(8);
    for (int n = 1; n <= 3; ++n) coefficients.i32(n).f32(1.1f).f32(1.2f).f32(1.3f).f32(0.5f).ints({n + 1, n, 10 * n}).endRow();
    ASSERT_TRUE(Load(mgr().m_EvolutionCoefficientData, coefficients));
    const CEvolutionCoefficientDataList& c = mgr().m_EvolutionCoefficientData;
    EXPECT_EQ(c.GetMaxEvolution(), 3);
    // The need is read from the row of the next evolution: 0 done reads row 1 (10), 1 done reads
    // row 2 (20). After the last one there is no next row, so row 3 answers again.
    EXPECT_EQ(c.GetNeedHeroLevel(0), 10);
    EXPECT_EQ(c.GetNeedHeroLevel(1), 20);
    EXPECT_EQ(c.GetNeedHeroLevel(3), 30) << "fully evolved: its own row";
    // An empty table still gives a usable level of 1 instead of failing.
    EXPECT_EQ(CEvolutionCoefficientDataList().GetNeedHeroLevel(0), 1);
    EXPECT_EQ(c.GetEvolutionCoefficientData(4), nullptr);
    // The miss just above writes this line, so the check has to come after it. The text stops at
    // the comma to leave the number behind it open.
    EXPECT_NE(log().find("[E][TOLVE]: ASSERT: {GetEvolutionCoefficientData,"), std::string::npos);

    tablec::DatWriter breaks(4);
    breaks.ints({20001, 1, 2, 30}).endRow();
    breaks.ints({30201, 3, 4, 60}).endRow();
    breaks.ints({20001, 9, 9, 99}).endRow();  // a repeated id: the first row stays
    ASSERT_TRUE(Load(mgr().m_BreakThroughData, breaks));
    EXPECT_EQ(mgr().m_BreakThroughData.GetBreakThroughDataById(20001)->iSouls, 30);
    EXPECT_EQ(mgr().m_BreakThroughData.GetBreakThroughDataById(30201)->iGold, 4);
    EXPECT_EQ(mgr().m_BreakThroughData.GetBreakThroughDataById(99999), nullptr);

    // Rows by position 1..R, whatever level the row carries.
    tablec::DatWriter shengGe(6);
    for (int lv : {1, 2, 5}) shengGe.ints({lv, lv, 0}).f32(0.1f * lv).f32(0.2f).f32(0.3f).endRow();
    ASSERT_TRUE(Load(mgr().m_ShengGeData, shengGe));
    const CShengGeDataList& g = mgr().m_ShengGeData;
    // Position 3 answers the row that carries level 5, and level 4 has no row because only three
    // were loaded. GetMaxLevel therefore gives the row count 3, not 5.
    const struct {
        int level;
        int rowLevel;  // 0: no row
    } shengGeCases[] = {{1, 1}, {2, 2}, {3, 5}, {0, 0}, {4, 0}, {-1, 0}};
    for (const auto& c : shengGeCases) {
        const SHeroShengGeData* row = g.GetShengGeDataByLvl(c.level);
        EXPECT_EQ(row ? row->iLevel : 0, c.rowLevel) << "level " << c.level;
    }
    EXPECT_EQ(g.GetMaxLevel(), 3);
}

// The argument of GetLotteryDataByType is a place in the kept list, not a kind. With kinds 3, 2,
// 1, 0 in the file, place 0 answers kind 3. Kinds outside 0..3 are skipped without using up a
// place, and the list stops at four.
TEST_F(HeroTables, LotteryKeepsTheFirstFourKnownKindsInFileOrder) {
    struct SCase {
        std::vector<int> kinds;
        std::vector<int> kept;
    } cases[] = {
        {{5, 0, 1, 2, 3}, {0, 1, 2, 3}},
        {{3, 2, 1, 0, 0}, {3, 2, 1, 0}},
        {{1, -1, 2}, {1, 2}},
    };
    for (const SCase& c : cases) {
        CHeroLotteryDataList table;
        // Set before the load, as the stored jewel price already contains the rate: kind 2 has 20
        // in the file and 60 in the row.
        table.SetCallCostRate(3);
        tablec::DatWriter w(46);
        for (int kind : c.kinds) w.ints({kind, 100 + kind, 10 * kind, 1}).repeatI32(0, 42).endRow();
        ASSERT_TRUE(Load(table, w));
        for (int k = 0; k < 4; ++k) {
            const SHeroLotteryData* row = table.GetLotteryDataByType(k);
            // In the last case -1 is skipped and two rows remain, so places 2 and 3 must answer
            // null.
            if (k < static_cast<int>(c.kept.size())) {
                ASSERT_NE(row, nullptr);
                EXPECT_EQ(row->iKind, c.kept[k]);
                EXPECT_EQ(row->iJewelPrice, 30 * c.kept[k]);
            } else {
                EXPECT_EQ(row, nullptr) << "a kind without a row has no price, not a free draw";
            }
        }
        EXPECT_EQ(table.GetLotteryDataByType(4), nullptr);
    }
}

// Floats too large for an int are clamped to its limits: 3e9 becomes INT_MAX and -1e20 becomes
// INT_MIN. Converting them directly would be undefined behaviour in C++.
TEST_F(HeroTables, ExtremeFileValuesStayInRange) {
    tablec::DatWriter w(44);
    SHeroSpec h;
    h.hp[0] = 3e9f;
    h.attack[0] = -1e20f;
    h.quality = INT_MIN;
    writeHero(w, h);
    ASSERT_TRUE(Load(mgr().m_HeroBaseData, w));
    const SHeroBaseData* row = mgr().m_HeroBaseData.GetHeroBaseByID(30101);
    EXPECT_EQ(row->calcHP(1), INT_MAX);
    EXPECT_EQ(row->calcAttack(1), INT_MIN);
    // The hero exists, but no fate table was loaded in this test, so the answer is null.
    EXPECT_EQ(mgr().m_HeroCollocationData.GetHeroCollocationByID(30101), nullptr);
    // NaN compares false with both limits, so clamping alone would not catch it; it has to come
    // out as 0.
    EXPECT_EQ(TruncToInt(std::nanf("")), 0);
    EXPECT_EQ(TruncToInt(-2.9f), -2);

    tablec::DatWriter evolution(19);
    // Race x 100 does not fit in an int for this row. The test asks only that the load gets
    // through it.
    evolution.ints({INT_MAX, INT_MIN, 1}).repeatI32(0, 16).endRow();
    ASSERT_TRUE(Load(mgr().m_HeroEvolutionData, evolution));
}

class SkillTables : public ManagerTest {};

// Covers the three forms of a skill value: computed by level, scaled for display, and named in the
// description. A value is base plus (level - 1) x growth, without its sign: pair 2 at level 3 is
// 100 + 2 x 5 = 110.
TEST_F(SkillTables, ValuesTimesAndDisplay) {
    tablec::DatWriter w(33);
    float base[4] = {-10, 100, 2500, 3000};
    float growth[4] = {0, 5, 10, 0};
    writeSkill(w, 1001, "Deals %s damage, slows by %s.", {2, 3, 0}, 1, 5, 3, base, growth, 1500, 250);
    float base2[4] = {30, 0, 0, 0};
    float growth2[4] = {1, 0, 0, 0};
    writeSkill(w, 1002, "Raises attack by %d.", {1, 0, 0}, 0, 3, 12, base2, growth2, 0, 0);
    ASSERT_TRUE(Load(mgr().m_SkillBaseData, w));

    const SKillBaseData* s = mgr().m_SkillBaseData.GetSkillBaseDataByID(1001);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->fCooldown, 1.5f);
    EXPECT_FLOAT_EQ(s->fChargeTime, 0.8f);
    EXPECT_FLOAT_EQ(s->fBuffDurationGrowth, 0.25f);
    // The third description value is 0 and is not counted.
    EXPECT_EQ(s->iDescValueNum, 2);
    EXPECT_FLOAT_EQ(s->CalFloatSkillPropVal(1, 7), 10.0f) << "absolute value";
    EXPECT_FLOAT_EQ(s->CalFloatSkillPropVal(2, 3), 110.0f);
    // The fourth pair is a time: 3000 ms in the file, 3 seconds here.
    EXPECT_FLOAT_EQ(s->CalFloatSkillPropVal(4, 1), 3.0f);
    // There are four pairs, numbered from 1; a number past them answers 0.
    EXPECT_FLOAT_EQ(s->CalFloatSkillPropVal(5, 1), 0.0f);
    // 2500 from the file is shown as 25. Below, pair 1 is -10, so 10 without its sign and 0.1 once
    // divided.
    EXPECT_FLOAT_EQ(s->GetFloatShowSkillPropVal(3, 1), 25.0f) << "buff type 3 shows a hundredth";
    EXPECT_FLOAT_EQ(s->GetFloatShowSkillPropVal(1, 1), 0.1f) << "passive property 5 shows a hundredth";
    EXPECT_STREQ(s->szDescription, "Deals %s damage, slows by %s.");
    EXPECT_EQ(s->getSkillCondition(), 0);

    const SKillBaseData* t = mgr().m_SkillBaseData.GetSkillBaseDataByID(1002);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->szDescription, "Raises attack by %%d.") << "a wrong conversion is shown, not formatted";
    EXPECT_FLOAT_EQ(t->GetFloatShowSkillPropVal(3, 1), t->CalFloatSkillPropVal(3, 1)) << "only buff type 3 divides";
    // Written while the table loaded, when the %d in skill 1002 was found; nothing since then has
    // asked for that text.
    EXPECT_NE(log().find("[E][TOLVE]: ASSERT: Info{skill object error} {readBuffer, 98}"), std::string::npos) << log();
    EXPECT_NE(log().find("[I][TOLVE]: TIPS: Info{skill object error} [func=readBuffer,line=98]"), std::string::npos);

    // Pair 1 is judged by the passive property alone and pair 3 by the buff type alone. Among the
    // types tried, 3, 7, 12 and 19 show a percentage, 11 and 20 do not. Pair 2 shows none even
    // with buff type 3.
    struct SPercent {
        int passiveProp, buffType, pair;
        bool shown;
    } percents[] = {{3, 0, 1, true}, {2, 0, 1, false}, {0, 12, 3, true}, {0, 11, 3, false}, {0, 3, 3, true},
                    {0, 7, 3, true}, {0, 19, 3, true}, {0, 20, 3, false}, {9, 3, 2, false}};
    for (const SPercent& p : percents) {
        SKillBaseData row;
        row.iPassiveProperty = p.passiveProp;
        row.iBuffType = p.buffType;
        EXPECT_EQ(row.IsShowBaiFeiBi(p.pair), p.shown) << p.passiveProp << "/" << p.buffType << "/" << p.pair;
    }

    EXPECT_EQ(mgr().m_SkillBaseData.GetSkillBaseDataByID(4242), nullptr);
    EXPECT_NE(log().find("[E][TOLVE]: ERROR: [4242] {GetSkillBaseDataByID, 133}"), std::string::npos);
    EXPECT_NE(console_.joined().find("base data not found!"), std::string::npos);
}

// A hero row holds only skill ids, and getHeroSkillBase looks them up in the manager's skill
// table. Slots count from 0. Slot 2 names skill 1999, which has no row, so a filled slot can still
// answer null.
TEST_F(SkillTables, HeroSkillSlotsFindTheirRows) {
    tablec::DatWriter skills(33);
    float base[4] = {0, 100, 0, 0}, growth[4] = {0, 1, 0, 0};
    writeSkill(skills, 1101, "%s", {2, 0, 0}, 2, 0, 0, base, growth, 0, 0);
    ASSERT_TRUE(Load(mgr().m_SkillBaseData, skills));
    tablec::DatWriter heroes(44);
    SHeroSpec h;
    h.skills[1] = 1101;
    h.skills[2] = 1999;
    writeHero(heroes, h);
    ASSERT_TRUE(Load(mgr().m_HeroBaseData, heroes));
    const SHeroBaseData* hero = mgr().m_HeroBaseData.GetHeroBaseByID(30101);
    EXPECT_EQ(hero->getHeroSkillBase(1)->iId, 1101);
    EXPECT_EQ(hero->getHeroSkillBase(2), nullptr);
}

TEST_F(SkillTables, EnhanceAndEffectRows) {
    tablec::DatWriter enhance(5);
    for (int lv = 1; lv <= 3; ++lv) enhance.ints({lv, lv, 2 * lv, 3 * lv, 4 * lv}).endRow();
    ASSERT_TRUE(Load(mgr().m_SkillEhanceData, enhance));
    // GetGold counts from 0, so 3 is the fourth gold column of row 3: 4 x 3 = 12.
    EXPECT_EQ(mgr().m_SkillEhanceData.GetSkillEhanceDataByLvl(3)->GetGold(3), 12);
    EXPECT_EQ(mgr().m_SkillEhanceData.GetSkillEhanceDataByLvl(4), nullptr);
    EXPECT_EQ(mgr().m_SkillEhanceData.GetSkillEhanceDataByLvl(0), nullptr);
    EXPECT_NE(log().find("{GetSkillEhanceDataByLvl, 174}"), std::string::npos);

    tablec::DatWriter effects(6);
    effects.ints({7, 1}).str("jn_frost0.png").str("jn_frost0.plist").str("jn_frost.ExportJson").i32(12).endRow();
    effects.ints({8, 2}).str("a.png").str("a.plist").str("short").i32(0).endRow();
    ASSERT_TRUE(Load(mgr().m_SkillEffectData, effects));
    SSkillEffectData* fx = mgr().m_SkillEffectData.GetSkillEffectDataByID(7);
    ASSERT_NE(fx, nullptr);
    // The armature name is the file name without ".ExportJson". "short" in row 8 is shorter than
    // that ending, so its name stays null.
    EXPECT_STREQ(fx->szArmatureName, "jn_frost");
    EXPECT_EQ(mgr().m_SkillEffectData.GetSkillEffectDataByID(8)->szArmatureName, nullptr);

    int measured = 0;
    // The measurer is shared by the whole class and captures the local counter by reference. It
    // must be cleared before this test ends, or a later call would write to a dead variable.
    CSkillEffectData::SetTimeMeasurer([&](const char* name) {
        ++measured;
        return std::string(name) == "jn_frost" ? 1.25f : 0.0f;
    });
    EXPECT_FLOAT_EQ(fx->getTotalTime(), 1.25f);
    // Answered from the time kept in the effect; the counter below proves the measurer did not run
    // again.
    EXPECT_FLOAT_EQ(fx->getTotalTime(), 1.25f);
    EXPECT_EQ(measured, 1) << "each effect is measured once";
    CSkillEffectData::SetTimeMeasurer(nullptr);

    EXPECT_EQ(mgr().m_SkillEffectData.GetSkillEffectDataByID(99), nullptr);
    EXPECT_NE(log().find("[E][TOLVE]: ASSERT: {GetSkillEffectDataByID, 60}"), std::string::npos);
}

class PlayerTables : public ManagerTest {};

// Unlike the hero and skill tables, a level or count outside these tables answers the first row
// and logs an error. Callers get a usable row, so the log is the only sign of a wrong level.
TEST_F(PlayerTables, ExperienceRateAndRangeMisses) {
    // Rate in percent, then the expected result for 101 experience, cut to whole points: 150 gives
    // 151.5 and so 151, 50 gives 50.5 and so 50.
    const int rates[][2] = {{100, 101}, {150, 151}, {50, 50}};
    for (const auto& rate : rates) {
        CPlayerBaseDataList levels;
        // The rate must be set before the rows are read.
        levels.SetLevelUpExpRate(rate[0]);
        tablec::DatWriter w(21);
        w.ints({1, 60, 101}).repeatI32(0, 9).i32(0).repeatI32(0, 3).repeatI32(9, 5).endRow();
        w.ints({2, 62, 300}).repeatI32(0, 9).i32(1500).repeatI32(0, 3).repeatI32(9, 5).endRow();
        ASSERT_TRUE(Load(levels, w));
        EXPECT_EQ(levels.GetPlayerBaseByLvl(1)->GetLevelUpExp(), rate[1]) << "rate " << rate[0];
        // The shield column of this row is 0, which is read as 1000; the 1500 of row 2 is taken as
        // it is.
        EXPECT_EQ(levels.GetPlayerBaseByLvl(1)->GetCaptainShield(), 1000);
        EXPECT_EQ(levels.GetPlayerBaseByLvl(2)->GetCaptainShield(), 1500);
        EXPECT_EQ(levels.GetPlayerBaseByLvl(2)->Get(SPlayerBaseData::kStaminaPerGift), 0) << "the dropped fields stay out";
    }

    tablec::DatWriter w(21);
    for (int lv = 1; lv <= 3; ++lv) w.i32(lv).repeatI32(lv, 20).endRow();
    ASSERT_TRUE(Load(mgr().m_PlayerBaseData, w));
    for (int level : {0, 4, -7}) {
        const SPlayerBaseData* row = mgr().m_PlayerBaseData.GetPlayerBaseByLvl(level);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->aiValue[0], 1) << "level " << level << " answers the first row";
        EXPECT_NE(log().find("[TOLVE]: ERROR: [" + std::to_string(level) + "] {GetPlayerBaseByLvl, 91}"), std::string::npos);
    }
    EXPECT_EQ(CPlayerBaseDataList().GetPlayerBaseByLvl(1), nullptr) << "an empty table answers null";

    tablec::DatWriter bag(3);
    bag.ints({1, 50, 5}).endRow().ints({2, 100, 10}).endRow();
    ASSERT_TRUE(Load(mgr().m_EnlargeBagData, bag));
    EXPECT_EQ(mgr().m_EnlargeBagData.GetEnlargeBagBaseByTimes(2)->iSlots, 10);
    // Only two enlargements exist, so the third answers the first row with its 5 slots.
    EXPECT_EQ(mgr().m_EnlargeBagData.GetEnlargeBagBaseByTimes(3)->iSlots, 5);
    EXPECT_NE(log().find("[TOLVE]: ERROR: [3] {GetEnlargeBagBaseByTimes, 34}"), std::string::npos);
}

}  // namespace
}  // namespace datatest
