// The Decompose list and its confirmation: the rune refund and its icon, Decompose asking first,
// Yes sending the ticked pieces, and the reply's three records raising piles (never past
// 65,535) or making items, shown in the fly-in, with short replies ignored.
#include <gtest/gtest.h>

#include "Data/doc/EquipData.h"
#include "Data/doc/GameDataManager.h"
#include "engine/ui/image_view.h"
#include "picker_fixture.h"

namespace equippickertest {
namespace {

using LoginLayouts::FindWidget;

// Item ids that have rows in the sample tables. The refund tests need real rows, because a reply
// record whose item id has no row makes no item.
constexpr int kRefineStone = 60201;
constexpr int kTonic = 60001;
constexpr int kSunstone = 60101;

// Fixture for the Decompose list with two loose pieces in the player's bag. Tests open the list,
// send the request with decomposeBoth, then feed an answer built from record() calls through
// reply().
class FenJie : public PickerTest {
protected:
    void SetUp() override {
        PickerTest::SetUp();
        // No owner is passed, so neither piece is worn by a hero. The unique ids differ because
        // the request names pieces by unique id.
        first_ = ownPiece(40005, 201);
        second_ = ownPiece(40010, 202);
        ASSERT_TRUE(first_ && second_);
    }
    // Runs one frame before reading the static instance. The result is null if the pop-up did not
    // open, so callers assert on it first.
    CEquipFenJieSelectLayer* open() {
        OpenPopup(kEquipFenJiePopup);
        frame(0.01f);
        return CEquipFenJieSelectLayer::Instance();
    }
    // Tick both, Decompose, Yes: the request goes out.
    void decomposeBoth() {
        CEquipFenJieSelectLayer* list = CEquipFenJieSelectLayer::Instance();
        // A failed ASSERT returns from this helper alone, and the calling test carries on after
        // it.
        ASSERT_NE(list, nullptr);
        // second_ is ticked before first_ on purpose: the request lists ids in tick order, and a
        // later check expects 202 before 201.
        tick(list, second_);
        tick(list, first_);
        tap(FindWidget(list->getLayoutRoot(), EquipFenJieLayout::kFenJieBtn));
        frame(0.01f);
        ASSERT_NE(CFenJieTipsLayer::Instance(), nullptr);
        EXPECT_EQ(sentCount(15, 7), 0);  // asked first
        tap(FindWidget(CFenJieTipsLayer::Instance()->getLayoutRoot(), FenJieTipsLayout::kYesBtn));
        frame(0.01f);
        EXPECT_EQ(CFenJieTipsLayer::Instance(), nullptr);
    }
    // Appends one 12-byte reply record: an 8-byte unique id, a 2-byte item id and a 2-byte count,
    // low byte first. Item 60001 is 0xEA61, so it goes out as 0x61, 0xEA.
    static void record(std::vector<uint8_t>& out, uint64_t uniqueId, uint16_t itemId, uint16_t count) {
        putU64(out, uniqueId);
        out.push_back(static_cast<uint8_t>(itemId));
        out.push_back(static_cast<uint8_t>(itemId >> 8));
        out.push_back(static_cast<uint8_t>(count));
        out.push_back(static_cast<uint8_t>(count >> 8));
    }
    // Hands the payload straight to the handler for message 15,7, then runs a frame so the screens
    // can act on it before the test looks.
    void reply(const std::vector<uint8_t>& payload) {
        dmtest::ReceivedPacket packet(15, 7, payload);
        GameNet::Recv_NGE_GS_EQUIP_FenJie(packet.get());
        frame(0.01f);
    }

