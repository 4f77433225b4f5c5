// Equipment, item, guide, story, notice, sound and effect tables.
#include "data_support.h"

namespace datatest {
namespace {

// Writes one row of 26 columns, matching the reader's order. enhanceProp closes the first group of
// numbers and decides how base and step are shown. The 8 comes back as the refine stone value, and
// the last two pairs, 2.5 and 10, are the growth per refine level.
void writeEquip(tablec::DatWriter& w, int id, int enhanceProp, float base, float step, float third) {
    w.i32(id).str("equip").str("text").ints({500, 0, 3, 2, 1, 0, 0, 0, enhanceProp});
    w.f32(base).f32(step).f32(third).ints({0, 0, 8}).f32(0).i32(0);
    w.i32(0).f32(0).i32(1).f32(2.5f).i32(5).f32(10).endRow();
}

// Writes one row of 20 columns. It has room for exactly four pieces: fewer or more would shift the
// bonus columns behind them. A place without a piece is written as 0.
void writeSuit(tablec::DatWriter& w, int id, std::initializer_list<int> pieces) {
    w.i32(id).str("suit");
    for (int p : pieces) w.i32(p);
    w.ints({0, 0}).f32(200).str("2 pieces").ints({0, 1}).f32(30).str("3 pieces");
    w.ints({0, 2}).f32(25).i32(3).f32(0.03f).str("4 pieces").endRow();
}

class EquipTables : public ManagerTest {};

TEST_F(EquipTables, DisplayFormsRefineAndSuits) {
    tablec::DatWriter w(26);
    // The shown values are cut, not rounded: 20.7 gives 20 and 4.5 gives 4. The third is shown
    // times 100, so 0.026 becomes 2.6 and then 2.
    writeEquip(w, 40001, 1, 20.7f, 4.5f, 0.026f);
    // Property 3 is shown times 100, so a base of 0.02 becomes 2. The blade has property 1 and
    // keeps its plain number.
    writeEquip(w, 40004, 3, 0.02f, 0.002f, 0.5f);
    writeEquip(w, 40009, 0, 8, 2, 0);
    ASSERT_TRUE(Load(mgr().m_EquipBaseData, w));
    CEquipBaseData& equip = mgr().m_EquipBaseData;
    const SEquipBaseData* blade = equip.GetEquipBaseByID(40001);
    ASSERT_NE(blade, nullptr);
    EXPECT_EQ(blade->iShowEnhanceBase, 20);
    EXPECT_EQ(blade->iShowEnhanceStep, 4);
    EXPECT_EQ(blade->iShowThird, 2);
    EXPECT_EQ(equip.GetEquipBaseByID(40004)->iShowEnhanceBase, 2) << "property above 2 shows x 100";
    // The value used for reckoning keeps its fractions: 20.7 + 3 x 4.5 = 34.2, not the 32 that the
    // shown numbers would give.
    EXPECT_FLOAT_EQ(blade->GetEquipEhanceProValByLvl(3), 34.2f);
    EXPECT_FLOAT_EQ(blade->GetEquipRefineProValByLvl(0, 0), 0.0f);
    // Level times growth: 2 x 2.5 = 5 for the first refine property and 2 x 10 = 20 for the
    // second. Level 0 gives nothing, and neither does index 2, which is past the last property.
    EXPECT_FLOAT_EQ(blade->GetEquipRefineProValByLvl(2, 0), 5.0f);
    EXPECT_FLOAT_EQ(blade->GetEquipRefineProValByLvl(2, 1), 20.0f);
    EXPECT_FLOAT_EQ(blade->GetEquipRefineProValByLvl(2, 2), 0.0f);
    EXPECT_EQ(blade->GetRefineStoneValue(), 8);

    // The suit reader runs after the base table and links only rows that exist.
    tablec::DatWriter suits(20);
    writeSuit(suits, 1, {40001, 0, 40004, 49999});
    // The reader is given the equipment table and writes the suit into its rows, so the pointer
    // fetched earlier sees the link without a new lookup.
    CEquipCollocationData reader(equip);
    ASSERT_TRUE(Load(reader, suits));
    ASSERT_NE(blade->pSuit, nullptr);
    EXPECT_EQ(blade->pSuit, equip.GetEquipBaseByID(40004)->pSuit);
    EXPECT_STREQ(blade->pSuit->sBonus4.szText, "4 pieces");
    EXPECT_FLOAT_EQ(blade->pSuit->aBonus[0].fValue, 200);
    EXPECT_EQ(equip.GetEquipBaseByID(40009)->pSuit, nullptr) << "no suit names it";
    // The unknown piece 49999 is reported but does not fail the load, and the pieces that do exist
    // are still linked.
    EXPECT_NE(log().find("[E][TOLVE]: ERROR: [49999] {GetEquipBaseByID,"), std::string::npos);
    EXPECT_EQ(log().find("[E][TOLVE]: ERROR: [0] {GetEquipBaseByID,"), std::string::npos) << "0 is an empty place";

    // A suit row cut short links nothing.
    tablec::DatWriter broken(20);
    writeSuit(broken, 2, {40009, 0, 0, 0});
    std::vector<uint8_t> bytes = broken.bytes();
    // Three bytes less leaves the last text incomplete. 40009 was without a suit before, so a link
    // made before the whole row was read would show here.
    bytes.resize(bytes.size() - 3);
    CEquipCollocationData again(equip);
    EXPECT_FALSE(again.LoadContentFromMemory(bytes.data(), bytes.size(), "cut"));
    EXPECT_EQ(equip.GetEquipBaseByID(40009)->pSuit, nullptr);
}

TEST_F(EquipTables, CostTablesAndItems) {
    tablec::DatWriter enhance(7);
    // Seven columns: the level and six costs. Level 3 has 60 x 3 = 180 in the last of them.
    for (int lv = 1; lv <= 3; ++lv) enhance.ints({lv, 10 * lv, 20 * lv, 30 * lv, 40 * lv, 50 * lv, 60 * lv}).endRow();
    ASSERT_TRUE(Load(mgr().m_EquipEhanceData, enhance));
    EXPECT_EQ(mgr().m_EquipEhanceData.GetEquipEhanceDataByLvl(3)->GetGold(6), 180);
    // The argument counts from 1 to 6; 7 answers 0 instead of reading past the row.
    EXPECT_EQ(mgr().m_EquipEhanceData.GetEquipEhanceDataByLvl(2)->GetGold(7), 0);
    EXPECT_EQ(mgr().m_EquipEhanceData.GetEquipEhanceDataByLvl(4), nullptr);
    EXPECT_NE(log().find("{GetEquipEhanceDataByLvl,"), std::string::npos);

    tablec::DatWriter refine(19);
    refine.i32(1);
    // Three columns for each of six groups, 19 with the level in front. Group q holds q stones and
    // 1000 x q gold, so group 4 needs 4 stones and group 2 costs 2000.
    for (int q = 1; q <= 6; ++q) refine.ints({0, q, 1000 * q});
    refine.endRow();
    ASSERT_TRUE(Load(mgr().m_EquipRefineData, refine));
    EXPECT_EQ(mgr().m_EquipRefineData.GetEquipRefineDataByRefineLvl(1)->GetStones(4), 4);
    EXPECT_EQ(mgr().m_EquipRefineData.GetEquipRefineDataByRefineLvl(1)->GetGold(2), 2000);
    EXPECT_EQ(mgr().m_EquipRefineData.GetEquipRefineDataByRefineLvl(2), nullptr);

    tablec::DatWriter items(11);
    items.i32(60001).str("Small Tonic").str("desc").ints({50, 1, 1, 1, 500, 0, 0, 0}).endRow();
    // The same id again with another name; the load still succeeds and the row is passed over.
    items.i32(60001).str("Twin").str("desc").ints({0, 0, 0, 0, 0, 0, 0, 0}).endRow();
    ASSERT_TRUE(Load(mgr().m_ItemBaseData, items));
    EXPECT_STREQ(mgr().m_ItemBaseData.GetItemBaseByID(60001)->szName, "Small Tonic") << "first row wins";
    EXPECT_EQ(mgr().m_ItemBaseData.GetItemBaseByID(60001)->GetItemType(), 1);
    EXPECT_EQ(mgr().m_ItemBaseData.GetItemBaseByID(1), nullptr);
    EXPECT_NE(log().find("[E][TOLVE]: ERROR: [1] {GetItemBaseByID,"), std::string::npos);
}

class GuideAndStory : public ManagerTest {};

TEST_F(GuideAndStory, DuplicateIdsFirstWinsExceptTheGuide) {
    tablec::DatWriter guide(12);
    guide.ints({5, 1, 9, 0, 4, 0}).str("first").ints({1, 2, 0, 2, 0}).endRow();
    // Id 5 comes twice with a different text and arrow flag, so the checks can tell that the whole
    // row was exchanged and not just its text.
    guide.ints({5, 0, 9, 1, 4, 1}).str("second").ints({3, 4, 0, 2, 1}).endRow();
    guide.ints({6, 0, 9, 0, 4, 1}).str("").ints({0, 0, 0, 2, 0}).endRow();
    ASSERT_TRUE(Load(mgr().m_FreshmanGuideData, guide));
    EXPECT_STREQ(mgr().m_FreshmanGuideData.getFreshmanGuideInfo(5)->szText, "second") << "the later row replaces";
    EXPECT_EQ(mgr().m_FreshmanGuideData.getFreshmanGuideInfo(5)->iArrowOnly, 1);
    // An empty text is kept as null, so callers have to test szText before using it.
    EXPECT_EQ(mgr().m_FreshmanGuideData.getFreshmanGuideInfo(6)->szText, nullptr);
    EXPECT_EQ(mgr().m_FreshmanGuideData.getFreshmanGuideInfo(7), nullptr);

    tablec::DatWriter open(9);
    open.ints({10, 1, 0}).str("Arena").str("first").ints({2, 0, 0, 0}).endRow();
    open.ints({10, 1, 0}).str("Arena").str("second").ints({2, 0, 0, 0}).endRow();
    ASSERT_TRUE(Load(mgr().m_OpenFunctionData, open));
    EXPECT_STREQ(mgr().m_OpenFunctionData.GetOpenFunctionBaseByLvl(10)->szDescription, "first");
    EXPECT_EQ(mgr().m_OpenFunctionData.GetOpenFunctionBaseByLvl(11), nullptr);

    tablec::DatWriter buffs(4);
    buffs.ints({1, 5, 10, 0}).endRow().ints({2, 10, 20, 0}).endRow();
    ASSERT_TRUE(Load(mgr().m_ReportBuffData, buffs));
    // The index counts from 0, so 1 is the second row with id 2.
    EXPECT_EQ(mgr().m_ReportBuffData.GetReportBufDataByIndex(1)->iId, 2);
    // Unlike the lookups above, this one does not give null for index 2: it logs the error and
    // falls back to id 1.
    EXPECT_EQ(mgr().m_ReportBuffData.GetReportBufDataByIndex(2)->iId, 1) << "out of range answers the first row";
    EXPECT_NE(log().find("[TOLVE]: ERROR: [2] {GetReportBufDataByIndex, 38}"), std::string::npos);
}

TEST_F(GuideAndStory, ASecondGuideLoadReplacesTheRows) {
    tablec::DatWriter first(12), second(12);
    first.ints({5, 1, 9, 0, 4, 0}).str("five").ints({1, 2, 0, 2, 0}).endRow();
    first.ints({6, 0, 9, 0, 4, 1}).str("six").ints({0, 0, 0, 2, 0}).endRow();
    second.ints({6, 0, 16, 0, 6, 1}).str("new six").ints({0, 0, 0, 3, 1}).endRow();
    ASSERT_TRUE(Load(mgr().m_FreshmanGuideData, first));
    // The second load drops what the first one held. Id 5 is missing from it and must be gone,
    // while id 6 has to carry the new text.
    ASSERT_TRUE(Load(mgr().m_FreshmanGuideData, second));
    EXPECT_EQ(mgr().m_FreshmanGuideData.GetGuideNum(), 1);
    EXPECT_EQ(mgr().m_FreshmanGuideData.getFreshmanGuideInfo(5), nullptr) << "no row survives from the first load";
    ASSERT_NE(mgr().m_FreshmanGuideData.getFreshmanGuideInfo(6), nullptr);
    EXPECT_STREQ(mgr().m_FreshmanGuideData.getFreshmanGuideInfo(6)->szText, "new six");
}

TEST_F(GuideAndStory, PlotSlotsComeFromTheColumnCount) {
    struct SCase {
        int columns;
        int slots;
        bool assertLine;
    } cases[] = {{10, 1, false}, {28, 4, false}, {4, 0, false}, {12, 1, true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.columns);
        // A capture for this case alone, so an assert from one column count is not taken for the
        // next one's.
        coretest::LogCapture log;
        CPlotBaseDataList plots;
        tablec::DatWriter w(c.columns);
        // The plot id is put together from the first three numbers as mission x 100 + second x 10
        // + third: 10101, 6, 1 gives 1010161. The fourth is the line count, 1 even in the case
        // without slots.
        w.ints({10101, 6, 1, 1});
        for (int s = 0; s < c.slots; ++s) w.ints({1, 1, 0, 0}).str("").str("I am x, not x.");
        w.endRow();
        // The line count is 0 although the slots are filled, so their texts must not turn into
        // lines. The id is 1010231.
        w.ints({10102, 3, 1, 0});
        for (int s = 0; s < c.slots; ++s) w.ints({0, 11, 0, 0}).str("Bram").str("unused");
        w.endRow();
        ASSERT_TRUE(Load(plots, w));
        EXPECT_EQ(plots.GetLineSlots(), c.slots);
        EXPECT_EQ(log.records().find("{readBuffer, 12}") != std::string::npos, c.assertLine);
        const SPlotBaseData* first = plots.GetPlotBaseByID(1010161);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->iLineNum, c.slots > 0 ? 1 : 0) << "a line count above the slots keeps the slots";
        EXPECT_EQ(plots.GetPlotBaseByID(1010231)->iLineNum, 0);
        EXPECT_TRUE(plots.GetPlotBaseByID(1010231)->vLines.empty());
        EXPECT_EQ(plots.GetPlotBaseByID(1010231)->iOrderNum, 1);
        if (c.slots > 0) {
            // Only the first x is replaced; the one at the end of the sentence stays.
            EXPECT_EQ(ReplaceFirstX(first->vLines[0].szText, "Ysolde"), "I am Ysolde, not x.");
        }
    }
}

TEST_F(GuideAndStory, DuplicatePlotIdsAreReported) {
    tablec::DatWriter w(10);
    w.ints({10101, 2, 1, 1, 0, 11, 0, 0}).str("A").str("first").endRow();
    w.ints({10101, 2, 1, 1, 0, 11, 0, 0}).str("B").str("second").endRow();
    // A repeated id is logged and the load still succeeds, with the first row kept under 1010121.
    ASSERT_TRUE(Load(mgr().m_PlotBaseData, w));
    EXPECT_STREQ(mgr().m_PlotBaseData.GetPlotBaseByID(1010121)->vLines[0].szText, "first");
    EXPECT_NE(log().find("[E][TOLVE]: ASSERT: Info{error data} {readBuffer, 60}"), std::string::npos);
    // A null text gives an empty string, so a line without text can be passed in directly.
    EXPECT_EQ(ReplaceFirstX(nullptr, "Y"), "");
}

TEST_F(GuideAndStory, NoticeTemplates) {
    // Two leading columns and two for each piece: (8 - 2) / 2 = 3.
    tablec::DatWriter w(8);  // three piece slots
    // The second number is the piece count. It is 2 here, so the third piece is in the row but is
    // not kept.
    w.ints({1, 2, 1}).str("Hail ").ints({2}).str("").ints({1}).str("dropped").endRow();
    w.ints({2, 3, 1}).str("Well fought, ").ints({2}).str("").ints({1}).str("%s took %n").endRow();
    w.ints({3, 3, 1}).str("A").ints({2}).str("").ints({1}).str("%s!").endRow();
    ASSERT_TRUE(Load(mgr().m_WorldNoticeData, w));
    const CWorldNoticeDataList& n = mgr().m_WorldNoticeData;
    EXPECT_EQ(n.GetPieceSlots(), 3);
    ASSERT_EQ(n.GetNoticeBaseByType(1)->vPieces.size(), 2u);
    EXPECT_STREQ(n.GetNoticeBaseByType(1)->vPieces[0].szText, "Hail ");
    // The %n makes this text unfit as a format, so its percent signs are doubled and it prints as
    // written. A lone %s, as in row 3, is left to be filled in.
    EXPECT_STREQ(n.GetNoticeBaseByType(2)->vPieces[2].szText, "%%s took %%n") << "an unsafe format is shown as text";
    EXPECT_STREQ(n.GetNoticeBaseByType(3)->vPieces[2].szText, "%s!");
    // Types count from 1, so 0 and -1 lie below the three rows and 4 lies past them.
    for (int type : {0, 4, -1}) {
        EXPECT_EQ(n.GetNoticeBaseByType(type), nullptr) << type;
    }
    EXPECT_NE(log().find("[E][TOLVE]: ASSERT: {GetNoticeBaseByType, 121}"), std::string::npos);
}

TEST_F(GuideAndStory, SoundNamesFollowThePlatform) {
    struct SCase {
        int platform;
        const char* first;
    } cases[] = {{1, "a.caf"}, {2, "a.ogg"}, {3, "a.mp3"}, {4, nullptr}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.platform);
        coretest::LogCapture log;
        CSoundBaseData sounds;
        // Has to come before the load, since the name is chosen while the row is read.
        sounds.SetPlatformType(c.platform);
        tablec::DatWriter w(5);
        w.i32(7).str("a.caf").str("a.ogg").str("a.mp3").i32(1).endRow();
        w.i32(8).str("b.caf").str("").str("b.mp3").i32(0).endRow();
        ASSERT_TRUE(Load(sounds, w));
        EXPECT_EQ(sounds.getSoundNum(), 2);
        const strSoundBaseData* first = sounds.getSoundByMap(7);
        ASSERT_NE(first, nullptr);
        if (c.first) {
            EXPECT_STREQ(first->szFileName, c.first);
        } else {
            EXPECT_EQ(first->szFileName, nullptr);
            EXPECT_NE(log.records().find("{readBuffer, 63}"), std::string::npos);
        }
        EXPECT_EQ(first->iLoop, 1);
        if (c.platform == 2) {
            // Index 1 is the second row, id 8, whose name for platform 2 is empty. An empty name
            // becomes null, as with an unknown platform.
            EXPECT_EQ(sounds.getSoundByArray(1)->szFileName, nullptr) << "empty name, no file";
        }
        EXPECT_EQ(sounds.getSoundByArray(2), nullptr);
        EXPECT_NE(log.records().find("[E][TOLVE]: ASSERT: {getSoundByArray, 77}"), std::string::npos);
        // The log is compared whole because the lookup by index has just written to it; the lookup
        // by id must add nothing.
        const std::string before = log.records();
        EXPECT_EQ(sounds.getSoundByMap(99), nullptr);
        EXPECT_EQ(log.records(), before) << "a missing id is silent";
    }
}

