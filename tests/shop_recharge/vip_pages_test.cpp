// The VIP pages of the recharge pop-up on the sample VIP table (12 levels; gift price level x 10
// x the VIP cost rate 50; levels 10 to 12 carry a line wider than 625), and the wrap rule of
// their privilege lines with the headless label's estimate (half the font size per ASCII
// character, 1.2 sizes per line; the bullet is 24 x 24).
#include <gtest/gtest.h>

#include "UI/Home/RoleInfoLayer.h"
#include "UI/Shop/Recharge/PrivilegeLines.h"
#include "UI/Shop/Recharge/RechargeLayouts.h"
#include "UI/Shop/Recharge/ShopLayer.h"
#include "engine/label.h"
#include "engine/ui/button.h"
#include "engine/ui/page_view.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_widgets.h"
#include "recharge_fixture.h"

namespace shoprechargetest {
namespace {

// The label estimate at size 30: 30 x 1.2 = 36.
constexpr float kLine = 36;  // one line at size 30

// The height grows by whole lines. The first line holds 625, so 626 already needs two. Later lines
// hold less than the first: two lines end at 1223, not at 2 x 625 = 1250, and 1224 gives three, 3
// x 36 = 108. The pairs sit close to these steps, so a changed bound or a changed comparison shows
// up here.
TEST(PrivilegeWrap, HeightByWidth) {
    const struct {
        float width, height;
    } cases[] = {{624, kLine},      {625, kLine},      {626, 2 * kLine},  {1220, 2 * kLine},
                 {1223, 2 * kLine}, {1224, 3 * kLine}, {1831, 3 * kLine}, {1835, 4 * kLine}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(VipPrivilege::WrappedLineHeight(c.width, kLine), c.height) << c.width;
}

class VipPages : public RechargeTest {
protected:
    // Pages count from 0, so page p belongs to VIP level p + 1. The pop-up is looked up at each
    // call, which keeps these helpers usable after a test closes it and opens another.
    eng::ui::Layout* page(int p) const { return ShopLayerInstance()->Pages()->getPage(p); }
    // The search starts at the page and not at the pop-up's root, because the pages share the same
    // widget paths.
    eng::ui::Widget* onPage(int p, const char* path) const { return LoginLayouts::FindWidget(page(p), path); }
    eng::ui::ScrollView* lines(int p) const {
        return dynamic_cast<eng::ui::ScrollView*>(onPage(p, RechargeLayout::kPageLines));
    }
    // Gives null when the page has no line i, so tests assert on the result before they use it.
    // The page's scroll view itself must exist.
    eng::ui::RichText* line(int p, int i) const {
        return dynamic_cast<eng::ui::RichText*>(lines(p)->getChildByTag(VipPrivilege::kLineTagBase + i));
    }
    // Keeps the label pieces in order and skips the rest, such as the bullet, so index 0 is the
    // first text fragment.
    static std::vector<eng::LabelTTF*> texts(eng::ui::RichText* line) {
        std::vector<eng::LabelTTF*> out;
        for (eng::Node* piece : line->getPieces())
            if (auto* label = dynamic_cast<eng::LabelTTF*>(piece)) out.push_back(label);
        return out;
    }
};

TEST_F(VipPages, ALineWiderThan625WrapsAndGreenFragmentsLoseTheirC) {
    eng::ui::RichText* narrow = VipPrivilege::BuildPrivilegeLine({std::string(40, 'a')});  // 24 + 600
    EXPECT_FLOAT_EQ(narrow->getContentSize().width, 624);
    EXPECT_FLOAT_EQ(narrow->getContentSize().height, kLine);
    // 24 + 41 x 15 = 639 is past the limit, so the reported width stops at 625 and the height
    // becomes two lines.
    eng::ui::RichText* wide = VipPrivilege::BuildPrivilegeLine({std::string(41, 'a')});  // 24 + 615
    EXPECT_FLOAT_EQ(wide->getContentSize().width, 625);
    EXPECT_FLOAT_EQ(wide->getContentSize().height, 2 * kLine);

    // A leading c marks a green fragment and is cut off before display. The mark is judged by that
    // one character, so an ordinary word such as cat loses its first letter too.
    eng::ui::RichText* mixed = VipPrivilege::BuildPrivilegeLine({"Gold %d%s%n ", "c+50%", "cat"});
    const std::vector<eng::LabelTTF*> pieces = texts(mixed);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0]->getString(), "Gold %d%s%n ") << "shown as text, never used as a format";
    EXPECT_EQ(pieces[0]->getColor(), eng::Color3B(255, 255, 255));
    EXPECT_EQ(pieces[1]->getString(), "+50%");
    EXPECT_EQ(pieces[1]->getColor(), eng::Color3B(0, 255, 0));
    EXPECT_EQ(pieces[2]->getString(), "at");
    EXPECT_EQ(pieces[0]->getFontSize(), 30);
}

TEST_F(VipPages, LinesStackFrom424AndTheAreaGrowsPastIt) {
    eng::ui::ScrollView* view = eng::ui::ScrollView::create();
    view->setSize(eng::Size(640, 424));
    const std::vector<std::vector<std::string>> three = {{"a"}, {std::string(41, 'b')}, {"d"}};
    // The result is the stacked height, gaps of 10 included: 36 + 72 + 36 + 20 = 164. It is
    // returned as it is, although the view is 424 high.
    EXPECT_FLOAT_EQ(VipPrivilege::FillPrivilegeLines(view, three), kLine + 2 * kLine + kLine + 20);
    // Each top is the one before it less that line's height and a gap of 10: 424, 378, then 378 -
    // 72 - 10 = 296. Content shorter than the view starts at the view's top edge, not at its own
    // height.
    const float tops[] = {424, 424 - kLine - 10, 424 - 3 * kLine - 20};
    for (int i = 0; i < 3; ++i) {
        auto* rich = dynamic_cast<eng::ui::RichText*>(view->getChildByTag(100 + i));
        ASSERT_NE(rich, nullptr) << i;
        EXPECT_EQ(rich->getPosition(), eng::Vec2(5, tops[i])) << i;
        // With the anchor at the top left, the y checked above is the line's upper edge.
        EXPECT_EQ(rich->getAnchorPoint(), eng::Vec2(0, 1)) << i;
    }
    // Twelve one-line lines need 12 x 36 + 11 x 10 = 542.
    const std::vector<std::vector<std::string>> twelve(12, std::vector<std::string>{"x"});
    // The same view is filled a second time. As 542 exceeds 424, the inner container grows and the
    // first line now starts at 542.
    EXPECT_FLOAT_EQ(VipPrivilege::FillPrivilegeLines(view, twelve), 542);
    EXPECT_EQ(view->getInnerContainerSize(), eng::Size(640, 542));
    EXPECT_EQ(view->getChildByTag(100)->getPosition(), eng::Vec2(5, 542));
    // 542 - 11 x 46 = 36, so the last line of height 36 ends exactly at 0.
    EXPECT_EQ(view->getChildByTag(111)->getPosition(), eng::Vec2(5, 542 - 11 * (kLine + 10)));
    EXPECT_EQ(view->getChildByTag(112), nullptr) << "the earlier lines were replaced";
}

TEST_F(VipPages, SwitchShowsThePlayersPageAndBackShowsTheListWithoutArrows) {
    CShopLayer* shop = OpenShopLayer(nullptr, false);
    ASSERT_NE(shop, nullptr);
    frame(0.01f);
    ASSERT_EQ(shop->Pages()->getPageCount(), 12);
    EXPECT_FALSE(shop->Pages()->isShown());
    eng::ui::Widget* root = shop->getLayoutRoot();
    eng::ui::Widget* prev = LoginLayouts::FindWidget(root, RechargeLayout::kShopPrev);
    eng::ui::Widget* next = LoginLayouts::FindWidget(root, RechargeLayout::kShopNext);
    press(LoginLayouts::FindWidget(root, RechargeLayout::kShopSwitch));  // VIP 0
    EXPECT_EQ(shop->Mode(), CShopLayer::kModeVip);
    EXPECT_EQ(shop->Pages()->getCurPageIndex(), 0);
    EXPECT_TRUE(shop->Pages()->isShown());
    // The recharge table is taken out of the tree, not just hidden. Switching back has to attach
    // it to the pop-up again, which is checked below.
    EXPECT_EQ(shop->Table()->getParent(), nullptr);
    EXPECT_FALSE(prev->isShown());
    EXPECT_TRUE(next->isShown());
    EXPECT_EQ(text(page(0), RechargeLayout::kPageTitle), "VIP1 privileges");
    EXPECT_EQ(text(page(0), RechargeLayout::kPageGiftTitle), "VIP1 gift pack");
    // Level 1 x 10 x rate 50.
    EXPECT_EQ(text(page(0), RechargeLayout::kPagePrice), "500");
    EXPECT_TRUE(onPage(0, RechargeLayout::kPageGifts[1])->isVisible());
    EXPECT_FALSE(onPage(0, RechargeLayout::kPageGifts[2])->isVisible());
    ASSERT_NE(line(0, 0), nullptr);
    EXPECT_EQ(texts(line(0, 0)).back()->getString(), "+1");

    press(next);
    EXPECT_EQ(shop->Pages()->getCurPageIndex(), 1);
    EXPECT_TRUE(prev->isShown());
    EXPECT_EQ(text(page(1), RechargeLayout::kPageTitle), "VIP2 privileges");
    press(LoginLayouts::FindWidget(root, RechargeLayout::kShopSwitch));
    EXPECT_EQ(shop->Mode(), CShopLayer::kModeRecharge);
    EXPECT_EQ(shop->Table()->getParent(), shop);
    EXPECT_FALSE(prev->isShown());
    EXPECT_FALSE(next->isShown());
    EXPECT_FALSE(shop->Pages()->isShown());
    EXPECT_EQ(dynamic_cast<eng::ui::Button*>(LoginLayouts::FindWidget(root, RechargeLayout::kShopSwitch))->getNormalTexture(),
              "json/texture/btn/btn_goumai_001_001.png");

    // The role card's door opens the same pop-up at the page of the player's level; a level
    // past the table shows the last page.
    role().wVipLevel = 20;
    // The pop-up is still open in recharge mode, so this checks that the door reuses it and moves
    // it to the VIP pages instead of stacking a second one.
    EXPECT_TRUE(OpenPopup(kVipPageDoor));
    EXPECT_EQ(ShopLayerInstance(), shop);
    // Level 20 would be index 19; it is held to 11, the last of 12 pages.
    EXPECT_EQ(shop->Pages()->getCurPageIndex(), 11);
    EXPECT_FALSE(next->isShown());
    ASSERT_NE(line(11, 3), nullptr);
    EXPECT_FLOAT_EQ(line(11, 3)->getContentSize().height, 2 * kLine) << "the sample's wide line";
}

// The press tests the VIP level first, then the diamonds, and sends only when both pass. The page
// stays pending until the reply, which marks that page and clears the pending one.
TEST_F(VipPages, GiftBuyTipsRequestAndTheReplyMarksOnlyThePendingPage) {
    CShopLayer* shop = OpenVipLayer(nullptr, false);
    ASSERT_NE(shop, nullptr);
    frame(0.01f);
    eng::ui::Widget* buy = onPage(0, RechargeLayout::kPageBuy);
    press(buy);
    EXPECT_TRUE(tipShown(213)) << "VIP 0 below the page's level 1";
    role().wVipLevel = 1;
    // One diamond below the price of 500, so only the price test can refuse.
    role().dwDiamond = 499;
    console_.clear();
    press(buy);
    EXPECT_TRUE(tipShown(35));
    EXPECT_TRUE(sent_.empty());
    role().dwDiamond = 500;
    press(buy);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].type, 7);
    EXPECT_EQ(sent_[0].id, 12);
    // The level, not the page index, as two bytes with the low one first.
    EXPECT_EQ(sent_[0].payload, (std::vector<uint8_t>{1, 0}));
    EXPECT_EQ(shop->PendingGiftPage(), 0);

    reply(12, Bytes().u8(0).out);
    EXPECT_TRUE(Data::g_player.GetVipGifBagFlag(1));
    EXPECT_FALSE(buy->isEnabled());
    EXPECT_TRUE(onPage(0, RechargeLayout::kPageBought)->isShown());
    EXPECT_EQ(shop->PendingGiftPage(), -1);

    // A duplicate (nothing pending) marks nothing.
    const uint32_t bits = role().dwVipGiftBits;
    // Another page is in front now, so a reply booked on the current page instead of the pending
    // one would show up on page 1.
    shop->TurnPage(1);
    reply(12, Bytes().u8(0).out);
    EXPECT_EQ(role().dwVipGiftBits, bits);
    EXPECT_TRUE(onPage(1, RechargeLayout::kPageBuy)->isEnabled());
    EXPECT_FALSE(onPage(1, RechargeLayout::kPageBought)->isShown());
    // A reopened pop-up shows the bought gift as bought.
    shop->removeFromParentAndCleanup(true);
    frame(0.01f);
    shop = OpenVipLayer(nullptr, false);
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(onPage(0, RechargeLayout::kPageBuy)->isEnabled());
}

}  // namespace
}  // namespace shoprechargetest
