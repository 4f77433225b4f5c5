/*
 * Runs the gold layer frame by frame and follows drops from their fall to their arrival, and
 * floating numbers until they vanish. A drop falls, bounces up and down, rests, flies along a
 * curve to a counter and is then reported to the listener and removed. Fixed random draws and a
 * fixed time step make it possible to state the moment of each change as a number of updates. The
 * listener also feeds the touch point back into the layer.
 */
#include "GameLogic/Effect/GoldSystemLayer.h"

#include <cmath>
#include <vector>

#include "core/log_capture.h"
#include "engine/console.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "gtest/gtest.h"

namespace {

using namespace Dunmarrow::Effect;
using eng::Vec2;

const char* kSheetImage = "json/texture/pic/sz/pic_shuzizuhe_006.png";

// Records what the layer reports, by kind of call. The touch starts far off the screen so that no
// drop counts as tapped until a test moves it.
struct Listener : IGoldSystemListener {
    std::vector<int> gold, boxes, shown;
    Vec2 touch{-10000, -10000};
    void dropGoldEffectCallBack(int value) override { gold.push_back(value); }
    void dropBoxEffectCallBack(int value) override { boxes.push_back(value); }
    void showGoldNumString(int value, const Vec2&) override { shown.push_back(value); }
    Vec2 GetWarTouchPoint() const override { return touch; }
};

class GoldSystem : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 64.0f;  // exact in binary, so state times land on frames

    void SetUp() override {
        eng::Director::getInstance()->reset();
        eng::Console::setSink([](const std::string&) {});
        // The digit sheet: one texture, 40 x 40 frames.
        eng::Texture2D* texture = eng::TextureCache::getInstance()->addTexture(kSheetImage, 512, 512);
        // Twelve frames of 40 take up 480 of the texture's 512 width. The names must have three
        // digits, as in pic_shuzi8_001.png.
        for (int i = 0; i <= 11; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "pic_shuzi8_%03d.png", i);
            eng::SpriteFrameCache::getInstance()->addSpriteFrame(
                eng::SpriteFrame::create(texture, eng::Rect(40.0f * i, 0, 40, 40)), name);
        }
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        layer = CGoldSystemLayer::create();
        layer->createBatchNode(kSheetImage, "json/texture/pic/sz/pic_shuzizuhe_006.plist");
        layer->setListener(&listener);
        // A constant draw makes drops repeatable; at 0.5 the sideways speed comes out as 0.
        layer->setRandom([] { return 0.5; });
        scene->addChild(layer);
    }
    void TearDown() override {
        eng::Console::setSink(nullptr);
        // The layer was given a pointer to the listener, so the scene is taken down here, while
        // that member still exists.
        eng::Director::getInstance()->reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop(kDt);
    }
    // The oldest drop still alive. The list must not be empty, and a reference kept from here ends
    // with the drop, so tests ask again after running frames.
    const strParticle& first() const { return *layer->particles().front(); }

    eng::Scene* scene = nullptr;
    CGoldSystemLayer* layer = nullptr;
    Listener listener;
};

TEST_F(GoldSystem, DropRunsThroughItsStatesOnTime) {
    layer->addParticle(kGoldCoin, 0);
    // u = 0.5: rise time 0.35 s, rise 80, gravity raised to 4500: the coin passes the floor after
    // 0.7065 s (frame 46 at 1/64 s), before its fall time of 0.853 s.
    EXPECT_NEAR(first().fallTime, 0.35f + std::sqrt(3.0f * 380.0f / 4500.0f), 1e-5f);
    EXPECT_FLOAT_EQ(first().gravity, -4500.0f);
    EXPECT_FLOAT_EQ(first().vx, 0.0f);
    // A limit has to be exceeded, not just reached: 16 updates make exactly 0.25 s, so the bounce
    // ends on the 17th. In the same way 1.5 s takes 96 + 1 updates and 0.75 s takes 48 + 1. For
    // the fall, 45 updates are 0.703 s and 46 are 0.719 s, on either side of the landing at 0.7065
    // s.
    struct Stage {
        int state;
        int frames;  // updates spent in the state
    } stages[] = {
        {kFall, 46},        // the 46th update lands it
        {kBounceUp, 17},    // elapsed must exceed 0.25 s
        {kBounceDown, 17},
        {kResting, 97},     // exceed 1.5 s
        {kFlying, 49},      // exceed 0.75 s
        {kArrived, 1},      // reported on the next update
    };
    for (const Stage& s : stages) {
        for (int i = 0; i < s.frames; ++i) {
            // Checked before every update, so a state that ends too early or too late fails at the
            // exact frame.
            ASSERT_EQ(first().state, s.state) << "frame " << i << " of state " << s.state;
            if ((s.state == kBounceUp && i == 0) || s.state == kResting) {
                EXPECT_FLOAT_EQ(first().pos.y, CGoldSystemLayer::kFloorY);  // landed exactly on the floor
            }
            frames(1);
        }
    }
    ASSERT_TRUE(layer->particles().empty());
    EXPECT_EQ(listener.gold, std::vector<int>{0}) << "a coin worth 0 still arrives";
    EXPECT_EQ(layer->batchNode()->getChildrenCount(), 0u);
}

