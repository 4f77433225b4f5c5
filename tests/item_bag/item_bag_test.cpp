// The item bag on the sample tables: the Stamina Draught 60302 (a consumable of 60 stamina) and
// the Gold Pouch 60301 (a box) carry the use mark; the tonics 60001..60003, the stones and the
// scrolls do not.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "Data/doc/EquipData.h"
#include "Data/role/Bag.h"
#include "Data/role/Item.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/AwardFunctions.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/GameReplyHandlers.h"
#include "GameLogic/NetMsg/NetMsgId.h"
#include "UI/Item/ItemBagLayouts.h"
#include "UI/Item/ItemBagScreens.h"
#include "UI/Item/ItemListItem.h"
#include "UI/Item/ItemListLayer.h"
#include "UI/Item/ItemUse.h"
#include "UI/Item/UseTipsLayer.h"
#include "UI/Seams/HeroItemSeams.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/text_widgets.h"
#include "home_bars/home_fixture.h"
#include "test_support/received_packet.h"

namespace itembagtest {
namespace {

using namespace Dunmarrow;
using LoginLayouts::FindWidget;

constexpr int kStamina = 60302, kBox = 60301, kTonic = 60001;

// Runs the bag against a fresh player with 10 stamina. Tests give items, open the bag, call the
// buttons' touch handlers directly, read the requests from sent_ and feed replies straight to the
// network handlers. The award pop-up is replaced by a recorder, so its contents can be checked
// without showing it.
class ItemBag : public homebarstest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        connected_ = true;
        // The player is a global, so items left by an earlier test would show up in the list
        // without this. Level and stamina are set after Init.
        Data::g_player.Release();
        Data::g_player.Init();
        Data::g_player.GetMutablePlayerData().wLevel = 30;
        Data::g_player.GetMutablePlayerData().dwTili = 10;
        RegisterItemBagScreen();
        RegisterPopupFactory(kDropItemFlyPopup, [this](const std::any& argument) {
            // The pointer form of any_cast gives null for another type, so an argument that is not
            // an award list is not recorded. The lambda holds this, which is why TearDown clears
            // the factories.
            if (const auto* list = std::any_cast<std::vector<GameNet::SShowRaiseHero>>(&argument)) flyIns_.push_back(*list);
        });
    }
    void TearDown() override {
        // The screen goes, and a frame runs, before the player's items are released, so no open
        // bag outlives the data it lists.
        Game::CRootScene::ReleaseInterface(Game::UILT_ItemList);
        frame(0.01f);
        ClearPopupFactories();
        Data::g_player.Release();
        Data::g_player.Init();
        HomeTest::TearDown();
    }

