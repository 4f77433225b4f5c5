/*
 * Steps a play head, counted in frames, through one movement of the shared armature data and
 * reports what it passes to two callbacks. Choosing a movement only resets state; its start event
 * and the events of frame 0 wait for the next update. Callbacks run in the middle of an update, so
 * each one that may be followed by more work is checked against the generation number, and the
 * update ends once that number has moved.
 */
#include "engine/armature/armature_animation.h"

#include <cmath>

namespace eng {
namespace {
// Steps of 1/60 s sum to whole frames only approximately in floating point.
constexpr double kFrameEpsilon = 1e-4;
// Gives getCurrentMovementID a lasting string to return by reference when no movement is selected.
const std::string kNoMovement;
}  // namespace

ArmatureAnimation::ArmatureAnimation(std::shared_ptr<const ArmatureData> data) : data_(std::move(data)) {}

const MovementData* ArmatureAnimation::current() const {
    if (index_ < 0 || index_ >= static_cast<int>(data_->movements.size())) return nullptr;
    return &data_->movements[static_cast<size_t>(index_)];
}

bool ArmatureAnimation::play(const std::string& movementName, int loop) {
    return playWithIndex(data_->movementIndex(movementName), loop);
}

// The index is checked before any state changes, so a failed call leaves the running movement as
// it was.
bool ArmatureAnimation::playWithIndex(int index, int loop) {
    if (index < 0 || index >= static_cast<int>(data_->movements.size())) return false;
    index_ = index;
    // Needs index_ set first, because current() reads it.
    loop_ = loop < 0 ? current()->loop : loop != 0;
    playing_ = true;
    paused_ = false;
    started_ = false;
    complete_ = false;
    head_ = 0;
    ++generation_;
    return true;
}

// The index and head stay, so getCurrentFrame still tells where playback stopped.
void ArmatureAnimation::stop() {
    playing_ = false;
    paused_ = false;
    ++generation_;
}

void ArmatureAnimation::pause() { paused_ = true; }
void ArmatureAnimation::resume() { paused_ = false; }

// A negative or NaN scale fails the comparison and becomes 0, which holds the head still while
// isPlaying stays true.
void ArmatureAnimation::setSpeedScale(float scale) { speed_ = scale > 0 ? scale : 0.0f; }

const std::string& ArmatureAnimation::getCurrentMovementID() const {
    const MovementData* m = current();
    return m ? m->name : kNoMovement;
}

int ArmatureAnimation::getCurrentFrame() const {
    const MovementData* m = current();
    if (!m) return -1;
    // A head at 2.99999 counts as frame 3.
    const int f = static_cast<int>(std::floor(head_ + kFrameEpsilon));
    return f >= m->frames ? m->frames - 1 : f;
}

int ArmatureAnimation::getMovementCount() const { return static_cast<int>(data_->movements.size()); }

float ArmatureAnimation::getMovementDuration(const std::string& movementName) const {
    return getMovementDuration(data_->movementIndex(movementName));
}

float ArmatureAnimation::getMovementDuration(int index) const {
    if (index < 0 || index >= static_cast<int>(data_->movements.size())) return 0.0f;
    return data_->movements[static_cast<size_t>(index)].seconds(speed_);
}

bool ArmatureAnimation::sendFrameEvents(double from, double to, unsigned generation) {
    const MovementData* m = current();
    for (const auto& e : m->events) {
        const double f = e.frame;
        // The lower end is exclusive, so consecutive steps never send an event twice: 2 to 5 sends
        // frames 3, 4 and 5, and the next step begins after 5.
        if (f > from + kFrameEpsilon && f <= to + kFrameEpsilon) {
            if (onFrame_) onFrame_(e.name, e.frame);
            if (generation != generation_) return false;
        }
    }
    return true;
}

void ArmatureAnimation::update(float dt) {
    if (!playing_ || paused_ || !current()) return;
    const unsigned gen = generation_;
    if (!started_) {
        started_ = true;
        const std::string name = current()->name;
        if (onMovement_) onMovement_(MovementEventType::Start, name);
        if (gen != generation_) return;
        if (!sendFrameEvents(-1.0, 0.0, gen)) return;
    }
    const MovementData* m = current();
    const double frames = m->frames;
    double from = head_;
    head_ += static_cast<double>(dt) * kArmatureFrameRate * m->speed * speed_;
    // A huge step (a stalled frame clock) must not spin through thousands of laps.
    if (loop_ && head_ > frames * 64) head_ = std::fmod(head_, frames) + frames;
    // Each pass handles at most one lap. With 10 frames and a head going from 8 to 13, the first
    // pass sends frame 9 and LoopComplete, and the second sends frames 0 to 3.
    while (true) {
        const bool lapDone = head_ + kFrameEpsilon >= frames;
        if (!sendFrameEvents(from, lapDone ? frames - 1 : head_, gen)) return;
        if (!lapDone) return;
        const std::string name = m->name;
        if (!loop_) {
            // State is final before the callback runs, so a play() made inside it is not
            // overwritten.
            head_ = frames - 1;
            playing_ = false;
            complete_ = true;
            if (onMovement_) onMovement_(MovementEventType::Complete, name);
            return;
        }
        head_ -= frames;
        // The tolerance can end a lap slightly early: 9.99995 - 10 is just below zero.
        if (head_ < 0) head_ = 0;
        if (onMovement_) onMovement_(MovementEventType::LoopComplete, name);
        if (gen != generation_) return;
        // The new lap begins at frame 0, which it has reached.
        from = -1.0;
    }
}

}  // namespace eng
