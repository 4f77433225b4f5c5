/*
 * Delivers touches to registered handlers by priority, and back and menu presses to keypad
 * handlers in registration order. The touch entry points lead into handle, which opens or finds
 * the touch by id, asks the handlers, and drops the touch once it has ended or been cancelled;
 * handlers that accept a began are remembered per touch as claimants. Callbacks may change the
 * registrations, so a removal during a dispatch only marks its slot, and the outermost dispatch
 * clears the marked slots when it finishes. Handlers are not owned here; their destructors
 * unregister them.
 */
#include "touch.h"

#include <algorithm>

#include "director.h"

namespace eng {

namespace {
// Handlers that are also Ref objects (layers, widgets) stay alive through their own callback.
struct Hold {
    explicit Hold(void* handler, Ref* ref) : ref_(ref) {
        (void)handler;
        // Null when the handler is not a Ref; nothing is held then.
        if (ref_) ref_->retain();
    }
    ~Hold() {
        if (ref_) ref_->release();
    }
    Ref* ref_;
};
}  // namespace

TouchHandler::~TouchHandler() {
    // A handler destroyed while registered must not be called again.
    if (TouchDispatcher* d = Director::getInstance()->getTouchDispatcher()) d->removeHandler(this);
}

KeypadHandler::~KeypadHandler() {
    if (KeypadDispatcher* d = Director::getInstance()->getKeypadDispatcher()) d->removeHandler(this);
}

// --- TouchDispatcher -------------------------------------------------------------------------

TouchDispatcher::Entry* TouchDispatcher::find(const TouchHandler* handler) const {
    for (const auto& e : entries_) {
        // Dead entries are passed over, so a handler removed and added again within one dispatch
        // gets a fresh entry.
        if (e->alive && e->handler == handler) return e.get();
    }
    return nullptr;
}

void TouchDispatcher::addTargetedHandler(TouchHandler* handler, int priority, bool swallowsTouches) {
    if (!handler) return;
    if (Entry* e = find(handler)) {
        // The order number is kept, so registering again does not move a handler ahead of its
        // equals; removing and adding it does.
        e->priority = priority;
        e->swallows = swallowsTouches;
        sortDirty_ = true;
        return;
    }
    // Each entry has its own allocation, so the pointers in handle's snapshot survive when a
    // callback adds a handler and the vector grows.
    entries_.push_back(std::make_unique<Entry>(Entry{handler, priority, swallowsTouches, ++order_, true}));
    sortDirty_ = true;
}

void TouchDispatcher::removeHandler(TouchHandler* handler) {
    Entry* e = find(handler);
    if (!e) return;
    e->alive = false;
    // Claims go at once, so a handler added back while the finger is down hears no more of that
    // touch.
    for (auto& [id, active] : active_) {
        auto& c = active.claimants;
        c.erase(std::remove(c.begin(), c.end(), handler), c.end());
    }
    // Erasing now would free entries that a running handle still points to.
    if (dispatching_ > 0) {
        removedDuringDispatch_ = true;
    } else {
        compact();
    }
}

void TouchDispatcher::removeAllHandlers() {
    for (auto& e : entries_) e->alive = false;
    for (auto& [id, active] : active_) active.claimants.clear();
    if (dispatching_ > 0) {
        removedDuringDispatch_ = true;
    } else {
        compact();
    }
}

void TouchDispatcher::setPriority(int priority, TouchHandler* handler) {
    if (Entry* e = find(handler)) {
        e->priority = priority;
        // Takes effect at the next event that starts outside any dispatch; a running one keeps its
        // order.
        sortDirty_ = true;
    }
}

bool TouchDispatcher::hasHandler(const TouchHandler* handler) const { return find(handler) != nullptr; }

int TouchDispatcher::priorityOf(const TouchHandler* handler, int fallback) const {
    const Entry* e = find(handler);
    return e ? e->priority : fallback;
}

size_t TouchDispatcher::handlerCount() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e->alive ? 1 : 0;
    return n;
}

void TouchDispatcher::compact() {
    // Frees entries, so call it only while dispatching_ is 0.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::unique_ptr<Entry>& e) { return !e->alive; }),
                   entries_.end());
    removedDuringDispatch_ = false;
}

void TouchDispatcher::sortIfNeeded() {
    if (!sortDirty_) return;
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const std::unique_ptr<Entry>& a, const std::unique_ptr<Entry>& b) {
                         // For example, priorities 0, 0, -1 registered in that order are asked as
                         // third, second, first.
                         if (a->priority != b->priority) return a->priority < b->priority;
                         return a->order > b->order;
                     });
    sortDirty_ = false;
}

Touch* TouchDispatcher::activeTouch(int id) const {
    auto it = active_.find(id);
    return it == active_.end() ? nullptr : it->second.touch;
}

void TouchDispatcher::touchBegan(int id, const Vec2& at) { handle(Phase::Began, id, at); }
void TouchDispatcher::touchMoved(int id, const Vec2& at) { handle(Phase::Moved, id, at); }
void TouchDispatcher::touchEnded(int id, const Vec2& at) { handle(Phase::Ended, id, at); }
void TouchDispatcher::touchCancelled(int id, const Vec2& at) { handle(Phase::Cancelled, id, at); }

void TouchDispatcher::tap(const Vec2& at, int id) {
    touchBegan(id, at);
    touchEnded(id, at);
}