    // Give the items first: one added while the bag is open needs a Refresh() before it has a row.
    CItemListLayer* openBag() {
        Game::CRootScene::OpenInterface(Game::UILT_ItemList);
        frame(0.01f);
        return CItemListLayer::Instance();
    }
    // The id names the kind of item, the unique id this one pile. GetItem and the use request go
    // by the unique id.
    static Data::CItem* give(int id, uint64_t uniqueId, uint32_t pile) { return Data::g_player.AddNewItem(id, uniqueId, pile); }
    // The row showing `item`, or null.
    static CItemListItem* rowOf(CItemListLayer* bag, const Data::CItem* item) {
        // Cell index and item index are the same. An item without a cell at the moment is passed
        // over, so null can also mean that its row is not loaded.
        for (unsigned i = 0; i < bag->items().size(); ++i) {
            eng::TableViewCell* cell = bag->table()->cellAtIndex(i);
            auto* row = cell ? dynamic_cast<CItemListItem*>(cell->getChildByTag(CItemListItem::kItemTag)) : nullptr;
            if (row && row->item() == item) return row;
        }
        return nullptr;
    }
    static eng::ui::Widget* useButton(CItemListItem* row) {
        return row ? FindWidget(row->layoutRoot(), ItemRowLayout::kUseBtn) : nullptr;
    }
    static eng::Vec2 centreOf(const eng::ui::Widget* widget) {
        return widget->convertToWorldSpace(eng::Vec2(widget->getSize().width / 2, widget->getSize().height / 2));
    }
    // A touch straight on the button: begun at its centre, moved by `drag`, ended at `end`.
    static void touch(eng::ui::Widget* button, const eng::Vec2& drag) {
        // A fatal assert in a helper leaves the helper and not the test, so a test goes on after a
        // null button; its later checks then fail as well.
        ASSERT_NE(button, nullptr);
        const eng::Vec2 start = centreOf(button);
        eng::Touch t;
        t.begin(0, start);
        button->onTouchBegan(&t);
        if (drag.x != 0 || drag.y != 0) {
            t.moveTo(start + drag);
            button->onTouchMoved(&t);
            // The finger comes back to the start before it lifts, so the end point is the button's
            // centre with or without a drag. What tells a drag from a press is then the distance
            // moved on the way.
            t.moveTo(start);
        }
        button->onTouchEnded(&t);
    }
    static void press(eng::ui::Widget* button) { touch(button, eng::Vec2(0, 0)); }
    // A touch straight on the button, the row moved first so that the button's centre lies at `at`.
    static void touchAt(eng::Node* row, eng::ui::Widget* button, const eng::Vec2& at) {
        // Shifts the row by the gap between the wanted point and the button's present centre; the
        // button moves with it. A world distance is added to a local position, which holds as long
        // as no ancestor is scaled or turned.
        row->setPosition(row->getPosition() + (at - centreOf(button)));
        touch(button, eng::Vec2(0, 0));
    }
    static eng::ui::Widget* tipsWidget(const char* path) {
        return g_pUseTipsLayer ? FindWidget(g_pUseTipsLayer->getLayoutRoot(), path) : nullptr;
    }
    static std::string tipsText(const char* path) {
        auto* label = dynamic_cast<eng::ui::Label*>(tipsWidget(path));
        // The marker makes a comparison fail with a readable text when the pop-up or the label is
        // not there.
        return label ? label->getStringValue() : "<none>";
    }
    // Keeps both kinds of use request, NET_GS_ITEM_USE and NET_GS_ITEM_BOX, since they share this
    // type; the tests tell them apart by id.
    std::vector<homebarstest::SSent> uses() const {
        std::vector<homebarstest::SSent> found;
        for (const auto& s : sent_)
            if (s.type == GameNet::NMT_GS_ITEM) found.push_back(s);
        return found;
    }
    // The request's nine bytes: the unique id in eight, low byte first, then the count. For 9101
    // (0x238D) and 1 that is 8D 23, six zeros and 01.
    static std::vector<uint8_t> useBytes(uint64_t id, uint8_t count) {
        std::vector<uint8_t> b;
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(id >> (8 * i)));
        b.push_back(count);
        return b;
    }
    // The reply has an empty body and names no item. Which pile shrinks, and by how much, comes
    // from the pending use the bag has kept.
    static void replyUse() {
        dmtest::ReceivedPacket packet(GameNet::NMT_GS_ITEM, GameNet::NET_GS_ITEM_USE, {});
        GameNet::Recv_NET_GS_ITEM_USE(packet.get());
    }
    static uint32_t stamina() { return Data::g_player.GetPlayerData().dwTili; }

    // One entry for each time the pop-up was raised, holding the awards it was given.
    std::vector<std::vector<GameNet::SShowRaiseHero>> flyIns_;
};

