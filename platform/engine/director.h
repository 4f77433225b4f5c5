#pragma once
// The director runs the main loop, one pass per frame, in this order:
//   1. the hand-off queue is drained (work other threads posted for the main thread);
//   2. while drawing runs: the scheduler steps by dt (actions first, then node updates and
//      timers), the scene is drawn (a pending scene replacement takes effect, the running scene
//      is visited, then the post-draw hook runs when set), the autorelease pool is drained;
//   3. the frame hook runs with dt (also while drawing is stopped).
// Time is whatever the caller passes: the host's frame clock or a test's list of deltas.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/geometry.h"
#include "engine/gl_view.h"

namespace eng {

class Scene;
class Scheduler;
class ActionManager;
class TouchDispatcher;
class KeypadDispatcher;

class Director {
public:
    using Hook = std::function<void(float dt)>;

    static Director* getInstance();

    // The view is owned by the caller (the host or a test) and must outlive its use here.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }
    // Design size when a view with a design resolution is set, else 768 x 1280.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // The first scene enters at once; a replacement enters at the next draw, the old one exits
    // then and is released.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }

    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // The frame hook runs once per pass; the post-draw hook inside each draw while set. Either
    // may be set or cleared from inside a hook.
    void setFrameHook(Hook hook) { frameHook_ = std::move(hook); }
    void setPostDrawHook(Hook hook) { postDrawHook_ = std::move(hook); }
    void clearPostDrawHook() { postDrawHook_ = nullptr; }
    bool hasFrameHook() const { return static_cast<bool>(frameHook_); }
    bool hasPostDrawHook() const { return static_cast<bool>(postDrawHook_); }

    // One main-loop pass.
    void mainLoop(float dt);
    void runFrames(int frames, float dt);
    void runFrames(const std::vector<float>& deltas);

    uint64_t getTotalFrames() const { return frames_; }
    float getDeltaTime() const { return lastDelta_; }
    double getTotalTime() const { return totalTime_; }  // sum of deltas passed to mainLoop

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actions_.get(); }
    TouchDispatcher* getTouchDispatcher() const { return touches_.get(); }
    KeypadDispatcher* getKeypadDispatcher() const { return keypad_.get(); }

    // The app asked to end (the host leaves its loop).
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

    // Back to the state of a fresh process: the scene ends, hooks, timers, actions, handlers,
    // caches, audio records and pending hand-offs are dropped, the pool is drained (tests).
    void reset();

    ~Director();

private:
    Director();
    void drawScene(float dt);
    void switchScene();

    GLView* view_ = nullptr;
    double interval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    bool animating_ = true;
    bool endRequested_ = false;
    Scene* running_ = nullptr;  // retained
    Scene* next_ = nullptr;     // retained
    Hook frameHook_;
    Hook postDrawHook_;
    uint64_t frames_ = 0;
    float lastDelta_ = 0.0f;
    double totalTime_ = 0.0;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<TouchDispatcher> touches_;
    std::unique_ptr<KeypadDispatcher> keypad_;
};

}  // namespace eng