void TouchDispatcher::handle(Phase phase, int id, const Vec2& location) {
    // Ends are dropped too: a touch that was down stays active, and the next began with its id
    // cancels it first.
    if (!dispatchEvents_) return;
    // A call made from inside a callback must not compact, because the outer snapshot points at
    // these entries.
    if (dispatching_ == 0) {
        if (removedDuringDispatch_) compact();
        sortIfNeeded();
    }

    Touch* touch = nullptr;
    if (phase == Phase::Began) {
        auto it = active_.find(id);
        if (it != active_.end()) {
            // A second began for a touch still down: end the old one as cancelled first.
            handle(Phase::Cancelled, id, it->second.touch->getLocation());
        }
        touch = new Touch();
        touch->begin(id, location);
        active_[id] = Active{touch, {}};
    } else {
        auto it = active_.find(id);
        if (it == active_.end()) return;  // moved/ended of a touch we never saw begin
        touch = it->second.touch;
        // Ended and cancelled move the touch as well: last seen at (10,10) and ended at (13,10),
        // its delta is (3,0).
        touch->moveTo(location);
    }
    // Keeps the touch alive for this call even if a callback ends the same id and the dispatcher's
    // reference goes.
    touch->retain();

    // Handlers present now; ones added by a callback wait for the next event.
    std::vector<Entry*> snapshot;
    snapshot.reserve(entries_.size());
    for (auto& e : entries_) {
        if (e->alive) snapshot.push_back(e.get());
    }

    ++dispatching_;
    for (Entry* e : snapshot) {
        if (!e->alive) continue;
        TouchHandler* h = e->handler;
        // Letting go may destroy the handler, whose destructor calls removeHandler; dispatching_
        // is still above 0 then, so the entry is only marked.
        Hold hold(h, dynamic_cast<Ref*>(h));
        if (phase == Phase::Began) {
            const bool claimed = h->onTouchBegan(touch);
            // A handler that removed itself during began does not become a claimant, but its claim
            // still swallows the touch below.
            if (claimed && e->alive) {
                auto it = active_.find(id);
                if (it != active_.end()) it->second.claimants.push_back(h);
            }
            if (claimed && e->swallows) break;
        } else {
            // Looked up again on each turn, since the previous callback may have ended the touch.
            auto it = active_.find(id);
            if (it == active_.end()) break;
            auto& c = it->second.claimants;
            if (std::find(c.begin(), c.end(), h) == c.end()) continue;
            switch (phase) {
                case Phase::Moved: h->onTouchMoved(touch); break;
                case Phase::Ended: h->onTouchEnded(touch); break;
                case Phase::Cancelled: h->onTouchCancelled(touch); break;
                case Phase::Began: break;
            }
            if (e->swallows) break;
        }
    }
    --dispatching_;

    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        auto it = active_.find(id);
        // A callback may have ended this touch and begun another with the same id; the comparison
        // keeps the new one from being dropped.
        if (it != active_.end() && it->second.touch == touch) {
            active_.erase(it);
            touch->release();  // the dispatcher's own reference
        }
    }
    touch->release();
    if (dispatching_ == 0 && removedDuringDispatch_) compact();
}

// --- KeypadDispatcher ------------------------------------------------------------------------

void KeypadDispatcher::addHandler(KeypadHandler* handler) {
    if (!handler || hasHandler(handler)) return;
    handlers_.push_back(handler);
}

void KeypadDispatcher::removeHandler(KeypadHandler* handler) {
    auto it = std::find(handlers_.begin(), handlers_.end(), handler);
    if (it == handlers_.end()) return;
    // An emptied slot keeps later handlers at their index, so the loop in dispatch skips none of
    // them.
    if (dispatching_ > 0) {
        *it = nullptr;
    } else {
        handlers_.erase(it);
    }
}

void KeypadDispatcher::removeAllHandlers() {
    if (dispatching_ > 0) {
        std::fill(handlers_.begin(), handlers_.end(), nullptr);
    } else {
        handlers_.clear();
    }
}

bool KeypadDispatcher::hasHandler(const KeypadHandler* handler) const {
    // Without the null test, a null argument would match an emptied slot.
    return handler && std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end();
}

size_t KeypadDispatcher::handlerCount() const {
    return handlers_.size() - std::count(handlers_.begin(), handlers_.end(), nullptr);
}

size_t KeypadDispatcher::dispatchBack() { return dispatch(true); }
size_t KeypadDispatcher::dispatchMenu() { return dispatch(false); }

size_t KeypadDispatcher::dispatch(bool back) {
    const size_t count = handlers_.size();  // handlers added now wait for the next press
    size_t called = 0;
    ++dispatching_;
    for (size_t i = 0; i < count && i < handlers_.size(); ++i) {
        // Read by index, because a callback that adds a handler may reallocate the vector.
        KeypadHandler* h = handlers_[i];
        if (!h) continue;
        Hold hold(h, dynamic_cast<Ref*>(h));
        if (back) {
            h->keyBackClicked();
        } else {
            h->keyMenuClicked();
        }
        ++called;
    }
    --dispatching_;
    // Nested presses leave the emptied slots for the outermost one, whose index must stay valid.
    if (dispatching_ == 0) handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), nullptr), handlers_.end());
    return called;
}

}  // namespace eng