TEST_F(ItemBag, UsableItemsListAtTheTopWithTheirUseButtonAndTheSellButtonStaysHidden) {
    // Given out of order on purpose, so the list below can only come from sorting.
    give(kTonic, 9001, 5);
    give(kStamina, 9002, 250);
    give(60201, 9003, 2);
    give(kBox, 9004, 3);
    CItemListLayer* bag = openBag();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(g_pItemBagLayer, bag);
    EXPECT_TRUE(consoleHas("{CItemListLayer}: create now!"));
    // Element 0 is the lowest row: ascending keys put the marked items, higher ids first, on top.
    std::vector<int> ids;
    for (const Data::CItem* item : bag->items()) ids.push_back(item->GetID());
    EXPECT_EQ(ids, (std::vector<int>{kTonic, 60201, kBox, kStamina}));
    auto* count = LoginLayouts::Find<eng::ui::Label>(bag->getLayoutRoot(), ItemBagLayout::kCount);
    ASSERT_NE(count, nullptr);
    // Counts piles, not pieces: 4, although the piles hold 5 + 250 + 2 + 3 = 260.
    EXPECT_EQ(count->getStringValue(), "4");
    eng::ui::Widget* sell = FindWidget(bag->getLayoutRoot(), ItemBagLayout::kSellBtn);
    ASSERT_NE(sell, nullptr);
    EXPECT_FALSE(sell->isVisible());
    EXPECT_FALSE(sell->isTouchEnabled());

    for (const Data::CItem* item : bag->items()) {
        CItemListItem* row = rowOf(bag, item);
        ASSERT_NE(row, nullptr) << item->GetID();
        const bool usable = item->GetID() == kStamina || item->GetID() == kBox;
        EXPECT_EQ(useButton(row)->isVisible(), usable) << item->GetID();
        EXPECT_EQ(useButton(row)->isTouchEnabled(), usable) << item->GetID();
        auto* pile = LoginLayouts::Find<eng::ui::Label>(row->layoutRoot(), ItemRowLayout::kPile);
        EXPECT_EQ(pile->getStringValue(), std::to_string(item->GetPileNum()));
        // The label's anchor moves from 0.5 to 0.7 once the pile is above 100; here that is the
        // 250 draughts alone.
        EXPECT_FLOAT_EQ(pile->getAnchorPoint().x, item->GetPileNum() > 100 ? 0.7f : 0.5f) << item->GetID();
        EXPECT_NE(FindWidget(row->layoutRoot(), "2")->getChildByTag(501), nullptr) << "the quality frame";
    }
}

TEST_F(ItemBag, AConsumableOfPileOneIsUsedAtOnceAndTheReplyAddsItsStaminaAndRemovesIt) {
    give(kStamina, 9101, 1);
    give(kTonic, 9102, 1);
    CItemListLayer* bag = openBag();
    ASSERT_NE(bag, nullptr);
    // Taken before the press because the counter runs on; the check after the reply compares
    // against this value.
    const unsigned removals = NetDelayRemovals();
    press(useButton(rowOf(bag, Data::g_player.GetItem(9101))));
    ASSERT_EQ(uses().size(), 1u);
    EXPECT_EQ(uses()[0].id, GameNet::NET_GS_ITEM_USE);
    EXPECT_EQ(uses()[0].payload, useBytes(9101, 1));
    EXPECT_EQ(g_pUseTipsLayer, nullptr) << "a single item needs no count";
    EXPECT_TRUE(bag->HasPendingUse());

    replyUse();
    EXPECT_EQ(stamina(), 10u + 60u);
    EXPECT_EQ(Data::g_player.GetItem(9101), nullptr);
    EXPECT_EQ(bag->items().size(), 1u);
    EXPECT_FALSE(bag->HasPendingUse());
    EXPECT_GT(NetDelayRemovals(), removals) << "the waiting overlay goes";

    // A second reply finds nothing pending: nothing changes.
    replyUse();
    // The reply clears the pending use, so a repeated reply has no item to charge: 70 stays 70 and
    // the tonic is untouched.
    EXPECT_EQ(stamina(), 70u);
    EXPECT_EQ(Data::g_player.GetItem(9102)->GetPileNum(), 1);
}

