#pragma once
// The node tree: every visible thing is a Node with children ordered by z, a transform
// (position, anchor, scale, rotation) and a running state. Nodes schedule their updates and run
// actions through the director's scheduler and action manager; both pause while the node is out
// of the running scene. Layers take targeted touches and the back key; a Scene is the tree's root.
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/scheduler.h"
#include "engine/touch.h"

namespace eng {

class Action;
class Scheduler;
class ActionManager;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init() { return true; }
    ~Node() override;

    // --- children ---------------------------------------------------------------------------
    // Children draw in increasing z; equal z in the order they were added. A child already
    // having a parent is refused (console line), as is adding a node to itself.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    Node* getChildByTag(int tag) const;       // first direct child with that tag
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const;  // in z order
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    virtual void reorderChild(Node* child, int zOrder);

    // Removal: the child leaves the running scene (onExit), with clean-up its actions and timers
    // stop, and the parent drops its reference. Safe from inside the child's own callbacks:
    // callbacks in progress hold a reference until they return.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }

    // --- identity ---------------------------------------------------------------------------
    int getTag() const { return tag_; }
    virtual void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    virtual void setName(const std::string& name) { name_ = name; }
    int getZOrder() const { return zOrder_; }
    int getLocalZOrder() const { return zOrder_; }
    void setZOrder(int z);  // reorders within the parent
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }
    Ref* getUserObject() const { return userObject_; }
    void setUserObject(Ref* object);  // retained

    // --- transform --------------------------------------------------------------------------
    const Vec2& getPosition() const { return position_; }
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    // Anchor in 0..1 of the content size; the position places this point.
    const Vec2& getAnchorPoint() const { return anchor_; }
    virtual void setAnchorPoint(const Vec2& anchor);
    Vec2 getAnchorPointInPoints() const;
    // When set, the node is placed by its lower-left corner whatever its anchor (layers, scenes).
    void ignoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    float getScale() const { return scaleX_; }  // scale x; meaningful when x and y agree
    virtual void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setScaleX(float s) { scaleX_ = s; }
    virtual void setScaleY(float s) { scaleY_ = s; }

    float getRotation() const { return rotation_; }  // degrees, clockwise
    virtual void setRotation(float degrees) { rotation_ = degrees; }

    const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& size) { contentSize_ = size; }

    // Content rectangle in the parent's space (axis-aligned bounds after rotation).
    Rect boundingBox() const;
    Rect getBoundingBox() const { return boundingBox(); }

    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point rather than the lower-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // --- appearance -------------------------------------------------------------------------
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    // Visible itself and every ancestor visible.
    bool isVisibleInTree() const;

    uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    // With cascading on, the displayed opacity is multiplied by the parent's displayed opacity.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    uint8_t getDisplayedOpacity() const;

    const Color3B& getColor() const { return color_; }
    virtual void setColor(const Color3B& color) { color_ = color; }

    // --- life cycle -------------------------------------------------------------------------
    bool isRunning() const { return running_; }
    // Entering the running scene: resumes this node's timers and actions, then the children's.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    // Leaving it: the children first, then this node's timers and actions pause.
    virtual void onExit();
    // Stops actions and timers of this node and all descendants.
    virtual void cleanup();

    // Headless drawing: visit walks the visible tree in z order (negative z below the node's own
    // draw) and counts draws; subclasses may override draw to record what they would show.
    virtual void visit();
    virtual void draw() {}
    static uint64_t drawCount();  // draw calls since start (tests, benchmarks)

    // --- scheduling -------------------------------------------------------------------------
    virtual void update(float dt) { (void)dt; }
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(const std::string& key, std::function<void(float)> callback, float interval = 0.0f,
                  unsigned int repeat = Scheduler::kRepeatForever, float delay = 0.0f);
    void scheduleOnce(const std::string& key, std::function<void(float)> callback, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();

    // Member-function forms: schedule(&MyLayer::tick, 1.0f) and unschedule(&MyLayer::tick).
    template <class T>
    void schedule(void (T::*selector)(float), float interval = 0.0f,
                  unsigned int repeat = Scheduler::kRepeatForever, float delay = 0.0f) {
        T* self = static_cast<T*>(this);
        schedule(selectorKey(selector), [self, selector](float dt) { (self->*selector)(dt); },
                 interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*selector)(float), float delay) {
        T* self = static_cast<T*>(this);
        scheduleOnce(selectorKey(selector), [self, selector](float dt) { (self->*selector)(dt); },
                     delay);
    }
    template <class T>
    void unschedule(void (T::*selector)(float)) { unschedule(selectorKey(selector)); }

    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- actions ----------------------------------------------------------------------------
    // Runs the action on this node (retained by the action manager until it ends or stops).
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

protected:
    Node();
    void sortChildrenIfNeeded() const;
    Scheduler* scheduler() const;
    ActionManager* actionManager() const;

private:
    void insertChild(Node* child, int zOrder);
    void detachChild(size_t index, bool cleanup);

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool reorderDirty_ = false;
    uint64_t arrival_ = 0;  // order of addition, for equal z
    int tag_ = kInvalidTag;
    int zOrder_ = 0;
    std::string name_;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;

    Vec2 position_;
    Vec2 anchor_;
    bool ignoreAnchor_ = false;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    Size contentSize_;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;

    bool running_ = false;
};

// A full-screen node that can take targeted touches and the back key. Touch registration follows
// the running state: an enabled layer registers when it enters the scene and unregisters when it
// leaves. The default handler is swallowing at priority 0; began declines unless overridden.
class Layer : public Node, public TouchHandler, public KeypadHandler {
public:
    static Layer* create();
    bool init() override;
    ~Layer() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    // Registers with the dispatcher; layers override this to register differently.
    virtual void registerWithTouchDispatcher();

    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void keyBackClicked() override {}

protected:
    Layer();

private:
    bool touchEnabled_ = false;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
};

// A coloured full-screen layer (backgrounds, dim masks).
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);

protected:
    LayerColor() = default;
};

// The root of a running tree; its size is the director's visible size.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene();
};

}  // namespace eng
