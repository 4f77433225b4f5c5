/*
 * Maintains the scene tree: parents hold a reference to each child, order children by z, compose
 * transforms along the parent chain and draw recursively. Entering the running tree passes down
 * through onEnter(), which resumes timers and actions, and leaving it passes through onExit(),
 * which pauses them; cleanup() is the separate step that discards them. Layers add touch and
 * keypad registration to the same enter and exit path. The scheduler, action manager and
 * dispatchers are reached through the Director, so a node must take itself out of them before it
 * dies.
 */
#include "node.h"

#include <algorithm>
#include <cmath>

#include "action.h"
#include "console.h"
#include "director.h"

namespace eng {

namespace {
// Shared by all nodes and only ever increased, so among siblings with equal z the later arrival
// has the higher number and is drawn later.
uint64_t g_arrival = 0;
uint64_t g_draws = 0;
constexpr float kPi = 3.14159265358979323846f;

// Keeps a node alive while the tree walks through it.
struct Hold {
    explicit Hold(Ref* r) : r_(r) { r_->retain(); }
    ~Hold() { r_->release(); }
    Ref* r_;
};
}  // namespace

Node::Node() = default;

Node* Node::create() {
    Node* n = new Node();
    if (!n->init()) {
        delete n;
        return nullptr;
    }
    n->autorelease();
    return n;
}

Node::~Node() {
    // Timers and actions are keyed by this node's address, so they go first; otherwise they could
    // call into a destroyed node.
    Director* d = Director::getInstance();
    d->getScheduler()->unscheduleAllForTarget(this);
    d->getActionManager()->removeAllActionsFromTarget(this);
    std::vector<Node*> children;
    // The list is emptied before any child is released, so code run by a child's destructor does
    // not meet a half-released list. parent_ is cleared because a child retained elsewhere
    // outlives this node. onExit() is not called here.
    children.swap(children_);
    for (Node* c : children) {
        c->parent_ = nullptr;
        c->release();
    }
    if (userObject_) userObject_->release();
}

Scheduler* Node::scheduler() const { return Director::getInstance()->getScheduler(); }
ActionManager* Node::actionManager() const { return Director::getInstance()->getActionManager(); }

uint64_t Node::drawCount() { return g_draws; }

// --- children ------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag); }

// Null is tested only so the tag can be read; the three-argument overload logs and rejects it.
void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        Console::write("Node::addChild: the child is null");
        return;
    }
    // A child must be removed from its parent before it can be added again, even to the same one.
    // A refused child is left unchanged.
    if (child == this || child->parent_) {
        Console::writef("Node::addChild: refused, the child (tag %d) %s", child->tag_,
                        child == this ? "is the node itself" : "already has a parent");
        return;
    }
    // This is the parent's reference. It is given back by detachChild(),
    // removeAllChildrenWithCleanup() or the destructor.
    child->retain();
    child->tag_ = tag;
    insertChild(child, zOrder);
    child->parent_ = this;
    // Runs last, so onEnter() already sees the parent, tag and z order. If this node is not
    // running, the child enters later along with it.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    child->arrival_ = ++g_arrival;
    children_.push_back(child);
    // Sorting is deferred to the next read or visit, so adding many children costs one sort. A
    // single child needs none.
    if (children_.size() > 1) reorderDirty_ = true;
}

void Node::sortChildrenIfNeeded() const {
    if (!reorderDirty_) return;
    // Children with z 0, -1, 0 and arrivals 1, 2, 3 end up in arrival order 2, 1, 3.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->arrival_ < b->arrival_;
    });
    reorderDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    // This is the live list, not a copy: adding or removing a child while iterating it invalidates
    // the iterators. The life cycle methods copy it for that reason.
    return children_;
}

// Searches direct children in draw order, so with duplicate tags the one drawn first is returned.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : getChildren()) {
        if (c->tag_ == tag) return c;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : getChildren()) {
        if (c->name_ == name) return c;
    }
    return nullptr;
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    // A fresh arrival number moves the child behind its equals in the list, so it is drawn last
    // among them even when z is unchanged.
    child->arrival_ = ++g_arrival;
    reorderDirty_ = true;
}

