// The GM messages (3): values set directly, objects made or removed, fragment piles and item
// piles set to a count, and the story-progress jump on the sample chapters (big chapter 1:
// 101 to 103, big chapter 2: 201 to 203).
#include "replies_fixture.h"

#include "Data/doc/GameDataManager.h"
#include "Data/login/LoginValues.h"
#include "Data/role/Bag.h"
#include "Data/role/DebrisItem.h"
#include "Data/role/Equip.h"
#include "Data/role/Hero.h"
#include "Data/role/Item.h"
#include "GameLogic/NetMsg/NetMsgId.h"

using namespace replytest;
using namespace Dunmarrow::GameNet;

namespace {

// Helpers that build or send the messages whose layout is used more than once. The other tests
// write their bytes in place, in the order the reply reads them.
class GmRepliesTest : public RepliesTest {
protected:
    // The value is a full u32 for every kind, even where the role field it lands in is narrower.
    static void Data(uint8_t kind, uint32_t value) {
        Dispatch(NMT_GS_GM, NET_GS_GM_DATA, Bytes().u8(kind).u32(value));
    }
    // The level doubles as the switch: above 0 the hero is made or filled, 0 removes it.
    static std::vector<uint8_t> HeroMessage(uint16_t base, uint64_t id, uint16_t level, uint8_t evo, uint16_t shengGe) {
        return Bytes().u8(0).u16(base).u64(id).u16(level).u8(evo).u16(shengGe);
    }
    // Sets the three ids but not dwMissionNum, which keeps what Fresh() left.
    static void Progress(uint32_t chapter, uint32_t mission, uint32_t elite) {
        Dunmarrow::Data::g_PassMissionInfo.dwStoryId = chapter;
        Dunmarrow::Data::g_PassMissionInfo.dwMissionId = mission;
        Dunmarrow::Data::g_PassMissionInfo.dwEliteMissionId = elite;
    }
};

// Most kinds store the value as sent. Kind 8 stops at 20: 35 becomes 20, while 3 stays 3. Gold (3)
// and the story jump (9) have tests of their own.
TEST_F(GmRepliesTest, DataKindsSetTheirValue) {
    struct Case {
        uint8_t kind;
        uint32_t value;
        // Widened to 64 bits so that fields of different sizes fit one table.
        std::function<uint64_t(const _SSCPlayerData&)> read;
        uint64_t expected;
    } const cases[] = {
        {1, 88, [](const _SSCPlayerData& r) { return r.dwTili; }, 88},
        {2, 345, [](const _SSCPlayerData& r) { return r.wPkPoints; }, 345},
        {4, 999, [](const _SSCPlayerData& r) { return r.dwDiamond; }, 999},
        {5, 12, [](const _SSCPlayerData& r) { return r.wLevel; }, 12},
        {8, 35, [](const _SSCPlayerData& r) { return r.dwSkillPoints; }, 20},
        {8, 3, [](const _SSCPlayerData& r) { return r.dwSkillPoints; }, 3},
        {10, 4321, [](const _SSCPlayerData& r) { return r.dwExp; }, 4321},
        {11, 77, [](const _SSCPlayerData& r) { return r.dwArenaPoints; }, 77},
        {12, 66, [](const _SSCPlayerData& r) { return r.dwAdventurePoints; }, 66},
        {13, 55, [](const _SSCPlayerData& r) { return r.dwShopCurrency; }, 55},
        {14, 7, [](const _SSCPlayerData& r) { return r.wVipLevel; }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " value " + std::to_string(c.value));
        Fresh();
        Data(c.kind, c.value);
        EXPECT_EQ(c.read(role()), c.expected);
    }
}

// The highest amount only rises. From 500, setting 800 lifts both; setting 200 afterwards lowers
// the gold and leaves the highest at 800.
TEST_F(GmRepliesTest, GoldAboveTheHighestReachedRaisesBothAndBelowItOnlyTheGold) {
    Dunmarrow::Data::g_player.GetMutablePlayerData().qwMaxGold = 500;
    Data(3, 800);
    EXPECT_EQ(role().dwGold, 800u);
    EXPECT_EQ(role().qwMaxGold, 800u);
    Data(3, 200);
    EXPECT_EQ(role().dwGold, 200u);
    EXPECT_EQ(role().qwMaxGold, 800u);
}

TEST_F(GmRepliesTest, UnknownDataKindsChangeNothing) {
    const _SSCPlayerData before = role();
    // Covers both ends and the gaps at 6 and 7 between the kinds in use.
    for (uint8_t kind : {0, 6, 7, 15, 255}) Data(kind, 1234);
    EXPECT_EQ(role().dwTili, before.dwTili);
    EXPECT_EQ(role().dwGold, before.dwGold);
    EXPECT_EQ(role().wLevel, before.wLevel);
}

TEST_F(GmRepliesTest, AHeroMessageFillsLevelEvolutionAndShengGeAndZeroRemovesTheHero) {
    Dispatch(NMT_GS_GM, NET_GS_GM_HERO, HeroMessage(30101, 9100, 15, 2, 3));
    Dunmarrow::Data::CHero* hero = Dunmarrow::Data::g_player.GetHero(9100);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetLevel(), 15);
    EXPECT_EQ(hero->GetEvoTimes(), 2);
    EXPECT_EQ(hero->GetShengGeLvl(), 3);

