// The album played by the real host in real time against the test server: the system menu's
// album button opens it on the water page, a hero tap opens the view-only detail, whose close
// destroys it; the fire page; the album's close. The album asks the server for nothing.
#include <string>

#include "test_support/host_road.h"

namespace {

class AlbumRoad : public dmtest::HostRoadTest {};

TEST_F(AlbumRoad, TheMenuOpensTheAlbumAndAHeroTapOpensTheDetail) {
    const dmtest::RoadRun run = play("album", "returning");
    ASSERT_EQ(run.status, 0) << run.console;
    expectNoFaultLines(run);
    ASSERT_NO_FATAL_FAILURE(expectInOrder(
        run.console, {"open the interface[16] CHomePageLayer", "{CMenuLayer}: destroy now!", "{CTuJianLayer}: create now!",
                      "{RHeroInfoLayer}: create now!", "{RHeroInfoLayer}: destroy now!", "{CTuJianLayer}: destroy now!",
                      "player dump end"}));
    // The returning player owns Bram (30101): one of the water page's first group of 9, one of
    // its 11 heroes; none of fire's 7.
    const size_t opened = run.console.find("{CTuJianLayer}: create now!");
    for (const char* text : {"text 1/9", "text 1/11", "text 0/7"})
        EXPECT_NE(run.console.find(text, opened), std::string::npos) << text;
    EXPECT_EQ(run.console.find("Popup{CTuJianLayer} is not available"), std::string::npos);
    EXPECT_EQ(run.console.find("player hero id 0"), std::string::npos);
    // The player's heroes are the two the server gave: the display hero never joined them.
    EXPECT_NE(run.console.find("player hero id 5002 base 30101"), std::string::npos) << run.console;
    ASSERT_NE(run.find(2, 29), nullptr) << "the login reached the game server";
    for (const dmtest::RoadRequest& r : run.requests) EXPECT_NE(r.type, 7) << "no hero request from the album";
}

}  // namespace