void Node::setZOrder(int z) {
    if (parent_) {
        // Goes through the parent so that its list is marked for sorting; without a parent the
        // value is just stored for a later addChild().
        parent_->reorderChild(this, z);
    } else {
        zOrder_ = z;
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
    Node* child = children_[index];
    // onExit() or cleanup() may drop the parent's reference, and the child is still used below.
    Hold hold(child);
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may have changed the children; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    // If onExit() already removed the child, the parent's reference went with it, and releasing
    // here would drop one too many.
    if (it == children_.end() || child->parent_ != this) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        Console::writef("Node::removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    // Taking the list first means a removeChild() call from onExit() finds nothing and cannot
    // release the same child twice. Children added during the loop go into the new list and stay.
    children.swap(children_);
    for (Node* c : children) {
        if (c->running_) c->onExit();
        if (cleanup) c->cleanup();
        c->parent_ = nullptr;
        c->release();
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::setUserObject(Ref* object) {
    // Retaining before releasing matters when the same object is set again and this node holds its
    // last reference.
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

// --- transform ------------------------------------------------------------------------------

void Node::setPosition(const Vec2& p) { position_ = p; }

void Node::setAnchorPoint(const Vec2& anchor) { anchor_ = anchor; }

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}

AffineTransform Node::nodeToParentTransform() const {
    const Vec2 ap = getAnchorPointInPoints();
    // Negated because a positive angle turns counterclockwise in y-up coordinates, while rotation_
    // is clockwise.
    const float rad = -rotation_ * kPi / 180.0f;  // clockwise
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    const Vec2 pivot = ignoreAnchor_ ? position_ + ap : position_;
    // Chooses the translation that puts the anchor point on the pivot. Size 100 x 50, anchor (0.5,
    // 0.5), position (200, 100) and rotation 90 give a = 0, b = -1, c = 1, d = 0, so tx = 200 - 25
    // = 175 and ty = 100 + 50 = 150. When the anchor is ignored for positioning, the pivot shifts
    // by ap, so the unrotated, unscaled node has its bottom-left corner at position_, yet it still
    // turns and scales about the anchor.
    t.tx = pivot.x - (t.a * ap.x + t.c * ap.y);
    t.ty = pivot.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Applies the node's own transform first and then each ancestor's outwards; the order matters
    // because transforms do not commute. Nothing is cached, so the cost grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->nodeToParentTransform());
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Shifts the result so that the anchor point, not the bottom-left corner, is the zero point.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

// --- appearance -----------------------------------------------------------------------------

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

uint8_t Node::getDisplayedOpacity() const {
    // The product stops at the first ancestor that does not cascade. An opacity of 128 under a
    // parent showing 128 gives 128 * 128 / 255 = 64, rounded down.
    if (!cascadeOpacity_ || !parent_) return opacity_;
    return static_cast<uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
}

// --- life cycle -----------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child added from within a child's onEnter() is entered
    // by addChild() at once. It also makes timers and actions started from then on begin unpaused.
    running_ = true;
    resumeSchedulerAndActions();
    Hold hold(this);
    // Walks a copy because a child's onEnter() may change the list; the running check keeps a
    // child from entering twice.
    std::vector<Node*> children = getChildren();
    for (Node* c : children) {
        if (c->parent_ == this && !c->running_) c->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> children = getChildren();
    for (Node* c : children) {
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
    }
}

void Node::onExit() {
    Hold hold(this);
    std::vector<Node*> children = getChildren();
    for (Node* c : children) {
        if (c->parent_ == this && c->running_) c->onExit();
    }
    // The children have exited by now, while this node still counted as running. Timers and
    // actions are paused rather than dropped, so a node removed without cleanup can be added again
    // and carry on.
    pauseSchedulerAndActions();
    running_ = false;
}

// Discards the timers and actions of the whole subtree for good; a later onEnter() has nothing of
// them to resume.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (Node* c : children_) c->cleanup();
}

void Node::visit() {
    // Hides the whole subtree, since the children are reached only from here.
    if (!visible_) return;
    sortChildrenIfNeeded();
    size_t i = 0;
    // Children with negative z are drawn beneath this node. With z values -1, 0 and 2 the order is
    // -1, the node itself, 0, 2. This split relies on the sort above.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) {
        Hold hold(children_[i]);
        children_[i]->visit();
    }
    draw();
    ++g_draws;
    for (; i < children_.size(); ++i) {
        Hold hold(children_[i]);
        children_[i]->visit();
    }
}

// --- scheduling -----------------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) {
    // Passing !running_ starts the timer paused when the node is outside the running tree, and
    // onEnter() resumes it. schedule() and scheduleOnce() do the same.
    scheduler()->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); }, this);
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::schedule(const std::string& key, std::function<void(float)> callback, float interval,
                    unsigned int repeat, float delay) {
    scheduler()->schedule(key, this, std::move(callback), interval, repeat, delay, !running_, this);
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> callback, float delay) {
    scheduler()->scheduleOnce(key, this, std::move(callback), delay, !running_, this);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }

