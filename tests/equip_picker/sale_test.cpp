// The Sell list: unworn pieces only, the total and count moving with the ticks, the quality
// filter listing and ticking its qualities, the request in tick order and never past 255
// pieces, and the reply destroying exactly the pieces the request named.
#include <gtest/gtest.h>

#include "picker_fixture.h"

namespace equippickertest {
namespace {

using LoginLayouts::FindWidget;

// One piece is worn and four are free, so 4 in the list against 5 in the player shows what was
// left out. The player owns the pieces and these are plain pointers: once a sale or DestoryEquip
// has removed a piece, its pointer must not be read again.
class Sale : public PickerTest {
protected:
    void SetUp() override {
        PickerTest::SetUp();
        hero_ = ownHero(30101, 100);
        ASSERT_NE(hero_, nullptr);
        worn_ = ownPiece(40001, 200, 0, hero_);
        // Sample sell prices: 40009 100 (quality 1), 40002 500 (2), 40012 2500 (3), 40006 1500 (4).
        cheap_ = ownPiece(40009, 201);
        mid_ = ownPiece(40002, 202);
        blue_ = ownPiece(40012, 203);
        purple_ = ownPiece(40006, 204);
        ASSERT_TRUE(worn_ && cheap_ && mid_ && blue_ && purple_);
    }
    // Returns null when no Sell list came up, so a test asserts the result before it uses gold(),
    // count() or sell(), which read Instance() without a check.
    CEquipSaleSelectLayer* open() {
        OpenPopup(kEquipSalePopup);
        frame(0.01f);
        return CEquipSaleSelectLayer::Instance();
    }
    std::string gold() const { return text(CEquipSaleSelectLayer::Instance()->getLayoutRoot(), EquipSaleLayout::kGold); }
    std::string count() const { return text(CEquipSaleSelectLayer::Instance()->getLayoutRoot(), EquipSaleLayout::kCount); }
    // Ticks the filter's boxes of these qualities (2, 3, 4) and presses its OK.
    void filterOn(std::initializer_list<int> qualities) {
        // A failed ASSERT leaves only this helper; the calling test goes on and its own checks
        // then run on an unfiltered list.
        CEquipSaleSelectLayer* sale = CEquipSaleSelectLayer::Instance();
        ASSERT_NE(sale, nullptr);
        tap(FindWidget(sale->getLayoutRoot(), EquipSaleLayout::kFilterBtn));
        frame(0.01f);
        QualityFilterLayer* filter = sale->filter();
        ASSERT_NE(filter, nullptr);
        ASSERT_NE(filter->getParent(), nullptr);
        // The boxes start at quality 2: qualities 3 and 4 are boxes 1 and 2, and quality 1 has
        // none, as its index would be -1.
        for (int q : qualities) filter->box(q - 2)->setSelectedState(true);
        filter->OnBtn_OK_Click();
        frame(0.01f);
    }
    void sell() {
        tap(FindWidget(CEquipSaleSelectLayer::Instance()->getLayoutRoot(), EquipSaleLayout::kSellBtn));
        frame(0.01f);
    }

    Data::CHero* hero_ = nullptr;
    Data::CEquip *worn_ = nullptr, *cheap_ = nullptr, *mid_ = nullptr, *blue_ = nullptr, *purple_ = nullptr;
};

TEST_F(Sale, ListsOnlyUnwornPiecesAndTicksMoveTheTotalAndTheCount) {
    CEquipSaleSelectLayer* sale = open();
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->pieces().size(), 4u);
    EXPECT_EQ(cellOf(sale, worn_), nullptr);
    EXPECT_EQ(gold(), "0");
    EXPECT_EQ(count(), "0");
    CEquipSelectListItem* cell = cellOf(sale, mid_);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(text(cell->layoutRoot(), SelectEquipItemLayout::kPrice), "500");
    EXPECT_FALSE(FindWidget(cell->layoutRoot(), SelectEquipItemLayout::kOwner)->isVisible());
    struct SStep {
        const Data::CEquip* piece;
        const char* gold;
        const char* count;
    };
    // The total runs 100, 100 + 500 = 600, 600 + 1500 = 2100; the second tick of mid_ takes it off
    // again, 2100 - 500 = 1600, and the count falls from 3 to 2.
    const SStep steps[] = {{cheap_, "100", "1"}, {mid_, "600", "2"}, {purple_, "2100", "3"}, {mid_, "1600", "2"}};
    for (const SStep& s : steps) {
        tick(sale, s.piece);
        EXPECT_EQ(gold(), s.gold);
        EXPECT_EQ(count(), s.count);
    }
    // Taking mid_ out of the middle leaves the other two in the order they were ticked.
    EXPECT_EQ(g_ChooseHeroIndexList, slots({cheap_, purple_}));
}

TEST_F(Sale, TheFilterListsAndTicksItsQualitiesAndChoosingNoneKeepsTheTicks) {
    CEquipSaleSelectLayer* sale = open();
    ASSERT_NE(sale, nullptr);
    // Qualities 3 and 4 are the 2500 and the 1500 piece, 4000 together, ticked without a tap on
    // either cell.
    filterOn({3, 4});
    ASSERT_EQ(sale->pieces().size(), 2u);
    EXPECT_TRUE(ticked(sale, blue_));
    EXPECT_TRUE(ticked(sale, purple_));
    EXPECT_EQ(gold(), "4000");
    EXPECT_EQ(count(), "2");
    filterOn({});
    EXPECT_EQ(g_ChooseHeroIndexList.size(), 2u);
    EXPECT_EQ(gold(), "4000");
}

TEST_F(Sale, SellSendsTheTickedPiecesInTickOrderAndTheReplyDestroysThem) {
    // The reply refreshes the bag through this global, so the fixture's bag has to be in place
    // before the reply to count it.
    g_pEquipBagLayer = &bag_;
    CEquipSaleSelectLayer* sale = open();
    ASSERT_NE(sale, nullptr);
    tick(sale, purple_);
    tick(sale, cheap_);
    sell();
    const homebarstest::SSent* sent = lastSent(15, 2);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->payload, idList({purple_, cheap_}));
    // The ids are read now because the reply destroys both pieces and leaves their pointers
    // dangling.
    const uint64_t purpleId = purple_->GetUniqueID(), cheapId = cheap_->GetUniqueID();
    // A tick after the request is not part of it.
    tick(sale, mid_);
    // The reply carries no ids, so what it destroys must come from what was kept when the request
    // went out, not from the ticks as they stand now; mid_ tells the two apart.
    dmtest::ReceivedPacket packet(15, 2, {});
    GameNet::Recv_NGE_GS_EQUIP_SELL(packet.get());
    frame(0.01f);
    EXPECT_EQ(Data::g_player.GetEquip(purpleId), nullptr);
    EXPECT_EQ(Data::g_player.GetEquip(cheapId), nullptr);
    EXPECT_NE(Data::g_player.GetEquip(mid_->GetUniqueID()), nullptr);
    EXPECT_EQ(bag_.refreshes, 1);
    EXPECT_EQ(g_pEquipSaleLayer, nullptr);
    EXPECT_EQ(overlays<CEquipSaleSelectLayer>(), 0);
    EXPECT_TRUE(g_ChooseHeroIndexList.empty());
    EXPECT_EQ(touchHandlers(), handlersBefore_);
}

