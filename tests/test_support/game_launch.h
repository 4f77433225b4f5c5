#pragma once
// The game library started the way the host starts it: a writable folder of its own, the sample
// assets on the search path, the Java side answering the resource folder, the console gathered and
// a fixed start-up seed. The destructor takes it down again: the application before the director
// and the scene it ran, the console's sink first, as it points into this object.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "Core/Random.h"
#include "Engine/GameEngine.h"
#include "Engine/GameScene.h"
#include "Platform/JavaMethods.h"
#include "engine/application.h"
#include "engine/console.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "java/java_side.h"
#include "test_support/temp_dir.h"

namespace dmtest {

class GameLaunch {
public:
    GameLaunch() : res_(dir.file("res")) {
        auto* files = eng::FileUtils::getInstance();
        files->createDirectory(res_);
        files->setWritablePath(dir.path() + "/");
        files->addSearchPath(DM_ASSETS);
        const Dunmarrow::Platform::JavaMethod& m = Dunmarrow::Platform::JavaMethods::kGetLocalResPath;
        javaside::JavaSide::instance().install(m.className, m.name, m.signature, [this](const javaside::Args&) {
            return javaside::Value::string(res_);
        });
        eng::Console::setSink([this](const std::string& line) { console += line + "\n"; });
    }
    ~GameLaunch() {
        eng::Console::setSink(nullptr);
        app.reset();
        eng::Director::getInstance()->reset();
        Dunmarrow::Game::CRootScene::destroyForTests();
        javaside::JavaSide::instance().reset();
        eng::FileUtils::getInstance()->reset();
    }
    GameLaunch(const GameLaunch&) = delete;
    GameLaunch& operator=(const GameLaunch&) = delete;

    // The application delegate's launch, the start-up routine seeded with `seed`.
    bool launch(long seed) {
        Dunmarrow::Random::SetStartupSeedOverride(seed);
        app = eng::createApplication();
        const bool launched = app->applicationDidFinishLaunching();
        Dunmarrow::Random::ClearStartupSeedOverride();
        return launched;
    }
    // Frames until the login state while the tables load on the resource thread, bounded.
    bool runToLogin(int seconds) {
        eng::Director* director = eng::Director::getInstance();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (Dunmarrow::g_iStartupStatus != Dunmarrow::Engine::SS_Login && std::chrono::steady_clock::now() < deadline) {
            director->mainLoop(1 / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Dunmarrow::g_iStartupStatus == Dunmarrow::Engine::SS_Login;
    }

    TempDir dir;
    std::string console;
    std::unique_ptr<eng::Application> app;

private:
    std::string res_;
};

}  // namespace dmtest
