// Slot management of the bag: growth, reuse of freed slots, the 16-bit limit.
#include "Data/role/Bag.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Dunmarrow::Data;

namespace {

struct Objects {
    // The vector owns the objects on the heap, so pointers from make() stay valid while it grows.
    // Index i is the i-th object made.
    std::vector<std::unique_ptr<CGameObject>> all;
    CGameObject* make() {
        all.push_back(std::make_unique<CGameObject>(ET_ITEM));
        return all.back().get();
    }
};

TEST(Bag, GrowsByHundredWhenFullAndReusesFreedSlotsFirstEmptiedFirst) {
    CBag bag;
    Objects objects;
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(bag.putObjToBag(objects.make(), ET_ITEM));
    EXPECT_EQ(bag.GetCapacity(ET_ITEM), 200);
    EXPECT_EQ(objects.all[199]->GetBagPos(), 199);
    CGameObject* extra = objects.make();
    ASSERT_TRUE(bag.putObjToBag(extra, ET_ITEM));
    // The 201st object finds all 200 slots taken, so the capacity rises by 100 and the object gets
    // the first new slot, 200.
    EXPECT_EQ(bag.GetCapacity(ET_ITEM), 300);
    EXPECT_EQ(extra->GetBagPos(), 200);
    EXPECT_EQ(bag.getObj(200, ET_ITEM), extra);

    // Slot 5 is emptied before slot 2, so the order of reuse shows: handing out the lowest or the
    // latest freed slot would give a slot 2.
    bag.removeObjFromBag(objects.all[5].get(), ET_ITEM);
    bag.removeObjFromBag(objects.all[2].get(), ET_ITEM);
    EXPECT_EQ(bag.getObj(5, ET_ITEM), nullptr);
    CGameObject* a = objects.make();
    CGameObject* b = objects.make();
    ASSERT_TRUE(bag.putObjToBag(a, ET_ITEM));
    ASSERT_TRUE(bag.putObjToBag(b, ET_ITEM));
    EXPECT_EQ(a->GetBagPos(), 5);
    EXPECT_EQ(b->GetBagPos(), 2);
    // Slots 0 to 200 have each been used, which makes 201; filling 5 and 2 again does not raise
    // the mark.
    EXPECT_EQ(bag.GetHighWater(ET_ITEM), 201);
    // Kinds do not share slots.
    CGameObject* hero = objects.make();
    ASSERT_TRUE(bag.putObjToBag(hero, ET_HERO));
    EXPECT_EQ(hero->GetBagPos(), 0);
}

TEST(Bag, OutOfRangeSlotsAndStaleObjectsChangeNothing) {
    CBag bag;
    Objects objects;
    CGameObject* held = objects.make();
    ASSERT_TRUE(bag.putObjToBag(held, ET_ITEM));
    // 32767 is one past the highest slot a kind can have, and 70000 does not fit in 16 bits: cut
    // down, it would become 4464.
    for (int slot : {-1, 1, 199, 32767, 70000}) {
        SCOPED_TRACE(slot);
        bag.removeObj(slot, ET_ITEM);
        EXPECT_EQ(bag.getObj(slot, ET_ITEM), nullptr);
    }
    for (int kind : {-1, 6, 127}) {
        EXPECT_FALSE(bag.putObjToBag(objects.make(), kind));
        EXPECT_EQ(bag.getObj(0, kind), nullptr);
    }
    // An object whose slot number now belongs to another must not empty that slot.
    CGameObject stale(ET_ITEM);
    stale.SetBagPos(0);
    bag.removeObjFromBag(&stale, ET_ITEM);
    EXPECT_EQ(bag.getObj(0, ET_ITEM), held);
    bag.removeObjFromBag(held, ET_ITEM);
    bag.removeObjFromBag(held, ET_ITEM);  // twice: the slot is freed once
    CGameObject* next = objects.make();
    CGameObject* after = objects.make();
    ASSERT_TRUE(bag.putObjToBag(next, ET_ITEM));
    ASSERT_TRUE(bag.putObjToBag(after, ET_ITEM));
    // Had the second removal freed slot 0 again, both objects would be given slot 0.
    EXPECT_EQ(next->GetBagPos(), 0);
    EXPECT_EQ(after->GetBagPos(), 1);
}

TEST(Bag, AKindNeverExceedsTheSixteenBitSlotRange) {
    CBag bag;
    Objects objects;
    for (int i = 0; i < CBag::kMaxSlots; ++i) ASSERT_TRUE(bag.putObjToBag(objects.make(), ET_FRIEND)) << i;
    // Growth by whole hundreds would go from 32700 to 32800, so the last step is cut to 32767,
    // with slots 0 to 32766.
    EXPECT_EQ(bag.GetCapacity(ET_FRIEND), CBag::kMaxSlots);
    EXPECT_EQ(objects.all.back()->GetBagPos(), 32766);
    CGameObject* refused = objects.make();
    EXPECT_FALSE(bag.putObjToBag(refused, ET_FRIEND));
    EXPECT_EQ(refused->GetBagPos(), kNoPosition);
    // A freed slot is still given out at the limit.
    bag.removeObj(100, ET_FRIEND);
    EXPECT_TRUE(bag.putObjToBag(refused, ET_FRIEND));
    EXPECT_EQ(refused->GetBagPos(), 100);
}

TEST(Bag, QualitySetsSelectEveryQualityWhenEmpty) {
    EXPECT_EQ(EncodeQuality2Tag({}), 0x7fff);
    // Neither 40 nor -1 sets a bit, so this set counts as empty.
    EXPECT_EQ(EncodeQuality2Tag({40, -1}), 0x7fff);
    // Quality q sets bit q: 2 + 8 = 10.
    EXPECT_EQ(EncodeQuality2Tag({1, 3}), 0b1010);
}

}  // namespace
