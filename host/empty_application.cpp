// The host's own application until the game's is linked: an empty scene at the game's design
// resolution, with the same background and foreground behaviour.
#include <memory>

#include "engine/application.h"
#include "engine/audio_engine.h"
#include "engine/console.h"
#include "engine/director.h"
#include "engine/node.h"

namespace {

class EmptySceneApplication : public eng::Application {
public:
    ~EmptySceneApplication() override { eng::AudioEngine::end(); }

    bool applicationDidFinishLaunching() override {
        eng::Director* d = eng::Director::getInstance();
        d->setDisplayStats(false);
        d->setAnimationInterval(1.0 / 60.0);
        if (eng::GLView* view = d->getOpenGLView()) view->setDesignResolutionSize(768, 1280, eng::ResolutionPolicy::ShowAll);
        d->runWithScene(eng::Scene::create());
        eng::Console::write("dunmarrow-host: empty scene running");
        return true;
    }
    void applicationDidEnterBackground() override {
        eng::Director::getInstance()->stopAnimation();
        eng::AudioEngine::getInstance()->pauseBackgroundMusic();
    }
    void applicationWillEnterForeground() override {
        eng::Director::getInstance()->startAnimation();
        eng::AudioEngine::getInstance()->resumeBackgroundMusic();
    }
};

}  // namespace

namespace eng {
std::unique_ptr<Application> createApplication() { return std::make_unique<EmptySceneApplication>(); }
}  // namespace eng