TEST_F(Sale, NothingTickedSendsNothingAndAReplyWithNoSalePendingChangesNothing) {
    CEquipSaleSelectLayer* sale = open();
    ASSERT_NE(sale, nullptr);
    sell();
    EXPECT_EQ(sentCount(15, 2), 0);
    // With no request sent, the same reply must find nothing to remove: the list stays open and
    // all five pieces remain, the worn one included.
    dmtest::ReceivedPacket packet(15, 2, {});
    GameNet::Recv_NGE_GS_EQUIP_SELL(packet.get());
    frame(0.01f);
    EXPECT_EQ(CEquipSaleSelectLayer::Instance(), sale);
    EXPECT_EQ(Data::g_player.GetObjectCount(Data::ET_EQUIP), 5u);
}

TEST_F(Sale, ReturnEmptiesTheTicksAndReopeningShowsNone) {
    CEquipSaleSelectLayer* sale = open();
    ASSERT_NE(sale, nullptr);
    tick(sale, cheap_);
    // The ticks live in a global list that outlasts the layer, so leaving has to empty it, or the
    // reopened list would start with cheap_ ticked and its 100 in the total.
    tap(FindWidget(sale->getLayoutRoot(), EquipSaleLayout::kReturnBtn));
    frame(0.01f);
    EXPECT_EQ(g_pEquipSaleLayer, nullptr);
    EXPECT_TRUE(g_ChooseHeroIndexList.empty());
    EXPECT_EQ(touchHandlers(), handlersBefore_);
    sale = open();
    ASSERT_NE(sale, nullptr);
    EXPECT_FALSE(ticked(sale, cheap_));
    EXPECT_EQ(gold(), "0");
}

TEST_F(Sale, WithNoUnwornPieceTheListIsEmptyAndTheFilterStillOpens) {
    // Only the worn piece is left, so the player still owns equipment while the list has nothing
    // to show.
    for (Data::CEquip* piece : {cheap_, mid_, blue_, purple_}) ASSERT_TRUE(Data::g_player.DestoryEquip(piece));
    CEquipSaleSelectLayer* sale = open();
    ASSERT_NE(sale, nullptr);
    EXPECT_TRUE(sale->pieces().empty());
    EXPECT_EQ(sale->table()->cellAtIndex(0), nullptr);
    tap(FindWidget(sale->getLayoutRoot(), EquipSaleLayout::kFilterBtn));
    frame(0.01f);
    ASSERT_NE(sale->filter(), nullptr);
    EXPECT_NE(sale->filter()->getParent(), nullptr);
}

TEST_F(Sale, NoRequestCarriesMoreThan255Pieces) {
    // 257 unworn pieces of quality 2: mid_ and 256 more.
    for (uint64_t id = 1000; id < 1000 + 256; ++id) ASSERT_NE(ownPiece(40002, id), nullptr);
    CEquipSaleSelectLayer* sale = open();
    ASSERT_NE(sale, nullptr);
    filterOn({2});
    ASSERT_EQ(sale->pieces().size(), 257u);
    // The filter lists all 257 pieces but stops ticking at 255, the largest number the request's
    // one-byte count can hold.
    EXPECT_EQ(g_ChooseHeroIndexList.size(), 255u);
    EXPECT_EQ(gold(), std::to_string(255 * 500));
    // The top of the table shows the two left unticked; ticking one is refused with a tip.
    Data::CEquip* top = sale->pieces().back();
    ASSERT_FALSE(ticked(sale, top));
    tick(sale, top);
    EXPECT_FALSE(ticked(sale, top));
    EXPECT_EQ(g_ChooseHeroIndexList.size(), 255u);
    EXPECT_EQ(count(), "255");
    sell();
    const homebarstest::SSent* sent = lastSent(15, 2);
    ASSERT_NE(sent, nullptr);
    // One count byte and 8 bytes for each id: 1 + 8 x 255 = 2041.
    ASSERT_EQ(sent->payload.size(), 1u + 8u * 255u);
    EXPECT_EQ(sent->payload[0], 255);
}

}  // namespace
}  // namespace equippickertest
