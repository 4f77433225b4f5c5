/*
 * Drives a frame: posted work, scheduler, scene and hooks run in a fixed order from mainLoop().
 * Scenes are held by manual retain and release; a replacement waits in next_ until the next draw,
 * so the running scene is not torn down in the middle of its own update. The constructor hooks the
 * action manager into the scheduler, and reset() has to repeat that step after clearing the
 * scheduler.
 */
#include "director.h"

#include "action.h"
#include "audio_engine.h"
#include "handoff_queue.h"
#include "node.h"
#include "ref.h"
#include "scheduler.h"
#include "texture_cache.h"
#include "touch.h"

namespace eng {

namespace {
const Size kDefaultWinSize(768, 1280);
}

Director* Director::getInstance() {
    // Never destroyed: handlers and nodes that outlive main() may still reach it.
    static Director* director = new Director();
    return director;
}

Director::Director() {
    scheduler_ = std::make_unique<Scheduler>();
    actions_ = std::make_unique<ActionManager>();
    touches_ = std::make_unique<TouchDispatcher>();
    keypad_ = std::make_unique<KeypadDispatcher>();
    // The lambda keeps this raw pointer, which holds because the action manager is created once
    // and reset() empties it without replacing it.
    ActionManager* actions = actions_.get();
    scheduler_->scheduleUpdate(actions, Scheduler::kSystemPriority, false,
                               [actions](float dt) { actions->update(dt); });
}

Director::~Director() = default;

void Director::setOpenGLView(GLView* view) { view_ = view; }

Size Director::getWinSize() const {
    // A view whose resolution policy is still Unknown counts as no view, here and in the two
    // getters below.
    if (view_ && view_->getResolutionPolicy() != ResolutionPolicy::Unknown) return view_->getDesignResolutionSize();
    return kDefaultWinSize;
}

Size Director::getVisibleSize() const {
    if (view_ && view_->getResolutionPolicy() != ResolutionPolicy::Unknown) return view_->getVisibleSize();
    return getWinSize();
}

Vec2 Director::getVisibleOrigin() const {
    if (view_ && view_->getResolutionPolicy() != ResolutionPolicy::Unknown) return view_->getVisibleOrigin();
    return Vec2();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    // Set before onEnter(), so code run on entering already gets this scene from
    // getRunningScene().
    running_ = scene;
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    // Retained before the pending scene is released: if the same scene is passed twice, releasing
    // first could destroy it.
    scene->retain();
    if (next_) next_->release();
    next_ = scene;
}

// Needs next_ to be set, which drawScene() checks. next_ is cleared before any scene callback, so
// a replaceScene() made from one is kept for the following draw. The old scene exits and is
// cleaned up before the new one enters.
void Director::switchScene() {
    Scene* old = running_;
    running_ = next_;
    next_ = nullptr;
    if (old) {
        old->onExit();
        old->cleanup();
        old->release();
    }
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Director::drawScene(float dt) {
    if (next_) switchScene();
    if (running_) running_->visit();
    if (postDrawHook_) {
        Hook hook = postDrawHook_;  // the hook may clear or replace itself
        hook(dt);
    }
}

void Director::mainLoop(float dt) {
    // Frames and time also count while animation is stopped, when the scheduler, the drawing and
    // the pool drain are skipped.
    ++frames_;
    lastDelta_ = dt;
    totalTime_ += dt;
    HandoffQueue::instance().drain();
    if (animating_) {
        scheduler_->update(dt);
        drawScene(dt);
        AutoreleasePool::instance().drain();
    }
    if (frameHook_) {
        Hook hook = frameHook_;
        hook(dt);
    }
}

void Director::runFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) mainLoop(dt);
}

void Director::runFrames(const std::vector<float>& deltas) {
    for (float dt : deltas) mainLoop(dt);
}

// Hooks go first, then the scenes, and only then the queue, caches and pool, so that whatever the
// scenes post or autorelease while exiting is dropped too.
void Director::reset() {
    frameHook_ = nullptr;
    postDrawHook_ = nullptr;
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    if (running_) {
        Scene* old = running_;
        running_ = nullptr;
        old->onExit();
        old->cleanup();
        old->release();
    }
    HandoffQueue::instance().clear();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    TextureCache::getInstance()->clearRecords();
    AudioEngine::getInstance()->reset();
    // Destroying pooled objects may autorelease others, so the pool is drained again until empty,
    // with 8 rounds as the limit against an endless chain.
    for (int i = 0; i < 8 && AutoreleasePool::instance().size() > 0; ++i) AutoreleasePool::instance().drain();

    actions_->removeAllActions();
    scheduler_->unscheduleAll();
    ActionManager* actions = actions_.get();
    // unscheduleAll() leaves the scheduler without the action update set up in the constructor, so
    // it is registered again; without it no action would advance.
    scheduler_->scheduleUpdate(actions, Scheduler::kSystemPriority, false,
                               [actions](float dt) { actions->update(dt); });
    scheduler_->setTimeScale(1.0f);
    // Both dispatchers are replaced by new objects, so pointers to them taken before a reset must
    // not be used after it. The scheduler and action manager keep their addresses.
    touches_ = std::make_unique<TouchDispatcher>();
    keypad_ = std::make_unique<KeypadDispatcher>();

    view_ = nullptr;
    interval_ = 1.0 / 60.0;
    displayStats_ = false;
    animating_ = true;
    endRequested_ = false;
    frames_ = 0;
    lastDelta_ = 0.0f;
    totalTime_ = 0.0;
}

}  // namespace eng
