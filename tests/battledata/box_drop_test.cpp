/*
 * Checks how a drop record is read from raw bytes and how drops are collected in two separate
 * stores. The plain list merges entries of equal kind and id, while the sweep store appends each
 * drop to the current run until AddSaoDangtime moves on to the next. Both have fixed limits, and
 * whatever goes past them is discarded without an error. InitializeData empties both stores, which
 * matters for the shared instance because its contents last between uses.
 */
#include "System/BoxDropData.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace {

using namespace Dunmarrow;
using GameNet::SBoxDropItemInfo;

// The record is packed: its members are compared as copies (a reference to one is misaligned).
TEST(BoxDropItem, SevenPackedLittleEndianBytes) {
    // Offsets 0, 1 and 3 hold only without padding; with the usual alignment the 16-bit id would
    // start at 2 and the 32-bit count at 4.
    EXPECT_EQ(offsetof(SBoxDropItemInfo, cType), 0u);
    EXPECT_EQ(offsetof(SBoxDropItemInfo, wID), 1u);
    EXPECT_EQ(offsetof(SBoxDropItemInfo, iNum), 3u);

    // The low byte comes first: 34 12 reads as 0x1234, and FE FF FF FF as the signed value -2.
    const uint8_t wire[7] = {0x02, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF};
    SBoxDropItemInfo item;
    ASSERT_TRUE(GameNet::ReadBoxDropItemInfo(wire, sizeof wire, item));
    EXPECT_EQ(int(item.cType), 2);
    EXPECT_EQ(int(item.wID), 0x1234);
    EXPECT_EQ(int(item.iNum), -2);

    // A refused read must not touch the output. Six bytes are one short of a record, and the id
    // set beforehand has to survive both failures.
    SBoxDropItemInfo untouched;
    untouched.wID = 77;
    EXPECT_FALSE(GameNet::ReadBoxDropItemInfo(wire, 6, untouched));
    EXPECT_FALSE(GameNet::ReadBoxDropItemInfo(nullptr, 7, untouched));
    EXPECT_EQ(int(untouched.wID), 77);
}

TEST(BoxDropData, SameKindAndIdMergeOthersAppendUpToThirty) {
    CBoxDropData data;
    data.SetBoxDropData(2, 5, 3);
    data.SetBoxDropData(2, 5, 4);
    data.SetBoxDropData(3, 5, 1);  // same id, other kind: its own entry
    ASSERT_EQ(data.GetBoxDropCount(), 2);
    EXPECT_EQ(int(data.GetBoxDropData(0)->cType), 2);
    EXPECT_EQ(int(data.GetBoxDropData(0)->wID), 5);
    EXPECT_EQ(int(data.GetBoxDropData(0)->iNum), 7);
    EXPECT_EQ(int(data.GetBoxDropData(1)->cType), 3);

    // Each id is new, so every pass adds one entry and the loop ends: 28 more join the two already
    // there.
    for (int id = 100; data.GetBoxDropCount() < CBoxDropData::kMaxDrops; ++id) {
        data.SetBoxDropData(2, id, 1);
    }
    data.SetBoxDropData(2, 9999, 1);  // the 31st distinct entry
    EXPECT_EQ(data.GetBoxDropCount(), 30);
    for (int i = 0; i < data.GetBoxDropCount(); ++i) {
        EXPECT_NE(int(data.GetBoxDropData(i)->wID), 9999);
    }
    data.SetBoxDropData(2, 5, 1);  // a full list still merges
    EXPECT_EQ(int(data.GetBoxDropData(0)->iNum), 8);

    EXPECT_EQ(data.GetBoxDropData(-1), nullptr);
    EXPECT_EQ(data.GetBoxDropData(30), nullptr);
}

TEST(BoxDropData, SweepFillsTenRunsInOrderAndNothingAfter) {
    CBoxDropData data;
    // Twelve runs are offered for ten places. The first count of each run is its number plus one,
    // so a late run written over an earlier one would show up as 11 or 12.
    for (int run = 0; run < 12; ++run) {
        data.SetSaoDangDropData(2, 5, run + 1);
        data.SetSaoDangDropData(2, 5, 100);  // never merged within a run
        data.AddSaoDangtime();
    }
    EXPECT_EQ(data.GetSaoDangRun(), 10);
    for (int run = 0; run < 10; ++run) {
        ASSERT_EQ(data.GetSaoDangDropCount(run), 2) << run;
        EXPECT_EQ(int(data.GetSaoDangBoxDropData(run, 0)->iNum), run + 1);
        EXPECT_EQ(int(data.GetSaoDangBoxDropData(run, 1)->iNum), 100);
        EXPECT_EQ(data.GetSaoDangBoxDropData(run, 2), nullptr);
    }
    // After the last run the run counter is 10, which is itself no valid index; readers must stay
    // below it.
    EXPECT_EQ(data.GetSaoDangBoxDropData(10, 0), nullptr);
    EXPECT_EQ(data.GetSaoDangBoxDropData(-1, 0), nullptr);
    EXPECT_EQ(data.GetSaoDangDropCount(10), 0);

    CBoxDropData full;
    // One run has the same limit of 30 entries, and the 31st is dropped.
    for (int i = 0; i < 31; ++i) full.SetSaoDangDropData(2, i, 1);
    EXPECT_EQ(full.GetSaoDangDropCount(0), 30);
}

TEST(BoxDropData, InitializeClearsListsButKeepsRequestedRuns) {
    CBoxDropData& data = *CBoxDropData::SharedBoxDropData();
    EXPECT_EQ(&data, CBoxDropData::SharedBoxDropData());
    data.SetRequestSaoDangTimes(3);
    data.SetBoxDropData(2, 5, 3);
    data.SetSaoDangDropData(2, 5, 1);
    data.AddSaoDangtime();
    // A drop in the second run as well shows that clearing reaches beyond the first one.
    data.SetSaoDangDropData(2, 6, 1);

    data.InitializeData();
    EXPECT_EQ(data.GetBoxDropCount(), 0);
    EXPECT_EQ(data.GetSaoDangRun(), 0);
    for (int run = 0; run < CBoxDropData::kMaxSweepRuns; ++run) EXPECT_EQ(data.GetSaoDangDropCount(run), 0);
    EXPECT_EQ(data.GetRequestSaoDangTimes(), 3);

    data.SetBoxDropData(2, 5, 4);  // nothing left over to merge with
    // If the old entry had survived, the merge would give 3 + 4 = 7 instead of 4.
    EXPECT_EQ(int(data.GetBoxDropData(0)->iNum), 4);
    data.InitializeData();
}

}  // namespace
