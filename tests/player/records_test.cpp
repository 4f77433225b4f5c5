// Server records decoded from fixed bytes, and refused when short.
#include "Data/role/Player.h"
#include "Data/role/RoleRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Dunmarrow;
using namespace Dunmarrow::GameNet;

namespace {

// Writes the low byte first, whatever the byte order of the machine. The buffer is not grown: at +
// bytes must stay within it. For example, 42 in two bytes at offset 33 gives 42, 0.
void PutLE(std::vector<uint8_t>& b, size_t at, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// Sends an empty record through its field list and returns the bytes written. This measures the
// packed wire form; sizeof would also count padding. The buffer of 4096 bytes is larger than the
// biggest record measured here, the role's 753.
template <typename T>
size_t WireSize() {
    std::vector<uint8_t> buffer(4096);
    Data::RecordOut out(buffer.data(), buffer.size());
    out(T{});
    return out.written();
}

// A field added, dropped or given another width in a list changes the total here, even where no
// other test reads that field.
TEST(RoleRecords, FieldListsMatchTheWireSizes) {
    EXPECT_EQ(WireSize<_SSCPlayerData>(), 753u);
    EXPECT_EQ(WireSize<SSExtraChargeData>(), 496u);
    EXPECT_EQ(WireSize<SSCHero>(), 67u);
    EXPECT_EQ(WireSize<SSCEquip>(), 15u);
    EXPECT_EQ(WireSize<SSCItem>(), 12u);
    EXPECT_EQ(WireSize<SSCFriendData>(), 114u);
    EXPECT_EQ(WireSize<SSAllianceApplicantData>(), 154u);
    EXPECT_EQ(WireSize<SSAllianceMemberData>(), 163u);
    EXPECT_EQ(WireSize<SSAwardItem>(), 15u);
    EXPECT_EQ(WireSize<SSAllianceData>(), 347u);
}

// Places values at fixed offsets in a zeroed payload and reads them back by name. A wrong width
// early in the list shifts the later fields, so the values are spread from offset 0 to the last
// field at 749.
TEST(RoleRecords, RoleRecordFieldsSitAtTheirOffsets) {
    std::vector<uint8_t> b(753, 0);
    PutLE(b, 0, 0x1122334455667788ull, 8);
    // Copies four letters without a terminator; the zero fill behind them ends the string.
    std::memcpy(&b[8], "Ilse", 4);
    b[32] = 1;                              // gender
    PutLE(b, 33, 42, 2);                    // level
    PutLE(b, 47, 123456, 4);                // gold
    PutLE(b, 59, 789, 4);                   // diamonds
    b[68] = 2;                              // bag enlargements
    PutLE(b, 94, 0xBEEF, 2);                // first-charge tag
    b[111] = 0xFF;                          // augury count, signed
    PutLE(b, 112, 1ull << 40, 8);           // game flags
    PutLE(b, 126, 0xFFFFFFFFu, 4);          // skill countdown, signed
    PutLE(b, 197, 7, 2);                    // VIP level
    PutLE(b, 230, 99, 4);                   // guild id
    PutLE(b, 241, 5, 4);                    // single-charge step 1: start
    // The single-charge list starts at 241 with sixteen entries of 16 bytes. The received bits are
    // the last four bytes of an entry, here at 241 + 240 + 12 = 493, directly before the
    // cumulative list at 497.
    PutLE(b, 241 + 15 * 16 + 12, 0xA5, 4);  // single-charge step 16: received bits
    // Cumulative entries take 20 bytes with the end four bytes in, so step 2 has its end at 521.
    PutLE(b, 497 + 20 + 4, 600, 4);         // cumulative step 2: end
    PutLE(b, 737, 1700000000, 4);           // creation time
    PutLE(b, 749, 3600, 4);                 // chat-ban length

    _SSCPlayerData r;
    ASSERT_TRUE(Data::ReadRecord(b.data(), b.size(), r));
    EXPECT_EQ(r.qwRoleID, 0x1122334455667788ull);
    EXPECT_STREQ(r.szRoleName, "Ilse");
    EXPECT_EQ(r.byGender, 1);
    EXPECT_EQ(r.wLevel, 42);
    EXPECT_EQ(r.dwGold, 123456u);
    EXPECT_EQ(r.dwDiamond, 789u);
    EXPECT_EQ(r.byBagEnlargeNum, 2);
    EXPECT_EQ(r.wFeeRewardTag, 0xBEEF);
    EXPECT_EQ(r.cAuguryCount, -1);
    EXPECT_EQ(r.qwGameFlags, 1ull << 40);
    EXPECT_EQ(r.iSkillCountDown, -1);
    EXPECT_EQ(r.wVipLevel, 7);
    EXPECT_EQ(r.dwGuildId, 99u);
    EXPECT_EQ(r.sExtraCharge.sEach[0].iStartLeft, 5);
    EXPECT_EQ(r.sExtraCharge.sEach[15].dwReceived, 0xA5u);
    EXPECT_EQ(r.sExtraCharge.sTotal[1].iEndLeft, 600);
    EXPECT_EQ(r.dwCreateTime, 1700000000u);
    EXPECT_EQ(r.dwChatBanLength, 3600u);

    // Written back, the record gives the same bytes: nothing of it is lost.
    std::vector<uint8_t> again(753, 0xEE);
    // The target starts as 0xEE, so a byte the writer skipped would differ from the payload,
    // including the zero bytes no check above looks at.
    ASSERT_TRUE(Data::WriteRecord(r, again.data(), again.size()));
    EXPECT_EQ(again, b);
}

// Decodes four record kinds from hand-written bytes, each with multi-byte numbers whose low byte
// comes first.
TEST(RoleRecords, HeroAndObjectRecordsDecode) {
    const uint8_t hero[67] = {
        0xE9, 0x03,                                      // base id 1001
        8, 7, 6, 5, 4, 3, 2, 1,                          // unique id
        4,                                               // evolutions
        2, 0, 9, 0, 30, 0, 3, 0,                         // ShengGe 2, progress 9, level 30, position 3
        1, 0, 2, 0, 0, 0, 0, 0,                          // fates
        5, 0, 0, 0, 1, 0, 0, 0,                          // skill levels
        0x91, 1, 0, 0, 0, 0, 0, 0};                      // equipment of slot 1, slots 2-4 zero
    SSCHero h;
    ASSERT_TRUE(Data::ReadRecord(hero, sizeof hero, h));
    EXPECT_EQ(h.wHeroId, 1001);
    EXPECT_EQ(h.qwUniqueId, 0x0102030405060708ull);
    EXPECT_EQ(h.byEvoTimes, 4);
    EXPECT_EQ(h.wShengGeLvl, 2);
    EXPECT_EQ(h.wShengGeProgress, 9);
    EXPECT_EQ(h.wLevel, 30);
    EXPECT_EQ(h.wPos, 3);
    EXPECT_EQ(h.wYFId[1], 2);
    EXPECT_EQ(h.wSkillLvl[0], 5);
    EXPECT_EQ(h.wSkillLvl[2], 1);
    // The bytes 0x91, 1 read as 0x0191, which is 401.
    EXPECT_EQ(h.qwEquipId[0], 0x191u);
    EXPECT_EQ(h.qwEquipId[3], 0u);

    // The id takes two bytes and the unique id the next eight; the enhance level comes after the
    // two 0xFF bytes.
    const uint8_t equip[15] = {0x91, 1, 0xAA, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 12, 0, 3};
    SSCEquip e;
    ASSERT_TRUE(Data::ReadRecord(equip, sizeof equip, e));
    EXPECT_EQ(e.wEquipId, 0x191);
    EXPECT_EQ(e.qwUniqueId, 0xAAu);
    EXPECT_EQ(e.wEnhanceLvl, 12);
    EXPECT_EQ(e.byRefineLvl, 3);

    std::vector<uint8_t> f(114, 0);
    PutLE(f, 0, 555, 8);
    std::memcpy(&f[8], "Bram", 4);
    PutLE(f, 35, 2001, 2);           // lineup entry 0: hero
    PutLE(f, 38, 1500, 4);           //   and its battle value
    // Lineup entries take 7 bytes from offset 35, with the battle value three bytes in. Entry 10
    // has its value at 35 + 70 + 3 = 108, and a value is kept even where the hero id is 0.
    PutLE(f, 35 + 10 * 7 + 3, 9, 4);  // entry 10: a value without a hero
    f[113] = 1;
    SSCFriendData fr;
    ASSERT_TRUE(Data::ReadRecord(f.data(), f.size(), fr));
    EXPECT_EQ(fr.qwRoleId, 555u);
    EXPECT_EQ(fr.sDeck[0].wHeroId, 2001);
    EXPECT_EQ(fr.sDeck[0].iBattleVal, 1500);
    EXPECT_EQ(fr.sDeck[10].iBattleVal, 9);
    EXPECT_EQ(fr.byTiliGift, 1);

    // The id bytes 0xEB, 0x03 make 1003, and the count bytes 0x40, 0x42, 0x0F, 0 make 1000000.
    const uint8_t award[15] = {7, 0xEB, 0x03, 0x40, 0x42, 0x0F, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    SSAwardItem a;
    ASSERT_TRUE(Data::ReadRecord(award, sizeof award, a));
    EXPECT_EQ(a.byKind, 7);
    EXPECT_EQ(a.wId, 1003);
    EXPECT_EQ(a.dwCount, 1000000u);
    EXPECT_EQ(a.qwObjectId, 1u);
}

// A read must fail when one byte is missing and when the pointer is null, even if the stated
// length is enough.
TEST(RoleRecords, ShortPayloadsAreRefusedAndLeaveTheTargetAlone) {
    // One byte less than a role record, so the same buffer serves as its short payload; the
    // smaller records fit into it whole.
    const std::vector<uint8_t> bytes(752, 0x5A);
    struct Case {
        const char* name;
        size_t need;
        // Hides the record type, so one loop can drive all kinds. The lambdas capture nothing and
        // therefore convert to a plain function pointer.
        bool (*read)(const uint8_t*, size_t);
    } cases[] = {
        {"role", 753, [](const uint8_t* p, size_t n) { _SSCPlayerData r; return Data::ReadRecord(p, n, r); }},
        {"hero", 67, [](const uint8_t* p, size_t n) { SSCHero r; return Data::ReadRecord(p, n, r); }},
        {"equip", 15, [](const uint8_t* p, size_t n) { SSCEquip r; return Data::ReadRecord(p, n, r); }},
        {"item", 12, [](const uint8_t* p, size_t n) { SSCItem r; return Data::ReadRecord(p, n, r); }},
        {"friend", 114, [](const uint8_t* p, size_t n) { SSCFriendData r; return Data::ReadRecord(p, n, r); }},
        {"member", 163, [](const uint8_t* p, size_t n) { SSAllianceMemberData r; return Data::ReadRecord(p, n, r); }},
        {"award", 15, [](const uint8_t* p, size_t n) { SSAwardItem r; return Data::ReadRecord(p, n, r); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.read(bytes.data(), c.need - 1));
        EXPECT_FALSE(c.read(nullptr, c.need));
        // The role needs 753 bytes and the buffer has 752, so its full-length read must be left
        // out.
        if (c.need <= bytes.size()) {
            EXPECT_TRUE(c.read(bytes.data(), c.need));
        }
    }
    SSCItem kept;
    kept.wItemId = 301;
    EXPECT_FALSE(Data::ReadRecord(bytes.data(), 11, kept));
    // A partly filled target would hold 0x5A5A here instead of 301.
    EXPECT_EQ(kept.wItemId, 301);

    // The player takes no role record from a short payload.
    Data::g_player.ReloadAllData();
    EXPECT_FALSE(Data::g_player.InitializeActorData(bytes.data(), bytes.size()));
    // The reload above removed any earlier role, so readiness could come only from the refused
    // payload.
    EXPECT_FALSE(Data::g_player.IsReady());
}

}  // namespace
