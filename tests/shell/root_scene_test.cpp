// Interface switching by id, the release of screens and overlays, and the per-login reset.
#include "shell_fixture.h"

#include <memory>

#include "Data/doc/GameDataManager.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_data_manager.h"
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
    const struct {
        unsigned id;
        bool namesTheIndex;  // ids of the range without a screen class; outside 1..50 only the check
    } cases[] = {{17u, true}, {36u, true}, {0u, false}, {51u, false}};
    for (const auto& c : cases) {
        const unsigned id = c.id;
        SCOPED_TRACE(id);
        console_.clear();
        Game::CRootScene::OpenInterface(id);
        EXPECT_TRUE(consoleHas("Layer tag is failed"));
        EXPECT_EQ(consoleHas("wrong layerIndex = " + std::to_string(id)), c.namesTheIndex);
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

FakeScreen* g_pRetainedPanel = nullptr;

// The whole release of a login's data: pop-ups over the current screen and over a retained
// panel leave (switching their screens back on) while both screens are still alive; then the
// screens go, then the retained panel's extra reference.
TEST_F(RootScene, ReleaseDataRemovesPopupsBeforeAnyScreenTheyCallIntoIsReleased) {
    registerFake(Game::UILT_HomePage);
    Game::CRootScene::OpenInterface(Game::UILT_HomePage);
    auto* home = static_cast<FakeScreen*>(shown());
    g_pRetainedPanel = FakeScreen::create(&journal_, "panel");
    g_pRetainedPanel->retain();
    Game::registerRetainedInstance(g_pRetainedPanel);
    FakeScreen* overHome = FakeScreen::create(&journal_, "popup1");
    overHome->initTopLevel(home, false);
    scene_->Add2ndNodeChild(overHome);
    FakeScreen* overPanel = FakeScreen::create(&journal_, "popup2");
    overPanel->initTopLevel(g_pRetainedPanel, false);
    scene_->Add1stNodeChild(overPanel);
    director()->mainLoop(0);  // the creators' references are drained

    Engine::execReleaseData();
    EXPECT_EQ(journal_.events,
              (std::vector<std::string>{"16:touch off", "panel:touch off", "panel:touch on", "popup2:destroyed",
                                        "16:touch on", "popup1:destroyed", "16:release relative", "16:destroyed",
                                        "panel:destroyed"}));
    EXPECT_EQ(g_pRetainedPanel, nullptr);
    EXPECT_EQ(scene_->GetInterfaceLayerTag(), 0u);
    EXPECT_EQ(scene_->getInterfaceLayer()->getChildrenCount(), 0u);
}

// The guide pointer from the sample effect table: made once, hidden, z 200 on the second overlay
// node, and forgotten when the release of a login's data empties that node.
TEST_F(RootScene, GuidePointerIsMadeOnceOnTheSecondNodeAndForgottenAtTheRelease) {
    eng::ArmatureDataManager::getInstance()->reset();
    auto tables = std::make_unique<CGameDataManager>();
    CGameDataManager* saved = GGameDataMgr;
    GGameDataMgr = tables.get();
    ASSERT_TRUE(tables->m_EffectAnimationData.LoadContent((std::string(DM_ASSETS) + "/data/EffectData.dat").c_str()));

    Game::AddIndicateArmature();
    Game::AddIndicateArmature();
    eng::Armature* pointer = Game::g_pIndicateArmature;
    ASSERT_NE(pointer, nullptr) << "effect 21 of the sample set";
    EXPECT_EQ(pointer->getArmatureName(), "guide_pointer");
    EXPECT_EQ(scene_->getSecondNode()->getChildrenCount(), 1u);
    EXPECT_EQ(pointer->getParent(), scene_->getSecondNode());
    EXPECT_EQ(pointer->getLocalZOrder(), 200);
    EXPECT_FALSE(pointer->isVisible());
    EXPECT_EQ(pointer->getPosition(), eng::Vec2(0, 0));
    EXPECT_FLOAT_EQ(pointer->getScale(), 1.0f);
    EXPECT_EQ(pointer->getAnimation()->getCurrentMovementIndex(), 0);

    Engine::execReleaseData();
    EXPECT_EQ(Game::g_pIndicateArmature, nullptr);
    EXPECT_EQ(scene_->getSecondNode()->getChildrenCount(), 0u);
    Game::AddIndicateArmature();  // the next login makes a fresh one
    EXPECT_NE(Game::g_pIndicateArmature, nullptr);
    EXPECT_EQ(scene_->getSecondNode()->getChildrenCount(), 1u);

    scene_->ReleaseAllAttachedLayerNodes();
    Game::g_pIndicateArmature = nullptr;
    GGameDataMgr = saved;
    eng::ArmatureDataManager::getInstance()->reset();
}

}  // namespace
}  // namespace shelltest
