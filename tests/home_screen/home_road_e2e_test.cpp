// The home screen through the real host and the test server (scripts/roads/home.txt on the
// returning scenario): the road lands on it with its three bars and the picture notice, then
// taps on its role and side-bar buttons; the server's pushes reach the strips and the ticker.
#include "test_support/host_road.h"

namespace {

using dmtest::RoadRun;

class HomeRoad : public dmtest::HostRoadTest {};

TEST_F(HomeRoad, ReturningPlayerLandsOnTheHomeScreenAndUsesItsButtons) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("home", "returning");
    expectNoFaultLines(run);
    expectInOrder(run.console,
                  {"{CHomePageLayer}: create now", "{CMainBottomLayer}: create now", "{CMainTopLayer}: create now",
                   "{CMainBottomLayer2}: create now", "{CImageNoticeLayer}: create now",
                   "open the interface[16] CHomePageLayer", "{CImageNoticeLayer}: destroy now",
                   // The top bar from the role record.
                   "name Gold | text 25000", "name Diamonds | text 320", "name Level | text 12", "name Name | text Marsh",
                   // The tap on the role shows a line in the bubble.
                   "name HomeTalkText | text ",
                   // The rank button's request brought the three pushes.
                   "open the interface[37] CRankListLayer", "open the interface[16] CHomePageLayer",
                   "name GmNoticeText | text Maintenance_at_noon",
                   "text 2", "text 精良", "text Tamsin", "text Well fought,",
                   "name ChatTickerText | text Tamsin:Hello_all",
                   // Guild below its level, the item bag, the QQ-group pop-up with both numbers, the shop.
                   "system tip{公会功能35级开放}", "open the interface[31] CItemListLayer",
                   "name QQGroup1 | text 100000001", "open the interface[38] CAllShopLayer"});
    const size_t bubble = run.console.find("name HomeTalkText | text ");
    ASSERT_NE(bubble, std::string::npos);
    const std::string line = run.console.substr(bubble, run.console.find('\n', bubble) - bubble);
    EXPECT_EQ(line.find("msg from here"), std::string::npos) << line;
    EXPECT_NE(line, "name HomeTalkText | text ") << "a talk line is shown";

    const dmtest::RoadRequest* ranks = run.find(13, 8);
    ASSERT_NE(ranks, nullptr) << "the rank button's request";
    EXPECT_TRUE(ranks->payload.empty());
    EXPECT_EQ(run.count(13, 8), 1);
    EXPECT_EQ(run.find(16, 1), nullptr) << "the guild button below its level sends nothing";
    // A tap outside the QQ panel closed it: the last dump no longer lists its join button.
    const size_t lastDump = run.console.rfind("name QQGroup1");
    EXPECT_EQ(run.console.find("name JoinBtn", lastDump + 1), std::string::npos);
    EXPECT_EQ(run.console.find("name QQPanel", run.console.rfind("widget -1/root/Btn_Chat |")), std::string::npos);
}

}  // namespace
