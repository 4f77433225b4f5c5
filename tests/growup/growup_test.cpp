// The growth-fund pop-up on the sample growth table (the price, then levels 10 to 50 and one
// of 160, whose claimed bit would fall outside the 32-bit word) beside the home side bar: the
// rows before and after the fund is bought, the level-20 claim on the wire and its reply, the
// bought push while open, and the lifetime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/doc/AchieveData.h"
#include "Data/role/Player.h"
#include "GameLogic/Net/GameReplyHandlers.h"
#include "NetWork/NetPacket.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/GrowUp/GrowUpItemLayer.h"
#include "UI/GrowUp/GrowUpLayer.h"
#include "UI/GrowUp/GrowUpLayouts.h"
#include "UI/GrowUp/GrowUpScreens.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Home/TopLayers.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/director.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widgets.h"
#include "home_bars/home_fixture.h"
#include "test_support/layout_lookups.h"
#include "test_support/popup_doors.h"

namespace growuptest {
namespace {

using namespace Dunmarrow;
using namespace GrowUpPictures;
using Bytes = std::vector<uint8_t>;

// Drives the growth-fund pop-up from the side bar button and checks its rows against the player's
// level, bought flag and claimed bits. Taps produce requests, emptyReply feeds the answers
// straight to the network handlers, and the tests then read the model and the rows. The player
// data is global, so each test begins at level 30 and TearDown resets it. The bar must be shown
// before open, which taps a button on it.
class GrowUpTest : public homebarstest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        connected_ = true;
        // Starts from an empty registry, so just the side bar's and the growth fund's own
        // factories are present.
        ClearPopupFactories();
        RegisterSideBar();
        RegisterGrowUpScreens();
        // Level 30 splits the table: the rows for 10, 20 and 30 are reached, those for 40 and 50
        // are not.
        role().wLevel = 30;
        home_ = eng::Node::create();
        // This reference is given back in TearDown, and it keeps the node valid until then
        // whatever happens to the scene.
        home_->retain();
        scene_->addChild(home_);
        ShowMainBottomLayer2(home_);
    }
    void TearDown() override {
        // The pop-up and the bar are released, and a frame is run, before the node that carries
        // them loses the test's reference.
        Game::CleanOtherGlobalInfo();
        frame(0.01f);
        ClearPopupFactories();
        home_->release();
        // The player outlives the test, so a level or claimed bit left here would change the rows
        // of the next one.
        role() = GameNet::_SSCPlayerData();
        HomeTest::TearDown();
    }
    static GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }

    CGrowUpLayer* open() {
        press(g_pSideBar->find(SideBarLayout::kGrowUpBtn));
        frame(0.01f);
        // Answers null when the tap opened nothing, so callers assert on the result.
        return g_pGrouplayer;
    }
    void press(eng::ui::Widget* button) {
        ASSERT_NE(button, nullptr);
        // The tap is dispatched at the button's centre in world coordinates, so it takes the same
        // path as a real touch.
        director()->getTouchDispatcher()->tap(
            button->convertToWorldSpace(eng::Vec2(button->getSize().width / 2, button->getSize().height / 2)));
    }
    // The row of cell `index`, scrolled into view.
    static CGrowUpItemLayer* row(CGrowUpLayer* layer, int index) {
        // This moves the view, so any check of the scroll position has to come before the next row
        // lookup.
        layer->tableView()->triggerViewIdx(index);
        eng::TableViewCell* cell = layer->tableView()->cellAtIndex(static_cast<unsigned>(index));
        return cell ? dynamic_cast<CGrowUpItemLayer*>(cell->getChildByTag(CGrowUpLayer::kRowTag)) : nullptr;
    }
    static eng::ui::Button* claimButton(CGrowUpLayer* layer, int index) {
        CGrowUpItemLayer* item = row(layer, index);
        return item ? dynamic_cast<eng::ui::Button*>(item->find(GrowUpItemLayout::kButton)) : nullptr;
    }
    // The picture of every cell's button, and whether it takes touches.
    static std::vector<std::pair<std::string, bool>> buttons(CGrowUpLayer* layer) {
        std::vector<std::pair<std::string, bool>> out;
        const unsigned n = layer->numberOfCellsInTableView(layer->tableView());
        for (unsigned i = 0; i < n; ++i) {
            eng::ui::Button* b = claimButton(layer, static_cast<int>(i));
            out.emplace_back(b ? b->getNormalTexture() : "<none>", b && b->isTouchEnabled());
        }
        return out;
    }
    std::vector<Bytes> requests(uint8_t type, uint8_t id) const {
        std::vector<Bytes> out;
        for (const homebarstest::SSent& s : sent_)
            if (s.type == type && s.id == id) out.push_back(s.payload);
        return out;
    }
    static void emptyReply(uint8_t type, uint8_t id, void (*handler)(Net::_SNetPacket*)) {
        // The buffer is aligned for the packet struct it is cast to. It is zeroed and has eight
        // spare bytes after the header, though the declared data length is 0.
        alignas(8) uint8_t buffer[Net::NM_PacketHeaderLen + 8] = {};
        auto* packet = reinterpret_cast<Net::_SNetPacket*>(buffer);
        packet->MsgType = type;
        packet->MsgId = id;
        packet->DataLen = 0;
        handler(packet);
    }

    eng::Node* home_ = nullptr;
};

