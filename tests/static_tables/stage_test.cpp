// Stage tables: missions, chapters, monsters, monster groups and the chapter star rewards.
#include "data_support.h"

namespace datatest {
namespace {

// Builds small stage tables in memory, loads them into the manager's lists and checks lookups,
// clamped counts and the values worked out from the rows. writeMission and writeChapter put out
// one row cell by cell, in the order the columns have in the table, so a changed column means a
// change here. The writers take counts and id lists apart from each other, which lets a test store
// a count that does not fit its data. After loading, the tests use the lists as callers do,
// including ids that do not exist and what a miss writes to the log.
void writeMission(tablec::DatWriter& w, int id, int kind, std::vector<int> groups, int declaredWaves, int rewards) {
    w.i32(id).str("mission").ints({kind, 0, 0, 5, 0, 0, 6, 10, 0, 0, 0, 0});
    // The wave count is written as given and not taken from the groups, so a row can claim 40
    // waves with one group filled in.
    w.f32(3).f32(3).f32(3).f32(5).f32(5).f32(5).ints({0, declaredWaves});
    for (int i = 0; i < 10; ++i) {
        const int group = i < static_cast<int>(groups.size()) ? groups[static_cast<size_t>(i)] : 0;
        w.i32(group).f32(1).i32(i == 0 ? 2 : 0).f32(1).ints({0, 0});
    }
    // A second block of ten entries shaped like the waves, left at zero. It must still be written
    // or the cells after it would shift.
    for (int i = 0; i < 10; ++i) w.i32(0).f32(0).i32(0).f32(0).ints({0, 0});
    w.ints({0, 0, 0, rewards});
    // Seven reward pairs are written whatever the count says, with ids 60000 to 60006, so a count
    // of 9 or -1 tests the reading and not the layout.
    for (int i = 0; i < 7; ++i) w.ints({2, 60000 + i});
    w.endRow();
}

void writeChapter(tablec::DatWriter& w, int id, int big, std::vector<int> missions, int elite) {
    w.ints({id, big}).str("chapter").ints({0, 0, 0});
    for (int i = 0; i < 9; ++i) w.i32(i < static_cast<int>(missions.size()) ? missions[static_cast<size_t>(i)] : 0);
    w.i32(elite).endRow();
}

class StageTables : public ManagerTest {};

TEST_F(StageTables, MissionsWavesAndTheStoryLine) {
    // A row has 160 cells: 22 up to the wave count, two blocks of ten entries with 6 cells each, 4
    // more up to the reward count, and 7 pairs.
    tablec::DatWriter w(160);
    writeMission(w, 10101, 1, {}, 0, 2);
    writeMission(w, 10102, 1, {6001, 6002}, 2, 9);
    writeMission(w, 10103, 2, {6003}, 40, -1);
    writeMission(w, 10102, 3, {6009}, 1, 0);  // a duplicate id keeps its place in the file
    ASSERT_TRUE(Load(mgr().m_MissionBaseData, w));
    const CMissionBaseDataList& m = mgr().m_MissionBaseData;

    const SMissionBaseData* first = m.GetMissionBaseByID(10101);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWaveNum(), 0);
    EXPECT_EQ(first->GetMonsterGroupId(0), 0) << "no waves, no groups";
    EXPECT_EQ(first->GetStaminaCost(), 6);
    EXPECT_EQ(first->GetDailyTimes(), 10);
    EXPECT_EQ(first->GetNeedLevel(), 5);
    EXPECT_FLOAT_EQ(first->afMonsterLevel[3], 5.0f);

