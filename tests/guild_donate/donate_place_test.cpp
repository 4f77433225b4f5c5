// The donation place: its labels and bars, the donate rule and the three kinds' purchase
// checks, the boxes with their marks, requests and replies, and the points-box pop-up.
#include "Engine/GameScene.h"
#include "GameLogic/NetMsg/NetMsgId.h"
#include "GameLogic/Net/AllianceHandlers.h"
#include "UI/Guild/Donate/AllianceJiFenBoxLayer.h"
#include "UI/Guild/Donate/DonateLayouts.h"
#include "UI/Guild/Donate/DonatePlace.h"
#include "UI/Home/TopLayers.h"
#include "donate_fixture.h"
#include "test_support/widget_touch.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"

namespace donatetest {
namespace {

// Each test sets up the guild record and the role first, opens the real screen through the
// interface switch, then calls the button methods directly or taps the widgets. The results are
// read from the labels, the recorded requests and the console. The fixture starts every test at
// guild level 2 with 150 experience, no points, and 1000 gold and diamonds.
class DonatePlaceTest : public DonateTest {
protected:
    // Gives null when the screen did not come up or is of another class, so the tests assert the
    // result before using it. The screen fills its labels on entering: data changed after this
    // call shows only after SetDonatePlaceInfo or a reply.
    CDonatePlace* open() {
        Game::CRootScene::OpenInterface(Game::UILT_DonatePlace);
        return dynamic_cast<CDonatePlace*>(g_pDonatePlace);
    }
    static eng::ui::Widget* widget(CDonatePlace* place, const char* path) {
        return LoginLayouts::FindWidget(place->getLayoutRoot(), path);
    }
    // A path that finds no loading bar gives -1, which no expected percentage equals, so a wrong
    // path fails the comparison instead of passing as an empty bar.
    static float percent(CDonatePlace* place, const char* path) {
        auto* bar = dynamic_cast<eng::ui::LoadingBar*>(widget(place, path));
        return bar ? bar->getPercent() : -1;
    }
    // Checks in passing that the grey look and the touch state agree, so every caller tests both.
    // The kind must be 0 to 2, as the button is used without a null check.
    static bool donatable(CDonatePlace* place, int kind) {
        eng::ui::Button* b = place->donateButton(kind);
        EXPECT_EQ(b->isTouchEnabled(), b->isBright()) << "bright exactly when touchable";
        return b->isTouchEnabled();
    }
    static bool marked(CDonatePlace* place, int box) { return place->boxMark(box)->isVisible(); }
    // Hands the payload straight to the handler, which has finished when this returns, so
    // expectations can follow at once. An id other than these two does nothing; a test for another
    // reply needs its own branch here.
    static void reply(uint8_t id, const Bytes& payload) {
        dmtest::ReceivedPacket packet(GameNet::NMT_GS_ALLIANCE, id, payload);
        if (id == GameNet::NET_GS_GUILD_CONTRIBUTE) GameNet::Recv_NET_GS_GUILD_CONTRIBUTE(packet.get());
        if (id == GameNet::NET_GS_GUILD_SCORE_AWARD) GameNet::Recv_NET_GS_GUILD_SCORE_AWARD(packet.get());
    }
};

TEST_F(DonatePlaceTest, EnteringFillsTheGuildTheDayAndTheThreeKinds) {
    // Level 3 selects the third row of kLevels: 25 members, 3000 experience and 5 donations a day.
    // One donation used leaves 4/5, and 120 of 400 points gives a 30 % bar.
    setGuild(3, 1200, 120, 9, 5, "Oakhold");
    role().byGuildDonateUsed = 1;
    CDonatePlace* place = open();
    ASSERT_NE(place, nullptr);
    using namespace DonatePlaceLayout;
    EXPECT_EQ(text(widget(place, kName)), "Oakhold");
    EXPECT_EQ(text(widget(place, kLevel)), "3");
    EXPECT_EQ(text(widget(place, kLevel2)), "3");
    EXPECT_EQ(text(widget(place, kMembers)), "5/25");
    EXPECT_EQ(text(widget(place, kExperience)), "1200/3000");
    EXPECT_EQ(text(widget(place, kDonations)), "4/5");
    EXPECT_EQ(text(widget(place, kPoints)), "120/400");
    EXPECT_EQ(percent(place, kPointsBar), 30);
    EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(widget(place, kEmblem))->getTextureFile(), "json/texture/gonghui/gh_009.png");
    for (int kind = 0; kind < 3; ++kind) {
        eng::ui::Widget* panel = widget(place, kPanels[kind]);
        EXPECT_EQ(text(LoginLayouts::FindWidget(panel, kPanelCost)), std::to_string(kCosts[kind])) << kind;
        EXPECT_EQ(text(LoginLayouts::FindWidget(panel, kPanelGains[0])), "+" + std::to_string(10 * (kind + 1)));
        EXPECT_EQ(text(LoginLayouts::FindWidget(panel, kPanelGains[1])), "+" + std::to_string(20 * (kind + 1)));
        EXPECT_EQ(text(LoginLayouts::FindWidget(panel, kPanelGains[2])), "+" + std::to_string(kind + 1));
    }
    EXPECT_NE(g_pTopMoneyBar, nullptr) << "the money bar is shown";
    EXPECT_EQ(g_pTopMoneyBar->getParent(), place);
}

// Donating needs two things: fewer donations today than the level's limit and, at the top level
// only, fewer than 300 points. Below the top level even 500 points do not stop it. Percentages are
// cut, not rounded: 399 of 400 is 99.75 and shows 99, 299 is 74.75 and shows 74.
TEST_F(DonatePlaceTest, BarsAndTheDonateRuleAtTheirEdges) {
    struct Case {
        int level;
        uint32_t experience, points;
        int today;
        float pointsPercent, experiencePercent;
        bool can;
        const char* why;
    } const cases[] = {
        {1, 500, 399, 0, 99, 50, true, "399 points: 99 %"},
        {1, 500, 400, 0, 100, 50, true, "400 points: full"},
        {1, 500, 500, 0, 100, 50, true, "500 points: still full"},
        {1, 500, 0, 3, 0, 50, false, "the daily limit reached"},
        {1, 500, 0, 9, 0, 50, false, "past the daily limit"},
        {2, 150, 0, 0, 0, 100, true, "a row asking for no experience: a full bar"},
        {3, 0, 299, 0, 74, 100, true, "the top level: always a full bar; 299 points allow donating"},
        {3, 0, 300, 0, 75, 100, false, "the top level with 300 points"},
        {3, 0, 300, 5, 75, 100, false, "both"},
    };
    CDonatePlace* place = open();
    ASSERT_NE(place, nullptr);
    for (const Case& c : cases) {
        // setGuild replaces only the player's record; the open screen follows when
        // SetDonatePlaceInfo reads it again.
        setGuild(c.level, c.experience, c.points);
        role().byGuildDonateUsed = static_cast<uint8_t>(c.today);
        place->SetDonatePlaceInfo();
        EXPECT_EQ(percent(place, DonatePlaceLayout::kPointsBar), c.pointsPercent) << c.why;
        EXPECT_EQ(percent(place, DonatePlaceLayout::kExperienceBar), c.experiencePercent) << c.why;
        EXPECT_EQ(text(widget(place, DonatePlaceLayout::kPoints)), std::to_string(c.points) + "/400") << c.why;
        for (int kind = 0; kind < 3; ++kind) EXPECT_EQ(donatable(place, kind), c.can) << c.why << ", kind " << kind;
    }
    // Reads what the last row of the table left behind, level 3 with 5 of 5 used, so a row added
    // at the end changes this expectation.
    EXPECT_EQ(text(widget(place, DonatePlaceLayout::kDonations)), "0/5") << "no negative count left";
}

TEST_F(DonatePlaceTest, EachKindChecksItsCurrencyBeforeTheRequest) {
    CDonatePlace* place = open();
    ASSERT_NE(place, nullptr);
    // Kind 0 costs 100 gold; 99 is the largest amount that must still be refused.
    role().dwGold = kCosts[0] - 1;
    place->BtnDonate(0);
    EXPECT_EQ(goldPopups_, 1) << "gold short: the buy-gold pop-up";
    role().dwDiamond = kCosts[2] - 1;
    place->BtnDonate(2);
    EXPECT_TRUE(consoleHas("{CBuyDiamondTipsLayer}: create now!")) << "diamonds short: the recharge prompt";
    // Type 16 with id 20 is the donation request and id 21 the box award request. Neither refused
    // press may have queued one.
    EXPECT_EQ(sentCount(16, 20), 0);

    // The role now holds 99 gold and 119 diamonds, and kind 1 costs 50. The payload is the kind's
    // index as a single byte.
    place->BtnDonate(1);  // 1 diamond more than its cost
    ASSERT_EQ(sentCount(16, 20), 1);
    EXPECT_EQ(lastPayload(16, 20), Bytes{1});
    EXPECT_NE(g_pNetDelayLayer, nullptr) << "the waiting overlay";
    role().dwGold = kCosts[0];
    place->BtnDonate(0);
    EXPECT_EQ(lastPayload(16, 20), Bytes{0}) << "exactly the cost is enough";
    place->BtnDonate(3);
    place->BtnDonate(-1);
    EXPECT_EQ(sentCount(16, 20), 2) << "no kind outside the three panels";

    // The same press was sent a moment ago with this gold, so only the lost connection can hold it
    // back now.
    connected_ = false;
    place->BtnDonate(0);
    EXPECT_EQ(sentCount(16, 20), 2) << "nothing sent with the connection down";
}

TEST_F(DonatePlaceTest, TheDonationReplyRefreshesTheLabels) {
    CDonatePlace* place = open();
    ASSERT_NE(place, nullptr);
    place->BtnDonate(0);
    // The payload is the level in one byte, then four-byte numbers, lowest byte first: 0x10, 0x01
    // is 16 + 256 = 272 experience, and 0xC8 is 200 points. The level rises from 2 to 3, so the
    // limits shown must come from the new level's row: 3000 experience and 5 donations, one of
    // them used.
    reply(GameNet::NET_GS_GUILD_CONTRIBUTE, Bytes{3, 0x10, 0x01, 0, 0, 0xC8, 0, 0, 0, 30, 0, 0, 0, 55, 0, 0, 0});
    EXPECT_EQ(text(widget(place, DonatePlaceLayout::kLevel)), "3");
    EXPECT_EQ(text(widget(place, DonatePlaceLayout::kExperience)), "272/3000");
    EXPECT_EQ(text(widget(place, DonatePlaceLayout::kPoints)), "200/400");
    EXPECT_EQ(text(widget(place, DonatePlaceLayout::kDonations)), "4/5");
    EXPECT_EQ(g_pNetDelayLayer, nullptr);
    // 200 points reach the boxes at 100 and 200 but not the one at 300.
    EXPECT_TRUE(marked(place, 0) && marked(place, 1) && !marked(place, 2));
}

TEST_F(DonatePlaceTest, MarkedBoxesAskForTheirAwardAndTheOthersShowTheirList) {
    // Box b needs 100 * (b + 1) points, so 250 marks boxes 0 and 1. Box 2 stays touchable all the
    // same, because a press on it opens its award list.
    setGuild(2, 0, 250);
    CDonatePlace* place = open();
    ASSERT_NE(place, nullptr);
    EXPECT_TRUE(marked(place, 0));
    EXPECT_TRUE(marked(place, 1));
    EXPECT_FALSE(marked(place, 2));
    for (int b = 0; b < 3; ++b) EXPECT_TRUE(place->box(b)->isTouchEnabled()) << b;

    place->BtnBox(2);
    EXPECT_EQ(sentCount(16, 21), 0) << "an unmarked box opens its award list";
    ASSERT_NE(_pAllianceJifenBox, nullptr);
    EXPECT_EQ(_pAllianceJifenBox->getParent(), scene_->getSecondNode());
    // The sample row for 300 points at level 1 (the last row not above level 2): gold, then items.
    EXPECT_TRUE(_pAllianceJifenBox->rewardImage(0)->isVisible());
    EXPECT_TRUE(_pAllianceJifenBox->rewardImage(1)->isVisible());
    EXPECT_FALSE(_pAllianceJifenBox->rewardImage(2)->isVisible()) << "kind 0: no award";
    // Kept to show that a second press leaves the same list in place rather than building another.
    CAllianceJiFenBoxLayer* list = _pAllianceJifenBox;
    place->BtnBox(2);
    EXPECT_EQ(_pAllianceJifenBox, list) << "one list at a time";
    list->BtnClose();
    EXPECT_EQ(_pAllianceJifenBox, nullptr);

    place->BtnBox(1);
    ASSERT_EQ(sentCount(16, 21), 1);
    // The request names the box by its points, 200 as four bytes with the lowest first, not by its
    // index.
    EXPECT_EQ(lastPayload(16, 21), (Bytes{200, 0, 0, 0}));
    EXPECT_EQ(place->awaitedBox(), 1);
    // The reply does not say which box it is for. The place remembers the box it asked about, and
    // that index picks the flag to set; afterwards it returns to -1.
    reply(GameNet::NET_GS_GUILD_SCORE_AWARD, Bytes{0});
    EXPECT_TRUE(Data::g_player.IsTheAllianceFlagTrue(1));
    EXPECT_FALSE(Data::g_player.IsTheAllianceFlagTrue(0));
    EXPECT_EQ(place->awaitedBox(), -1);
    EXPECT_FALSE(marked(place, 1)) << "an opened box loses its mark";
    EXPECT_FALSE(place->box(1)->isTouchEnabled()) << "and stays untouchable";
    EXPECT_TRUE(marked(place, 0));

    place->BtnBox(0);
    EXPECT_EQ(lastPayload(16, 21), (Bytes{100, 0, 0, 0}));
}

// Since the reply names no box, one that arrives with none awaited must leave the flags alone, or
// a box would count as opened without its award.
TEST_F(DonatePlaceTest, ABoxReplyWithNoBoxAwaitedMarksNothing) {
    setGuild(2, 0, 350);
    CDonatePlace* place = open();
    ASSERT_NE(place, nullptr);
    reply(GameNet::NET_GS_GUILD_SCORE_AWARD, Bytes{0});
    EXPECT_EQ(role().byGuildBoxBits, 0);
    EXPECT_TRUE(marked(place, 0) && marked(place, 1) && marked(place, 2));

    connected_ = false;
    // With 350 points box 2 is marked, so this press takes the award path. It must neither
    // remember the box nor fall back to the list.
    place->BtnBox(2);
    EXPECT_EQ(sentCount(16, 21), 0);
    EXPECT_EQ(place->awaitedBox(), -1) << "nothing remembered for a request never queued";
    EXPECT_EQ(_pAllianceJifenBox, nullptr);
}

TEST_F(DonatePlaceTest, AnOpenedBoxStaysUntouchableWithoutItsMark) {
    // 400 points reach all three boxes, so a missing mark can only come from the opened bits. Bit
    // b belongs to box b: 0b101 means 0 and 2 are opened.
    setGuild(2, 0, 400);
    role().byGuildBoxBits = 0b101;
    CDonatePlace* place = open();
    ASSERT_NE(place, nullptr);
    EXPECT_FALSE(marked(place, 0));
    EXPECT_FALSE(place->box(0)->isTouchEnabled());
    EXPECT_TRUE(marked(place, 1));
    EXPECT_FALSE(marked(place, 2));
    EXPECT_FALSE(place->box(2)->isTouchEnabled());
}

TEST_F(DonatePlaceTest, WithoutALevelRowNothingIsShownOrSent) {
    setGuild(2, 150, 0);
    CDonatePlace* place = open();
    ASSERT_NE(place, nullptr);
    // kLevels ends at 3, so level 9 has no row. The refresh then changes no label at all, not even
    // the points, which need no level row to be read.
    setGuild(9, 10, 200, 30);
    place->SetDonatePlaceInfo();
    EXPECT_EQ(text(widget(place, DonatePlaceLayout::kLevel)), "2") << "the screen keeps what it showed";
    EXPECT_EQ(text(widget(place, DonatePlaceLayout::kPoints)), "0/400");
    place->BtnDonate(0);
    EXPECT_EQ(sentCount(16, 20), 0);

    // Back on a level with a row, the refresh runs through, and only the emblem 30 is passed over:
    // the picture of emblem 7 from entering stays.
    setGuild(2, 150, 0, 30);
    place->SetDonatePlaceInfo();
    EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(widget(place, DonatePlaceLayout::kEmblem))->getTextureFile(),
              "json/texture/gonghui/gh_007.png")
        << "an emblem outside 1 to 20 loads no picture";
}