using Rows = std::vector<std::pair<std::string, bool>>;

TEST_F(GrowUpTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(GrowUpLayouts::AllLayoutLookups()));
}

TEST_F(GrowUpTest, NotBoughtEveryRowIsOutOfReachWhateverTheLevel) {
    // Level 200 is above every row, even 160, so the missing purchase alone can keep the rows out
    // of reach.
    role().wLevel = 200;
    CGrowUpLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(buttons(layer), Rows(6, {kNotReached, false}));
    // The texts of the level-20 row and the hidden widgets.
    CGrowUpItemLayer* item = row(layer, 1);
    // Row 0 is level 10, so row 1 is level 20, whose reward is 300.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(dynamic_cast<eng::ui::Label*>(item->find(GrowUpItemLayout::kDiamondLabel))->getStringValue(), "300");
    EXPECT_EQ(dynamic_cast<eng::ui::Label*>(item->find(GrowUpItemLayout::kLevelLabel))->getStringValue(),
              Game::FormatGameString(113, {20}));
    EXPECT_EQ(dynamic_cast<eng::ui::Label*>(item->find(GrowUpItemLayout::kTextLabel))->getStringValue(),
              Game::FormatGameString(114, {20, 300}));
    EXPECT_FALSE(layer->find(GrowUpLayout::kInvestBtn)->isVisible());
    EXPECT_FALSE(layer->find(GrowUpLayout::kPriceLabel)->isVisible());
    // The price label is hidden but still filled, with the price from the table's first entry.
    EXPECT_EQ(dynamic_cast<eng::ui::Label*>(layer->find(GrowUpLayout::kPriceLabel))->getStringValue(), "1000");
}

TEST_F(GrowUpTest, TheLevelTwentyClaimSetsBitFourAndTheRowTurnsClaimed) {
    Data::g_player.SetGameFlag(CGrowUpData::kFundBoughtFlag, true);
    // The bits used here fit level / 5: level 10 is bit 2 and level 20 is bit 4. Level 160 would
    // need bit 32, one past the top bit of the word.
    role().wGrowUpState1 = 1u << 2;  // level 10 taken
    CGrowUpLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    // Level 30: 10 taken, 20 and 30 to claim, 40 and 50 not reached; 160 never (its bit is outside).
    EXPECT_EQ(buttons(layer), (Rows{{kClaimed, false}, {kClaim, true}, {kClaim, true}, {kNotReached, false},
                                    {kNotReached, false}, {kNotReached, false}}));
    // Looking up the button also scrolls its row into view, so the tap lands on something visible.
    press(claimButton(layer, 1));
    // The request carries the level and not the row: 20 is 0x14, as two bytes with the low one
    // first.
    EXPECT_EQ(requests(11, 5), (std::vector<Bytes>{{0x14, 0x00}}));
    // The reply has no body, so the claim it answers must be remembered on this side. Here that is
    // the index of the tapped row.
    EXPECT_EQ(m_iGroupItemID, 1);

    emptyReply(11, 5, &GameNet::Recv_NET_GS_AWARD_GROWTHPLAN);
    // Bit 4 is added and bit 2 kept, so the word goes from 4 to 20.
    EXPECT_EQ(role().wGrowUpState1, (1u << 2) | (1u << 4));
    // Back to the top, then towards the row: cell (7 - 1) / 4 starts the view.
    EXPECT_EQ(layer->tableView()->getTriggerIdx(), 1);
    EXPECT_EQ(buttons(layer)[1], std::make_pair(std::string(kClaimed), false));
}

