/*
 * Changes nodes over time. step() turns frame deltas into a progress t from 0 to 1, and update(t)
 * applies it to the target. Sequence, Spawn and Repeat are themselves driven by update() and pass
 * each child its own share of the time, while RepeatForever and Speed pass on step() instead. An
 * action needs startWithTarget() before it runs, since that is where start values are read, and
 * stop() clears target_, which the updates and loops test before going on. Containers retain their
 * children and release them on destruction.
 */
#include "action.h"

#include <algorithm>
#include <cmath>

#include "node.h"

namespace eng {

namespace {
// Slack for rounding in summed frame times: a progress of 0.9999995 counts as finished instead of
// costing one more frame.
constexpr double kEndMargin = 1e-6;

template <class T>
T* autoreleased(T* action) {
    // The creator's reference goes to the autorelease pool, so whoever keeps the action must
    // retain it, as the containers below do.
    action->autorelease();
    return action;
}

// At t = 1 rounding can leave this slightly off b, which is why several updates use the end value
// directly once t reaches 1.
float lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

// --- bases ---------------------------------------------------------------------------------

void Action::startWithTarget(Node* target) { originalTarget_ = target_ = target; }
// A null target_ is the sign of a stopped action. originalTarget_ keeps its value.
void Action::stop() { target_ = nullptr; }
bool Action::isDone() const { return true; }
void Action::step(float dt) { (void)dt; }

bool ActionInterval::initWithDuration(float duration) {
    // A negative length becomes 0, which finishes on the first step.
    duration_ = std::max(0.0f, duration);
    return true;
}

// Clears the clock and the done flag, so the same object can run again; RepeatForever restarts its
// inner action this way.
void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    done_ = false;
}

// The result is exactly 1 at the end, because step() and the updates test for t >= 1. A zero
// length gives 1 at once and avoids the division. With duration 2, time 0.5 gives 0.25.
float ActionInterval::progressAt(double time) const {
    if (duration_ <= 0.0f) return 1.0f;
    const double t = time / duration_;
    if (t >= 1.0 - kEndMargin) return 1.0f;
    return t <= 0.0 ? 0.0f : static_cast<float>(t);
}

void ActionInterval::step(float dt) {
    if (done_) return;
    // Not capped at the duration: RepeatForever reads the surplus to carry it into the next round.
    elapsed_ += dt;
    const float t = progressAt(elapsed_);
    // Set before update(), so that a callback which restarts this action doesn't have its fresh
    // done_ = false overwritten.
    if (t >= 1.0f) done_ = true;
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

// Fires once per start, whatever the delta. Sequence, Spawn and Repeat bypass this and call
// update() directly, so they do their own counting.
void ActionInstant::step(float dt) {
    (void)dt;
    if (done_) return;
    done_ = true;
    update(1.0f);
}

// --- interval actions ----------------------------------------------------------------------

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    a->initWithDuration(duration);
    a->end_ = position;
    return autoreleased(a);
}
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start, not at creation, so inside a Sequence the move begins where the previous
    // action left the node.
    if (target) start_ = target->getPosition();
}
void MoveTo::update(float t) {
    if (!target_) return;
    target_->setPosition(t >= 1.0f ? end_ : Vec2(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
}
MoveTo* MoveTo::clone() const { return create(duration_, end_); }

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy();
    a->initWithDuration(duration);
    a->delta_ = delta;
    return autoreleased(a);
}
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getPosition();
}
void MoveBy::update(float t) {
    // Computed from start_ each time instead of added to the current position, so frame errors
    // don't build up, but any other change to the position during the move is overwritten.
    if (target_) target_->setPosition(start_ + delta_ * t);
}
MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* a = new JumpBy();
    a->initWithDuration(duration);
    a->delta_ = delta;
    a->height_ = height;
    // Zero or a negative count still gives one arc.
    a->jumps_ = std::max(1, jumps);
    return autoreleased(a);
}
void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getPosition();
}
void JumpBy::update(float t) {
    if (!target_) return;
    // frac is the progress within the current jump, and 4 * frac * (1 - frac) is a parabola with
    // peak 1 at its middle. With height 50, two jumps and delta (100, 20), t = 0.25 gives frac 0.5
    // and an offset of (25, 55). At t = 1 frac is 0, so the node lands on start_ + delta_.
    const float frac = std::fmod(t * jumps_, 1.0f);
    const float y = height_ * 4.0f * frac * (1.0f - frac) + delta_.y * t;
    target_->setPosition(start_ + Vec2(delta_.x * t, y));
}
JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* a = new JumpTo();
    a->initWithDuration(duration);
    a->end_ = position;
    a->height_ = height;
    a->jumps_ = std::max(1, jumps);
    return autoreleased(a);
}
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // The base call must come first, as it reads start_. Working out delta_ at each start lets a
    // repeated jump still land on end_.
    delta_ = end_ - start_;
}
JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    a->initWithDuration(duration);
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    return autoreleased(a);
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(t >= 1.0f ? endX_ : lerp(startX_, endX_, t));
    target_->setScaleY(t >= 1.0f ? endY_ : lerp(startY_, endY_, t));
}
ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleBy();
    a->initWithDuration(duration);
    a->byX_ = scaleX;
    a->byY_ = scaleY;
    return autoreleased(a);
}
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scale that ScaleTo has just read. A factor of 1.5 takes a scale of 2 to 3,
    // and a second run takes it on to 4.5.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}
