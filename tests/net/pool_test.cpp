// Packet pools: block sizes, the reserve, the ring's wrap, double and stale releases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NetWork/NetMemoryPool.h"
#include "engine/console.h"

using namespace Dunmarrow::Net;

namespace {

// A block is the 20-byte header plus the payload, rounded up to a multiple of 4. A payload of 5
// makes 25, so 28; 4,095 makes 4,115, so 4,116.
TEST(PacketPool, BlockSizesFollowThePayload) {
    struct Case {
        int length;
        uint32_t block;
    } cases[] = {{0, 20}, {1, 24}, {4, 24}, {5, 28}, {4095, 4116}};
    CNetMemoryPool pool;
    pool.Initialize(NPK_Send, 65536);
    int used = 0;
    for (const Case& c : cases) {
        _SNetPacket* p = pool.ExtractFreePacket(c.length);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->BlockSize, c.block) << c.length;
        EXPECT_EQ(p->DataLen, c.length);
        EXPECT_EQ(p->UsedRef, 1);
        EXPECT_EQ(p->Cursor, 0u);
        EXPECT_EQ(p->PoolType, NPK_Send);
        EXPECT_EQ(p->Data(), reinterpret_cast<uint8_t*>(p) + 20);
        used += static_cast<int>(c.block);
    }
    EXPECT_EQ(pool.Used(), used);
    EXPECT_EQ(pool.Count(), 5);
}

TEST(PacketPool, ReserveAndWrapToTheStart) {
    // 16,384 bytes: lend until 8,193 are free, then the next block still comes, then none.
    CNetMemoryPool pool;
    pool.Initialize(NPK_Recv, 16384);
    _SNetPacket* a = pool.ExtractFreePacket(8191 - 20 - 3);  // block 8,188 -> 8,196 free
    ASSERT_NE(a, nullptr);
    // The reserve is checked on what is free before lending: 8,196 is more than 8,192, so this
    // block is served even though it leaves only 8,176.
    _SNetPacket* b = pool.ExtractFreePacket(0);  // 20 -> 8,176 free
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(pool.ExtractFreePacket(0), nullptr) << "8,176 free is within the reserve";
    pool.ReleasUsedPacket(b);
    ASSERT_EQ(pool.Size() - pool.Used(), 8196);
    _SNetPacket* c = pool.ExtractFreePacket(8);  // served: more than 8,192 free
    ASSERT_NE(c, nullptr);

    CNetMemoryPool exact;
    exact.Initialize(NPK_Recv, 16384);
    // The payload is chosen so that header and payload make exactly 8,192, which shows that the
    // comparison is strict.
    _SNetPacket* d = exact.ExtractFreePacket(8192 - 20);  // 8,192 used, 8,192 free
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(exact.ExtractFreePacket(0), nullptr) << "exactly 8,192 free is refused";

    // A block that does not fit before the end goes to the start; the tail is not counted.
    CNetMemoryPool ring;
    ring.Initialize(NPK_Send, 20000);
    _SNetPacket* first = ring.ExtractFreePacket(4000);    // 4,020
    _SNetPacket* second = ring.ExtractFreePacket(4000);   // 8,040
    _SNetPacket* third = ring.ExtractFreePacket(4000);    // 12,060
    ASSERT_TRUE(first && second && third);
    // Both releases are needed. They free 8,040 bytes in one piece at the start, enough for the
    // 8,020-byte block below, and they lift the free total back above the reserve.
    ring.ReleasUsedPacket(first);
    ring.ReleasUsedPacket(second);
    _SNetPacket* wrapped = ring.ExtractFreePacket(8000);  // 7,940 left at the end: wraps
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped, first);
    // 4,020 is the third block, still lent, and 8,020 the wrapped one. The 7,940 bytes skipped at
    // the end add nothing.
    EXPECT_EQ(ring.Used(), 4020 + 8020);
}

TEST(PacketPool, DoubleReleaseLeavesTheCountAlone) {
    CNetMemoryPool pool;
    pool.Initialize(NPK_Send, 65536);
    // Stays lent so that the pool is not empty: its 32-byte block (10 + 20, rounded up) keeps Used
    // above zero, and a second subtraction for p would show.
    _SNetPacket* keep = pool.ExtractFreePacket(10);
    _SNetPacket* p = pool.ExtractFreePacket(100);
    pool.ReleasUsedPacket(p);
    const int used = pool.Used();
    const int count = pool.Count();
    std::vector<std::string> lines;
    eng::Console::setSink([&](const std::string& line) { lines.push_back(line); });
    pool.ReleasUsedPacket(p);
    // The sink holds a reference to the local lines vector, so it has to be removed before the
    // test ends.
    eng::Console::setSink(nullptr);
    EXPECT_EQ(pool.Used(), used);
    EXPECT_EQ(pool.Count(), count);
    EXPECT_EQ(used, static_cast<int>(keep->BlockSize));
    bool reported = false;
    for (const auto& l : lines) reported |= l.find("packet not released!") != std::string::npos;
    EXPECT_TRUE(reported);
}

// ResetStatus runs while a packet is still held. That packet turns stale, and its late release
// must not touch the counts, which by then belong to the new packet.
TEST(PacketPool, PacketsOfAnEarlierConnectionStayOutOfAResetPool) {
    CNetMemoryPool pool;
    pool.Initialize(NPK_Send, 65536);
    _SNetPacket* old = pool.ExtractFreePacket(64);
    pool.ResetStatus();
    EXPECT_TRUE(pool.IsStale(old));
    _SNetPacket* fresh = pool.ExtractFreePacket(64);
    EXPECT_NE(fresh, old) << "a block still held elsewhere is not handed out again at once";
    pool.ReleasUsedPacket(old);  // ignored
    EXPECT_EQ(pool.Count(), 1);
    // Only the new packet's block counts: 64 + 20 is 84 bytes.
    EXPECT_EQ(pool.Used(), static_cast<int>(fresh->BlockSize));
    EXPECT_FALSE(pool.IsStale(fresh));
    pool.ReleasUsedPacket(fresh);
    EXPECT_EQ(pool.Used(), 0);
}

}  // namespace