// The points rows are found by the last key not above the guild's level, so level 0 finds none.
// The list is created directly here, without the donation place.
TEST_F(DonatePlaceTest, TheListOfABoxWithoutAPointsRowShowsNoAwards) {
    setGuild(0, 0, 0);  // below every key of the sample points rows
    CAllianceJiFenBoxLayer* list = CAllianceJiFenBoxLayer::create();
    scene_->Add2ndNodeChild(list);
    list->showBox(0);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(list->rewardImage(i)->isVisible()) << i;
    list->showBox(7);
    EXPECT_FALSE(list->rewardImage(0)->isVisible()) << "no box outside 0 to 2";
}

TEST_F(DonatePlaceTest, TapsReachTheButtonsAndReturnAsksForTheGuildHome) {
    // 150 points mark box 0, so tapping it sends the award request instead of opening the list.
    setGuild(2, 0, 150);
    CDonatePlace* place = open();
    ASSERT_NE(place, nullptr);
    dmtest::tapCentre(place->donateButton(1));
    EXPECT_EQ(lastPayload(16, 20), Bytes{1});
    // The request put up the waiting overlay and no reply is fed in to take it down, so the test
    // removes it before the next tap.
    RemoveNetDelayLayer();
    dmtest::tapCentre(place->box(0));
    EXPECT_EQ(lastPayload(16, 21), (Bytes{100, 0, 0, 0}));
    RemoveNetDelayLayer();
    // Level 2 allows 4 donations a day, so the fourth one turns the buttons grey.
    role().byGuildDonateUsed = 4;
    place->SetDonatePlaceInfo();
    dmtest::tapCentre(place->donateButton(0));
    EXPECT_EQ(sentCount(16, 20), 1) << "a grey button takes no tap";

    dmtest::tapCentre(dynamic_cast<eng::ui::Widget*>(widget(place, DonatePlaceLayout::kReturnBtn)));
    EXPECT_TRUE(consoleHas("Interface{46}")) << "the guild home is asked for";
    // The return button was checked by its console line alone; opening another guild screen here
    // shows that the place leaves the scene.
    Game::CRootScene::OpenInterface(Game::UILT_AllianceShopList);
    EXPECT_EQ(place->getParent(), nullptr);
    ASSERT_NE(g_pTopMoneyBar, nullptr);
    EXPECT_NE(g_pTopMoneyBar->getParent(), place) << "the money bar went with the place";
}

}  // namespace
}  // namespace donatetest