TEST_F(ItemBag, ABoxOfPileThreeAtItsMaximumSendsThreeAndTheReplyFliesInTheAwards) {
    give(kBox, 9201, 3);
    CItemListLayer* bag = openBag();
    ASSERT_NE(bag, nullptr);
    press(useButton(rowOf(bag, Data::g_player.GetItem(9201))));
    // A pile above one opens the count pop-up first, and no request leaves until its Use button is
    // pressed.
    ASSERT_NE(g_pUseTipsLayer, nullptr);
    EXPECT_TRUE(uses().empty());
    EXPECT_EQ(tipsText(UseTipsLayout::kCount), "1");
    EXPECT_EQ(tipsText(UseTipsLayout::kPile), "3");
    press(tipsWidget(UseTipsLayout::kMaxBtn));
    EXPECT_EQ(tipsText(UseTipsLayout::kCount), "3");
    press(tipsWidget(UseTipsLayout::kUseBtn));
    frame(0.01f);
    EXPECT_EQ(g_pUseTipsLayer, nullptr) << "Use removes the pop-up";
    ASSERT_EQ(uses().size(), 1u);
    // A box goes out under its own message id but with the same nine-byte body as a consumable.
    EXPECT_EQ(uses()[0].id, GameNet::NET_GS_ITEM_BOX);
    EXPECT_EQ(uses()[0].payload, useBytes(9201, 3));

    // The box's awards: two Small Tonics (an item: kind 2, id, count, object id), then the bag.
    std::vector<uint8_t> awards = {1, 2, kTonic & 0xFF, kTonic >> 8, 2, 0, 0, 0};
    // The object id 0x77 fills eight bytes, low byte first. The item id above is sent the same
    // way: 60001 is 0xEA61, so 0x61 comes before 0xEA.
    for (int i = 0; i < 8; ++i) awards.push_back(i == 0 ? 0x77 : 0);
    dmtest::ReceivedPacket packet(GameNet::NMT_GS_ITEM, GameNet::NET_GS_ITEM_BOX, awards);
    GameNet::Recv_NET_GS_ITEM_BOX(packet.get());
    ASSERT_NE(Data::g_player.GetBag().getItemInBagById(kTonic), nullptr);
    EXPECT_EQ(Data::g_player.GetBag().getItemInBagById(kTonic)->GetPileNum(), 2);
    ASSERT_EQ(flyIns_.size(), 1u);
    // Two tonics are one award with a count of 2, so the list has one entry.
    EXPECT_EQ(flyIns_[0].size(), 1u);
    EXPECT_EQ(Data::g_player.GetItem(9201), nullptr) << "all three opened";
    ASSERT_EQ(bag->items().size(), 1u) << "only the tonics";
    EXPECT_EQ(stamina(), 10u) << "a box gives no stamina";
}

TEST_F(ItemBag, TheCountStaysBetweenOneAndTheSmallerOfThePileAndAHundred) {
    give(kStamina, 9301, 250);
    give(kBox, 9302, 7);
    OpenUseTipsLayer(Data::g_player.GetItem(9301));
    ASSERT_NE(g_pUseTipsLayer, nullptr);
    struct SStep {
        const char* button;
        int expected;
    } steps[] = {{UseTipsLayout::kMinusBtn, 1}, {UseTipsLayout::kPlusBtn, 2}, {UseTipsLayout::kMaxBtn, 100},
                 {UseTipsLayout::kPlusBtn, 100}, {UseTipsLayout::kMinusBtn, 99}};
    // The steps build on each other: minus stays at 1, plus gives 2, max gives the smaller of 250
    // and 100, plus stays at 100 and minus gives 99.
    for (const SStep& s : steps) {
        press(tipsWidget(s.button));
        EXPECT_EQ(g_iUseItemNum, s.expected) << s.button;
        EXPECT_EQ(tipsText(UseTipsLayout::kCount), std::to_string(s.expected)) << s.button;
    }
    // Opening it again for another pile starts over at 1, with that pile's maximum.
    OpenUseTipsLayer(Data::g_player.GetItem(9302));
    // The count is a global that still held 99 from the first pile, so opening has to reset it.
    EXPECT_EQ(g_iUseItemNum, 1);
    press(tipsWidget(UseTipsLayout::kMaxBtn));
    EXPECT_EQ(g_iUseItemNum, 7);
    press(tipsWidget(UseTipsLayout::kCloseBtn));
    frame(0.01f);
    EXPECT_EQ(g_pUseTipsLayer, nullptr);
    EXPECT_TRUE(uses().empty());
}