ScaleBy* ScaleBy::clone() const { return create(duration_, byX_, byY_); }

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = new RotateBy();
    a->initWithDuration(duration);
    a->delta_ = degrees;
    return autoreleased(a);
}
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getRotation();
}
void RotateBy::update(float t) {
    // The angle is not wrapped to one turn, so a delta of 720 makes two full turns.
    if (target_) target_->setRotation(start_ + delta_ * t);
}
RotateBy* RotateBy::clone() const { return create(duration_, delta_); }

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo();
    a->initWithDuration(duration);
    a->end_ = degrees;
    return autoreleased(a);
}
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getRotation();
}
void RotateTo::update(float t) {
    // Plain interpolation, not the shorter way round: from 350 to 10 the node turns back through
    // 180.
    if (target_) target_->setRotation(t >= 1.0f ? end_ : lerp(start_, end_, t));
}
RotateTo* RotateTo::clone() const { return create(duration_, end_); }

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    a->initWithDuration(duration);
    a->end_ = opacity;
    return autoreleased(a);
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getOpacity();
}
void FadeTo::update(float t) {
    if (!target_) return;
    const float v = lerp(start_, end_, t);
    // Rounded, not cut off: halfway from 0 to 255 is 127.5 and becomes 128. The clamp comes first
    // because a value outside 0 to 255 would wrap in the cast.
    target_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))));
}
FadeTo* FadeTo::clone() const { return create(duration_, end_); }

// Starts from the node's present opacity, not from 0, so a node that is already opaque shows no
// change. Set the opacity to 0 first for a visible fade. FadeOut likewise starts from the present
// value.
FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    a->initWithDuration(duration);
    a->end_ = 255;
    return autoreleased(a);
}
FadeIn* FadeIn::clone() const { return create(duration_); }

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->initWithDuration(duration);
    a->end_ = 0;
    return autoreleased(a);
}
FadeOut* FadeOut::clone() const { return create(duration_); }

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    auto* a = new TintTo();
    a->initWithDuration(duration);
    a->end_ = Color3B(r, g, b);
    return autoreleased(a);
}
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getColor();
}
void TintTo::update(float t) {
    if (!target_) return;
    // Each channel moves on its own; from 200 to 100 at t = 0.25 it is 175.
    auto ch = [t](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(std::lround(std::clamp(lerp(a, b, t), 0.0f, 255.0f)));
    };
    target_->setColor(Color3B(ch(start_.r, end_.r), ch(start_.g, end_.g), ch(start_.b, end_.b)));
}
TintTo* TintTo::clone() const { return create(duration_, end_.r, end_.g, end_.b); }

// Has no effect on the node; its length takes up time in a Sequence.
DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    a->initWithDuration(duration);
    return autoreleased(a);
}
DelayTime* DelayTime::clone() const { return create(duration_); }

// --- Sequence ------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithList(std::vector<FiniteTimeAction*>(actions));
}

// Null entries are skipped. ends_ runs parallel to actions_ and holds the time at which each child
// ends: lengths 1, 0 and 2 give 1, 1 and 3.
Sequence* Sequence::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    float total = 0.0f;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        s->actions_.push_back(a);
        total += a->getDuration();
        s->ends_.push_back(total);
    }
    s->initWithDuration(total);
    return autoreleased(s);
}

Sequence::~Sequence() {
    for (auto* a : actions_) a->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // -1 means that no child has started. The first one starts in the first update(), so its start
    // values are read then and not here.
    current_ = -1;
}

