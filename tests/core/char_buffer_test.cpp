/*
 * Checks how a text arena lays strings out in its pools: back to back, each closed by two zero
 * bytes, in the first pool that has strictly more room than the piece needs. The fixture tests
 * compare returned addresses with pool buffers and the used and free counts, and what the arena
 * reports is read back from a log file. The later tests leave the fixture aside: one drives a
 * single pool directly, the other listens on the console while arenas are constructed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Core/CharBuffer.h"
#include "engine/console.h"
#include "log_capture.h"

using namespace Dunmarrow;

namespace {

constexpr int kPool = CCharBuffer::kStandardPoolSize;

// Members are built in declaration order and destroyed in reverse, so the log is already open when
// the arena is constructed and still open when it is destroyed.
class CharBufferTest : public ::testing::Test {
protected:
    coretest::LogCapture log;
    CCharBuffer arena{CCharBuffer::Private{}};
};

}  // namespace

TEST_F(CharBufferTest, InitializeOnceThenReportsAgain) {
    arena.initialize();
    // A repeated call must neither add a second pool nor replace the first; it only leaves the
    // fatal-level record compared below.
    arena.initialize();
    EXPECT_TRUE(arena.isInitialized());
    ASSERT_EQ(arena.poolCount(), 1u);
    EXPECT_EQ(arena.pool(0).size(), kPool);
    EXPECT_EQ(coretest::withoutLines(log.records()),
              "[T][TOLVE]: TIPS: Info{CharBuffer initialize successful!} [func=initialize,line=#]\n"
              "[F][TOLVE]: TIPS: Info{CharBuffer initialize multi-time, already initialized!} "
              "[func=initialize,line=#]\n");
}

TEST_F(CharBufferTest, TextsLieBackToBackWithTwoZeros) {
    arena.initialize();
    char* first = arena.copyContent("hero");
    char* second = arena.copyContent("sword");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, arena.pool(0).buffer());
    // "hero" takes 4 bytes plus 2 zeros, so the next text starts at offset 6. "sword" takes 5 + 2
    // = 7, which brings the used count to 13.
    EXPECT_EQ(second, first + 4 + 2);
    EXPECT_EQ(std::memcmp(first, "hero\0\0sword\0\0", 13), 0);
    EXPECT_EQ(arena.pool(0).usedSize(), 13);
    EXPECT_EQ(arena.pool(0).freeSize(), kPool - 13);

    // The new space begins at offset 13, right behind the last zero of "sword". Its two closing
    // zeros are already set at indexes 3 and 4, before the caller has filled the three bytes in
    // front of them.
    char* space = arena.newContent(3);
    ASSERT_EQ(space, second + 7);
    EXPECT_EQ(space[3], '\0');
    EXPECT_EQ(space[4], '\0');
    EXPECT_EQ(arena.pool(0).usedSize() + arena.pool(0).freeSize(), kPool);
}

TEST_F(CharBufferTest, NothingIsStoredForEmptyOrImpossibleSizes) {
    arena.initialize();
    EXPECT_EQ(arena.copyContent(""), nullptr);
    EXPECT_EQ(arena.copyContent(nullptr), nullptr);
    EXPECT_EQ(arena.newContent(0), nullptr);
    EXPECT_EQ(arena.newContent(-5), nullptr);
    EXPECT_EQ(arena.newContent(0x7FFFFFFF), nullptr);  // a length no pool can be counted for
    // A refused request must cost nothing: no pool is added and no byte of the first one is used.
    EXPECT_EQ(arena.poolCount(), 1u);
    EXPECT_EQ(arena.pool(0).usedSize(), 0);
}

TEST_F(CharBufferTest, APieceThatWouldFillAPoolExactlyStartsANewOne) {
    arena.initialize();
    // Leave exactly 100 bytes free in the first pool.
    ASSERT_NE(arena.newContent(kPool - 100 - 2), nullptr);
    // The piece itself is kPool - 102 bytes and its two zeros make it kPool - 100.
    ASSERT_EQ(arena.pool(0).freeSize(), 100);

    char* exact = arena.newContent(98);  // 98 + 2 == free: not taken
    ASSERT_EQ(arena.poolCount(), 2u);
    EXPECT_EQ(exact, arena.pool(1).buffer());

    char* small = arena.copyContent("ab");  // first fit still uses the older pool
    EXPECT_EQ(small, arena.pool(0).buffer() + kPool - 100);
    // "ab" needs 2 + 2 = 4 of the 100 free bytes, so 96 remain.
    EXPECT_EQ(arena.pool(0).freeSize(), 96);
}

TEST_F(CharBufferTest, OversizedTextGetsAPoolOfItsOwnAndAWarning) {
    arena.initialize();
    const std::string huge(static_cast<size_t>(kPool - 2), 'x');  // n + 2 == a standard pool
    // By the warning text below, this string has 1048574 characters. With its zeros it needs
    // 1048576 bytes, exactly a standard pool, and since an exact fit is not taken it gets a pool
    // of 1048578 bytes instead.
    char* copy = arena.copyContent(huge.c_str());
    ASSERT_EQ(arena.poolCount(), 2u);
    EXPECT_EQ(arena.pool(1).size(), kPool + 2);  // n + 4
    EXPECT_EQ(copy, arena.pool(1).buffer());
    EXPECT_EQ(std::memcmp(copy, huge.data(), huge.size()), 0);
    EXPECT_EQ(copy[huge.size()], '\0');
    EXPECT_EQ(copy[huge.size() + 1], '\0');

    arena.copyContent("afterwards");  // back in the standard pool
    // 10 characters and 2 zeros, which shows that the huge text took nothing from the first pool.
    EXPECT_EQ(arena.pool(0).usedSize(), 12);

    // The largest piece a standard pool takes: a fresh standard pool, no warning.
    char* largest = arena.newContent(kPool - 3);
    // The piece needs kPool - 1 bytes. The first pool already holds 12 and the oversized one has
    // only 2 left, so a third pool is added.
    ASSERT_EQ(arena.poolCount(), 3u);
    EXPECT_EQ(arena.pool(2).size(), kPool);
    EXPECT_EQ(largest, arena.pool(2).buffer());
    EXPECT_EQ(arena.pool(2).freeSize(), 1);

    const std::string records = log.records();
    EXPECT_NE(records.find("[W]CharBuffer: String too large: 1048574\n"), std::string::npos)
        << records;
    // One character less than the warned length stays silent, which pins the boundary between a
    // standard pool and a special one.
    EXPECT_EQ(records.find("String too large: 1048573"), std::string::npos);
}

TEST_F(CharBufferTest, StoringWithoutInitializeStillWorks) {
    // The first copy has to bring in the standard pool by itself, as no initialize() came before
    // it.
    char* text = arena.copyContent("early");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "early");
    EXPECT_EQ(arena.poolCount(), 1u);
}

TEST(CharBufferPoolTest, APoolWithoutRoomRefusesAndReports) {
    coretest::LogCapture log;
    CCharBuffer::CMemoryPool pool;
    EXPECT_FALSE(pool.initializePool(512));  // below the smallest pool
    EXPECT_EQ(pool.size(), 0);
    // The refused size left the pool object unset, so the same object can still be given a valid
    // size.
    ASSERT_TRUE(pool.initializePool(1024));
    // 1022 + 2 equals the pool's 1024 bytes, and a piece must be smaller than the free space. The
    // one refusal writes two records, a tip and an assert.
    EXPECT_EQ(pool.cacheContent(1022), nullptr);
    EXPECT_EQ(pool.usedSize(), 0);
    const std::string records = log.records();
    EXPECT_NE(records.find("[I][TOLVE]: TIPS: Info{cacheContent: cache not enough!}"),
              std::string::npos);
    EXPECT_NE(records.find("[E][TOLVE]: ASSERT: Info{cacheContent: cache not enough!}"),
              std::string::npos);
}

TEST(CharBufferGlobalTest, ASecondSharedArenaIsReported) {
    std::vector<std::string> console;
    eng::Console::setSink([&console](const std::string& line) { console.push_back(line); });
    { CCharBuffer second; }  // g_CharBufer is the first
    // Construction with the Private tag is not reported, so the console still holds just the line
    // caused by the block above.
    CCharBuffer own{CCharBuffer::Private{}};
    // The sink refers to the local vector, so it is removed before that vector goes out of scope.
    eng::Console::setSink(nullptr);
    ASSERT_EQ(console.size(), 1u);
    EXPECT_NE(console[0].find("CCharBuffer: Only initialize once!"), std::string::npos);
}
