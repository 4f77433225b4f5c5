#pragma once
// The battle screen's tests run it in the root scene over the sample assets, as the game opens it;
// each fixture adds the tables and files of what it checks, and takes them away before this
// fixture's tear-down resets the director and the scene.
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Battle/BattleLayer.h"
#include "battle_fixture.h"
#include "engine/director.h"
#include "engine/file_utils.h"

namespace battletest {

class ScreenInSceneTest : public BattleTest {
public:
    void SetUp() override {
        BattleTest::SetUp();
        eng::Director::getInstance()->reset();
        eng::FileUtils::getInstance()->reset();
        eng::FileUtils::getInstance()->addSearchPath(DM_ASSETS);
        Game::ClearInterfaceFactories();
        Battle::RegisterBattleScreen();
        scene = Game::CRootScene::sharedRootScene();
        scene->initializeAll();
        eng::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        eng::Director::getInstance()->reset();
        Game::CRootScene::destroyForTests();
        EventSystem::clearEventMsgList();  // the sounds the screen queued
        Game::ClearInterfaceFactories();
        BattleTest::TearDown();
    }

    Game::CRootScene* scene = nullptr;
};

}  // namespace battletest
