// A ranked role's hero entries as the server packs them, and the friend-shaped record the lineup
// pop-up builds from them: names kept inside their field, battle values summed without overflow.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "UI/Competition/DeckHeroesLayer.h"
#include "deck_fixture.h"

namespace competitiontest {
namespace {

// Fills the last of the seventeen entries with the bytes 1, 2, 3 and so on, so an expected value
// spells out the offset it is read from. The words are little-endian: bytes 01 02 give a hero id
// of 0x0201.
TEST(RankHeroEntry, ReadsEveryFieldOfTheLastEntryAndNothingOutsideTheSeventeen) {
    GameNet::SRankBaseInfo record;
    uint8_t* at = record.byRest + GameNet::SRankHeroEntry::kFirstAt + 16 * GameNet::SRankHeroEntry::kSize;
    for (size_t i = 0; i < GameNet::SRankHeroEntry::kSize; ++i) at[i] = static_cast<uint8_t>(i + 1);
    GameNet::SRankHeroEntry entry;
    ASSERT_TRUE(GameNet::ReadRankHeroEntry(record, 16, entry));
    EXPECT_EQ(entry.wHeroId, 0x0201);
    EXPECT_EQ(entry.wLevel, 0x0403);
    EXPECT_EQ(entry.byEvoTimes, 5);
    // Bytes 06 to 09 follow byEvoTimes directly, so the entry is packed: an aligned struct would
    // start this value at offset 8, not 5.
    EXPECT_EQ(entry.dwBattleValue, 0x09080706u);
    EXPECT_EQ(entry.wShengGeLvl, 0x0B0A);
    EXPECT_EQ(entry.wSkillLvl[0], 0x0F0E) << "after the word not read";
    EXPECT_EQ(entry.wSkillLvl[3], 0x1B1A);
    // An equip takes five bytes, two words and one byte. The first starts at 0x1C, so the fourth
    // starts at 0x1C + 15 = 0x2B.
    EXPECT_EQ(entry.sEquip[0].wEquipId, 0x1D1C);
    EXPECT_EQ(entry.sEquip[0].wEnhanceLvl, 0x1F1E);
    EXPECT_EQ(entry.sEquip[0].byRefineLvl, 0x20);
    EXPECT_EQ(entry.sEquip[3].wEquipId, 0x2C2B);
    EXPECT_EQ(entry.sEquip[3].byRefineLvl, 0x2F);
    EXPECT_EQ(entry.wFatePercent[0], 0x3130);
    EXPECT_EQ(entry.wFatePercent[3], 0x3736);

    entry.wHeroId = 77;
    for (int bad : {-1, 17, INT_MAX}) {
        EXPECT_FALSE(GameNet::ReadRankHeroEntry(record, bad, entry)) << bad;
        EXPECT_EQ(entry.wHeroId, 77) << "left as it was";
    }
}

// The field is 24 bytes, the last kept for the zero. With 22 letters before a two-byte character,
// its second byte would fall on index 23, so the whole character goes; with 21 letters it ends at
// index 22 and stays.
TEST(FriendRecordFromRank, NamesStayInsideTheFieldAndEndOnACharacter) {
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"Ranked", "Ranked"},
        {std::string(24, 'x'), std::string(23, 'x')},                          // no terminator: cut to 23
        {std::string(22, 'a') + "\xC3\xA9", std::string(22, 'a')},             // a character across byte 23
        {std::string(21, 'a') + "\xC3\xA9", std::string(21, 'a') + "\xC3\xA9"},  // ends at 23: kept
        {"ab\xFF" "cd", "ab"},                                                 // the valid prefix only
    };
    for (const auto& c : cases) {
        GameNet::SRankBaseInfo record;
        setName(record.szName, c.name);
        GameNet::SSCFriendData out;
        Competition::BuildFriendRecord(record, out);
        EXPECT_EQ(std::string(out.szName), c.shown) << c.name;
        EXPECT_EQ(out.szName[23], '\0');
    }
}

TEST(FriendRecordFromRank, DeckTakesTheFirstElevenAndTheSumAllSeventeen) {
    GameNet::SRankBaseInfo record;
    record.qwRoleId = 99;
    record.cSex = 1;
    record.wLevel = 42;
    // The values 100 to 116 add up to 17 * 100 + (0 + ... + 16) = 1836, while the deck stops at
    // index 10: hero 30101 + 10, byEvoTimes 10 % 3 = 1, value 110.
    for (int i = 0; i < 17; ++i) putRankHero(record, i, static_cast<uint16_t>(30101 + i), static_cast<uint8_t>(i % 3), 100 + i);
    GameNet::SSCFriendData out;
    EXPECT_EQ(Competition::BuildFriendRecord(record, out), 17 * 100 + 136);
    EXPECT_EQ(out.qwRoleId, 0u) << "nothing to delete";
    EXPECT_EQ(out.byGender, 1);
    EXPECT_EQ(out.wLevel, 42);
    EXPECT_EQ(out.sDeck[10].wHeroId, 30111);
    EXPECT_EQ(out.sDeck[10].byEvoTimes, 1);
    EXPECT_EQ(out.sDeck[10].iBattleVal, 110);

    for (int i = 0; i < 17; ++i) putRankHero(record, i, 30101, 0, 0xFFFFFFFFu);
    const int64_t sum = Competition::BuildFriendRecord(record, out);
    EXPECT_EQ(sum, 17 * int64_t{0xFFFFFFFF}) << "summed in 64 bits";
    // The sum 73014444015 stays exact in the return value and is limited to INT_MAX only for
    // showing; the value stored in the deck is limited likewise.
    EXPECT_EQ(Competition::ShownBattleValue(sum), INT_MAX);
    EXPECT_EQ(out.sDeck[0].iBattleVal, INT_MAX);
}

}  // namespace
}  // namespace competitiontest