void Sequence::stop() {
    // Only the current child can still be running, since update() stops each one as it finishes.
    // Moving current_ past the end then keeps a second stop() from reaching a child.
    if (current_ >= 0 && current_ < static_cast<int>(actions_.size())) actions_[current_]->stop();
    current_ = static_cast<int>(actions_.size());
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const size_t n = actions_.size();
    const double time = static_cast<double>(t) * duration_;
    // One long frame may finish several children, and each still gets its final update in order.
    // With lengths 1, 0 and 2, t = 0.5 is time 1.5: the first two get update(1) and the third gets
    // (1.5 - 1) / 2 = 0.25.
    while (target_ && current_ < static_cast<int>(n)) {
        if (current_ < 0) {
            current_ = 0;
            if (n == 0) break;
            actions_[0]->startWithTarget(target_);
        }
        FiniteTimeAction* a = actions_[current_];
        const double begin = current_ == 0 ? 0.0 : ends_[current_ - 1];
        const double end = ends_[current_];
        // At t = 1 everything left is finished, whatever rounding did to ends_. A zero-length
        // child counts as finished once its time is reached, so it doesn't get to the division
        // below.
        const bool finished = t >= 1.0f || time >= end - kEndMargin * std::max(1.0f, duration_);
        if (!finished) {
            a->update(static_cast<float>((time - begin) / (end - begin)));
            break;
        }
        a->update(1.0f);
        // The action (a call) may have stopped this sequence; then nothing more runs.
        if (!target_) break;
        // Stopped before the next one starts, so that child reads the node in its final state.
        a->stop();
        ++current_;
        if (current_ < static_cast<int>(n)) actions_[current_]->startWithTarget(target_);
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    // Children are cloned too, because they hold running state that two sequences can't share.
    for (auto* a : actions_) copies.push_back(a->clone());
    return createWithList(copies);
}

// --- Spawn ---------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithList(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    float longest = 0.0f;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        s->actions_.push_back(a);
        // The whole lasts as long as its longest child: lengths 1 and 3 give 3.
        longest = std::max(longest, a->getDuration());
    }
    s->initWithDuration(longest);
    return autoreleased(s);
}

Spawn::~Spawn() {
    for (auto* a : actions_) a->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    // All children start together, so each reads the node before any of them has changed it.
    for (auto* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        // Finished children were stopped in update() already. The size test covers a stop() before
        // the first start, when finished_ is still empty.
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    }
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double time = static_cast<double>(t) * duration_;
    // target_ is tested on each pass because a child's callback may stop the whole group.
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i];
        const float d = a->getDuration();
        // Progress on the child's own clock; a zero-length child keeps 1 and fires on the first
        // update. In a group of 3 seconds, a child of 1 second is at 0.75 when t = 0.25, and at t
        // = 0.5 it gets its final 1.
        float local = 1.0f;
        if (t < 1.0f && d > 0.0f) {
            const double l = time / d;
            local = l >= 1.0 - kEndMargin ? 1.0f : static_cast<float>(l);
        }
        a->update(local);
        // If the update stopped the group, stop() has dealt with this child already, so it isn't
        // stopped twice.
        if (local >= 1.0f && target_) {
            a->stop();
            finished_[i] = true;
        }
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (auto* a : actions_) copies.push_back(a->clone());
    return createWithList(copies);
}

// --- Repeat --------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    auto* r = new Repeat();
    r->inner_ = action;
    if (action) action->retain();
    // At least one round. Four rounds of 0.5 make a total of 2; a null action gives length 0 and
    // an update() that does nothing.
    r->times_ = std::max(1u, times);
    r->initWithDuration(action ? action->getDuration() * r->times_ : 0.0f);
    return autoreleased(r);
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    rounds_ = 0;
    if (inner_) inner_->startWithTarget(target);
}

void Repeat::stop() {
    // Once all rounds are done, the inner action has already been stopped in update().
    if (inner_ && rounds_ < times_) inner_->stop();
    rounds_ = times_;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!inner_) return;
    const double d = inner_->getDuration();
    const double time = static_cast<double>(t) * duration_;
    // A long frame may complete several rounds. With four rounds of 0.5, t = 0.6 is time 1.2:
    // rounds 0 and 1 finish, and round 2 gets (1.2 - 1.0) / 0.5 = 0.4. An inner action of zero
    // length runs all its rounds in the first update.
    while (target_ && rounds_ < times_) {
        const double roundEnd = d * (rounds_ + 1);
        const bool finished = t >= 1.0f || d <= 0.0 || time >= roundEnd - kEndMargin * std::max(1.0, d);
        if (!finished) {
            inner_->update(static_cast<float>((time - d * rounds_) / d));
            break;
        }
        inner_->update(1.0f);
        if (!target_) break;
        inner_->stop();
        ++rounds_;
        // Not started again after the last round, so nothing is left running when the repeat ends.
        if (rounds_ < times_) inner_->startWithTarget(target_);
    }
}