TEST_F(ItemBag, ADragOrAnEndInTheIgnoreRectangleSendsNothing) {
    give(kStamina, 9401, 1);
    CItemListLayer* bag = openBag();
    ASSERT_NE(bag, nullptr);
    CItemListItem* row = rowOf(bag, Data::g_player.GetItem(9401));
    eng::ui::Widget* use = useButton(row);
    ASSERT_NE(use, nullptr);
    // Empties the event queue so that the count checked below comes from these touches alone.
    EventSystem::clearEventMsgList();
    EventSystem::initializeEventMsgFunction();
    // Moving 36 points spoils the press while 30, tried at the end, does not, so the limit lies
    // between the two.
    touch(use, eng::Vec2(36, 0));
    // A row scrolled up under the bar: its button ends inside the ignore rectangle.
    const eng::Rect& ignore = bag->ignoreRect();
    touchAt(row, use, eng::Vec2(ignore.origin.x + 300, ignore.origin.y + 20));
    EXPECT_TRUE(uses().empty());
    EXPECT_FALSE(bag->HasPendingUse());
    // A touch that is refused as a use still raises its click event, one for the drag and one for
    // the end inside the rectangle.
    EXPECT_EQ(EventSystem::pendingEventMsgCount(), 2) << "only the two clicks";
    touchAt(row, use, eng::Vec2(ignore.origin.x + 300, ignore.origin.y - 20));
    // The row still stands where touchAt left it, below the rectangle. No reply has come in
    // between, so this also shows that a pending use does not block the next request.
    touch(use, eng::Vec2(30, 0));
    EXPECT_EQ(uses().size(), 2u) << "below the rectangle, and 30 points sideways, are presses";
}

TEST_F(ItemBag, UseWithTheConnectionDownOnlyRaisesTheDisconnectEvent) {
    give(kStamina, 9501, 1);
    CItemListLayer* bag = openBag();
    ASSERT_NE(bag, nullptr);
    connected_ = false;
    // Set to 0 first so that the 3 checked below must come from the press.
    GameNet::g_iGameNetStatus = 0;
    press(useButton(rowOf(bag, Data::g_player.GetItem(9501))));
    EXPECT_TRUE(uses().empty());
    EXPECT_FALSE(bag->HasPendingUse());
    EXPECT_EQ(GameNet::g_iGameNetStatus.load(), 3);
}

TEST_F(ItemBag, TheReplyLowersThePileNeverBelowZeroAndLooksTheItemUpAgain) {
    give(kStamina, 9601, 5);
    CItemListLayer* bag = openBag();
    ASSERT_NE(bag, nullptr);
    OpenUseTipsLayer(Data::g_player.GetItem(9601));
    press(tipsWidget(UseTipsLayout::kMaxBtn));
    press(tipsWidget(UseTipsLayout::kUseBtn));
    frame(0.01f);
    ASSERT_EQ(uses().size(), 1u);
    EXPECT_EQ(uses()[0].payload, useBytes(9601, 5));
    // Meanwhile the pile shrank (another reply): the reply takes what is left and no more.
    Data::g_player.GetItem(9601)->SetPileNum(2);
    replyUse();
    // Five were asked for and two are left, so the pile ends at nothing and the item is removed,
    // instead of the count going below zero.
    EXPECT_EQ(Data::g_player.GetItem(9601), nullptr);
    EXPECT_EQ(stamina(), 10u + 5u * 60u) << "the server gave what the request asked for";

    // A reply whose item is gone altogether still ends the request.
    give(kStamina, 9602, 1);
    // The draught was added while the bag was open, so without this there would be no row to
    // press.
    bag->Refresh();
    press(useButton(rowOf(bag, Data::g_player.GetItem(9602))));
    Data::g_player.DestoryItem(9602);
    replyUse();
    EXPECT_FALSE(bag->HasPendingUse());
    EXPECT_TRUE(bag->items().empty());
}

