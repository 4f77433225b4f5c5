// Awards: every kind of the award table applied to the player, the award lists of replies with
// and without the reward animation, and the entries for the award fly-in.
#include "playerdata_fixture.h"

#include <any>

#include "Data/role/DebrisItem.h"
#include "Data/role/Equip.h"
#include "Data/role/Hero.h"
#include "Data/role/Item.h"
#include "Data/role/RecordIO.h"
#include "GameLogic/Net/AwardFunctions.h"

using namespace pdtest;
using namespace Dunmarrow::GameNet;

namespace {

// The object id stays 0 for awards that create no object of their own, such as currencies and
// fragments.
SSAwardItem Award(uint8_t kind, uint16_t id, uint32_t count, uint64_t objectId = 0) {
    SSAwardItem a;
    a.byKind = kind;
    a.wId = id;
    a.dwCount = count;
    a.qwObjectId = objectId;
    return a;
}

// Writes the list as a reply carries it: one count byte, then 15 bytes per award (1 kind, 2 id, 4
// count, 8 object id). A claimed value of 0 or more replaces the true count, which lets a test
// send a head that disagrees with the records behind it.
std::vector<uint8_t> AwardList(const std::vector<SSAwardItem>& awards, int claimed = -1) {
    Bytes b;
    b.u8(static_cast<uint8_t>(claimed < 0 ? awards.size() : claimed));
    for (const SSAwardItem& a : awards) b.u8(a.byKind).u16(a.wId).u32(a.dwCount).u64(a.qwObjectId);
    return b;
}

// Reads a number by its place in the written record and not by a field name, so the tests pin the
// layout as well as the value. The offset must leave four bytes before kSize. If writing fails the
// buffer is still all zero and the result is 0, with the failure reported by the EXPECT.
uint32_t RoleWordAt(size_t offset) {
    uint8_t bytes[_SSCPlayerData::kSize] = {};
    EXPECT_TRUE(Data::WriteRecord(Data::g_player.GetPlayerData(), bytes, sizeof bytes));
    // Lowest byte first: 28 00 00 00 in hex reads as 40. The top byte is widened to unsigned
    // before the shift, because a byte of 0x80 or more shifted by 24 would not fit a signed int.
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
           static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

class AwardTest : public PlayerDataTest {
protected:
    // The pop-ups the awards open, with the list each got.
    void RecordPopups() {
        // The name is captured by value since the factory runs long after the loop variable has
        // moved on. Popups of both kinds go into one list, so a test sees their order and can tell
        // them apart by name.
        for (const char* name : {kRewardAnimationPopup, kDropItemFlyPopup}) {
            RegisterPopupFactory(name, [this, name](const std::any& argument) {
                // The pointer form of any_cast gives null on a different type instead of throwing,
                // so a wrong argument ends as a readable test failure.
                const auto* list = std::any_cast<std::vector<SShowRaiseHero>>(&argument);
                ASSERT_NE(list, nullptr) << name << " takes a list of entries";
                opened.push_back({name, *list});
            });
        }
    }
    struct Opened {
        std::string name;
        std::vector<SShowRaiseHero> entries;
    };
    // A fresh fixture object is made for each test, so the list starts empty there. Within one
    // test it adds up over all calls.
    std::vector<Opened> opened;
};

TEST_F(AwardTest, EveryKindOfTheTable) {
    // The check is a function because it has to look at the player after the award was applied,
    // while the table is built before that.
    struct Case {
        const char* what;
        SSAwardItem award;
        std::function<bool()> applied;
    };
    const Case cases[] = {
        {"hero", Award(1, 30101, 1, 9001), [] { return Data::g_player.GetHero(9001) != nullptr; }},
        {"item", Award(2, 60001, 3, 9002),
         [] {
             Data::CItem* item = Data::g_player.GetBag().getItemInBagById(60001);
             return item && item->GetPileNum() == 3;
         }},
        {"equipment, no owner", Award(3, 40001, 1, 9003),
         [] {
             Data::CEquip* piece = Data::g_player.GetEquip(9003);
             return piece && piece->GetBaseID() == 40001 && piece->GetOwner() == nullptr;
         }},
        {"hero fragments", Award(7, 30101, 5),
         [] {
             Data::CDebrisItem* d = Data::g_player.GetTheDebrisForIdAndType(7, 30101);
             return d && d->GetPileNum() == 5;
         }},
        {"equipment fragments", Award(8, 40001, 2),
         [] {
             Data::CDebrisItem* d = Data::g_player.GetTheDebrisForIdAndType(8, 40001);
             return d && d->GetPileNum() == 2;
         }},
        {"shop currency at 140", Award(9, 0, 40), [] { return RoleWordAt(140) == 40; }},
        {"experience", Award(10, 0, 25), [] { return Data::g_player.GetPlayerData().dwExp == 25; }},
        {"arena points at 96", Award(11, 0, 41), [] { return RoleWordAt(96) == 41; }},
        {"adventure points at 136", Award(12, 0, 42), [] { return RoleWordAt(136) == 42; }},
        {"guild contribution at 236", Award(13, 0, 43), [] { return RoleWordAt(236) == 43; }},
    };
    for (const Case& c : cases) {
        // Starting over for each row keeps the totals exact: the currency rows compare with the
        // awarded amount itself, which only holds when counting from zero.
        ResetState();
        AddOneItemAward(c.award);
        EXPECT_TRUE(c.applied()) << c.what;
    }
}

// Kinds 4 and 6 are the server totals, 5 and 14 are unknown, and the last award is a piece of
// equipment whose id 1 has no row in the table.
TEST_F(AwardTest, ServerTotalsUnknownKindsAndPiecesWithoutARowChangeNothing) {
    const SSAwardItem awards[] = {Award(4, 0, 100), Award(6, 0, 100), Award(5, 60001, 3, 9100),
                                  Award(14, 60001, 3, 9101), Award(3, 1, 1, 9102)};
    for (const SSAwardItem& award : awards) {
        ResetState();
        // The whole record is compared in its written form, so a change to any field it carries is
        // noticed, and padding inside the struct cannot cause a false difference.
        uint8_t before[_SSCPlayerData::kSize], after[_SSCPlayerData::kSize];
        ASSERT_TRUE(Data::WriteRecord(role(), before, sizeof before));
        // The role record is compared separately from the objects, so the number of objects of
        // every kind is noted as well.
        size_t counts[Data::kObjectKinds];
        for (int kind = 0; kind < Data::kObjectKinds; ++kind) counts[kind] = Data::g_player.GetObjectCount(kind);
        AddOneItemAward(award);
        ASSERT_TRUE(Data::WriteRecord(role(), after, sizeof after));
        EXPECT_EQ(0, std::memcmp(before, after, sizeof before)) << "kind " << int(award.byKind);
        for (int kind = 0; kind < Data::kObjectKinds; ++kind)
            EXPECT_EQ(Data::g_player.GetObjectCount(kind), counts[kind]) << "kind " << int(award.byKind);
        // Unknown kinds write the assertion line; the server totals write nothing (the piece
        // without a row gets the equipment table's own lookup line).
        if (award.byKind != 3) {
            // One comparison covers both directions: kinds 5 and 14 must write the assertion line,
            // and kinds 4 and 6 must not.
            EXPECT_EQ(ConsoleHas("Assert failed"), award.byKind == 5 || award.byKind == 14) << int(award.byKind);
        }
    }
}

TEST_F(AwardTest, PointCurrenciesStopAtTheirTop) {
    // 0xFFFFFFF0 plus 0x100 is 0x1000000F0, which would wrap to 0xF0 in 32 bits. The award must
    // leave the points at 0xFFFFFFFF instead.
    Data::g_player.GetMutablePlayerData().dwArenaPoints = 0xFFFFFFF0u;
    AddOneItemAward(Award(11, 0, 0x100));
    EXPECT_EQ(role().dwArenaPoints, 0xFFFFFFFFu);
}

TEST_F(AwardTest, TwoHeroesOfOneNewIdGetOwnedZeroThenOne) {
    RecordPopups();
    // Both heroes share base id 30101 but have their own object ids. The owned mark is judged as
    // the list is worked through: 9001 finds no such hero and gets 0, then 9003 finds 9001 already
    // there and gets 1. Marking all entries before or after applying the list would give both the
    // same value.
    Packet packet(11, 1, AwardList({Award(1, 30101, 1, 9001), Award(2, 60001, 1, 9002), Award(1, 30101, 1, 9003)}));
    DealReceAwardFromServer(packet.get(), true);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, kRewardAnimationPopup);
    ASSERT_EQ(opened[0].entries.size(), 2u) << "heroes only";
    EXPECT_EQ(opened[0].entries[0].qwObjectId, 9001u);
    EXPECT_EQ(opened[0].entries[0].byAlreadyOwned, 0);
    EXPECT_EQ(opened[0].entries[1].qwObjectId, 9003u);
    EXPECT_EQ(opened[0].entries[1].byAlreadyOwned, 1);
    EXPECT_NE(Data::g_player.GetBag().getItemInBagById(60001), nullptr) << "the item between them applied";
}

TEST_F(AwardTest, TotalsOnlyStillPlayTheAnimationAndWithoutHeroesNothingOpens) {
    RecordPopups();
    Packet totals(11, 1, AwardList({Award(4, 0, 10), Award(6, 0, 10)}));
    DealReceAwardFromServer(totals.get(), true);
    // The popup opens even though its list is empty, so code that plays the animation must cope
    // with having no hero to show.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].entries.empty());

    Packet hero(11, 1, AwardList({Award(1, 30101, 1, 9001)}));
    DealReceAwardFromServer(hero.get(), false);
    // Still the one popup from the totals above; the second reply added none.
    EXPECT_EQ(opened.size(), 1u) << "without showHeroes it only applies";
    EXPECT_NE(Data::g_player.GetHero(9001), nullptr);
}

TEST_F(AwardTest, WithNoAnimationRegisteredTheAwardsStillApply) {
    // RecordPopups is not called here, so no factory of this fixture answers for the animation.
    // Opening it then comes down to a console line, and the item must be in the bag all the same.
    Packet packet(11, 1, AwardList({Award(2, 60001, 2, 9002)}));
    DealReceAwardFromServer(packet.get(), true);
    EXPECT_NE(Data::g_player.GetBag().getItemInBagById(60001), nullptr);
    EXPECT_TRUE(ConsoleHas("Popup{CRewardAnimationLayer} is not available"));
}

TEST_F(AwardTest, FlyInEntriesCoverEveryAwardAndReachTheFlyIn) {
    Packet packet(11, 10, AwardList({Award(2, 60001, 2, 9002), Award(1, 30101, 1, 9001), Award(9, 0, 5)}));
    std::vector<SShowRaiseHero> entries;
    // Applies the awards as well as listing them, as the shop currency of 5 shows further down.
    // Unlike the list for the reward animation, this one holds items and currencies too, in the
    // order of the packet.
    ConstructAwardAndGetRiseShowHero(packet.get(), entries);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].byKind, 2);
    EXPECT_EQ(entries[0].dwCount, 2u);
    EXPECT_EQ(entries[1].byKind, 1);
    EXPECT_EQ(entries[1].byAlreadyOwned, 0);
    EXPECT_EQ(entries[2].byKind, 9);
    EXPECT_EQ(role().dwShopCurrency, 5u);

    // Recording begins only after the entries are built, so the single popup counted below is the
    // one OpenDropItemFlyLayer opens.
    RecordPopups();
    OpenDropItemFlyLayer(entries);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, kDropItemFlyPopup);
    EXPECT_EQ(opened[0].entries.size(), 3u);
}

