// The sample data set as the build compiles it: a full load through the manager, and the
// references between its tables.
#include <filesystem>
#include <set>

#include "data_support.h"
#include "engine/file_utils.h"
#include "test_support/temp_dir.h"

namespace datatest {
namespace {

namespace fs = std::filesystem;

// Loads the data files under DM_ASSETS through the manager and checks them as one set. SetUp
// points the shared FileUtils at those assets and TearDown clears the paths again, so a test need
// only trigger a load and read the manager's tables. One test checks load states and progress
// counters, one follows ids from table to table, and one loads a copy of the data with a file left
// out. The reference checks lean on 0 as the mark of an empty slot and state for each field
// whether 0 is allowed.
class SampleSet : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths({std::string(DM_ASSETS) + "/"});
    }
    void TearDown() override {
        eng::FileUtils::getInstance()->setSearchPaths({});
        ManagerTest::TearDown();
    }

    // Every table this manager already holds, with its load state.
    std::vector<std::pair<const char*, const CProperty*>> tables() {
        // The list header expands once with these macros: a DM_DATA_TABLE entry becomes a pair of
        // file name and member address, and the other kinds expand to nothing. Entries of those
        // kinds therefore have no load state checked through this list. A new kind of entry in the
        // header needs a macro here too.
        return {
#define DM_DATA_TABLE(n, file, Class, member) {file, &mgr().member},
#define DM_DATA_TEMP(n, file, Class, args)
#define DM_DATA_SHARED(n, file, expression)
#define DM_DATA_TEXT(n, file, member)
#define DM_DATA_TO_COME(n, file, Class)
#include "Data/doc/GameDataLoadList.h"
        };
    }
};

TEST_F(SampleSet, FullLoadReachesEveryTable) {
    // The counter is global and the load adds to it, so the test compares the difference and does
    // not rely on a start at zero.
    const int before = g_iLoadDataNum.load();
    mgr().InitAllData();
    EXPECT_EQ(g_iLoadAllDataNum.load(), 70);
    EXPECT_EQ(g_iLoadDataNum.load() - before, 70) << "the bar ends at 100 percent";
    for (const auto& t : tables()) EXPECT_EQ(t.second->GetLoadState(), CProperty::kLoadDone) << t.first;
    EXPECT_GT(mgr().m_SensitiveWord.size(), 10u);
    EXPECT_NE(log().find("Initialize all data here!"), std::string::npos);
    EXPECT_NE(log().find("Initialize all data successful!"), std::string::npos);
    // A failed read logs under this tag, as the missing-file test below shows, so a full load must
    // leave no such line.
    EXPECT_EQ(log().find("[skerry]"), std::string::npos) << log();
}

