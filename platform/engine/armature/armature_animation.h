#pragma once
// Plays the movements of one armature: steps the play head by the frame's delta time and sends
// movement events (start, complete, loop complete) and the movements' named frame events.
#include <functional>
#include <memory>
#include <string>

#include "engine/armature/armature_data.h"

namespace eng {

enum class MovementEventType { Start = 0, Complete = 1, LoopComplete = 2 };

class ArmatureAnimation {
public:
    using MovementCallback = std::function<void(MovementEventType type, const std::string& movementName)>;
    using FrameCallback = std::function<void(const std::string& eventName, int frame)>;

    explicit ArmatureAnimation(std::shared_ptr<const ArmatureData> data);

    // loop: -1 the movement's own setting, 0 once, any other value loops. False (and nothing
    // changes) for an unknown name or index.
    bool play(const std::string& movementName, int loop = -1);
    bool playWithIndex(int index, int loop = -1);
    void stop();
    void pause();
    void resume();

    // Playback speed on top of each movement's own speed scale.
    void setSpeedScale(float scale);
    float getSpeedScale() const { return speed_; }

    bool isPlaying() const { return playing_ && !paused_; }
    bool isComplete() const { return complete_; }
    const std::string& getCurrentMovementID() const;
    int getCurrentMovementIndex() const { return index_; }
    int getCurrentFrame() const;  // whole frame the head stands on; -1 when nothing was played
    int getMovementCount() const;
    const ArmatureData& data() const { return *data_; }

    // Seconds one pass of the movement takes at the current speed; 0 for an unknown one.
    float getMovementDuration(const std::string& movementName) const;
    float getMovementDuration(int index) const;

    void setMovementEventCallFunc(MovementCallback cb) { onMovement_ = std::move(cb); }
    void setFrameEventCallFunc(FrameCallback cb) { onFrame_ = std::move(cb); }

    void update(float dt);

private:
    const MovementData* current() const;
    // Sends the frame events with from < frame <= to (from < 0 includes frame 0). Returns false
    // when a callback started another movement or stopped this one.
    bool sendFrameEvents(double from, double to, unsigned generation);

    std::shared_ptr<const ArmatureData> data_;
    MovementCallback onMovement_;
    FrameCallback onFrame_;
    int index_ = -1;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool started_ = false;
    bool complete_ = false;
    double head_ = 0;  // frames since the start of the current lap
    float speed_ = 1.0f;
    unsigned generation_ = 0;  // grows with every play/stop, so callbacks can re-start safely
};

}  // namespace eng
