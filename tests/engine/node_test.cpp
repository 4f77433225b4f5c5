// Reference counting, the node tree, transforms, and removal from inside a node's own callbacks.
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine_fixture.h"

using namespace eng;

namespace {

// Follows nodes through their life by having Tracked write each enter, exit, update, draw and
// destruction into one shared list, which the tests compare with the exact order expected. The
// fixture clears the list and starts an empty scene, and the tests then add, reorder, replace or
// remove nodes and run passes. Much of it is about ownership: the autorelease pool holds a new
// node until a drain, and after that only a parent or a handle keeps it. Transforms, displayed
// opacity and label sizes are checked directly by their numbers.
std::vector<std::string> g_events;
bool g_noteFinish = false;  // also note the end of the enter transition

class Tracked : public Node {
public:
    static Tracked* create(const std::string& name) {
        auto* n = new Tracked();
        n->init();
        n->setName(name);
        n->autorelease();
        return n;
    }
    // The name is still usable here, since the Node part is destroyed after this body.
    ~Tracked() override { g_events.push_back("~" + getName()); }
    void onEnter() override {
        // Noted before the base call, which enters the children, so a parent stands ahead of its
        // children in the list.
        g_events.push_back("enter " + getName());
        Node::onEnter();
    }
    void onExit() override {
        g_events.push_back("exit " + getName());
        Node::onExit();
    }
    void onEnterTransitionDidFinish() override {
        // Off by default, so that the exact lists in the other tests need no finish entries.
        if (g_noteFinish) g_events.push_back("finish " + getName());
        Node::onEnterTransitionDidFinish();
    }
    void draw() override { g_events.push_back("draw " + getName()); }
    void update(float) override {
        g_events.push_back("update " + getName());
        // Comes last because it may give up the parent's reference; nothing of the node is touched
        // after it.
        if (removeSelfOnUpdate) removeFromParent();
    }
    bool removeSelfOnUpdate = false;
};

class NodeTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The list is global and still holds what the previous test's clean-up wrote, such as
        // destroyed nodes.
        g_events.clear();
        g_noteFinish = false;
        scene_ = Scene::create();
        director()->runWithScene(scene_);
        // Takes the scene's own reference out of the pool, so the drain counts in the tests cover
        // just the objects they make.
        AutoreleasePool::instance().drain();
    }
    Scene* scene_ = nullptr;
};

TEST_F(NodeTest, AutoreleasedObjectsLiveUntilTheDrainUnlessRetained) {
    Tracked* dropped = Tracked::create("dropped");
    Tracked* kept = Tracked::create("kept");
    kept->retain();
    EXPECT_TRUE(AutoreleasePool::instance().contains(dropped));
    // The drain counts references given up, not objects destroyed: both nodes are counted, but the
    // retained one goes from 2 to 1 and lives on.
    EXPECT_EQ(AutoreleasePool::instance().drain(), 2u);
    EXPECT_EQ(g_events, (std::vector<std::string>{"~dropped"}));
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(g_events.back(), "~kept");
}

TEST_F(NodeTest, ObjectsAutoreleasedDuringADrainWaitForTheNext) {
    struct Chain : Ref {
        // Tracked means the nested struct below, not the node class above: a member function's
        // body sees the whole class it belongs to.
        ~Chain() override { (new Tracked())->autorelease(); }
        struct Tracked : Ref {
            ~Tracked() override { g_events.push_back("second"); }
        };
    };
    (new Chain())->autorelease();
    // The object made by the destructor is left out of this count and stays in the pool, so a
    // chain of such destructors cannot keep one drain going.
    EXPECT_EQ(AutoreleasePool::instance().drain(), 1u);
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(AutoreleasePool::instance().drain(), 1u);
    EXPECT_EQ(g_events, (std::vector<std::string>{"second"}));
}

