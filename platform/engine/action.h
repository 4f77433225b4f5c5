#pragma once
// Actions change a node over time. Each is stepped by the frame's delta time, exactly: an
// interval action's progress is t = elapsed / duration clamped to 0..1, and a sequence hands the
// time left over by one action to the next, so the same actions stepped with even or uneven
// deltas end in the same state. Game code derives from ActionInterval (startWithTarget, update,
// clone) for its own actions.
#include <functional>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual Action* clone() const = 0;  // a fresh, autoreleased copy, not started
    Action* copy() const { return clone(); }

    virtual void startWithTarget(Node* target);
    virtual void stop();  // the target is forgotten; an action stopped is done
    virtual bool isDone() const;
    virtual void step(float dt);
    virtual void update(float t) { (void)t; }

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    FiniteTimeAction* clone() const override = 0;

protected:
    float duration_ = 0.0f;
};

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    float getElapsed() const { return static_cast<float>(elapsed_); }
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;
    ActionInterval* clone() const override = 0;

protected:
    // The progress for a time; within a hair of the end counts as the end, so float sums of even
    // steps (60 x 1/60) finish on the frame they should.
    float progressAt(double time) const;
    double elapsed_ = 0.0;
    bool done_ = false;
};

// Runs once, at its first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInstant* clone() const override = 0;

protected:
    bool done_ = false;
};

// --- interval actions ------------------------------------------------------------------------

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;

protected:
    Vec2 end_, start_;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;

protected:
    Vec2 delta_, start_;
};

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;

protected:
    Vec2 delta_, start_;
    float height_ = 0.0f;
    int jumps_ = 1;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;

private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    float endX_ = 1, endY_ = 1, startX_ = 1, startY_ = 1;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;

private:
    float byX_ = 1, byY_ = 1;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;

private:
    float delta_ = 0, start_ = 0;
};

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

private:
    float end_ = 0, start_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    uint8_t end_ = 255, start_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

private:
    Color3B end_, start_;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
};

// Runs its actions one after another.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped, so the old `..., nullptr` call style works too.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More... more) {
        return createWithList({first, static_cast<FiniteTimeAction*>(more)...});
    }
    static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    ~Sequence() override;

private:
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<float> ends_;                 // cumulative end times
    int current_ = -1;                        // index of the action now running
};

// Runs its actions at the same time; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More... more) {
        return createWithList({first, static_cast<FiniteTimeAction*>(more)...});
    }
    static Spawn* createWithList(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    ~Spawn() override;

private:
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<bool> finished_;
};

// Repeats its action a number of times.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    ~Repeat() override;

private:
    FiniteTimeAction* inner_ = nullptr;  // retained
    unsigned int times_ = 1;
    unsigned int rounds_ = 0;  // rounds finished
};

// Repeats its interval action until stopped; time left over at the end of one round starts the
// next.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    ~RepeatForever() override;
    ActionInterval* getInnerAction() const { return inner_; }

private:
    ActionInterval* inner_ = nullptr;  // retained
};

// Scales the time of its action (also one that repeats forever).
class Speed : public Action {
public:
    static Speed* create(Action* action, float speed);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    Speed* clone() const override;
    ~Speed() override;
    float getSpeed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }

private:
    Action* inner_ = nullptr;  // retained
    float speed_ = 1.0f;
};

// --- instant actions -------------------------------------------------------------------------

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float t) override;
    Place* clone() const override;

private:
    Vec2 position_;
};

// Removes the target from its parent (with clean-up by default).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
    RemoveSelf* clone() const override;

private:
    bool cleanup_ = true;
};

// Calls a function: with nothing, with the target node, or with the node and a data pointer.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    template <class T>
    static CallFunc* create(T* object, void (T::*method)()) {
        return create([object, method] { (object->*method)(); });
    }
    void update(float t) override;
    CallFunc* clone() const override;

private:
    std::function<void()> fn_;
};

class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    template <class T, class N>
    static CallFuncN* create(T* object, void (T::*method)(N*)) {
        return create([object, method](Node* n) { (object->*method)(static_cast<N*>(n)); });
    }
    void update(float t) override;
    CallFuncN* clone() const override;

private:
    std::function<void(Node*)> fn_;
};

class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(std::function<void(Node*, void*)> fn, void* data);
    template <class T, class N>
    static CallFuncND* create(T* object, void (T::*method)(N*, void*), void* data) {
        return create([object, method](Node* n, void* d) { (object->*method)(static_cast<N*>(n), d); },
                      data);
    }
    void update(float t) override;
    CallFuncND* clone() const override;

private:
    std::function<void(Node*, void*)> fn_;
    void* data_ = nullptr;
};

// --- the manager -----------------------------------------------------------------------------

// Steps every running action once per frame (the director schedules it before every node's
// update). An action is retained while it runs; a finished action is stopped and dropped. The
// target is retained while its actions step, so an action may remove its own node.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActionsInTarget(const Node* target) const;
    size_t runningActionCount() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

private:
    struct TargetActions {
        Node* target = nullptr;
        std::vector<Action*> actions;  // retained; null marks one removed while stepping
        bool paused = false;
    };
    TargetActions* find(const Node* target) const;
    void compact();

    std::vector<std::unique_ptr<TargetActions>> targets_;
    std::unordered_map<const Node*, TargetActions*> index_;
    bool stepping_ = false;
    bool dirty_ = false;
};

}  // namespace eng
