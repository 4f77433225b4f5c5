// The hero row's trailing words: the first is the souls that compose the line's hero, the
// second the hero they compose; the soul tab's availability and order read the first. Checked
// on the sample tables as the build compiles them, with the sample families that compose.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Data/doc/GameDataManager.h"
#include "Data/role/DebrisItem.h"
#include "Data/role/Player.h"
#include "Data/role/RoleTables.h"

namespace {

using namespace Dunmarrow;
using namespace Dunmarrow::Data;

// Each test gets its own tables, put in place of the global manager while it runs. The player's
// data is reloaded on both sides, so no piles are carried between tests.
class ComposeFields : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string data = std::string(DM_ASSETS) + "/data/";
        ASSERT_TRUE(tables->m_HeroBaseData.LoadContent((data + "HeroBaseData.dat").c_str()));
        ASSERT_TRUE(tables->m_SkipToHeroSoulData.LoadContent((data + "SkipToSoul.dat").c_str()));
        ASSERT_TRUE(tables->m_SkipToMaterialData.LoadContent((data + "SkipToMaterial.dat").c_str()));
        ASSERT_TRUE(tables->m_ResetPurchaseData.LoadContent((data + "ReSetBuyTimes.dat").c_str()));
        // The old manager is remembered before the swap, and the player is reloaded after it, so
        // that the reload sees the test's tables.
        previous = GGameDataMgr;
        GGameDataMgr = tables.get();
        g_player.ReloadAllData();
    }
    void TearDown() override {
        // The player is cleared while the test's tables are still the current ones. The global is
        // then put back before the fixture frees them.
        g_player.ReloadAllData();
        GGameDataMgr = previous;
    }
    // The award is zeroed first, so just the kind, id and count are set. The new pile also joins
    // the player's own, which is how the availability check finds it without being handed it.
    CDebrisItem* souls(int id, uint32_t count) {
        GameNet::SSAwardItem award{};
        award.byKind = kDebrisHero;
        award.wId = static_cast<uint16_t>(id);
        award.dwCount = count;
        return CDebrisItem::CreateDebrisByAward(award);
    }
    std::unique_ptr<CGameDataManager> tables = std::make_unique<CGameDataManager>();
    CGameDataManager* previous = nullptr;
};

// Heroes 30101 and 30103 are of one line: both rows need 20 souls and name 30101 as the hero
// composed. Row 30204 holds zeros and composes nothing.
TEST_F(ComposeFields, SampleFamiliesComposeWithTheFirstWordAndNameTheHeroInTheSecond) {
    struct Case {
        int id, compose, composed;
    } cases[] = {{30101, 20, 30101}, {30103, 20, 30101}, {30601, 10, 30601}, {30204, 0, 0}};
    for (const Case& c : cases) {
        const SHeroBaseData* row = HeroRow(c.id);
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_EQ(HeroRowPiecesToCompose(row), c.compose) << c.id;
        EXPECT_EQ(HeroRowComposedHeroId(row), c.composed) << c.id;
    }
    // A missing row reads as 0 in both functions, the same as a row that composes nothing.
    EXPECT_EQ(HeroRowPiecesToCompose(nullptr), 0);
    EXPECT_EQ(HeroRowComposedHeroId(nullptr), 0);
}

TEST_F(ComposeFields, ComposeAvailabilityAndSortKeyUseTheSoulsToCompose) {
    CDebrisItem* bram = souls(30101, 19);
    ASSERT_NE(bram, nullptr);
    // The key is taken at 19 souls so that the change can be measured once the pile is ready.
    const int64_t below = bram->GetSortKey();
    EXPECT_FALSE(g_player.IsThereDebrisMakeAvailable(0)) << "one soul short";
    bram->SetDebrisPileNum(20);
    EXPECT_TRUE(g_player.IsThereDebrisMakeAvailable(0)) << "the pile equals the need";
    // The difference has two parts: 1 for the added soul and 2^32 for being ready. The second is
    // so large that no ordinary difference in pile size can outweigh it.
    EXPECT_EQ(bram->GetSortKey() - below, (int64_t{1} << 32) + 1) << "a ready pile sorts above the rest";

    // Pell's line needs 10: a pile of 10 is ready, though 10 is below Bram's 20.
    bram->SetDebrisPileNum(1);
    // Bram's pile was cut to 1 just before, so Pell's is the one that can make the check true.
    CDebrisItem* pell = souls(30602, 10);
    ASSERT_NE(pell, nullptr);
    EXPECT_EQ(pell->GetPileNum(), 10);
    EXPECT_TRUE(g_player.IsThereDebrisMakeAvailable(0));
    EXPECT_GE(pell->GetSortKey(), int64_t{1} << 32);
}

TEST_F(ComposeFields, SourceRowsAndTheSkillPointRowRead) {
    const SHeroSoulSkipData* soul = tables->m_SkipToHeroSoulData.GetSkipHeroSoulDataBaseByID(30103);
    ASSERT_NE(soul, nullptr);
    // A value of 1 marks a row that lists places, here six, at indexes 0 to 5. The row for 30602
    // has another value, no places and a text instead.
    EXPECT_EQ(soul->iValue, 1);
    EXPECT_EQ(soul->iPlaceNum, 6);
    EXPECT_EQ(soul->aiPlace[0], 19101);
    EXPECT_EQ(soul->aiPlace[5], 19601);
    const SHeroSoulSkipData* text = tables->m_SkipToHeroSoulData.GetSkipHeroSoulDataBaseByID(30602);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->iValue, 1);
    EXPECT_EQ(text->iPlaceNum, 0);
    ASSERT_NE(text->szText, nullptr);

    const SMaterialSkipData* material = tables->m_SkipToMaterialData.GetSkipMaterialBaseByID(60104);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->iPlaceNum, 8);
    const SMaterialSkipData* sun = tables->m_SkipToMaterialData.GetSkipMaterialBaseByID(60101);
    ASSERT_NE(sun, nullptr);
    // A material's place is a pair of numbers: the kind of place first, then the position within
    // it.
    EXPECT_EQ(sun->aiPlace[0][0], 1) << "the material dungeon";
    EXPECT_EQ(sun->aiPlace[0][1], 1) << "its slot";

    const SResetPurchaseData* points = tables->m_ResetPurchaseData.getResetTimesBaseData(CResetPurchaseBaseData::RESET_SKILL_POINT);
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->aiVipTimes[0], 1);
    // The purchases allowed grow with the VIP level, from 1 at level 0 to 10 at level 18.
    EXPECT_EQ(tables->m_ResetPurchaseData.getVipResetTimeAt(CResetPurchaseBaseData::RESET_SKILL_POINT, 18), 10);
    // The prices are counted from zero, so index 0 is the first purchase.
    EXPECT_EQ(points->aiPrice[0], 50) << "word 20: the first purchase";
    EXPECT_EQ(points->aiPrice[1], 100) << "word 21: the second";
}

}  // namespace