TEST_F(GoldSystem, AFallCanEndByItsTimeAboveTheFloor) {
    // u1 = 0: rise time 0.1 s, rise 80, gravity 16000 (no floor raise): the fall time of 0.3669 s
    // runs out while the coin is still above the floor.
    std::vector<double> draws = {0.0, 0.5, 0.5, 0.5};
    layer->setRandom([&draws] {
        // The four listed draws are handed out in order; after them the source stays at 0.5.
        const double u = draws.empty() ? 0.5 : draws.front();
        if (!draws.empty()) draws.erase(draws.begin());
        return u;
    });
    layer->addParticle(kGoldCoin, 3);
    EXPECT_FLOAT_EQ(first().gravity, -16000.0f);
    EXPECT_NEAR(first().fallTime, 0.1f + std::sqrt(3.0f * 380.0f / 16000.0f), 1e-5f);
    frames(23);
    ASSERT_EQ(first().state, kFall);
    const float t = 23 * kDt;
    // The launch speed is 2 * 80 / 0.1 = 1600, and half the gravity is 8000. At 23 / 64 = 0.359 s
    // that gives 575 - 1033.2, about -458.2.
    EXPECT_NEAR(first().pos.y, 1600.0f * t - 8000.0f * t * t, 1e-2f);
    EXPECT_GT(first().pos.y, CGoldSystemLayer::kFloorY + 300.0f);
    frames(1);  // elapsed 0.375 s passes the fall time
    EXPECT_EQ(first().state, kBounceUp);
    // Ending by time also puts the coin on the floor, in one jump from well above it.
    EXPECT_FLOAT_EQ(first().pos.y, CGoldSystemLayer::kFloorY);
}

TEST_F(GoldSystem, ASecondBatchNodeIsReportedAndReplacesTheFirst) {
    coretest::LogCapture log;
    eng::SpriteBatchNode* before = layer->batchNode();
    layer->createBatchNode(kSheetImage, "json/texture/pic/sz/pic_shuzizuhe_006.plist");
    EXPECT_NE(log.records().find("[TOLVE]: ASSERT: {createBatchNode"), std::string::npos) << log.records();
    ASSERT_NE(layer->batchNode(), nullptr);
    EXPECT_NE(layer->batchNode(), before);
    layer->addParticle(kGoldCoin, 1);
    EXPECT_EQ(first().pSprite->getParent(), layer->batchNode()) << "new drops go into the new node";
}

TEST_F(GoldSystem, FlightEndsAtTheCounterOfItsKind) {
    layer->addParticle(kTreasureBox, 9);
    // The updates of the fall, both bounces and the rest, 177 in all, bring the box to the start
    // of its flight.
    frames(46 + 17 + 17 + 97);
    ASSERT_EQ(first().state, kFlying);
    // r = s = p = q = 0: the control points sit at a quarter and three quarters of the way.
    const Vec2 p0 = first().curve[0], p3 = first().curve[3];
    EXPECT_EQ(p3, CGoldSystemLayer::kBoxTarget);
    EXPECT_TRUE(first().curve[1].nearlyEquals(p0 + (p3 - p0) * 0.25f, 1e-3f));
    EXPECT_TRUE(first().curve[2].nearlyEquals(p0 + (p3 - p0) * 0.75f, 1e-3f));
    // With the inner points at a quarter and three quarters, the middle of the curve is 0.375 *
    // 0.25 + 0.375 * 0.75 + 0.125 = 0.5 of the way, the middle of the straight line.
    const Vec2 mid = calculateBezier(p0, first().curve[1], first().curve[2], p3, 0.5);
    EXPECT_TRUE(mid.nearlyEquals(p0 + (p3 - p0) * 0.5f, 1e-3f));
    // The scale is multiplied by 0.99 on each of the 49 flight updates, which leaves about 0.61.
    // The box is then at its target but not yet reported; that takes one update more.
    frames(49);
    EXPECT_EQ(first().pos, CGoldSystemLayer::kBoxTarget);
    EXPECT_NEAR(first().pSprite->getScale(), std::pow(0.99f, 49), 1e-4f) << "a box shrinks while flying";
    frames(1);
    EXPECT_EQ(listener.boxes, std::vector<int>{9});
    EXPECT_TRUE(listener.gold.empty());
}