    // Same id with level 0: the hero goes, and the other two values have no effect.
    Dispatch(NMT_GS_GM, NET_GS_GM_HERO, HeroMessage(30101, 9100, 0, 5, 5));
    EXPECT_EQ(Dunmarrow::Data::g_player.GetHero(9100), nullptr);
    Dispatch(NMT_GS_GM, NET_GS_GM_HERO, HeroMessage(30101, 9200, 0, 5, 5));
    EXPECT_EQ(Dunmarrow::Data::g_player.GetHero(9200), nullptr) << "a first value of 0 adds nothing";
}

// The count replaces the pile and is not added to it: 7 held and 3 sent leaves 3, not 10. Where no
// pile exists, one is made with that count.
TEST_F(GmRepliesTest, AFragmentPileEndsAtTheCount) {
    Dunmarrow::Data::CDebrisItem::CreateDebrisByAward(Award(7, 30101, 7));
    Dispatch(NMT_GS_GM, NET_GS_GM_DEBRIS, Bytes().u16(30101).u8(7).u16(3));
    // Type comes first here, while the message sends the id before the type.
    Dunmarrow::Data::CDebrisItem* pile = Dunmarrow::Data::g_player.GetTheDebrisForIdAndType(7, 30101);
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(pile->GetPileNum(), 3);
    Dispatch(NMT_GS_GM, NET_GS_GM_DEBRIS, Bytes().u16(40001).u8(8).u16(4));
    ASSERT_NE(Dunmarrow::Data::g_player.GetTheDebrisForIdAndType(8, 40001), nullptr);
    EXPECT_EQ(Dunmarrow::Data::g_player.GetTheDebrisForIdAndType(8, 40001)->GetPileNum(), 4);
}

// A count byte, then 14 bytes per piece, ending in enhance and refine level. The second piece has
// 0 for both and must still be made, unlike a hero with level 0.
TEST_F(GmRepliesTest, EquipmentEntriesBecomePiecesWithoutOwner) {
    Dispatch(NMT_GS_GM, NET_GS_GM_EQUIP,
             Bytes().u8(2).u8(0).u16(40001).u64(9301).u16(6).u8(2).u8(0).u16(40001).u64(9302).u16(0).u8(0));
    Dunmarrow::Data::CEquip* piece = Dunmarrow::Data::g_player.GetEquip(9301);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetEnhanceLevel(), 6);
    EXPECT_EQ(piece->GetRefineLevel(), 2);
    EXPECT_EQ(piece->GetOwner(), nullptr);
    EXPECT_NE(Dunmarrow::Data::g_player.GetEquip(9302), nullptr);
}

