// A real duel through the quiz replies as the network client hands them over: the enter reply's
// matching box, the match record, the question keys that open the duel, a push and the result.
#include <gtest/gtest.h>

#include "GameLogic/Net/GameReplyHandlers.h"
#include "UI/Quiz/QuizBoxes.h"
#include "quiz_fixture.h"
#include "test_support/received_packet.h"

namespace quiztest {
namespace {

using Bytes = std::vector<uint8_t>;

void deliver(void (*handler)(Net::_SNetPacket*), uint8_t id, const Bytes& payload) {
    dmtest::ReceivedPacket packet(6, id, payload);
    handler(packet.get());
}

TEST_F(QuizTest, ARealDuelRunsFromTheRepliesToTheResultBoard) {
    deliver(&GameNet::Recv_NET_GS_BATTLE_PK_ENTER, 14, {});
    ASSERT_NE(CPkToTheEndWaitLayer::Instance(), nullptr);

    // A real opponent who answers first, gender byte 1, named Rival.
    Bytes match = {1, 0, 1, 'R', 'i', 'v', 'a', 'l'};
    match.resize(1 + 26, 0);
    deliver(&GameNet::Recv_NET_GS_BATTLE_PK_MATCH_INFO, 15, match);
    EXPECT_EQ(data()->m_byMatchKind, 1);
    EXPECT_STREQ(data()->m_sOtherInfo.szName, "Rival");
    EXPECT_NE(CPkToTheEndWaitLayer::Instance(), nullptr);  // the questions close it

    Bytes keys;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 10; ++i) keys.insert(keys.end(), {static_cast<uint8_t>(side ? 6 : 5), 0, static_cast<uint8_t>(i + 1), 0});
    deliver(&GameNet::Recv_NET_GS_BATTLE_PK_QUESTIONID, 16, keys);
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(CPkToTheEndWaitLayer::Instance(), nullptr);
    ASSERT_NE(g_pPkToTheEndScreen, nullptr);
    EXPECT_EQ(scene_->GetInterfaceLayerTag(), 18u);
    advance(3.1f);
    EXPECT_FALSE(g_pPkToTheEndScreen->IsPlayerTurn());
    EXPECT_EQ(text("LabelTitle"), questionText(6, 1));

    // The opponent (first mover) answered right: the player's turn, the counts from the push.
    deliver(&GameNet::Recv_NET_GS_BATTLE_PK_ANSWER, 17, {1, 1, 1, 1, 0, 1, 0, 0, 0});
    EXPECT_TRUE(g_pPkToTheEndScreen->IsPlayerTurn());
    EXPECT_EQ(text("OtherRightNum"), "1");
    EXPECT_EQ(text("MyRightNum"), "0");
    EXPECT_EQ(text("LabelTitle"), questionText(5, 1));
    g_pPkToTheEndScreen->OnAnswerButton(g_pPkToTheEndScreen->GetRightIndex());
    EXPECT_EQ(answers(), (std::vector<Bytes>{{1, 1}}));

    // The result: a draw, 7 + 5 points on a score of 40.
    Data::g_player.GetMutablePlayerData().wPkPoints = 40;
    deliver(&GameNet::Recv_NET_GS_BATTLE_PK_RESULT, 18, {2, 7, 0, 5, 0});
    EXPECT_EQ(Data::g_player.GetPlayerData().wPkPoints, 52);
    ASSERT_NE(CPkEndLayer::Instance(), nullptr);
    EXPECT_EQ(data()->m_byResult, 2);
}

}  // namespace
}  // namespace quiztest
