// The boxes the chapter maps and the mission list open by name: each opens from its pop-up name
// with its argument, and a wrong argument opens nothing and says so.
#include <gtest/gtest.h>

#include "UI/Stage/results/BattleLvRewardLayer.h"
#include "UI/Stage/results/BattleReminder.h"
#include "UI/Stage/results/SweepLayer.h"
#include "results_fixture.h"

namespace stageresultstest {
namespace {

TEST_F(ResultsTest, BoxesOpenByNameWithTheirArguments) {
    EXPECT_TRUE(OpenPopup(kBattleReminderPopup, BattleReminderArgs{Customs, nullptr, 10101}));
    ASSERT_NE(g_pBattleReminderLayer, nullptr);
    EXPECT_EQ(g_pBattleReminderLayer->targetId(), 10101);
    EXPECT_TRUE(OpenPopup(kSaoDangPopup, 10101));
    EXPECT_NE(g_pSaoDangLayer, nullptr);
    EXPECT_TRUE(OpenPopup(kBattleLvRewardPopup, 2));
    ASSERT_NE(g_pBattleLvRewardLayerBox, nullptr);
    EXPECT_EQ(g_pBattleLvRewardLayerBox->kind(), 2);
}

TEST_F(ResultsTest, AWrongArgumentOpensNothing) {
    const char* names[] = {kBattleReminderPopup, kSaoDangPopup, kBattleLvRewardPopup};
    for (const char* name : names) {
        console_.clear();
        OpenPopup(name, std::string("10101"));
        EXPECT_TRUE(consoleHas("was given the wrong argument")) << name;
    }
    EXPECT_EQ(g_pBattleReminderLayer, nullptr);
    EXPECT_EQ(g_pSaoDangLayer, nullptr);
    EXPECT_EQ(g_pBattleLvRewardLayerBox, nullptr);
}

}  // namespace
}  // namespace stageresultstest