// The count is a u16 here, not a byte as for equipment. The held item goes from 9 to 4, and the
// unknown id becomes a new pile of 6.
TEST_F(GmRepliesTest, ItemEntriesSetThePileOfAHeldItemOrMakeOne) {
    Dunmarrow::Data::g_player.AddNewItem(60001, 9401, 9);
    Dispatch(NMT_GS_GM, NET_GS_GM_ITEM,
             Bytes().u16(2).u8(0).u16(60001).u64(9401).u16(4).u8(0).u16(60002).u64(9402).u16(6));
    EXPECT_EQ(ItemPile(60001), 4);
    EXPECT_EQ(ItemPile(60002), 6);
}

TEST_F(GmRepliesTest, AChargeResetClearsTheMonthCardDaysAndTheFeeTags) {
    // Both start above zero, so the zeros below come from the reply, which needs no payload.
    Dunmarrow::Data::g_player.setMonthlyCardDays(12);
    Dunmarrow::Data::g_player.setFeeRewardTag(5);
    Dispatch(NMT_GS_GM, NET_GS_GM_CHARGE, {});
    EXPECT_EQ(role().byMonthCardDays, 0);
    EXPECT_EQ(role().wFeeRewardTag, 0);
}

// The chapter is the mission id without its last two digits, and the index is those digits less
// one: 10203 gives chapter 102 and index 2. An elite mission leaves story and index alone. Moving
// to another big chapter also sets the elite id to the first one of the group left behind, here
// 19101.
TEST_F(GmRepliesTest, TheStoryJump) {
    struct Case {
        const char* what;
        uint32_t fromChapter, value;
        uint32_t story, index, mission, elite;
        // Leaving a group before its last chapter, or naming a chapter without a row, writes the
        // assertion line, yet the jump is still carried out.
        bool asserts;
    } const cases[] = {
        {"an elite mission moves only the elite id", 101, 19201, 101, 0, 10101, 19201, false},
        {"inside a big chapter", 101, 10203, 102, 2, 10203, 11111, false},
        {"0 is the first mission", 102, 0, 101, 0, 10101, 11111, false},
        {"across, from the group's last chapter", 103, 20102, 201, 1, 20102, 19101, false},
        {"across, from a chapter inside the group", 102, 20101, 201, 0, 20101, 19101, true},
        {"a chapter the table lacks", 101, 50101, 501, 0, 50101, 11111, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // 11111 is none of the expected elite ids that a jump would set, so finding it again means
        // that the elite id was left alone.
        Progress(c.fromChapter, c.fromChapter * 100 + 1, 11111);
        Data(9, c.value);
        const Dunmarrow::Data::SPassMissionInfo& p = Dunmarrow::Data::g_PassMissionInfo;
        EXPECT_EQ(p.dwStoryId, c.story);
        EXPECT_EQ(p.dwMissionNum, c.index);
        EXPECT_EQ(p.dwMissionId, c.mission);
        EXPECT_EQ(p.dwEliteMissionId, c.elite);
        EXPECT_EQ(ConsoleHas("Assert failed"), c.asserts);
    }
}

TEST_F(GmRepliesTest, AJumpAcrossToAFirstChapterRowTheTableLacksKeepsTheEliteId) {
    // Chapter 203 claims to be the fifth of its group: the row 199 it names does not exist.
    auto* row = const_cast<SChapterBaseData*>(tables().m_ChapterBaseData.GetChapterBaseByID(203));
    ASSERT_NE(row, nullptr);
    // The first chapter of a group is found by going back from the position: 203 - (5 - 1) = 199.
    // A true position of 3 would lead to 201, which exists.
    row->iPosInBigChapter = 5;
    // Puts the chapter in a different group from the target 201, so the jump counts as going
    // across and looks for that first row.
    row->iBigChapter = 1;
    Progress(203, 20301, 19601);
    Data(9, 20102);
    // The missing row stops only the elite change; the story id has moved all the same.
    EXPECT_EQ(Dunmarrow::Data::g_PassMissionInfo.dwStoryId, 201u);
    EXPECT_EQ(Dunmarrow::Data::g_PassMissionInfo.dwEliteMissionId, 19601u);
    EXPECT_TRUE(ConsoleHas("elite chapter row missing"));
}

}  // namespace
