/*
 * Puts the process-wide singletons and settings back to their start state before each test, then
 * builds the root scene and hands it to the director to run. The clock, connection, exit and
 * console hooks are lambdas that capture the fixture, so TearDown must unhook them before the
 * object goes away. A derived fixture calls this SetUp before its own changes and this TearDown
 * after undoing them.
 */
#pragma once
// A fresh shell per test: engine, event queue, root scene with its overlay nodes, words and
// throttles back to start, a wall clock the test moves, and the console captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Config/AudioConfig.h"
#include "Config/GameConfig.h"
#include "Engine/GameEngine.h"
#include "Engine/GameLayer.h"
#include "Engine/GameScene.h"
#include "Engine/ShellClock.h"
#include "Event/EventMsg.h"
#include "Event/GuiSystem.h"
#include "Event/NetSystem.h"
#include "Event/RoutineSystem.h"
#include "Event/cb/GameSound.h"
#include "UI/Tips/NetDisconnectTipsLayer.h"
#include "engine/audio_engine.h"
#include "engine/console.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "java/java_side.h"

namespace shelltest {

using namespace Dunmarrow;

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        eng::FileUtils::getInstance()->reset();
        eng::FileUtils::getInstance()->addSearchPath(DM_ASSETS);
        javaside::JavaSide::instance().reset();
        eng::AudioEngine::getInstance()->reset();
        Engine::resetEngineState();
        Config::resetAudioConfig();
        Config::g_iPlatfromID = 0;
        SoundSystem::CAppAudio::sharedAppAudio()->reset();
        resetBackKeyState();
        resetDisconnectThrottle();
        Game::ClearInterfaceFactories();
        Game::clearPerLoginResets();
        // The hooks read the members at call time, so a test that sets now_ or connected_ changes
        // the answer to the next query without installing anything again.
        Engine::setWallClock([this] { return now_; });
        Engine::setConnectionQuery([this] { return connected_; });
        setProcessExit([this](int code) { exitCodes_.push_back(code); });

        EventSystem::clearEventMsgList();
        EventSystem::initializeEventMsgFunction();
        GuiSystem::initializeUIMsgFunction();
        RoutineSystem::initializeGameMsgFunction();
        NetSystem::initializeNetMsgFunction();

        // Installed after the resets and registrations, so console_ holds nothing they print, but
        // it does hold lines from building the scene.
        eng::Console::setSink([this](const std::string& line) { console_.push_back(line); });
        scene_ = Game::CRootScene::sharedRootScene();
        scene_->initializeAll();
        director()->runWithScene(scene_);
    }

    void TearDown() override {
        // The director was given the scene to run, so it is reset before the scene instance is
        // destroyed.
        director()->reset();
        Game::CRootScene::destroyForTests();
        EventSystem::clearEventMsgList();
        Game::ClearInterfaceFactories();
        Game::clearPerLoginResets();
        eng::Console::setSink(nullptr);
        Engine::setWallClock(nullptr);
        Engine::setConnectionQuery(nullptr);
        setProcessExit(nullptr);
        javaside::JavaSide::instance().reset();
    }

    static eng::Director* director() { return eng::Director::getInstance(); }

    // One main-loop pass with the shell's frame hook.
    void frame(float dt) {
        // Installed on the first call and kept afterwards; a hook the test set itself is not
        // replaced. Calling mainLoop directly does not install it.
        if (!director()->hasFrameHook()) director()->setFrameHook(&Engine::appLoopEveyFrame);
        director()->mainLoop(dt);
    }

    // Matches a substring of a single line. Lines pile up over the whole test, so clear console_
    // before checking that something was not printed.
    bool consoleHas(const std::string& text) const {
        return std::any_of(console_.begin(), console_.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    int consoleCount(const std::string& text) const {
        return static_cast<int>(std::count_if(console_.begin(), console_.end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    Game::CRootScene* scene_ = nullptr;
    double now_ = 1000.0;
    bool connected_ = false;
    std::vector<int> exitCodes_;
    std::vector<std::string> console_;
};

}  // namespace shelltest
