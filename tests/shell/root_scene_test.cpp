// Interface switching by id, the release of screens and overlays, and the per-login reset.
#include "shell_fixture.h"

#include "fake_screens.h"

namespace shelltest {
namespace {

class RootScene : public ShellTest {
protected:
    void registerFake(unsigned id) {
        Game::RegisterInterfaceFactory(id, [this, id] { return FakeScreen::create(&journal_, std::to_string(id)); });
    }
    eng::Node* shown() const {
        const auto& children = scene_->getInterfaceLayer()->getChildren();
        return children.size() == 1 ? children.front() : nullptr;
    }
    Journal journal_;
};

TEST_F(RootScene, ScreensAreBuiltOnceAndReopeningTheCurrentIdDoesNothingExceptTheBattle) {
    registerFake(Game::UILT_HomePage);
    registerFake(Game::UILT_Battle);
    registerFake(Game::UILT_Login);

    Game::CRootScene::OpenInterface(Game::UILT_HomePage);
    eng::Node* home = shown();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getTag(), 16);
    Game::CRootScene::OpenInterface(Game::UILT_HomePage);
    Game::CRootScene::OpenInterface(Game::UILT_Login);
    Game::CRootScene::OpenInterface(Game::UILT_HomePage);
    EXPECT_EQ(journal_.built, 2);
    EXPECT_EQ(shown(), home);
    EXPECT_EQ(scene_->getInterfaceLayer()->getChildrenCount(), 1u);

    // Leaving or reopening the battle screen removes a win screen left in the second node.
    Game::CRootScene::OpenInterface(Game::UILT_Battle);
    scene_->Add2ndNodeChild(eng::Node::create());
    scene_->getSecondNode()->getChildren().front()->setTag(Game::kWinLayerTag);
    Game::CRootScene::OpenInterface(Game::UILT_Battle);
    EXPECT_EQ(scene_->getSecondNode()->getChildrenCount(), 0u);
    scene_->Add2ndNodeChild(eng::Node::create());
    scene_->getSecondNode()->getChildren().front()->setTag(Game::kWinLayerTag);
    Game::CRootScene::OpenInterface(Game::UILT_HomePage);
    EXPECT_EQ(scene_->getSecondNode()->getChildrenCount(), 0u);
    EXPECT_EQ(journal_.built, 3);
}

TEST_F(RootScene, IdsWithoutAScreenOpenNothingAndLog) {
    registerFake(Game::UILT_HomePage);
    Game::CRootScene::OpenInterface(Game::UILT_HomePage);
    for (unsigned id : {17u, 36u, 0u, 51u}) {
        SCOPED_TRACE(id);
        console_.clear();
        Game::CRootScene::OpenInterface(id);
        EXPECT_TRUE(consoleHas("wrong layerIndex = " + std::to_string(id)));
        EXPECT_TRUE(consoleHas("load Interface{" + std::to_string(id) + "} failed"));
        EXPECT_EQ(scene_->GetInterfaceLayerTag(), 16u);
    }
    console_.clear();
    Game::CRootScene::OpenInterface(Game::UILT_AllShop);  // a known screen not built yet
    EXPECT_TRUE(consoleHas("Interface{38} CAllShopLayer is not available"));
    EXPECT_EQ(scene_->GetInterfaceLayerTag(), 16u);
    EXPECT_STREQ(Game::InterfaceClassName(50), "CBattleValueActivityLayer");
    EXPECT_STREQ(Game::InterfaceClassName(30), "Battle::CBattleLayer");
}

TEST_F(RootScene, ReleasingTheCurrentScreenLeavesTheLayerEmpty) {
    registerFake(Game::UILT_HomePage);
    registerFake(Game::UILT_HeroList);
    Game::CRootScene::OpenInterface(Game::UILT_HomePage);
    director()->mainLoop(0);
    Game::CRootScene::ReleaseInterface(Game::UILT_HomePage);
    EXPECT_EQ(scene_->GetInterfaceLayerTag(), 0u);
    EXPECT_EQ(scene_->getInterfaceLayer()->getChildrenCount(), 0u);
    EXPECT_EQ(journal_.events, (std::vector<std::string>{"16:release relative", "16:destroyed"}));
    Game::CRootScene::OpenInterface(Game::UILT_HeroList);
    EXPECT_EQ(scene_->GetInterfaceLayerTag(), 11u);
}

// A pop-up names the screen beneath it; the overlays go before the screens, so its exit
// switches the screen's touch back on while the screen is still alive.
TEST_F(RootScene, ReleaseAllLayerEmptiesTheOverlaysBeforeReleasingTheScreens) {
    registerFake(Game::UILT_Login);
    registerFake(Game::UILT_HomePage);
    Game::CRootScene::OpenInterface(Game::UILT_Login);
    Game::CRootScene::OpenInterface(Game::UILT_HomePage);
    auto* home = static_cast<FakeScreen*>(shown());
    FakeScreen* popup = FakeScreen::create(&journal_, "popup");
    popup->initTopLevel(home, false);
    scene_->Add2ndNodeChild(popup);
    scene_->AddNDTipsNodeChild(eng::Node::create());
    director()->mainLoop(0);  // the creators' references are drained

    scene_->ReleaseAllLayer();
    EXPECT_EQ(journal_.events,
              (std::vector<std::string>{"16:touch off", "16:touch on", "popup:destroyed", "16:release relative",
                                        "16:destroyed"}));
    EXPECT_EQ(scene_->getNDTipsNode()->getChildrenCount(), 0u);
    EXPECT_EQ(scene_->GetInterfaceLayerTag(), 0u);

    // The login screen stays in its slot; opening it again does not add it twice.
    Game::CRootScene::OpenInterface(Game::UILT_Login);
    EXPECT_EQ(scene_->GetInterfaceLayerTag(), 1u);
    EXPECT_EQ(scene_->getInterfaceLayer()->getChildrenCount(), 1u);
    EXPECT_EQ(journal_.built, 3);
}

FakeScreen* g_pRetainedBar = nullptr;

TEST_F(RootScene, PerLoginResetDropsRetainedInstancesAfterTheirPopupsAreGone) {
    g_pRetainedBar = FakeScreen::create(&journal_, "bar");
    g_pRetainedBar->retain();  // the opener's extra reference
    Game::registerRetainedInstance(g_pRetainedBar);
    int flagResets = 0;
    Game::registerPerLoginReset([&] { ++flagResets; });

    FakeScreen* popup = FakeScreen::create(&journal_, "popup");
    popup->initTopLevel(g_pRetainedBar, false);
    scene_->Add1stNodeChild(popup);
    director()->mainLoop(0);  // the creator's reference is drained

    Game::CleanOtherGlobalInfo();
    EXPECT_EQ(g_pRetainedBar, nullptr);
    EXPECT_EQ(flagResets, 1);
    EXPECT_EQ(journal_.events,
              (std::vector<std::string>{"bar:touch off", "bar:touch on", "popup:destroyed", "bar:destroyed"}));
    Game::CleanOtherGlobalInfo();  // nothing left to drop
    EXPECT_EQ(flagResets, 2);
}

TEST_F(RootScene, NullNodesAreRefusedByTheAddOperations) {
    scene_->Add1stNodeChild(nullptr);
    scene_->AddItemTipNodeChild(nullptr);
    EXPECT_EQ(scene_->getFirstNode()->getChildrenCount(), 0u);
    EXPECT_TRUE(consoleHas("Add1stNodeChild"));
    EXPECT_TRUE(consoleHas("AddItemTipNodeChild"));
}

}  // namespace
}  // namespace shelltest
