// The one registration point of pop-ups: nothing registered logs and opens nothing; a factory
// gets the argument of each open; a later registration replaces, an empty one removes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/Seams/PopupRegistry.h"
#include "engine/console.h"

using namespace Dunmarrow;

namespace {

// The registry and the console sink are process-wide, so both are cleaned before and after each
// test. The sink captures this fixture and therefore has to go before the fixture does.
class PopupRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearPopupFactories();
        eng::Console::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        eng::Console::setSink(nullptr);
        ClearPopupFactories();
    }
    std::vector<std::string> lines;
};

TEST_F(PopupRegistryTest, AnOpenWithNothingRegisteredOnlyLogs) {
    EXPECT_FALSE(IsPopupAvailable("CExploreRewardLayer"));
    EXPECT_FALSE(OpenPopup("CExploreRewardLayer"));
    // One line for two calls: asking whether a pop-up is available stays silent, and the failed
    // open logs.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Popup{CExploreRewardLayer} is not available"), std::string::npos) << lines[0];
}

TEST_F(PopupRegistryTest, FactoriesTakeTheArgumentAndCanBeReplacedOrRemoved) {
    std::vector<std::string> opened;
    RegisterPopupFactory("CKillBossEndLayer", [&](const std::any&) { opened.push_back("first"); });
    RegisterPopupFactory("CRewardAnimationLayer", [&](const std::any& argument) {
        // The pointer form gives null instead of throwing when the argument is empty or holds
        // another type. So the open with 2 notes "kind 2", and the open without an argument notes
        // "no kind".
        const int* kind = std::any_cast<int>(&argument);
        opened.push_back(kind ? "kind " + std::to_string(*kind) : "no kind");
    });
    EXPECT_TRUE(OpenPopup("CKillBossEndLayer"));
    EXPECT_TRUE(OpenPopup("CRewardAnimationLayer", 2));
    EXPECT_TRUE(OpenPopup("CRewardAnimationLayer"));

    RegisterPopupFactory("CKillBossEndLayer", [&](const std::any&) { opened.push_back("second"); });
    EXPECT_TRUE(OpenPopup("CKillBossEndLayer"));
    RegisterPopupFactory("CKillBossEndLayer", nullptr);
    EXPECT_FALSE(OpenPopup("CKillBossEndLayer"));

    EXPECT_EQ(opened, (std::vector<std::string>{"first", "kind 2", "no kind", "second"}));
    EXPECT_EQ(lines.size(), 1u) << "only the open after the removal logs";
}

TEST_F(PopupRegistryTest, AFactoryMayClearTheRegistryWhileItRuns) {
    int runs = 0;
    RegisterPopupFactory("CPkEndLayer", [&](const std::any&) {
        ++runs;
        // This destroys the registered function while it is being called, so the opener must not
        // depend on the stored entry once the factory has started.
        ClearPopupFactories();
    });
    EXPECT_TRUE(OpenPopup("CPkEndLayer"));
    // The clearing stays in force after the first open returns, so nothing is left to run and the
    // count remains 1.
    EXPECT_FALSE(OpenPopup("CPkEndLayer"));
    EXPECT_EQ(runs, 1);
}

}  // namespace