TEST_F(GuideAndStory, EffectIdIsTheRowNumber) {
    // Eight columns. The ids here equal the row's place counted from 1, so 0 and 3 fall outside
    // the two rows.
    tablec::DatWriter w(8);
    w.i32(1).str("levelup").str("tx_levelup0").str("tx_levelup0").str("tx_levelup").i32(0).str("ui").str("").endRow();
    w.i32(2).str("coin").str("tx_coin0").str("tx_coin0").str("tx_coin").i32(0).str("ui").str("").endRow();
    ASSERT_TRUE(Load(mgr().m_EffectAnimationData, w));
    const CEffectAnimationData& fx = mgr().m_EffectAnimationData;
    EXPECT_EQ(fx.GetEffectAnimation(0), nullptr);
    EXPECT_EQ(fx.GetEffectAnimation(3), nullptr);
    ASSERT_NE(fx.GetEffectAnimation(2), nullptr);
    EXPECT_EQ(fx.GetEffectAnimation(2)->wLoadState, 0);
    // The paths are put together from the row: the folder "ui" under json/texture, then the name
    // and the ending. Picture and sheet use the name with the 0, the skeleton the one without it.
    EXPECT_EQ(fx.GetEffectAnimation(2)->GetImagePath(), "json/texture/ui/tx_coin0.png");
    EXPECT_EQ(fx.GetEffectAnimation(2)->GetSheetPath(), "json/texture/ui/tx_coin0.plist");
    EXPECT_EQ(fx.GetEffectAnimation(1)->GetSkeletonPath(), "json/texture/ui/tx_levelup.ExportJson");
}

}  // namespace
}  // namespace datatest
