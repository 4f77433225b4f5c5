#pragma once
// Targeted touch dispatch and the back key.
//
// Handlers are asked in increasing priority (lower first); among equal priorities the one
// registered last is asked first, so the newest pop-up at a shared priority is served before the
// screens beneath it. A handler claims a touch by answering true from began; only claimants get
// its moved/ended/cancelled. A swallowing claimant stops the touch from reaching later handlers.
// Handlers may be added or removed from inside any callback: a handler added during a dispatch
// is first asked with the next touch event, a removed one is not called again (not even
// cancelled). A handler that is also a Ref is retained while its callback runs.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace eng {

class Touch : public Ref {
public:
    Touch() = default;
    int getId() const { return id_; }
    // Design coordinates (the host feeds touches in design space).
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    void begin(int id, const Vec2& at) { id_ = id; start_ = previous_ = location_ = at; }
    void moveTo(const Vec2& at) { previous_ = location_; location_ = at; }

private:
    int id_ = 0;
    Vec2 start_;
    Vec2 previous_;
    Vec2 location_;
};

class TouchHandler {
public:
    virtual ~TouchHandler();
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch* touch) { (void)touch; }
    virtual void onTouchEnded(Touch* touch) { (void)touch; }
    virtual void onTouchCancelled(Touch* touch) { (void)touch; }
};

class TouchDispatcher {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Registering a handler again changes its priority and swallowing.
    void addTargetedHandler(TouchHandler* handler, int priority, bool swallowsTouches);
    void removeHandler(TouchHandler* handler);
    void removeAllHandlers();
    void setPriority(int priority, TouchHandler* handler);
    bool hasHandler(const TouchHandler* handler) const;
    int priorityOf(const TouchHandler* handler, int fallback = 0) const;
    size_t handlerCount() const;

    // Off: incoming touches are dropped (tests of input blocking, the host while paused).
    void setDispatchEvents(bool on) { dispatchEvents_ = on; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    // Input side: the host and tests feed touch points here, by touch id.
    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id, const Vec2& location);
    void handle(Phase phase, int id, const Vec2& location);
    // Convenience for tests: began then ended at the same point.
    void tap(const Vec2& location, int id = 0);

    // The touch in progress with that id, or nullptr.
    Touch* activeTouch(int id) const;

private:
    struct Entry {
        TouchHandler* handler;
        int priority;
        bool swallows;
        uint64_t order;  // registration order, newest first among equals
        bool alive;
    };
    struct Active {
        Touch* touch;                     // retained
        std::vector<TouchHandler*> claimants;
    };
    void sortIfNeeded();
    void compact();
    Entry* find(const TouchHandler* handler) const;

    std::vector<std::unique_ptr<Entry>> entries_;
    std::map<int, Active> active_;
    uint64_t order_ = 0;
    int dispatching_ = 0;
    bool sortDirty_ = false;
    bool removedDuringDispatch_ = false;
    bool dispatchEvents_ = true;
};

class KeypadHandler {
public:
    virtual ~KeypadHandler();
    virtual void keyBackClicked() = 0;
    virtual void keyMenuClicked() {}
};

// The back key goes to every registered handler, in registration order. Adding and removing
// during a delivery is safe; handlers added then are first called with the next press.
class KeypadDispatcher {
public:
    KeypadDispatcher() = default;
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    void addHandler(KeypadHandler* handler);
    void removeHandler(KeypadHandler* handler);
    void removeAllHandlers();
    bool hasHandler(const KeypadHandler* handler) const;
    size_t handlerCount() const;

    // Returns how many handlers were called.
    size_t dispatchBack();
    size_t dispatchMenu();

private:
    size_t dispatch(bool back);
    std::vector<KeypadHandler*> handlers_;  // null marks a removed slot while dispatching
    int dispatching_ = 0;
};

}  // namespace eng
