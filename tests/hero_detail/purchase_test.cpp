// The skill-point purchase box on the sample tables: reset-purchase row 7 allows one purchase
// at VIP 0, two at VIP 2, ...; its prices run 20, 20, 40, 40, 60, ...
#include <gtest/gtest.h>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "GameLogic/Net/ShopHandlers.h"
#include "NetWork/NetPacket.h"
#include "UI/HeroDetail/BuySkillPointsTipsLayer.h"
#include "UI/HeroDetail/HeroDetailLayouts.h"
#include "UI/Home/TopLayers.h"
#include "UI/Seams/RankShopSeams.h"
#include "detail_fixture.h"
#include "java/java_side.h"

namespace herodetailtest {
namespace {

// Puts the purchase box through its paths with role data set beforehand. Each test writes the used
// count, VIP level, diamonds or points into the role and then calls open(). A press on the yes
// button lands in sent_, and reply() plays the server's answer, so request and answer can be
// checked apart.
class SkillPurchase : public DetailTest {
protected:
    // A failed open is recorded but does not stop the test, so a caller checks the returned
    // pointer before using it.
    CBuySkillPointsTipsLayer* open() {
        EXPECT_TRUE(OpenPopup(kBuySkillPointsPopup));
        return BuySkillPointsTipsLayer();
    }
    // Dereferences the table's row without a check, so the sample tables must hold row 7.
    static const SResetPurchaseData& row() { return *tables_->m_ResetPurchaseData.getResetTimesBaseData(7); }
    std::string shown(const char* path) const { return text(BuySkillPointsTipsLayer()->getLayoutRoot(), path); }
    // The shop reply (7,4) with its kind byte, through its receive handler.
    static void reply(uint8_t kind) {
        // The alignment lets the bytes be viewed as a packet header. Zero filling leaves the
        // header fields not set below at 0. Of the 8 bytes after the header, DataLen declares one.
        alignas(8) uint8_t buffer[Net::NM_PacketHeaderLen + 8] = {};
        auto* packet = reinterpret_cast<Net::_SNetPacket*>(buffer);
        packet->MsgType = 7;
        packet->MsgId = 4;
        packet->DataLen = 1;
        packet->Data()[0] = kind;
        GameNet::Recv_NET_GS_SHOP_TILI(packet);
    }
};

TEST_F(SkillPurchase, ThePriceIsTheEntryOfTodaysCountAndTheCountIsCheckedAgainstThePrices) {
    // left is the VIP level's allowance minus used. With VIP 2 and one used, 2 - 1 leaves 1 at
    // entry 1, which is 20; with two used at VIP 4 the price is entry 2, which is 40.
    const struct {
        uint8_t used;
        uint16_t vip;
        int left;
        int price;  // -1: the row's entry `used`
    } cases[] = {
        {0, 0, 1, -1}, {1, 0, 0, -1}, {1, 2, 1, -1}, {2, 4, 1, -1},
        {110, 18, 0, 0},  // past the 110 prices: no purchase left, whatever the allowance
        {200, 18, 0, 0},
    };
    // Entries 0 and 1 are both 20, so a box reading the entry before the right one shows up in the
    // case with two used, and only if entry 2 differs.
    ASSERT_NE(row().aiPrice[2], row().aiPrice[1]) << "the sample row's prices rise";
    for (const auto& c : cases) {
        role().bySkillBuyUsed = c.used;
        role().wVipLevel = c.vip;
        CBuySkillPointsTipsLayer* box = open();
        ASSERT_NE(box, nullptr);
        // The row is indexed only for -1 cases. A count past the prices needs an explicit price
        // here, or the test itself would read beyond the array.
        const int price = c.price < 0 ? row().aiPrice[c.used] : c.price;
        EXPECT_EQ(box->GetPrice(), price) << int(c.used);
        EXPECT_EQ(shown(BuySkillLayout::kPrice), std::to_string(price)) << int(c.used);
        EXPECT_EQ(shown(BuySkillLayout::kLeft), std::to_string(c.left)) << int(c.used);
        // Drops earlier output so that a tip found below belongs to this press.
        console_.clear();
        press(LoginLayouts::FindWidget(box->getLayoutRoot(), BuySkillLayout::kYesBtn));
        EXPECT_EQ(sentCount(7, 4), c.left > 0 ? 1 : 0) << int(c.used);
        if (c.left == 0) {
            EXPECT_TRUE(consoleHas(std::string("system tip{") + Game::GameString(77) + "}")) << int(c.used);
            EXPECT_EQ(BuySkillPointsTipsLayer(), box) << "the box stays";
        }
        // Asks for the pop-up again after the yes press; a second box must not stack on the first.
        OpenPopup(kBuySkillPointsPopup);
        EXPECT_EQ(firstOverlays<CBuySkillPointsTipsLayer>(), 1) << "one box";
        press(LoginLayouts::FindWidget(box->getLayoutRoot(), BuySkillLayout::kNoBtn));
        // The box is looked for after a frame has run, and sent_ is emptied below so that the next
        // case counts its requests from zero.
        frame(0.05f);
        EXPECT_EQ(BuySkillPointsTipsLayer(), nullptr);
        sent_.clear();
    }
}

TEST_F(SkillPurchase, TheAcceptedPurchaseAddsTwentyPointsAndIsReportedOnce) {
    Config::g_iPlatfromID = 3;  // a platform with analytics
    role().bySkillBuyUsed = 0;
    role().dwSkillPoints = 3;
    CBuySkillPointsTipsLayer* box = open();
    ASSERT_NE(box, nullptr);
    press(LoginLayouts::FindWidget(box->getLayoutRoot(), BuySkillLayout::kYesBtn));
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].type, 7);
    EXPECT_EQ(sent_[0].id, 4);
    // The request's single byte is the same kind 7 that the accepting reply carries back.
    EXPECT_EQ(sent_[0].payload, std::vector<uint8_t>{7});
    EXPECT_TRUE(javaside::JavaSide::instance().callsTo("doPurchase").empty()) << "nothing reported before the reply";