// Every award in these lists adds 1 to the shop currency, so the final amount is the number of
// records that were applied.
TEST_F(AwardTest, ListsTakeOnlyTheWholeRecordsPresent) {
    struct Case {
        const char* what;
        std::vector<uint8_t> payload;
        size_t applied;
    };
    std::vector<uint8_t> torn = AwardList({Award(9, 0, 1), Award(9, 0, 1)});
    // Two records make 1 + 2 * 15 = 31 bytes. Dropping 3 leaves the second record with 12 of its
    // 15, so only the first may count.
    torn.resize(torn.size() - 3);
    // The smaller of the claimed count and the whole records present decides: claiming five with
    // two there gives 2, and claiming one with two there gives 1.
    const Case cases[] = {
        {"empty payload", {}, 0},
        {"count only", {3}, 0},
        {"claims five, holds two", AwardList({Award(9, 0, 1), Award(9, 0, 1)}, 5), 2},
        {"second record torn", torn, 1},
        {"claims fewer than it holds", AwardList({Award(9, 0, 1), Award(9, 0, 1)}, 1), 1},
    };
    for (const Case& c : cases) {
        ResetState();
        Packet packet(11, 18, c.payload);
        DealReceAwardFromServer(packet.get(), false);
        EXPECT_EQ(role().dwShopCurrency, c.applied) << c.what;
    }
}

}  // namespace