Repeat* Repeat::clone() const { return create(inner_ ? inner_->clone() : nullptr, times_); }

// --- RepeatForever -------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* r = new RepeatForever();
    r->inner_ = action;
    if (action) action->retain();
    return autoreleased(r);
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!inner_ || !target_) return;
    inner_->step(dt);
    // Carry the time past the end of one round into the next; a round of zero length runs once
    // per frame, and a huge delta cannot spin here for ever.
    for (int rounds = 0; target_ && inner_->isDone() && rounds < 1000; ++rounds) {
        // Must be read before the restart, which sets the elapsed time back to 0. An inner action
        // of 0.5 that has reached 0.65 leaves 0.15, and the new round begins with a step of that
        // size, so a loop doesn't drift against the clock.
        const double over = static_cast<double>(inner_->getElapsed()) - inner_->getDuration();
        inner_->startWithTarget(target_);
        if (inner_->getDuration() <= 0.0f || over <= 0.0) break;
        inner_->step(static_cast<float>(over));
    }
}

RepeatForever* RepeatForever::clone() const {
    // The cast relies on the clone() of an interval action returning an interval action; a new
    // subclass must keep to that.
    return create(inner_ ? static_cast<ActionInterval*>(inner_->clone()) : nullptr);
}

// --- Speed ---------------------------------------------------------------------------------

Speed* Speed::create(Action* action, float speed) {
    auto* s = new Speed();
    s->inner_ = action;
    if (action) action->retain();
    s->speed_ = speed;
    return autoreleased(s);
}

Speed::~Speed() {
    if (inner_) inner_->release();
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void Speed::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

void Speed::step(float dt) {
    // Scales the delta, not the duration: at speed 2 a frame of 0.016 counts as 0.032. At speed 0
    // the inner action stands still, and one that takes time doesn't finish.
    if (inner_ && target_) inner_->step(dt * speed_);
}

// Ends with its inner action; with none it is done at once, so it can't linger.
bool Speed::isDone() const { return !inner_ || inner_->isDone(); }

Speed* Speed::clone() const { return create(inner_ ? inner_->clone() : nullptr, speed_); }

// --- instant actions -----------------------------------------------------------------------

Show* Show::create() { return autoreleased(new Show()); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
Show* Show::clone() const { return create(); }

Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
Hide* Hide::clone() const { return create(); }

Place* Place::create(const Vec2& position) {
    auto* p = new Place();
    p->position_ = position;
    return autoreleased(p);
}
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}
Place* Place::clone() const { return create(position_); }

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* r = new RemoveSelf();
    r->cleanup_ = cleanup;
    return autoreleased(r);
}
void RemoveSelf::update(float) {
    // Removing the node may stop the very action that is running, so step() in ActionInstant does
    // nothing after update(), and the containers test target_ again.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}
RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* c = new CallFunc();
    c->fn_ = std::move(fn);
    return autoreleased(c);
}
void CallFunc::update(float) {
    // The test on fn_ matters because calling an empty std::function throws. Progress is ignored:
    // each update() is one call.
    if (target_ && fn_) fn_();
}
// Copies the function with its captures, so a captured pointer is shared by both actions and must
// outlive both.
CallFunc* CallFunc::clone() const { return create(fn_); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    auto* c = new CallFuncN();
    c->fn_ = std::move(fn);
    return autoreleased(c);
}
void CallFuncN::update(float) {
    if (target_ && fn_) fn_(target_);
}
CallFuncN* CallFuncN::clone() const { return create(fn_); }

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> fn, void* data) {
    auto* c = new CallFuncND();
    c->fn_ = std::move(fn);
    // Passed through untouched and not owned. Clones get the same pointer, so the data must stay
    // valid until the last of them has run.
    c->data_ = data;
    return autoreleased(c);
}
void CallFuncND::update(float) {
    if (target_ && fn_) fn_(target_, data_);
}
CallFuncND* CallFuncND::clone() const { return create(fn_, data_); }

}  // namespace eng
