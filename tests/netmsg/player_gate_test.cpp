// The friend-search box's GM gate as the player model answers it: byte 67 of the role record.
#include <gtest/gtest.h>

#include "Data/role/Player.h"
#include "Data/role/PlayerRequests.h"
#include "GameLogic/NetMsg/NetRequests.h"

using namespace Dunmarrow;

TEST(FriendSearchChoice, TheRoleRecordsGmFlagOpensTheGate) {
    GameNet::_SSCPlayerData& record = Data::g_player.GetMutablePlayerData();
    const uint8_t previous = record.byGMFlag;
    record.byGMFlag = 1;
    const GameNet::SNetRequest gm = Data::BuildFriendSearchRequest("/gm level 30");
    record.byGMFlag = 0;
    const GameNet::SNetRequest search = Data::BuildFriendSearchRequest("/gm level 30");
    record.byGMFlag = previous;
    EXPECT_EQ(GameNet::NetRequestName(gm.type, gm.id), "(3,1)");
    EXPECT_EQ(GameNet::NetRequestName(search.type, search.id), "(9,2)");
    EXPECT_EQ(search.payload.size(), 24u);
}
