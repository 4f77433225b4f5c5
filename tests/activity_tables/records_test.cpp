// Server records decoded from fixed little-endian byte arrays, and short records refused.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Data/doc/ByteReader.h"
#include "Data/doc/CrazyAdventureData.h"
#include "Data/doc/GroceryShopData.h"
#include "Data/doc/MyseriousTreasureData.h"
#include "Data/doc/ResetPurchaseData.h"

using namespace Dunmarrow;

namespace {

// The 41 bytes are 1 + 1 + 2 + 2 + 2 + 1 for the fields up to the restarts, six bonuses of 4 bytes
// each, then 8 bytes of flags. There is no padding between fields, so adding or removing one
// shifts everything behind it.
const uint8_t kAdventure[41] = {
    3, 2,                    // floor 3, task 2
    0x34, 0x12,              // best 0x1234
    0x10, 0x00,              // run stars 16
    0x05, 0x00,              // spent 5
    7,                       // restarts
    1, 0, 0, 0,  2, 0, 0, 0,  3, 0, 0, 0,  4, 0, 0, 0,  5, 0, 0, 0,  0xFF, 0xFF, 0xFF, 0xFF,
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80,  // floors 1 and 64 full
};

// 36 bytes: 1 + 4 + 1, then ten offers of 3 bytes each, a two-byte id with its low byte first and
// a bought count. The first offer 0x01, 0x01, 0 is id 0x0101 bought 0 times, and the last one
// holds 255, the largest count a byte can carry.
const uint8_t kGrocery[36] = {
    2,                       // refreshes used
    0x10, 0x0E, 0x00, 0x00,  // 3600 s
    9,                       // not interpreted
    0x01, 0x01, 0, 0x02, 0x01, 1, 0x03, 0x01, 2, 0x04, 0x01, 3, 0x05, 0x01, 0,
    0x06, 0x01, 0, 0x07, 0x01, 0, 0x08, 0x01, 0, 0x09, 0x01, 0, 0x0A, 0x01, 255,
};

// 15 bytes: box 4, state 1, four bytes of seconds, kind 2, then four two-byte hero ids. 0x21, 0x4E
// is 0x4E21 = 20001, and the zeros at the end are empty places.
const uint8_t kTreasureBox[15] = {4, 1, 0x2C, 0x01, 0, 0, 2, 0x21, 0x4E, 0x22, 0x4E, 0, 0, 0, 0};
const uint8_t kMission[7] = {0x11, 0x27, 0, 0, 3, 1, 2};  // mission 10001
const uint8_t kActivity[4] = {0x65, 0x00, 2, 1};          // activity 101

}  // namespace

TEST(ServerRecords, AdventureRunDecodesEveryField) {
    // The record starts zeroed and every expected value below is non-zero, so a field the decoder
    // skips cannot pass by accident.
    GameNet::_SAdventureInfo r{};
    ASSERT_TRUE(GameNet::ReadAdventureInfo(kAdventure, sizeof kAdventure, r));
    EXPECT_EQ(r.cFloor, 3);
    EXPECT_EQ(r.cTask, 2);
    EXPECT_EQ(r.wMaxStar, 0x1234);
    EXPECT_EQ(r.wStar, 16);
    EXPECT_EQ(r.wSpendStar, 5);
    EXPECT_EQ(r.cRestartNum, 7);
    const uint32_t bonus[6] = {1, 2, 3, 4, 5, 0xFFFFFFFFu};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(r.adwPropAdd[k], bonus[k]) << k;
    // The first flag byte is the lowest, so its 0x01 is bit 0 (floor 1), and the 0x80 in the last
    // byte is bit 63 (floor 64). Floor n uses bit n - 1.
    EXPECT_EQ(r.qwFullStarFlag, 0x8000000000000001ull);
}

TEST(ServerRecords, GroceryOfferDecodesEveryOffer) {
    GameNet::strGerceryRecvInfo r{};
    ASSERT_TRUE(GameNet::ReadGerceryRecvInfo(kGrocery, sizeof kGrocery, r));
    EXPECT_EQ(r.cFreshTime, 2);
    EXPECT_EQ(r.dwCountDown, 3600u);
    // Each offer has its own id, 0x101 to 0x10A, so a wrong step between offers shows at the first
    // index it touches.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(r.aOffer[k].wId, 0x100 + k + 1) << k;
    EXPECT_EQ(r.aOffer[1].cBuyTime, 1);
    EXPECT_EQ(r.aOffer[9].cBuyTime, 255);
}

