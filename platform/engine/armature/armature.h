#pragma once
// The armature node: an instance of an armature of the data store, with its bones as child
// nodes and its animation stepped by the scheduler while it runs in the scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/armature_animation.h"
#include "engine/node.h"

namespace eng {

class Armature;

// A bone shows one of its displays: a texture name from the file or a node given by code (a
// widget, a label). The shown display node is a child of the bone.
class Bone : public Node {
public:
    static Bone* create(const BoneData& data);
    ~Bone() override;
    const std::string& getBoneName() const { return boneName_; }

    // Puts a node in display slot `index` (slots grow as needed); retained.
    void addDisplay(Node* display, int index);
    // -1 hides every display. Out-of-range indices change nothing.
    void changeDisplayWithIndex(int index, bool force);
    int getDisplayIndex() const { return shown_; }
    Node* getDisplayRenderNode() const;  // the shown node, or null for a texture display
    size_t getDisplayCount() const { return slots_.size(); }
    const std::string& getDisplayTexture(int index) const;

    Bone() = default;

private:
    struct Slot {
        std::string texture;
        Node* node = nullptr;  // retained
    };
    std::string boneName_;
    std::vector<Slot> slots_;
    int shown_ = -1;
};

class Armature : public Node {
public:
    using MovementCallback = std::function<void(Armature* armature, MovementEventType type, const std::string& movementID)>;
    using FrameCallback = std::function<void(Armature* armature, const std::string& eventName, int frame)>;

    // Null (and a console line) for a name the data store does not know.
    static Armature* create(const std::string& name);
    using Node::init;
    bool init(const std::string& name);
    ~Armature() override;

    const std::string& getArmatureName() const { return data_->name; }
    ArmatureAnimation* getAnimation() const { return animation_.get(); }
    Bone* getBone(const std::string& name) const;
    const std::vector<Bone*>& getBones() const { return bones_; }
    // The offset point of the figure's box, as the file gives it.
    Vec2 getOffsetPoints() const { return Vec2(data_->offsetX, data_->offsetY); }
    // Seconds one pass of the current movement takes at its own speed, whatever the playback speed
    // (the first movement's before anything played).
    float getTotalTime() const;

    void setMovementEventCallFunc(MovementCallback cb);
    void setFrameEventCallFunc(FrameCallback cb);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    Armature() = default;

private:
    std::shared_ptr<const ArmatureData> data_;
    std::unique_ptr<ArmatureAnimation> animation_;
    std::vector<Bone*> bones_;  // children (possibly nested)
};

}  // namespace eng