TEST_F(ItemBag, TheListKeepsItsScrollPlaceAfterAUse) {
    // Every sample item: more rows than the table shows.
    uint64_t id = 9700;
    // Eleven piles with unique ids 9701 to 9711, and the draught makes twelve. The assert stops
    // the test if the tables lack one of the items.
    for (int itemId : {60001, 60002, 60003, 60101, 60102, 60103, 60104, 60201, 60303, 60401, kBox})
        ASSERT_NE(give(itemId, ++id, 1), nullptr);
    ASSERT_NE(give(kStamina, 9799, 4), nullptr);
    CItemListLayer* bag = openBag();
    ASSERT_NE(bag, nullptr);
    CTableViewEX* table = bag->table();
    const eng::Vec2 lo = table->minContainerOffset(), hi = table->maxContainerOffset();
    ASSERT_LT(lo.y, hi.y) << "the list must scroll";
    // Halfway between the limits, so a reload that jumped to either end would be noticed.
    const eng::Vec2 place(0, (lo.y + hi.y) / 2);
    table->setContentOffset(place, false);
    // The pending use is set directly, without a press or a request, so the draught's row need not
    // be on screen. One of four is used: the row stays, the number of rows does not change and the
    // old offset remains valid.
    bag->SetPendingUse(Data::g_player.GetItem(9799), 1);
    replyUse();
    EXPECT_EQ(Data::g_player.GetItem(9799)->GetPileNum(), 3);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, place.y);
}

TEST_F(ItemBag, ARowWhoseItemWentSinceTheLastReloadSendsNothing) {
    give(kStamina, 9951, 1);
    CItemListLayer* bag = openBag();
    ASSERT_NE(bag, nullptr);
    CItemListItem* row = rowOf(bag, Data::g_player.GetItem(9951));
    ASSERT_NE(row, nullptr);
    eng::ui::Widget* use = useButton(row);
    Data::g_player.DestoryItem(9951);  // no reload in between
    // The row gives null as soon as the item is destroyed, without a reload. A stored pointer
    // would dangle here, so the press handler has to ask for the item anew and cope with null.
    EXPECT_EQ(row->item(), nullptr);
    press(use);
    EXPECT_TRUE(uses().empty());
    EXPECT_EQ(g_pUseTipsLayer, nullptr);
}

TEST_F(ItemBag, ReleasingTheScreenClearsItsSeamAndAReplyAfterwardsReachesNothing) {
    give(kStamina, 9901, 1);
    CItemListLayer* bag = openBag();
    ASSERT_NE(bag, nullptr);
    press(useButton(rowOf(bag, Data::g_player.GetItem(9901))));
    ASSERT_EQ(uses().size(), 1u);
    // The screen goes while its request is still unanswered, and the pending use goes with it. The
    // late reply must then neither add stamina nor take the item.
    Game::CRootScene::ReleaseInterface(Game::UILT_ItemList);
    frame(0.01f);
    EXPECT_EQ(g_pItemBagLayer, nullptr);
    EXPECT_TRUE(consoleHas("{CItemListLayer}: destroy now!"));
    replyUse();
    EXPECT_EQ(stamina(), 10u) << "no bag: the handler calls nothing";
    EXPECT_NE(Data::g_player.GetItem(9901), nullptr);
}

TEST_F(ItemBag, OnlyConsumablesAndBoxesAreSent) {
    Data::CItem* tonic = give(kTonic, 9801, 3);
    Data::CItem* draught = give(kStamina, 9802, 3);
    EXPECT_FALSE(ItemUse::SendUse(tonic, 1));
    EXPECT_FALSE(ItemUse::SendUse(draught, 0));
    EXPECT_FALSE(ItemUse::SendUse(draught, 101));
    EXPECT_TRUE(uses().empty());
    // The pile holds 3, yet 100 is accepted: SendUse checks the kind of item and the range 1 to
    // 100, not the pile. Keeping within the pile is up to the caller.
    EXPECT_TRUE(ItemUse::SendUse(draught, 100));
    ASSERT_EQ(uses().size(), 1u);
    EXPECT_EQ(uses()[0].payload.back(), 100);
    EXPECT_EQ(ItemUse::MaxCount(250), 100);
    // The lower limit holds even for an empty pile, so the pop-up's range never becomes empty.
    EXPECT_EQ(ItemUse::MaxCount(0), 1);
}

}  // namespace
}  // namespace itembagtest