TEST(ServerRecords, TreasureBoxAndChallengeRecordsDecode) {
    GameNet::_STreasureBox box{};
    ASSERT_TRUE(GameNet::ReadTreasureBox(kTreasureBox, sizeof kTreasureBox, box));
    EXPECT_EQ(box.cBoxId, 4);
    EXPECT_EQ(box.cState, 1);
    // 0x2C + 0x01 * 256 = 44 + 256 = 300 seconds.
    EXPECT_EQ(box.dwLeftTime, 300u);
    EXPECT_EQ(box.cKind, 2);
    EXPECT_EQ(box.awHeroId[0], 20001);
    EXPECT_EQ(box.awHeroId[1], 20002);
    EXPECT_EQ(box.awHeroId[2], 0);

    GameNet::SMissionChallengeDataInfo mission{};
    ASSERT_TRUE(GameNet::ReadMissionChallengeDataInfo(kMission, sizeof kMission, mission));
    EXPECT_EQ(mission.dwMissionId, 10001u);
    EXPECT_EQ(mission.cTimes, 3);
    EXPECT_EQ(mission.cResetTimes, 1);
    EXPECT_EQ(mission.cStar, 2);

    GameNet::_SSCActivityInfo activity{};
    ASSERT_TRUE(GameNet::ReadActivityInfo(kActivity, sizeof kActivity, activity));
    EXPECT_EQ(activity.wActivityId, 101);
    EXPECT_EQ(activity.cTimes, 2);
    EXPECT_EQ(activity.cResetTimes, 1);
}

// Every record one byte short is refused and leaves its target as it was.
TEST(ServerRecords, ShortRecordsAreRefusedUntouched) {
    uint8_t buffer[64];
    // A non-zero fill makes any field written from it non-zero, which is how the cases below
    // notice a touched target. The buffer is larger than the longest record, 41 bytes, so whole
    // reads stay inside it.
    std::memset(buffer, 0x5A, sizeof buffer);
    struct Case {
        const char* name;
        size_t size;
        // True means the record was accepted or its first field changed. False therefore proves
        // two things at once: the read was refused and that field still holds its zero. The
        // lambdas capture nothing, which is what lets them convert to this plain function pointer.
        bool (*read)(const uint8_t*, size_t);
    };
    const Case cases[] = {
        {"adventure", 41, [](const uint8_t* d, size_t n) {
             GameNet::_SAdventureInfo r{};
             const bool ok = GameNet::ReadAdventureInfo(d, n, r);
             return ok || r.cFloor != 0;
         }},
        {"grocery", 36, [](const uint8_t* d, size_t n) {
             GameNet::strGerceryRecvInfo r{};
             const bool ok = GameNet::ReadGerceryRecvInfo(d, n, r);
             return ok || r.cFreshTime != 0;
         }},
        {"treasure box", 15, [](const uint8_t* d, size_t n) {
             GameNet::_STreasureBox r{};
             const bool ok = GameNet::ReadTreasureBox(d, n, r);
             return ok || r.cBoxId != 0;
         }},
        {"treasure log", 33, [](const uint8_t* d, size_t n) {
             GameNet::_STreasuryEventLog r{};
             const bool ok = GameNet::ReadTreasuryEventLog(d, n, r);
             return ok || r.dwTime != 0;
         }},
        {"mission", 7, [](const uint8_t* d, size_t n) {
             GameNet::SMissionChallengeDataInfo r{};
             const bool ok = GameNet::ReadMissionChallengeDataInfo(d, n, r);
             return ok || r.dwMissionId != 0;
         }},
        {"activity", 4, [](const uint8_t* d, size_t n) {
             GameNet::_SSCActivityInfo r{};
             const bool ok = GameNet::ReadActivityInfo(d, n, r);
             return ok || r.wActivityId != 0;
         }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.read(buffer, c.size)) << c.name << " whole";
        EXPECT_FALSE(c.read(buffer, c.size - 1)) << c.name << " short";
        // The null source comes with the full size, so a length check alone would not refuse it.
        EXPECT_FALSE(c.read(nullptr, c.size)) << c.name << " null";
    }
}

TEST(ServerRecords, ReaderStopsAtTheEndAndStaysFailed) {
    const uint8_t bytes[3] = {1, 2, 3};
    ByteReader in(bytes, sizeof bytes);
    uint16_t w = 0;
    uint32_t d = 0xABCD;
    uint8_t b = 0;
    EXPECT_TRUE(in.u16(w));
    EXPECT_EQ(w, 0x0201);
    // After the first read one byte is left and four are wanted. The failed read must leave d at
    // the value it had.
    EXPECT_FALSE(in.u32(d));
    EXPECT_EQ(d, 0xABCDu);
    EXPECT_FALSE(in.u8(b));  // one byte is left, but the reader has failed
    EXPECT_FALSE(in.ok());
}