TEST_F(NodeTest, ChildrenDrawInZOrderThenArrivalAndLookUpByTag) {
    const struct {
        const char* name;
        int z;
        int tag;
    } children[] = {{"b", 0, 2}, {"under", -1, 3}, {"top", 5, 4}, {"c", 0, 5}};
    for (const auto& c : children) scene_->addChild(Tracked::create(c.name), c.z, c.tag);
    // Drops the enter notes made while adding to the running scene.
    g_events.clear();
    director()->mainLoop(0.0f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"draw under", "draw b", "draw c", "draw top"}));
    EXPECT_EQ(scene_->getChildByTag(5)->getName(), "c");
    EXPECT_EQ(scene_->getChildByTag(99), nullptr);

    g_events.clear();
    scene_->getChildByTag(2)->setVisible(false);
    // Moves "top" from 5 to -2, below "under" at -1, so it now draws first; the hidden "b" is
    // skipped.
    scene_->reorderChild(scene_->getChildByTag(4), -2);
    director()->mainLoop(0.0f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"draw top", "draw under", "draw c"}));
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningSceneAndRemovalChoosesCleanup) {
    Tracked* parent = Tracked::create("parent");
    Tracked* child = Tracked::create("child");
    parent->addChild(child);
    // The parent is not in a running scene yet, so adding a child to it enters nothing.
    EXPECT_FALSE(child->isRunning());
    scene_->addChild(parent);
    EXPECT_EQ(g_events, (std::vector<std::string>{"enter parent", "enter child"}));
    EXPECT_TRUE(child->isRunning());

    // Without clean-up the child keeps its actions and picks up again when re-added.
    child->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
    // Needed further down: the pass empties the pool, so after the last removal this handle alone
    // keeps the child readable.
    RefPtr<Node> hold(child);
    g_events.clear();
    parent->removeChild(child, false);
    EXPECT_EQ(g_events, (std::vector<std::string>{"exit child"}));
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);
    parent->addChild(child);
    director()->mainLoop(0.5f);
    // Half of the one-second move by 10: the action went on by itself after the child was added
    // again.
    EXPECT_FLOAT_EQ(child->getPositionX(), 5.0f);

    parent->removeChild(child, true);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTest, NodeRemovingItselfFromItsOwnUpdateIsDestroyedAfterwards) {
    Tracked* a = Tracked::create("a");
    Tracked* b = Tracked::create("b");
    scene_->addChild(a);
    scene_->addChild(b);
    a->scheduleUpdate();
    b->scheduleUpdate();
    a->removeSelfOnUpdate = true;
    director()->mainLoop(0.1f);  // the pool's references go at the end of this pass
    // "b" is still updated right after "a" left, so a removal in the middle of the update round
    // skips nobody. "a" is no longer drawn, yet it lives until the pool is emptied.
    EXPECT_EQ(g_events, (std::vector<std::string>{"enter a", "enter b", "update a", "exit a", "update b",
                                                  "draw b", "~a"}));
    g_events.clear();
    director()->mainLoop(0.1f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"update b", "draw b"}));
}

TEST_F(NodeTest, ActionsAndTimersThatRemoveTheirOwnNode) {
    // Each case removes the node from a callback that the node itself owns. The sequence has a
    // move left over and the repeating timer would fire again, so neither may go on with a node
    // that is gone.
    struct Case {
        const char* name;
        std::function<void(Node*)> arm;
    } cases[] = {
        {"call in a sequence", [](Node* n) {
             n->runAction(Sequence::create(DelayTime::create(0.05f),
                                           CallFuncN::create([](Node* self) { self->removeFromParent(); }),
                                           MoveBy::create(1.0f, Vec2(1, 1)), nullptr));
         }},
        {"remove-self action", [](Node* n) { n->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create())); }},
        {"one-shot timer", [](Node* n) { n->scheduleOnce("close", [n](float) { n->removeFromParent(); }, 0.05f); }},
        {"repeating timer", [](Node* n) { n->schedule("tick", [n](float) { n->removeFromParent(); }, 0.02f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_events.clear();
        Tracked* n = Tracked::create(c.name);
        scene_->addChild(n);
        c.arm(n);
        // Ten frames make about 0.167 s, well past the 0.05 s delays. The first pass already
        // empties the pool, so it no longer protects the node when the callback fires.
        director()->runFrames(10, 1.0f / 60);
        EXPECT_EQ(g_events.back(), std::string("~") + c.name);
        EXPECT_EQ(scene_->getChildrenCount(), 0u);
    }
}

TEST_F(NodeTest, TransformsConvertBetweenWorldAndNodeSpace) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setContentSize(Size(40, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    child->setRotation(90);  // clockwise
    parent->addChild(child);
    scene_->addChild(parent);

    // The child's lower-left corner (0,0) sits 20 left and 10 below its anchor; turned a quarter
    // clockwise that is 10 left and 20 up of the anchor, then doubled by the parent.
    EXPECT_TRUE(child->convertToWorldSpace(Vec2(0, 0)).nearlyEquals(Vec2(100 + 2 * (10 - 10), 200 + 2 * (10 + 20))));
    const Vec2 world(133, 217);
    // Going to node space and back must give the same point; the looser tolerance allows for
    // rounding through both transforms.
    EXPECT_TRUE(child->convertToWorldSpace(child->convertToNodeSpace(world)).nearlyEquals(world, 1e-3f));
    const Rect box = child->boundingBox();
    EXPECT_TRUE(Vec2(box.size.width, box.size.height).nearlyEquals(Vec2(20, 40)));
    // The box is in the parent's space, so the parent's scale of 2 plays no part. The 40 x 20 node
    // turned a quarter is 20 x 40 around (10, 10), which puts its corner at (10 - 10, 10 - 20).
    EXPECT_TRUE(box.origin.nearlyEquals(Vec2(0, -10)));
}

TEST_F(NodeTest, AddingANodeThatAlreadyHasAParentIsRefused) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    b->addChild(child);
    // A node cannot be its own child either; the call leaves the tree as it was.
    a->addChild(a);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(a->getChildrenCount(), 1u);
    // None of these nodes is in the scene, so emptying the pool is what frees them.
    AutoreleasePool::instance().drain();
}

}  // namespace