    ASSERT_EQ(g_pBuySkillTipsTipsLayer, box) << "the shop reply reaches the open box through its seam";
    reply(1);  // a stamina purchase's reply leaves the box alone
    EXPECT_EQ(role().dwSkillPoints, 3u);
    EXPECT_EQ(BuySkillPointsTipsLayer(), box);
    // Kind 7 matches the skill-point purchase, so this reply is the one that adds the points,
    // raises the used count and reports.
    reply(7);
    const auto reports = javaside::JavaSide::instance().callsTo("doPurchase");
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_EQ(reports[0].args.size(), 2u);
    EXPECT_EQ(reports[0].args[0].number, 4);
    // The reported price is entry 0, the one for the used count before the purchase, although the
    // count is already 1 by now.
    EXPECT_EQ(reports[0].args[1].number, row().aiPrice[0]);
    // 3 points held before plus 20 bought.
    EXPECT_EQ(role().dwSkillPoints, 23u);
    EXPECT_EQ(role().bySkillBuyUsed, 1);
    EXPECT_NE(door(kSkillPageRefresh), nullptr) << "the skills page shows the new points";
    frame(0.05f);
    EXPECT_EQ(BuySkillPointsTipsLayer(), nullptr);
    EXPECT_EQ(g_pBuySkillTipsTipsLayer, nullptr);
    Config::g_iPlatfromID = 0;
}

TEST_F(SkillPurchase, TooFewDiamondsOpensTheRechargePromptInstead) {
    role().bySkillBuyUsed = 0;
    // One diamond short of the first price: 20 - 1 = 19.
    role().dwDiamond = static_cast<uint32_t>(row().aiPrice[0] - 1);
    CBuySkillPointsTipsLayer* box = open();
    ASSERT_NE(box, nullptr);
    press(LoginLayouts::FindWidget(box->getLayoutRoot(), BuySkillLayout::kYesBtn));
    frame(0.05f);
    // The shortage is caught on the client: no request leaves, and the box has given way to the
    // recharge prompt.
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(BuySkillPointsTipsLayer(), nullptr);
    EXPECT_NE(_pBuyDiamondTipsLayer, nullptr);
}

}  // namespace
}  // namespace herodetailtest