    // The player owns both pieces. An accepted reply takes them away from the player, so anything
    // needed from them afterwards has to be read before it.
    Data::CEquip *first_ = nullptr, *second_ = nullptr;
};

TEST_F(FenJie, RowsShowTheRuneRefundWithTheRuneItemsPicture) {
    CEquipFenJieSelectLayer* list = open();
    ASSERT_NE(list, nullptr);
    CEquipSelectListItem* cell = cellOf(list, first_);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(text(cell->layoutRoot(), SelectEquipItemLayout::kPrice), std::to_string(first_->GetSellFuShiPrice()));
    auto* icon = LoginLayouts::Find<eng::ui::ImageView>(cell->layoutRoot(), SelectEquipItemLayout::kPriceIcon);
    ASSERT_NE(icon, nullptr);
    const SItemBaseData* rune = tables_->m_ItemBaseData.GetItemBaseByID(kRefineStone);
    ASSERT_NE(rune, nullptr);
    char path[64];
    // The picture id is padded to three digits, so an id of 7 would give pic_fushi_007.png.
    std::snprintf(path, sizeof path, "json/texture/pic/pic_fushi_%03d.png", rune->GetPicId());
    EXPECT_EQ(icon->getTextureFile(), path);
}

TEST_F(FenJie, DecomposeWithNothingTickedAsksNothingAndNoSendsNothing) {
    CEquipFenJieSelectLayer* list = open();
    ASSERT_NE(list, nullptr);
    tap(FindWidget(list->getLayoutRoot(), EquipFenJieLayout::kFenJieBtn));
    frame(0.01f);
    EXPECT_EQ(CFenJieTipsLayer::Instance(), nullptr);
    tick(list, first_);
    tap(FindWidget(list->getLayoutRoot(), EquipFenJieLayout::kFenJieBtn));
    frame(0.01f);
    ASSERT_NE(CFenJieTipsLayer::Instance(), nullptr);
    tap(FindWidget(CFenJieTipsLayer::Instance()->getLayoutRoot(), FenJieTipsLayout::kNoBtn));
    frame(0.01f);
    EXPECT_EQ(CFenJieTipsLayer::Instance(), nullptr);
    EXPECT_EQ(sentCount(15, 7), 0);
    // Answering No keeps the selection: the shared list still holds the bag slot of first_, so the
    // player can press Decompose again.
    EXPECT_EQ(g_ChooseHeroIndexList, slots({first_}));
}

TEST_F(FenJie, TheReplysRecordsRaisePilesOrMakeItemsAndShowInTheFlyIn) {
    // Points the bag screen at the recording fake so that its refresh can be counted. TearDown
    // clears the pointer.
    g_pEquipBagLayer = &bag_;
    Data::CItem* held = Data::g_player.AddNewItem(kTonic, 900, 3);
    // Five below the 16-bit limit, so the 10 added later would reach 65,540. Without the clamp a
    // 16-bit count would wrap round to 4.
    Data::CItem* nearlyFull = Data::g_player.AddNewItem(kSunstone, 901, 65530);
    ASSERT_TRUE(held && nearlyFull);
    CEquipFenJieSelectLayer* list = open();
    ASSERT_NE(list, nullptr);
    decomposeBoth();
    const homebarstest::SSent* sent = lastSent(15, 7);
    ASSERT_NE(sent, nullptr);
    // The payload is a count byte of 2 followed by two 8-byte ids, 17 bytes in all, in the order
    // the pieces were ticked.
    EXPECT_EQ(sent->payload, idList({second_, first_}));
    // Copied now because the reply removes both pieces, and the pointers must not be read after
    // that.
    const uint64_t firstId = first_->GetUniqueID(), secondId = second_->GetUniqueID();

    std::vector<uint8_t> payload;
    record(payload, 910, kTonic, 5);
    // A count of zero must neither create an item nor take a place in the fly-in.
    record(payload, 911, kRefineStone, 0);  // empty
    record(payload, 912, kSunstone, 10);
    reply(payload);
    // The pile held 3 and the record adds 5. The record's unique id, 910, differs from the pile's
    // 900, so the pile is matched by item id.
    EXPECT_EQ(held->GetPileNum(), 8);
    EXPECT_EQ(nearlyFull->GetPileNum(), 65535);
    EXPECT_EQ(Data::g_player.GetBag().getItemInBagById(kRefineStone), nullptr);
    ASSERT_EQ(flyIns_.size(), 1u);
    // Three records arrived, but the empty one is left out, so the sunstone moves up to index 1.
    ASSERT_EQ(flyIns_[0].size(), 2u);
    EXPECT_EQ(flyIns_[0][0].byKind, 2);
    EXPECT_EQ(flyIns_[0][0].wId, kTonic);
    EXPECT_EQ(flyIns_[0][0].dwCount, 5u);
    EXPECT_EQ(flyIns_[0][1].wId, kSunstone);
    EXPECT_EQ(Data::g_player.GetEquip(firstId), nullptr);
    EXPECT_EQ(Data::g_player.GetEquip(secondId), nullptr);
    EXPECT_EQ(bag_.refreshes, 1);
    EXPECT_TRUE(g_ChooseHeroIndexList.empty());
    // The pop-up stays, its list read again.
    ASSERT_EQ(CEquipFenJieSelectLayer::Instance(), list);
    // The player's two loose pieces are gone, so the same pop-up now lists nothing.
    EXPECT_TRUE(list->pieces().empty());

    // A second reply has no request of its own.
    reply(payload);
    // Applying the records again would have made this 13. The handler needs a request still
    // waiting for its answer.
    EXPECT_EQ(held->GetPileNum(), 8);
    EXPECT_EQ(flyIns_.size(), 1u);
}

TEST_F(FenJie, ANewItemIsMadeAndAnItemWithoutARowOrARefusedOneIsSkipped) {
    // Occupies unique id 923 beforehand, so that the third record below collides with an item the
    // player already holds.
    ASSERT_NE(Data::g_player.AddNewItem(kTonic, 923, 1), nullptr);
    CEquipFenJieSelectLayer* list = open();
    ASSERT_NE(list, nullptr);
    decomposeBoth();
    std::vector<uint8_t> payload;
    record(payload, 920, kRefineStone, 4);
    record(payload, 921, 59999, 2);  // no such item row
    record(payload, 923, kSunstone, 2);  // the unique id of the tonic: refused by the player
    reply(payload);
    // No refine stone was held, so there is no pile to raise: the record becomes a new item with
    // its own unique id and count.
    Data::CItem* stones = Data::g_player.GetBag().getItemInBagById(kRefineStone);
    ASSERT_NE(stones, nullptr);
    EXPECT_EQ(stones->GetPileNum(), 4);
    EXPECT_EQ(stones->GetUniqueID(), 920u);
    EXPECT_EQ(Data::g_player.GetItem(921), nullptr);
    EXPECT_EQ(Data::g_player.GetBag().getItemInBagById(kSunstone), nullptr);
    ASSERT_NE(Data::g_player.GetItem(923), nullptr);
    // The refused record must leave the holder of the id untouched, so 923 is still the tonic.
    EXPECT_EQ(Data::g_player.GetItem(923)->GetID(), kTonic);
    ASSERT_EQ(flyIns_.size(), 1u);
    // The two skipped records are also absent from the fly-in, which shows just what was really
    // gained.
    ASSERT_EQ(flyIns_[0].size(), 1u);
    EXPECT_EQ(flyIns_[0][0].wId, kRefineStone);
}

TEST_F(FenJie, AShortReplyIsIgnored) {
    CEquipFenJieSelectLayer* list = open();
    ASSERT_NE(list, nullptr);
    decomposeBoth();
    std::vector<uint8_t> payload;
    record(payload, 930, kTonic, 5);
    record(payload, 931, kTonic, 5);
    record(payload, 932, kTonic, 5);
    // Three records need 36 bytes. The first two are still complete here, yet nothing from them
    // may be applied, and the pieces must stay with the player.
    payload.pop_back();  // 35 bytes
    reply(payload);
    EXPECT_EQ(Data::g_player.GetBag().getItemInBagById(kTonic), nullptr);
    EXPECT_NE(Data::g_player.GetEquip(first_->GetUniqueID()), nullptr);
    EXPECT_TRUE(flyIns_.empty());
}

TEST_F(FenJie, ReturnLeavesNothingBehind) {
    // Taken before the list opens, so the later comparison also catches handlers left by the
    // list's rows or its filter.
    const size_t before = touchHandlers();
    CEquipFenJieSelectLayer* list = open();
    ASSERT_NE(list, nullptr);
    // Opens the quality filter first, so that Return has to clear away the filter together with
    // the list.
    tap(FindWidget(list->getLayoutRoot(), EquipFenJieLayout::kFilterBtn));
    frame(0.01f);
    ASSERT_NE(list->filter()->getParent(), nullptr);
    list->ReturnBtn();
    frame(0.01f);
    EXPECT_EQ(g_pEquipFenJieLayer, nullptr);
    EXPECT_EQ(touchHandlers(), before);
    EXPECT_TRUE(scene_->getFirstNode()->getChildren().empty());
}

}  // namespace
}  // namespace equippickertest