namespace {

// The enter transition ends after the whole subtree entered: at once when added to a running
// scene, and for a replacing scene at the draw that switches to it.
TEST_F(NodeTest, EnterTransitionFinishesAfterTheSubtreeEntered) {
    g_noteFinish = true;
    Tracked* parent = Tracked::create("parent");
    parent->addChild(Tracked::create("child"));
    scene_->addChild(parent);
    EXPECT_EQ(g_events, (std::vector<std::string>{"enter parent", "enter child", "finish parent",
                                                  "finish child"}));

    g_events.clear();
    Scene* next = Scene::create();
    next->addChild(Tracked::create("next"));
    director()->replaceScene(next);
    // The replacement waits for the next draw, and "next" was added to a scene that is not
    // running, so nothing has happened yet.
    EXPECT_TRUE(g_events.empty());
    director()->mainLoop(0.0f);
    const std::vector<std::string> expected = {"exit parent", "exit child", "enter next",
                                               "finish next"};
    // Just the first four entries are compared, because the same pass goes on to draw the new
    // scene and let go of the old one. The old scene leaves completely before the new one enters.
    EXPECT_EQ(std::vector<std::string>(g_events.begin(), g_events.begin() + 4), expected);
}

TEST_F(NodeTest, CascadeOpacityMultipliesDownOnlyWhereEnabled) {
    // The flag belongs to the node that receives: with it on, a node shows its own opacity times
    // its parent's shown opacity over 255, and with it off just its own. In "both" the grandchild
    // therefore multiplies by the child's shown 100, not by its set 200.
    struct Case {
        const char* name;
        bool childCascades, grandchildCascades;
        int childShown, grandchildShown;
    } cases[] = {
        {"off", false, false, 200, 100},
        {"child only", true, false, 100, 100},         // 200 x 128 / 255
        {"both", true, true, 100, 39},                 // 100 x 100 / 255
        {"grandchild only", false, true, 200, 78},     // 100 x 200 / 255
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        Node* child = Node::create();
        Node* grandchild = Node::create();
        parent->setOpacity(128);
        child->setOpacity(200);
        grandchild->setOpacity(100);
        child->setCascadeOpacityEnabled(c.childCascades);
        grandchild->setCascadeOpacityEnabled(c.grandchildCascades);
        // Joined after the values are set, so attaching a node has to bring its shown opacity up
        // to date.
        parent->addChild(child);
        child->addChild(grandchild);
        EXPECT_EQ(child->getDisplayedOpacity(), c.childShown);
        EXPECT_EQ(grandchild->getDisplayedOpacity(), c.grandchildShown);
        EXPECT_EQ(grandchild->getOpacity(), 100);  // its own value is untouched
        AutoreleasePool::instance().drain();
    }
}

TEST_F(NodeTest, LabelSizeFollowsTextFontAndDimensions) {
    // A narrow character is half the font size wide, a wide one the full size, and a line is 1.2
    // sizes high: "abcd" at 20 gives 4 x 10 by 24. With a fixed width of 40, four such characters
    // fit on a line, so ten need three lines, 3 x 24 = 72.
    struct Case {
        const char* name;
        std::string text;
        float fontSize;
        Size dimensions;
        Size expected;
    } cases[] = {
        {"ascii", "abcd", 20, Size(), Size(40, 24)},
        {"wide characters count a full size", "\xE4\xBD\xA0\xE5\xA5\xBD" "ab", 10, Size(), Size(30, 12)},
        {"widest line, 1.2 sizes a line", "ab\nabcdef", 10, Size(), Size(30, 24)},
        {"empty", "", 20, Size(), Size(0, 0)},
        {"fixed box", "abcd", 20, Size(100, 50), Size(100, 50)},
        {"fixed width wraps", "abcdefghij", 20, Size(40, 0), Size(40, 72)},  // 100 wide: 3 lines
        {"bad font size falls back to 20", "ab", -5, Size(), Size(20, 24)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelTTF* l = LabelTTF::create(c.text, "font.ttf", c.fontSize, c.dimensions, TextAlignment::Center);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->getContentSize(), c.expected);
        EXPECT_EQ(l->getString(), c.text);
    }
    // Changes after creation resize it.
    LabelTTF* l = LabelTTF::create("ab", "font.ttf", 20);
    l->setString("abcdef");
    EXPECT_EQ(l->getContentSize(), Size(60, 24));
    l->setFontSize(10);
    EXPECT_EQ(l->getContentSize(), Size(30, 12));
    l->setDimensions(Size(15, 0));
    // At size 10 a character is 5 wide, so three fit into 15 and the six letters take two lines of
    // 12.
    EXPECT_EQ(l->getContentSize(), Size(15, 24));
    // Counts characters, not bytes: the three-byte sequence is one and the letter another. The
    // literal is split because the letter would otherwise be read as part of the hex escape.
    EXPECT_EQ(LabelTTF::characterCount("\xE4\xBD\xA0" "a"), 2u);
    AutoreleasePool::instance().drain();
}

}  // namespace