TEST_F(GoldSystem, TappedRestingCoinFliesNextUpdateAndShowsItsValueOnce) {
    struct Case {
        int kind;
        std::vector<int> shown;
    } cases[] = {{kGoldCoin, {25}}, {kTreasureBox, {}}};
    for (const Case& c : cases) {
        listener.shown.clear();
        // The touch of the case before would still lie where this drop comes to rest and could cut
        // its rest short.
        listener.touch = Vec2(-10000, -10000);
        layer->addParticle(c.kind, 25);
        frames(46 + 17 + 17);
        ASSERT_EQ(first().state, kResting);
        // The battle screen's touch, in screen space, at the drop (the test point is lowered by
        // the sprite's height).
        listener.touch = first().pos + CGoldSystemLayer::kScreenPlace + Vec2(0, 40);
        // The tap does not start the flight itself: it sets the elapsed time to the full rest, and
        // the next update then exceeds the limit.
        frames(1);
        EXPECT_EQ(first().state, kResting);
        EXPECT_FLOAT_EQ(first().elapsed, CGoldSystemLayer::kRestSeconds);
        frames(1);
        EXPECT_EQ(first().state, kFlying);
        // The touch is still on the spot during these updates, so a single entry shows that the
        // value is not shown again. A box shows none.
        frames(3);
        EXPECT_EQ(listener.shown, c.shown);
        // The flight and the report need 50 updates, so 3 + 60 are enough to empty the list for
        // the next case.
        frames(60);
        EXPECT_TRUE(layer->particles().empty());
    }
}

TEST_F(GoldSystem, DropsGetConsecutiveTagsAndOwnPaths) {
    double next = 0.1;
    // Steps by 0.2 and wraps below 1: 0.3, 0.5, 0.7, 0.9, 0.1 and round again, so neighbouring
    // drops get different draws.
    layer->setRandom([&] { return next = next + 0.2 < 1.0 ? next + 0.2 : next + 0.2 - 1.0; });
    for (int i = 0; i < 3; ++i) layer->addParticle(kGoldCoin, 1);
    std::vector<int> tags;
    std::vector<float> speeds;
    for (const auto& p : layer->particles()) {
        tags.push_back(p->pSprite->getTag());
        speeds.push_back(p->vx);
    }
    EXPECT_EQ(tags, (std::vector<int>{1, 2, 3}));
    EXPECT_NE(speeds[0], speeds[1]);
    EXPECT_NE(speeds[1], speeds[2]);
}

TEST_F(GoldSystem, FloatingNumberDigitsRiseAndFade) {
    layer->addGoldNum(125, Vec2(100, 200));
    ASSERT_EQ(layer->numbers().size(), 1u);
    // The first digit is the root sprite and the others are its children, 30 apart, so moving or
    // fading the root carries the whole number: for 125 the root shows 1, with 2 at x 30 and 5 at
    // x 60.
    eng::Sprite* root = layer->numbers().front()->pRoot;
    EXPECT_EQ(root->getPosition(), Vec2(100, 200));
    EXPECT_EQ(root->getSpriteFrame(), eng::SpriteFrameCache::getInstance()->spriteFrameByName("pic_shuzi8_001.png"));
    ASSERT_EQ(root->getChildrenCount(), 2u);
    EXPECT_EQ(root->getChildren()[0]->getPosition(), Vec2(30, 0));
    EXPECT_EQ(root->getChildren()[1]->getPosition(), Vec2(60, 0));
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0, 0));

    // 19 updates are 0.297 s and the 20th is 0.3125 s, past the limit. That last one changes the
    // state without rising, so the height is 200 + 57.
    frames(20);  // 19 updates rising, then the switch past 0.3 s
    EXPECT_EQ(layer->numbers().front()->state, 2);
    EXPECT_FLOAT_EQ(root->getPositionY(), 200 + 19 * 3.0f);
    // 32 updates make exactly 0.5 s, which is not yet past the limit, so the 33rd ends the fade.
    // The number is removed one update later.
    frames(33);  // fading while below 0.3 s, then done after 0.5 s
    EXPECT_EQ(layer->numbers().front()->state, 3);
    EXPECT_LT(root->getOpacity(), 255);
    EXPECT_EQ(root->getChildren()[0]->getDisplayedOpacity(), root->getOpacity());
    frames(1);
    EXPECT_TRUE(layer->numbers().empty());
}

}  // namespace
