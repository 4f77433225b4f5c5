/*
 * Builds a tree of bone nodes from named armature data and plays an animation on it.
 * Armature::init() makes the bones and hangs each under its parent bone or the armature itself. A
 * bone keeps a list of display slots and attaches the node of the selected slot as its child.
 * While the armature is entered, its scheduled update() passes the frame time to animation_, which
 * also holds the wrapped event callbacks.
 */
#include "engine/armature/armature.h"

#include "engine/armature/armature_data_manager.h"
#include "engine/console.h"

namespace eng {

// --- Bone -------------------------------------------------------------------------------------

Bone* Bone::create(const BoneData& data) {
    Bone* b = createAutoreleased<Bone>();
    b->boneName_ = data.name;
    b->setName(data.name);
    // Slots start with a texture name and no node; addDisplay() supplies the nodes later.
    for (const auto& t : data.displays) b->slots_.push_back({t, nullptr});
    if (!b->slots_.empty()) b->shown_ = 0;
    return b;
}

Bone::~Bone() {
    for (auto& s : slots_) {
        if (s.node) s.node->release();
    }
}

void Bone::addDisplay(Node* display, int index) {
    if (!display || index < 0) return;
    // Slots skipped over stay empty: index 4 on a bone with 2 slots makes 5, and slots 2 and 3
    // have no node.
    if (static_cast<size_t>(index) >= slots_.size()) slots_.resize(static_cast<size_t>(index) + 1);
    Slot& slot = slots_[static_cast<size_t>(index)];
    if (slot.node == display) return;
    display->retain();
    if (slot.node) {
        if (slot.node->getParent() == this) Node::removeChild(slot.node, true);
        slot.node->release();
    }
    slot.node = display;
    // A display put into a slot that is not selected stays detached until changeDisplayWithIndex()
    // picks it.
    if (shown_ == index) changeDisplayWithIndex(index, true);
}

void Bone::changeDisplayWithIndex(int index, bool force) {
    if (index >= static_cast<int>(slots_.size()) || index < -1) return;
    // Selecting the current index again ends here if nothing is shown, the slot is empty or its
    // node is still attached. A node that was taken off the bone is put back.
    if (index == shown_ && !force && (index < 0 || !slots_[static_cast<size_t>(index)].node ||
                                      slots_[static_cast<size_t>(index)].node->getParent() == this)) {
        return;
    }
    for (auto& s : slots_) {
        // Detached without clean-up, because the slot still retains the node and may show it
        // again.
        if (s.node && s.node->getParent() == this) Node::removeChild(s.node, false);
    }
    shown_ = index;
    if (index < 0) return;
    Node* n = slots_[static_cast<size_t>(index)].node;
    // A node that has another parent by now is left where it is.
    if (n && !n->getParent()) Node::addChild(n);
}

Node* Bone::getDisplayRenderNode() const {
    if (shown_ < 0) return nullptr;
    return slots_[static_cast<size_t>(shown_)].node;
}

const std::string& Bone::getDisplayTexture(int index) const {
    // Static, so that a reference can be returned for an index out of range.
    static const std::string none;
    if (index < 0 || index >= static_cast<int>(slots_.size())) return none;
    return slots_[static_cast<size_t>(index)].texture;
}

// --- Armature ---------------------------------------------------------------------------------

Armature* Armature::create(const std::string& name) {
    auto data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data) {
        Console::writef("armature \"%s\" is not in the armature data", name.c_str());
        return nullptr;
    }
    return createAutoreleased<Armature>(name);
}

bool Armature::init(const std::string& name) {
    data_ = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data_ || !Node::init()) return false;
    animation_ = std::make_unique<ArmatureAnimation>(data_);
    setName(name);
    setContentSize(Size(data_->width, data_->height));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Bones in file order; a parent always comes before its children.
    for (const auto& bd : data_->bones) {
        Bone* b = Bone::create(bd);
        Node* parent = this;
        // Searches only the bones built so far. A bone whose parent is unnamed or not found hangs
        // on the armature, and if two bones share the name, the later one becomes the parent.
        for (Bone* p : bones_) {
            if (!bd.parent.empty() && p->getBoneName() == bd.parent) parent = p;
        }
        parent->addChild(b, bd.z);
        bones_.push_back(b);
    }
    return true;
}

Armature::~Armature() = default;

Bone* Armature::getBone(const std::string& name) const {
    for (Bone* b : bones_) {
        if (b->getBoneName() == name) return b;
    }
    return nullptr;
}

float Armature::getTotalTime() const {
    // Callers set a playback speed and divide by it themselves, so this time must not depend on it.
    const int i = animation_->getCurrentMovementIndex();
    const auto& movements = data_->movements;
    if (movements.empty()) return 0.0f;
    // A negative index means no current movement, and the first one's length is given: -1 reads
    // movements[0].
    return movements[static_cast<size_t>(i < 0 ? 0 : i)].seconds();
}

void Armature::setMovementEventCallFunc(MovementCallback cb) {
    // An empty callback is passed on as null, since a wrapper around it would look set and fail
    // when called.
    if (!cb) {
        animation_->setMovementEventCallFunc(nullptr);
        return;
    }
    // Captures a bare pointer: animation_ belongs to the armature, so a counted reference stored
    // in it would keep the armature alive for good.
    animation_->setMovementEventCallFunc([this, cb](MovementEventType t, const std::string& m) {
        RefPtr<Armature> keep(this);  // the callback may remove the armature
        cb(this, t, m);
    });
}

void Armature::setFrameEventCallFunc(FrameCallback cb) {
    if (!cb) {
        animation_->setFrameEventCallFunc(nullptr);
        return;
    }
    animation_->setFrameEventCallFunc([this, cb](const std::string& e, int f) {
        RefPtr<Armature> keep(this);
        cb(this, e, f);
    });
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Armature::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void Armature::update(float dt) {
    // The reference inside each callback wrapper ends with that callback, but the animation's
    // update still has to return through this object, so it is held here as well.
    RefPtr<Armature> keep(this);
    animation_->update(dt);
}

}  // namespace eng