void Node::unscheduleAllSelectors() { scheduler()->unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

// --- actions --------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        Console::write("Node::runAction: the action is null");
        return nullptr;
    }
    // An action given to a node that is not running waits, paused, until onEnter().
    actionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action) { actionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }

Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const { return actionManager()->numberOfRunningActionsInTarget(this); }

// --- Layer ----------------------------------------------------------------------------------

Layer::Layer() = default;

Layer::~Layer() {
    Director* d = Director::getInstance();
    // Needed although onExit() also unregisters, because a layer can be destroyed without having
    // exited, and the dispatchers would keep its address.
    d->getTouchDispatcher()->removeHandler(this);
    d->getKeypadDispatcher()->removeHandler(this);
}

Layer* Layer::create() {
    Layer* l = new Layer();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool Layer::init() {
    // The layer is placed by its bottom-left corner but scales and rotates about its centre.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, touchPriority_, swallowsTouches_);
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    // Outside the running tree only the flag changes; onEnter() reads it and registers then. The
    // other input setters follow the same rule.
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        Director::getInstance()->getTouchDispatcher()->removeHandler(this);
    }
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    if (touchEnabled_ && isRunning()) Director::getInstance()->getTouchDispatcher()->setPriority(priority, this);
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallowsTouches_ == swallows) return;
    swallowsTouches_ = swallows;
    // Registers again so that the dispatcher receives the new flag, which is passed only at
    // registration.
    if (touchEnabled_ && isRunning()) registerWithTouchDispatcher();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    KeypadDispatcher* k = Director::getInstance()->getKeypadDispatcher();
    if (enabled) {
        k->addHandler(this);
    } else {
        k->removeHandler(this);
    }
}

void Layer::onEnter() {
    // Registration comes before Node::onEnter(), so this layer is added to the dispatchers ahead
    // of any layers nested in it.
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) Director::getInstance()->getKeypadDispatcher()->addHandler(this);
    Node::onEnter();
}

void Layer::onExit() {
    Director* d = Director::getInstance();
    // Removes the handlers whatever the flags say, and before the children exit. The flags
    // themselves stay, so entering again restores the registration.
    d->getTouchDispatcher()->removeHandler(this);
    d->getKeypadDispatcher()->removeHandler(this);
    Node::onExit();
}

bool Layer::onTouchBegan(Touch* touch) {
    (void)touch;
    return false;
}
void Layer::onTouchMoved(Touch* touch) { (void)touch; }
void Layer::onTouchEnded(Touch* touch) { (void)touch; }
void Layer::onTouchCancelled(Touch* touch) { (void)touch; }

// --- LayerColor -----------------------------------------------------------------------------

LayerColor* LayerColor::create(const Color4B& color) {
    const Size s = Director::getInstance()->getWinSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* l = new LayerColor();
    if (!l->initWithColor(color, width, height)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Must come first, because Layer::init() sets the window size, which the given size then
    // replaces.
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    // The alpha is kept as the node's opacity, apart from the colour, so later opacity changes
    // replace it.
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

// --- Scene ----------------------------------------------------------------------------------

Scene::Scene() = default;

Scene* Scene::create() {
    Scene* s = new Scene();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Scene::init() {
    // Same geometry as Layer::init(): at position (0, 0) the scene covers the window from its
    // bottom-left corner, with its centre as the pivot.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace eng