    const SMissionBaseData* second = m.GetMissionBaseByID(10102);
    EXPECT_EQ(second->GetKind(), 1) << "the first row of a duplicated id is the one found";
    EXPECT_EQ(second->GetMonsterGroupId(1), 6002);
    EXPECT_EQ(second->aWaves[0].iBossPosition, 2);
    EXPECT_EQ(second->GetRewardNum(), 7) << "cut to the seven entries a row has";
    // The row claims 40 waves and is cut to the ten it has room for; its reward count of -1
    // becomes 0 in the same way.
    EXPECT_EQ(m.GetMissionBaseByID(10103)->GetWaveNum(), 10);
    EXPECT_EQ(m.GetMissionBaseByID(10103)->GetRewardNum(), 0);
    // The index is the zero-based place in the file, so the second row with id 10102, which the
    // lookup by id never returns, is reached here. Index 4 is one past the end and gives null with
    // a log line.
    EXPECT_EQ(m.GetMissionBaseByIndex(3)->GetKind(), 3);
    EXPECT_EQ(m.GetMissionBaseByIndex(4), nullptr);
    EXPECT_NE(log().find("[E][TOLVE]: ASSERT: {GetMissionBaseByIndex,"), std::string::npos);

    // Starts with a stray value to show that the call replaces the contents and does not append.
    std::vector<unsigned> list{99};
    m.GetPlotMissionIdVector(list, 10101);
    EXPECT_EQ(list, std::vector<unsigned>({10101}));
    m.GetPlotMissionIdVector(list, 10103);
    // The list runs from the asked mission back to the first one, and 10102 appears once although
    // two rows carry it.
    EXPECT_EQ(list, std::vector<unsigned>({10103, 10102, 10101}));
    m.GetPlotMissionIdVector(list, 5);
    EXPECT_TRUE(list.empty());
}

TEST_F(StageTables, ChaptersKnowTheirBigChapter) {
    tablec::DatWriter w(15);
    writeChapter(w, 101, 1, {10101, 10102, 10103}, 19101);
    writeChapter(w, 102, 1, {10201, 0, 10203}, 19201);
    writeChapter(w, 201, 2, {20101}, 29101);
    writeChapter(w, 202, 2, {20201, 20202, 0, 20204, 0}, 29201);
    ASSERT_TRUE(Load(mgr().m_ChapterBaseData, w));
    const CChapterBaseDataList& c = mgr().m_ChapterBaseData;

    struct SExpect {
        // Position counts from 1 within each big chapter. The last flag is set on 102 because a
        // row of another big chapter follows it. Stars are three for each mission that is not 0:
        // chapter 102 has two missions around a gap, giving 6, and 202 has three, giving 9.
        int id, position, last, stars;
    } rows[] = {{101, 1, 0, 9}, {102, 2, 1, 6}, {201, 1, 0, 3}, {202, 2, 0, 9}};
    for (const SExpect& e : rows) {
        const SChapterBaseData* row = c.GetChapterBaseByID(e.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->iPosInBigChapter, e.position) << e.id;
        EXPECT_EQ(row->iLastOfBigChapter, e.last) << e.id;
        EXPECT_EQ(row->iFullStars, e.stars) << e.id;
    }
    EXPECT_EQ(c.GetEndChapterBaseByBigID(1)->iId, 102);
    EXPECT_EQ(c.GetEndChapterBaseByBigID(2)->iId, 202) << "the final row closes its big chapter without the flag";
    EXPECT_EQ(c.GetEndChapterBaseByBigID(3), nullptr);
    EXPECT_NE(log().find("{GetEndChapterBaseByBigID,"), std::string::npos);
    // The last mission that is not 0 in the final row, found past the gap before it and the zeros
    // after it.
    EXPECT_EQ(c.GetFinalMissionId(), 20204);
    EXPECT_EQ(c.GetChapterBaseByEliteMissionID(29101)->iId, 201);
    const std::string logBeforeMiss = log();
    EXPECT_EQ(c.GetChapterBaseByEliteMissionID(10101), nullptr) << "a plot mission is no elite one";
    EXPECT_EQ(c.GetChapterBaseByEliteMissionID(0), nullptr);
    EXPECT_EQ(log(), logBeforeMiss) << "the miss is silent";

    std::vector<unsigned> elites;
    c.GetEliteMissionIdVector(elites, 29101);
    // Goes from the asked elite mission back through the earlier chapters, across the border
    // between big chapters. The later 29201 is left out.
    EXPECT_EQ(elites, std::vector<unsigned>({29101, 19201, 19101}));
    c.GetEliteMissionIdVector(elites, 1);
    EXPECT_TRUE(elites.empty());

    // A first row of big chapter 2 has nothing to close.
    CChapterBaseDataList alone;
    tablec::DatWriter one(15);
    writeChapter(one, 301, 2, {30101}, 0);
    ASSERT_TRUE(Load(alone, one));
    EXPECT_EQ(alone.GetEndChapterBaseByBigID(2)->iPosInBigChapter, 1);
    EXPECT_EQ(alone.GetEndChapterBaseByBigID(1), nullptr);
}

TEST_F(StageTables, MonsterFormulas) {
    tablec::DatWriter w(29);
    w.i32(50001).str("Bog Rat").ints({101, 3, 1001, 0, 0});
    w.f32(300).f32(15).f32(30).f32(2).f32(10).f32(1.5f).f32(0.1f).f32(0.5f).f32(0).f32(0).f32(900).f32(100);
    w.f32(0.02f).f32(0.05f).f32(20).f32(1).ints({6, 0, 20, 0, 0, 0}).endRow();
    w.i32(50002).str("Odd").ints({102, 9, 0, 0, 0}).repeatF32(1, 18).repeatI32(0, 6).endRow();
    ASSERT_TRUE(Load(mgr().m_MonsterBaseData, w));
    const SMonsterBaseData* rat = mgr().m_MonsterBaseData.GetMonsterBaseByID(50001);
    ASSERT_NE(rat, nullptr);
    // Race n sets bit n - 1, so race 3 gives 1 << 2, which is 4.
    EXPECT_EQ(rat->iRaceBit, 4);
    EXPECT_EQ(mgr().m_MonsterBaseData.GetMonsterBaseByID(50002)->iRaceBit, 0) << "race 9 has no bit";
    // Growth counts from level 1, and health keeps the fraction of a level: 300 + 15 x 2.5 =
    // 337.5. Attack at level 4 is 30 + 2 x 3 = 36, and defence at level 3 is 10 + 1.5 x 2 = 13.
    EXPECT_FLOAT_EQ(rat->calcHP(3.5f), 337.5f);
    EXPECT_EQ(rat->calcAttack(4), 36);
    EXPECT_FLOAT_EQ(rat->calcDefence(3), 13.0f);
    EXPECT_FLOAT_EQ(rat->calcSpeed(2), 1.0f);  // 0.9 + 0.1
    EXPECT_EQ(rat->GetRagePerSecond(), 6);
    EXPECT_EQ(rat->GetStartRage(), 20);

    // ((attack at level + extra) x (1 + d) x (1 + f) - defence) x e, never below 1.
    EXPECT_EQ(rat->CalcMemberAtkValue(10, 4.9f, 4, 0.5f, 1, 0), 50);  // (36 + 4) x 1.5 - 10
    EXPECT_EQ(rat->CalcMemberAtkValue(500, 4, 0, 0, 1, 0), 1);
    EXPECT_EQ(rat->CalcMemberAtkValue(35.5f, 4, 0, 0, 2, 0), 1) << "exactly 1 stays 1";

    // (a + rate - c) x 100 against the roll of 0..99: about 30 here.
    EXPECT_FLOAT_EQ(rat->GenerateCritical(0.2f, 1.0f, 0.0f, 29), 1.5f);
    EXPECT_FLOAT_EQ(rat->GenerateCritical(0.2f, 1.0f, 0.0f, 31), 0.0f);
    // (0.5 + 0.1 - 0.4) x 100 is about 20, so 31 misses; without c the limit would be 60 and the
    // same roll would hit.
    EXPECT_FLOAT_EQ(rat->GenerateCritical(0.5f, 1.0f, 0.4f, 31), 0.0f) << "c lowers the chance";

    EXPECT_EQ(mgr().m_MonsterBaseData.GetMonsterBaseByID(7), nullptr);
    EXPECT_NE(log().find("[E][TOLVE]: ERROR: [7] {GetMonsterBaseByID,"), std::string::npos);

    tablec::DatWriter groups(23);
    groups.i32(6001);
    for (int p = 0; p < 11; ++p) groups.i32(p < 2 ? 50001 : 0).f32(p == 0 ? 1.2f : 1.0f);
    groups.endRow();
    ASSERT_TRUE(Load(mgr().m_MonsterGroupData, groups));
    EXPECT_FLOAT_EQ(mgr().m_MonsterGroupData.GetMonsterGroup(6001)->aPlaces[0].fScale, 1.2f);
    EXPECT_EQ(mgr().m_MonsterGroupData.GetMonsterGroup(6001)->aPlaces[2].iMonsterId, 0);
    EXPECT_EQ(mgr().m_MonsterGroupData.GetMonsterGroup(6002), nullptr);
}

TEST_F(StageTables, StarRewardGroupsAndFlags) {
    EXPECT_EQ(CBattleLvRewardData::ShareData(), &mgr().m_BattleLvRewardData);
    tablec::DatWriter w(20);
    auto row = [&](int chapter, int kind, int stars) {
        // Ids are numbered from 1 in the order of writing, so row ids below match the order of
        // these calls.
        w.ints({w.rowCount() + 1, chapter, kind, stars});
        for (int e = 0; e < 4; ++e) w.i32(e == 0 ? 2 : 0).str(e == 0 ? "Gold Pouch" : "").ints({60301, 1});
        w.endRow();
    };
    row(1, 1, 15);
    row(1, 1, 30);
    row(1, 2, 3);
    row(51, 1, 5);  // outside the group records: a row, never a group
    row(1, 1, 45);  // out of order: its group must not reach the rows between
    ASSERT_TRUE(Load(mgr().m_BattleLvRewardData, w));
    CBattleLvRewardData& r = mgr().m_BattleLvRewardData;
    EXPECT_EQ(r.GetRewardNum(), 5);
    ASSERT_NE(r.GetGroup(1, 1), nullptr);
    EXPECT_EQ(r.GetGroup(1, 1)->iFirstRow, 1);
    // Rows 1, 2 and 5 belong to this group. The count is therefore not a range from the first row,
    // since row 3 lies in between and belongs to kind 2.
    EXPECT_EQ(r.GetGroup(1, 1)->iRowNum, 3);
    EXPECT_EQ(r.GetGroup(1, 2)->iFirstRow, 3);
    EXPECT_EQ(r.GetGroup(51, 1), nullptr);
    // The group record exists but has no rows; 0 marks that, as row ids start at 1.
    EXPECT_EQ(r.GetGroup(2, 1)->iFirstRow, 0);
    EXPECT_STREQ(r.getBattleLvRewardBase(1)->aReward[0].szText, "Gold Pouch");
    EXPECT_EQ(r.getBattleLvRewardBase(6), nullptr);

    int served = 0;
    // The lambda holds a reference to served, so a later change of the variable is what the table
    // reads at its next call.
    CBattleLvRewardData::SetStarSource([&](int chapter, int kind) { return chapter == 1 && kind == 1 ? served : 0; });
    served = 20;
    // With 20 stars the reward at 15 is reached and those at 30 and 45 are not, so one reward is
    // open.
    r.setChapterRewardFlag(1, 1);
    EXPECT_EQ(r.GetGroup(1, 1)->cAvailable, 1);
    r.setRewardFlagFromServerMsg(1, 1, 15);
    EXPECT_EQ(r.getBattleLvRewardBase(1)->cTaken, 1);
    r.setChapterRewardFlag(1, 1);
    EXPECT_EQ(r.GetGroup(1, 1)->cAvailable, 0) << "the only reward reached is taken";
    r.setRewardFlagFromServerMsg(1, 1, 3);  // stars of another group's row
    EXPECT_EQ(r.getBattleLvRewardBase(3)->cTaken, 0);
    // The star source returns 0 for kind 2, so the flag can only come from the 3 stars passed in
    // here.
    r.setChapterRewardFlag(1, 2, 3);
    EXPECT_EQ(r.GetGroup(1, 2)->cAvailable, 1);
    r.setRewardFlagFromServerMsg(99, 1, 15);  // server values outside the groups do nothing
    r.setChapterRewardFlag(0, 4);
    // The source is static and refers to a local variable, so it must be cleared before the test
    // ends.
    CBattleLvRewardData::SetStarSource(nullptr);
}

}  // namespace
}  // namespace datatest