TEST_F(GrowUpTest, AFundBoughtWhileOpenTurnsTheBuyButtonAndTheReachedRows) {
    role().wLevel = 200;
    CGrowUpLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    auto* buy = dynamic_cast<eng::ui::Button*>(layer->find(GrowUpLayout::kBuyBtn));
    ASSERT_NE(buy, nullptr);
    // Checked before the message arrives, so the later disabled state is known to come from the
    // purchase.
    EXPECT_TRUE(buy->isTouchEnabled());
    emptyReply(14, 1, &GameNet::Recv_NET_GS_ACTIVITY_GROWTHPLAN_OPEN);
    // No frame runs after the message, so its handler has to refresh the open pop-up itself.
    EXPECT_EQ(buy->getNormalTexture(), kBought);
    EXPECT_FALSE(buy->isTouchEnabled());
    // Every row reached at level 200 but the one of level 160, whose bit does not exist.
    EXPECT_EQ(buttons(layer), (Rows{{kClaim, true}, {kClaim, true}, {kClaim, true}, {kClaim, true}, {kClaim, true},
                                    {kNotReached, false}}));
    // Level 200 is past 160, so the missing bit, not the level, holds this row back, and the log
    // says so.
    EXPECT_TRUE(consoleHas("growth-fund level 160 has no claimed bit"));
}

TEST_F(GrowUpTest, TheBuyButtonOpensTheRechargeScreenOverThePopUp) {
    std::vector<dmtest::SDoor> doors;
    dmtest::recordDoors(doors, {kRechargeShopDoor});
    CGrowUpLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    press(layer->find(GrowUpLayout::kBuyBtn));
    ASSERT_EQ(doors.size(), 1u);
    // The pointer form of any_cast gives null on a type mismatch, while the value form below would
    // throw. The match is exact, so the door's argument must be stored as the base layer pointer.
    ASSERT_NE(std::any_cast<CGameBaseLayer*>(&doors[0].argument), nullptr);
    EXPECT_EQ(std::any_cast<CGameBaseLayer*>(doors[0].argument), layer);
}

TEST_F(GrowUpTest, OpensFromTheSideBarAndLeavesNothingBehind) {
    CGrowUpLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    // Two globals name the pop-up, one read by open and one checked here. Both must be cleared
    // when it closes.
    EXPECT_EQ(g_pGrowUpLayer, layer);
    EXPECT_EQ(layer->getTopLevel(), g_pSideBar);
    // The bar underneath takes no touches while the pop-up covers it, and closing must turn them
    // on again.
    EXPECT_FALSE(g_pSideBar->getTouchGroup()->isTouchEnabled());
    press(layer->find(GrowUpLayout::kCloseBtn));
    frame(0.01f);
    EXPECT_EQ(g_pGrouplayer, nullptr);
    EXPECT_EQ(g_pGrowUpLayer, nullptr) << "no handler reaches the closed pop-up";
    EXPECT_TRUE(g_pSideBar->getTouchGroup()->isTouchEnabled());
    // A reply after the close marks the model only.
    emptyReply(14, 1, &GameNet::Recv_NET_GS_ACTIVITY_GROWTHPLAN_OPEN);
    // The purchase must be recorded even with no pop-up open to refresh.
    EXPECT_TRUE(Data::g_player.GetGameFlag(CGrowUpData::kFundBoughtFlag));
    // The per-login release of an open pop-up.
    ASSERT_NE(open(), nullptr);
    Game::CleanOtherGlobalInfo();
    frame(0.01f);
    EXPECT_EQ(g_pGrouplayer, nullptr);
    EXPECT_EQ(g_pGrowUpLayer, nullptr);
}

}  // namespace
}  // namespace growuptest