TEST_F(SampleSet, TablesReferToRowsThatExist) {
    mgr().InitAllData();
    CGameDataManager& m = mgr();
    // Collected before the other tables are walked, because heroes and skill effects are both
    // checked against this set.
    std::set<int> soundIds;
    for (unsigned i = 0; i < static_cast<unsigned>(m.m_SoundBaseData.getSoundNum()); ++i) {
        const strSoundBaseData* s = m.m_SoundBaseData.getSoundByArray(i);
        soundIds.insert(static_cast<int>(s->iId));
        EXPECT_NE(s->szFileName, nullptr) << s->iId;
    }
    // Id 0 means no skill, so an empty slot passes. Fields that must be filled need a check of
    // their own, as the first hero skill gets below.
    auto skillOk = [&](int id) { return id == 0 || m.m_SkillBaseData.rows().find(id) != nullptr; };
    auto effectOk = [&](int id) { return id == 0 || m.m_SkillEffectData.rows().find(id) != nullptr; };
    // The kind picks the table that the id belongs to: 2 looks in the items, 3 in the equipment.
    // Kind 0 is an empty entry and passes whatever its id is. Another kind, such as 1, fails here,
    // so data that starts to use one needs a branch of its own.
    auto itemOk = [&](int kind, int id) {
        if (kind == 0) return true;
        if (kind == 2) return m.m_ItemBaseData.rows().find(id) != nullptr;
        if (kind == 3) return m.m_EquipBaseData.rows().find(id) != nullptr;
        return false;
    };

    // Heroes: the main role's line, skills, effects, voices, lines by id - quality.
    for (unsigned id = 20001; id <= 20006; ++id) {
        const SHeroBaseData* h = m.m_HeroBaseData.GetHeroBaseByID(id);
        ASSERT_NE(h, nullptr) << id;
        // The id minus the quality names the line a hero belongs to: 20001 must have quality 1 and
        // 20006 quality 6, and both give 20000. The breakthrough check below uses the same rule.
        EXPECT_EQ(static_cast<int>(id) - h->iQuality, 20000);
    }
    EXPECT_GE(m.m_HeroBaseData.rows().size(), 18);
    std::set<int> qualities, races;
    for (const SHeroBaseData& h : m.m_HeroBaseData.rows()) {
        qualities.insert(h.iQuality);
        races.insert(h.iRace);
        for (int s : h.aiSkill) EXPECT_TRUE(skillOk(s)) << h.iId << " skill " << s;
        EXPECT_NE(h.aiSkill[0], 0) << h.iId << " needs a common attack";
        EXPECT_TRUE(effectOk(h.iAttackEffect)) << h.iId;
        for (int e : h.aiEffect) EXPECT_TRUE(effectOk(e)) << h.iId;
        // Unlike skills and effects, a voice has no exemption for 0, so each hero needs a sound
        // that exists.
        EXPECT_TRUE(soundIds.count(h.iVoice)) << h.iId << " voice " << h.iVoice;
        // Compares addresses, not contents: the lookup must return this very row, which also fails
        // if another row with the same id and quality comes first.
        EXPECT_EQ(m.m_HeroBaseData.GetHeroGrowUpValByIdAndQuality(h.iId, h.iQuality), &h) << h.iId;
    }
    EXPECT_EQ(qualities.size(), 6u);
    EXPECT_EQ(races, std::set<int>({1, 2, 3}));
    for (const SKillBaseData& s : m.m_SkillBaseData.rows()) {
        EXPECT_NE(s.iTargetType, 0) << s.iId;
        EXPECT_TRUE(effectOk(s.iAttackEffectId) && effectOk(s.iHitEffectId)) << s.iId;
    }
    for (const SSkillEffectData& e : m.m_SkillEffectData.rows()) {
        EXPECT_NE(e.szArmatureName, nullptr) << e.iId;
        EXPECT_TRUE(soundIds.count(e.iSoundId)) << e.iId;
    }
    for (const SHeroBaseData& h : m.m_HeroBaseData.rows()) {
        // A hero without a row here is allowed and skipped. Within a row just the first iCount
        // entries are read, and a partner id of 0 is an empty place.
        if (const SHeroCollocationData* fates = m.m_HeroCollocationData.GetHeroCollocationByID(h.iId)) {
            for (int i = 0; i < fates->iCount; ++i)
                for (int p : fates->aEntries[i].aiPartner)
                    EXPECT_TRUE(p == 0 || m.m_HeroBaseData.GetHeroBaseByID(static_cast<unsigned>(p))) << p;
        }
    }
    // The loop above would also pass on a table without rows, so one known hero is required to
    // have one.
    EXPECT_NE(m.m_HeroCollocationData.GetHeroCollocationByID(20004), nullptr);
    for (int race = 1; race <= 3; ++race) {
        // Rows are keyed by race times 100, so the three races ask for 100, 200 and 300.
        const SHeroEvolutionData* evo = m.m_HeroEvolutionData.GetHeroEvolutionDataByUnion(race * 100);
        ASSERT_NE(evo, nullptr) << race;
        // The check takes a material to be an item, so a filled slot is passed as kind 2 and an
        // empty one as kind 0.
        for (const auto& mat : evo->aMaterial) EXPECT_TRUE(itemOk(mat.iItemId ? 2 : 0, mat.iItemId));
    }
    for (int kind = 0; kind < 4; ++kind) EXPECT_NE(m.m_HeroLotteryData.GetLotteryDataByType(kind), nullptr);
    // Breakthroughs: a row's next form is the next hero of its line, and a hero has a row
    // exactly when it can break through.
    for (const SHeroBreakData& b : m.m_BreakThroughData.rows()) {
        const SHeroBaseData* from = m.m_HeroBaseData.GetHeroBaseByID(static_cast<unsigned>(b.iHeroId));
        const SHeroBaseData* to = m.m_HeroBaseData.GetHeroBaseByID(static_cast<unsigned>(b.iResultHeroId));
        ASSERT_TRUE(from && to) << b.iHeroId;
        EXPECT_EQ(b.iResultHeroId, b.iHeroId + 1);
        // Both ends must lie on one line: going from 20001 to 20002 keeps 20000 only if the
        // quality rises by one along with the id.
        EXPECT_EQ(to->iId - to->iQuality, from->iId - from->iQuality) << b.iHeroId;
        EXPECT_GT(b.iGold, 0) << b.iHeroId;
        EXPECT_GT(from->iCanBreak, 0) << b.iHeroId << ": a row the page never offers";
    }
    // The loop above went from rows to heroes; this one goes from heroes to rows, and the two
    // together prove the "exactly when". The count makes sure that at least one hero was really
    // tested.
    int breaking = 0;
    for (const SHeroBaseData& h : m.m_HeroBaseData.rows()) {
        if (h.iCanBreak <= 0) continue;
        ++breaking;
        EXPECT_NE(m.m_BreakThroughData.GetBreakThroughDataById(static_cast<int>(h.iId)), nullptr) << h.iId;
    }
    EXPECT_GT(breaking, 0);
    EXPECT_EQ(m.m_PlayerBaseData.GetMaxLevel(), 60);

    // Stages: chapters name missions of their big chapter, waves name groups, groups monsters.
    std::set<int> bigChapters;
    for (const SChapterBaseData& c : m.m_ChapterBaseData.rows()) {
        bigChapters.insert(c.iBigChapter);
        for (int id : c.aiMission) {
            if (!id) continue;
            const SMissionBaseData* mission = m.m_MissionBaseData.GetMissionBaseByID(static_cast<unsigned>(id));
            ASSERT_NE(mission, nullptr) << id;
            EXPECT_EQ(mission->GetKind(), 1);
            // Integer division leaves the big chapter in front: 10101 / 10000 is 1 and 20204 /
            // 10000 is 2. A mission listed under the wrong big chapter fails here.
            EXPECT_EQ(id / 10000, c.iBigChapter) << id;
        }
        // There is no skip for 0 as with the plot missions, so each chapter must name an elite
        // mission that exists and has kind 2.
        const SMissionBaseData* elite = m.m_MissionBaseData.GetMissionBaseByID(static_cast<unsigned>(c.iEliteMission));
        ASSERT_NE(elite, nullptr) << c.iEliteMission;
        EXPECT_EQ(elite->GetKind(), 2);
    }
    EXPECT_EQ(bigChapters, std::set<int>({1, 2}));
    EXPECT_NE(m.m_MissionBaseData.GetMissionBaseByID(static_cast<unsigned>(m.m_ChapterBaseData.GetFinalMissionId())), nullptr);
    for (const SMissionBaseData& mission : m.m_MissionBaseData.rows()) {
        EXPECT_GT(mission.GetWaveNum(), 0) << mission.iId;
        // Waves and rewards are walked up to the counts the row reports, so unused slots behind
        // them are not checked.
        for (int w = 0; w < mission.GetWaveNum(); ++w)
            EXPECT_NE(m.m_MonsterGroupData.GetMonsterGroup(mission.GetMonsterGroupId(w)), nullptr) << mission.iId;
        for (int r = 0; r < mission.GetRewardNum(); ++r)
            EXPECT_TRUE(itemOk(mission.aRewards[r].iGiftKind, mission.aRewards[r].iGiftId)) << mission.iId;
    }
    for (const SMonsterGroupData& g : m.m_MonsterGroupData.rows())
        for (const auto& place : g.aPlaces)
            EXPECT_TRUE(place.iMonsterId == 0 || m.m_MonsterBaseData.rows().find(place.iMonsterId)) << g.iId;
    for (const SMonsterBaseData& monster : m.m_MonsterBaseData.rows())
        for (int s : monster.aiSkill) EXPECT_TRUE(skillOk(s)) << monster.iId;
    // Covers the two big chapters found above with kinds 1 and 2, so four reward groups must have
    // rows.
    for (int big = 1; big <= 2; ++big)
        for (int kind = 1; kind <= 2; ++kind) EXPECT_GT(m.m_BattleLvRewardData.GetGroup(big, kind)->iRowNum, 0);
    for (const SPlotBaseData& p : m.m_PlotBaseData.rows())
        EXPECT_NE(m.m_MissionBaseData.GetMissionBaseByID(static_cast<unsigned>(p.iMission)), nullptr) << p.iPlotId;

    // Equipment: every piece of a suit exists and points back at it; each slot has equipment.
    std::set<int> slots;
    int suited = 0;
    for (const SEquipBaseData& e : m.m_EquipBaseData.rows()) {
        slots.insert(e.GetSlot());
        if (e.pSuit) {
            ++suited;
            bool named = false;
            // The row already points at its suit; this looks for the way back, the row's own id
            // among the suit's pieces.
            for (int piece : e.pSuit->aiPiece) named = named || piece == e.iId;
            EXPECT_TRUE(named) << e.iId;
        }
    }
    EXPECT_EQ(slots, std::set<int>({1, 2, 3, 4}));
    // Equipment without a suit skips the check above, so a load that linked no suits would pass
    // unnoticed. The fixed count prevents that and has to change along with the suit data.
    EXPECT_EQ(suited, 8);
    // Refine: each level's stones are an item; each piece can be refined, within the table.
    const int refineLevels = m.m_EquipRefineData.GetMaxLevel();
    for (int level = 1; level <= refineLevels; ++level)
        for (int q = 1; q <= 6; ++q)
            EXPECT_NE(m.m_ItemBaseData.rows().find(m.m_EquipRefineData.GetEquipRefineDataByRefineLvl(level)->GetStoneItemId(q)),
                      nullptr)
                << level << " " << q;
    for (const SEquipBaseData& e : m.m_EquipBaseData.rows()) {
        // The lower bound means each piece can be refined at least once; the upper bound keeps a
        // piece from asking for a level that the refine table lacks.
        EXPECT_GE(e.GetMaxRefineLevel(), 1) << e.iId;
        EXPECT_LE(e.GetMaxRefineLevel(), refineLevels) << e.iId;
    }
    // Notice types must run from 1 to the number of notices without a gap, since the count serves
    // as the last type.
    for (int type = 1; type <= m.m_WorldNoticeData.GetNoticeNum(); ++type)
        EXPECT_EQ(m.m_WorldNoticeData.GetNoticeBaseByType(type)->iType, type);
    for (const SFreshmanGuide& g : m.m_FreshmanGuideData.rows()) EXPECT_NE(g.szText, nullptr) << g.iGuideId;
}

TEST_F(SampleSet, AMissingFileDoesNotStopTheLoad) {
    dmtest::TempDir dir;
    fs::create_directories(dir.file("data"));
    // Copies the whole data directory except one file, so a single table is missing and the rest
    // are the real ones.
    for (const auto& entry : fs::directory_iterator(std::string(DM_ASSETS) + "/data")) {
        if (entry.path().filename() != "ChapterData.dat")
            fs::copy_file(entry.path(), fs::path(dir.file("data")) / entry.path().filename());
    }
    // Replaces the path from SetUp instead of adding to it; otherwise the missing file would still
    // be found among the assets. TearDown clears this path as well.
    eng::FileUtils::getInstance()->setSearchPaths({dir.path() + "/"});
    const int before = g_iLoadDataNum.load();
    mgr().ReadDatData();
    // A table that fails still counts as one step, so progress reaches the full 70 and a loading
    // bar does not hang short of the end.
    EXPECT_EQ(g_iLoadDataNum.load() - before, 70);
    EXPECT_EQ(mgr().m_ChapterBaseData.GetLoadState(), CProperty::kLoadNoFile);
    // After the failed read the table is empty and a lookup gives null, so callers need no
    // separate check of the load state.
    EXPECT_EQ(mgr().m_ChapterBaseData.GetChapterBaseByID(101), nullptr);
    EXPECT_EQ(mgr().m_EquipBaseData.GetLoadState(), CProperty::kLoadDone) << "later tables still load";
    EXPECT_EQ(mgr().m_MonsterGroupData.GetLoadState(), CProperty::kLoadDone);
    EXPECT_NE(log().find("[skerry] read file failed[data/ChapterData.dat]!"), std::string::npos) << log();
}

}  // namespace
}  // namespace datatest
