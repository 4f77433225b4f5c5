/*
 * Runs two lists of small state machines, the drops and the rising amounts, both advanced once per
 * update. A drop draws its random launch values when added and its random curve when its flight
 * begins, and reports its value to the listener in the update after it reaches the target.
 * createBatchNode has to come before the first drop, because the sprites are looked up by frame
 * name and drops are shown only through the batch. A drop without a sprite still runs through all
 * its states and is still counted.
 */
#include "GameLogic/Effect/GoldSystemLayer.h"
#include "Core/Random.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Core/Logger.h"
#include "Core/TextUtil.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"

namespace Dunmarrow {
namespace Effect {

namespace {

const char* kCoinFrame = "pic_shuzi8_010.png";
const char* kBoxFrame = "pic_shuzi8_011.png";
const char* kDigitFrame = "pic_shuzi8_%03d.png";

// A kind that is neither coin nor box gets a name meant to match no frame. Elsewhere such a drop
// is handled as gold, with the coin's target and callback.
const char* frameOfKind(int kind) {
    if (kind == kGoldCoin) return kCoinFrame;
    if (kind == kTreasureBox) return kBoxFrame;
    return "none";
}

}  // namespace

// Targets are in layer coordinates: with the layer at kScreenPlace, the coin target is the screen
// point (403, 1249).
const eng::Vec2 CGoldSystemLayer::kGoldTarget(14.0f, 260.0f);
const eng::Vec2 CGoldSystemLayer::kBoxTarget(-210.0f, 260.0f);
const eng::Vec2 CGoldSystemLayer::kScreenPlace(389.0f, 989.0f);

eng::Vec2 calculateBezier(const eng::Vec2& p0, const eng::Vec2& p1, const eng::Vec2& p2, const eng::Vec2& p3,
                          double t) {
    const double u = 1.0 - t;
    // The four weights sum to 1 for every t. At t = 0 only p0 counts and at t = 1 only p3; at 0.5
    // they are 0.125, 0.375, 0.375 and 0.125.
    const double a = u * u * u, b = 3.0 * u * u * t, c = 3.0 * u * t * t, d = t * t * t;
    return eng::Vec2(static_cast<float>(a * p0.x + b * p1.x + c * p2.x + d * p3.x),
                     static_cast<float>(a * p0.y + b * p1.y + c * p2.y + d * p3.y));
}

CGoldSystemLayer* CGoldSystemLayer::create() { return eng::createAutoreleased<CGoldSystemLayer>(); }

bool CGoldSystemLayer::init() { return eng::Layer::init(); }

// Drops and numbers still in flight go with the layer, without callbacks; their sprites go with
// the batch node.
CGoldSystemLayer::~CGoldSystemLayer() = default;

double CGoldSystemLayer::uniform() {
    if (m_random) return m_random();
    return static_cast<double>(Random::Next()) / 2147483648.0;
}

void CGoldSystemLayer::createBatchNode(const std::string& image, const std::string& sheet) {
    if (m_pBatchNode) LogAssert(nullptr, "createBatchNode", __LINE__);
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    m_pBatchNode = eng::SpriteBatchNode::create(image, kBatchCapacity);
    if (m_pBatchNode) addChild(m_pBatchNode, 0, kBatchTag);
}

void CGoldSystemLayer::addParticle(int kind, int value) {
    auto drop = std::make_unique<strParticle>();
    drop->kind = kind;
    drop->value = value;

    const int tag = m_iTag++;
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frameOfKind(kind));
    if (sprite && m_pBatchNode) {
        sprite->setPosition(eng::Vec2());
        m_pBatchNode->addChild(sprite, kind == kTreasureBox ? 2 : 0, tag);
        // A sprite the batch refused is not ours to keep.
        if (sprite->getParent() == m_pBatchNode) drop->pSprite = sprite;
    }
    if (!drop->pSprite) LOG_TRACE_INFO(__FUNCTION__, __LINE__, "drop kind %d has no picture; it flies unseen", kind);

    // The draws come in a fixed order (rise time, height, sideways speed, then bounce direction
    // below), which a source installed with setRandom has to match.
    const double u1 = uniform(), u2 = uniform(), u3 = uniform();
    const float riseTime = static_cast<float>(0.5 * u1 + 0.1);
    const float rise = static_cast<float>(m_fRiseLimit * u2 + 5.0);
    // This speed and the gravity below make the drop peak at height rise after riseTime. With u1 =
    // u2 = 0.5, riseTime is 0.35 and rise is 80, so vy is about 457 and g about 1306.
    drop->vy = 2.0f * rise / riseTime;
    float g = 2.0f * rise / (riseTime * riseTime);
    // A slow launch gets the stronger gravity but keeps its vy, so it peaks lower and sooner: in
    // the example g becomes 4500 and the peak about 23 instead of 80.
    if (g < kMinGravity) g = kMinGravity;
    // An upper limit for the fall, which also ends on touching the floor. The example gives about
    // 0.85 seconds, while the floor at -800 is reached after about 0.71.
    drop->fallTime = riseTime + std::sqrt(3.0f * (rise + m_fFallDepth) / g);
    // Dividing by fallTime keeps the sideways travel within m_fSpread, however long the fall
    // takes.
    drop->vx = static_cast<float>(m_fSpread * (2.0 * u3 - 1.0)) / drop->fallTime;
    drop->direction = uniform() < 0.5 ? -1 : 1;
    drop->state = kFall;
    drop->elapsed = 0;
    drop->start = eng::Vec2();
    drop->gravity = -g;
    m_particles.push_back(std::move(drop));
}

void CGoldSystemLayer::addGoldNum(int value, const eng::Vec2& position) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    eng::Sprite* root = nullptr;
    float x = 0;
    for (const char* c = digits; *c; ++c) {
        // Skips the minus sign, so -25 is shown as 25.
        if (*c < '0' || *c > '9') continue;
        eng::Sprite* digit = eng::Sprite::createWithSpriteFrameName(sprintf_sp(kDigitFrame, *c - '0'));
        if (!digit) continue;
        digit->setAnchorPoint(eng::Vec2(0, 0));
        digit->setCascadeOpacityEnabled(true);  // the digits follow the root's fade
        if (!root) {
            // The first digit carries the others, so moving, fading or removing it handles the
            // whole number. For 125 the "2" sits at x = 30 and the "5" at x = 60, measured from
            // the "1".
            root = digit;
        } else {
            x += kDigitSpacing;
            digit->setPosition(eng::Vec2(x, 0));
            root->addChild(digit);
        }
    }
    if (!root) return;
    root->setPosition(position);
    if (m_pBatchNode) m_pBatchNode->addChild(root, 0, eng::Node::kInvalidTag);
    if (!root->getParent()) addChild(root);  // no batch, or one of another texture
    auto number = std::make_unique<strGoldNum>();
    number->pRoot = root;
    m_numbers.push_back(std::move(number));
}

void CGoldSystemLayer::onEnter() {
    eng::Layer::onEnter();
    scheduleUpdate();
}

void CGoldSystemLayer::onExit() {
    // Outside the scene the drops and numbers stay as they are, and they go on from there when the
    // layer enters again.
    unscheduleUpdate();
    eng::Layer::onExit();
}

void CGoldSystemLayer::update(float dt) {
    eng::RefPtr<CGoldSystemLayer> keep(this);  // a callback may remove the layer
    for (auto it = m_particles.begin(); it != m_particles.end();) {
        // The successor is taken only after the step, and appending to a std::list leaves
        // iterators valid, so a callback may add drops or numbers during the loop.
        it = stepParticle(**it, dt) ? std::next(it) : m_particles.erase(it);
    }
    for (auto it = m_numbers.begin(); it != m_numbers.end();) {
        it = stepNumber(**it, dt) ? std::next(it) : m_numbers.erase(it);
    }
}

void CGoldSystemLayer::beginFlight(strParticle& p) {
    p.curve[0] = p.pos;
    p.curve[3] = p.kind == kTreasureBox ? kBoxTarget : kGoldTarget;
    const float dx = p.curve[3].x - p.curve[0].x, dy = p.curve[3].y - p.curve[0].y;
    const float r = static_cast<float>(signedUniform());
    const float s = static_cast<float>(signedUniform());
    const float q1 = static_cast<float>(signedUniform());
    const float q2 = static_cast<float>(signedUniform());
    // The inner points lie around one quarter and three quarters of the way, each shifted by up to
    // a quarter per axis. For a coin flying from y = -800 to 260, the first falls between -800 and
    // -270 and the second between -270 and 260.
    p.curve[1] = eng::Vec2(p.curve[0].x + dx / 4 + dx / 4 * r, p.curve[0].y + dy / 4 + dy / 4 * s);
    p.curve[2] = eng::Vec2(p.curve[0].x + 3 * dx / 4 + dx / 4 * q1, p.curve[0].y + 3 * dy / 4 + dy / 4 * q2);
}

void CGoldSystemLayer::tapTest(strParticle& p) {
    if (!m_pListener || !p.pSprite) return;
    const eng::Size size = p.pSprite->getContentSize();
    const eng::Rect area(p.pos.x - size.width / 2 - kTapMargin, p.pos.y - size.height / 2 - kTapMargin,
                         size.width + kTapMargin, size.height + kTapMargin);
    // Subtracting the layer's place turns the screen point into layer coordinates, the ones p.pos
    // uses.
    eng::Vec2 touch = m_pListener->GetWarTouchPoint() - kScreenPlace;
    touch.y -= size.height;
    if (!area.containsPoint(touch)) return;
    // The rest test is a strict comparison, so the next positive dt pushes the drop into flight.
    // It then no longer reaches tapTest, and a coin shows its amount once.
    p.elapsed = kRestSeconds;  // flies with the next update
    if (p.kind == kGoldCoin) m_pListener->showGoldNumString(p.value, p.pos);
}

bool CGoldSystemLayer::stepParticle(strParticle& p, float dt) {
    switch (p.state) {
        case kFall:
            p.elapsed += dt;
            // The fall ends at the time limit or at the floor, whichever comes first; both ways
            // set y to exactly kFloorY, where the bounce starts.
            if (p.elapsed > p.fallTime) {
                p.state = kBounceUp;
                p.elapsed = 0;
                p.pos.y = kFloorY;
            } else {
                p.pos.x = p.vx * p.elapsed;
                p.pos.y = p.vy * p.elapsed + p.gravity / 2 * p.elapsed * p.elapsed;
                if (p.pos.y < kFloorY) {
                    p.state = kBounceUp;
                    p.elapsed = 0;
                    p.pos.y = kFloorY;
                }
            }
            break;
        case kBounceUp:
            if (!m_bBounceBaseTaken) {
                m_bBounceBaseTaken = true;
                m_fBounceBase = p.pos.y;
            }
            p.elapsed += dt;
            if (p.elapsed > kBounceSeconds) {
                p.state = kBounceDown;
                p.elapsed = 0;
                if (!m_bBounceTopTaken) {
                    m_bBounceTopTaken = true;
                    // Taken from the last height of the first bouncing drop, so it depends on the
                    // frame times: steps of 0.1 seconds reach -780, and no step can pass -775.
                    // Later drops start their way down from this same height.
                    m_fBounceTop = p.pos.y;
                }
            } else {
                p.pos.x += p.direction * 0.5f;
                p.pos.y = m_fBounceBase + 100.0f * p.elapsed;
            }
            break;
        case kBounceDown:
            p.elapsed += dt;
            if (p.elapsed > kBounceSeconds) {
                p.state = kResting;
                p.elapsed = 0;
                // The way down covers at most 20 units in its 0.25 seconds, so the remaining
                // distance is closed by setting the floor height here.
                p.pos.y = kFloorY;
            } else {
                p.pos.x += p.direction * 0.1f;
                p.pos.y = m_fBounceTop - 80.0f * p.elapsed;
            }
            break;
        case kResting:
            p.elapsed += dt;
            if (p.elapsed > kRestSeconds) {
                p.state = kFlying;
                p.elapsed = 0;
                beginFlight(p);
            }
            break;
        case kFlying:
            p.elapsed += dt;
            // The shrinking is applied per update, not by time: at 60 updates per second the
            // flight takes about 45 of them, leaving the box at about 64% of its size.
            if (p.kind == kTreasureBox && p.pSprite) p.pSprite->setScale(p.pSprite->getScale() * 0.99f);
            if (p.elapsed > kFlightSeconds) {
                p.state = kArrived;
                // The drop is placed exactly on the target and drawn there; the callback follows
                // with the next update.
                p.pos = p.curve[3];
            } else {
                p.pos = calculateBezier(p.curve[0], p.curve[1], p.curve[2], p.curve[3], p.elapsed / kFlightSeconds);
            }
            break;
        case kArrived:
        default:
            if (m_pListener) {
                if (p.kind == kTreasureBox) {
                    m_pListener->dropBoxEffectCallBack(p.value);
                } else {
                    m_pListener->dropGoldEffectCallBack(p.value);
                }
            }
            // Removed only after the listener was told. The false returned next makes update erase
            // the drop, so p must not be used after that.
            if (p.pSprite) p.pSprite->removeFromParentAndCleanup(true);
            return false;
    }
    if (p.pSprite) p.pSprite->setPosition(p.pos);
    // Tested after the state step, so a drop can be tapped in the same update in which it comes to
    // rest.
    if (p.state == kResting) tapTest(p);
    return true;
}

bool CGoldSystemLayer::stepNumber(strGoldNum& n, float dt) {
    eng::Sprite* root = n.pRoot;
    switch (n.state) {
        // The number climbs 3 units per update for 0.3 seconds at its starting opacity, about 54
        // units at 60 updates per second.
        case 1:
            n.elapsed += dt;
            if (n.elapsed > 0.3f) {
                n.state = 2;
                n.elapsed = 0;
            } else {
                root->setPositionY(root->getPositionY() + 3.0f);
            }
            return true;
        case 2:
            n.elapsed += dt;
            if (n.elapsed > 0.5f) {
                n.state = 3;
                n.elapsed = 0;
            } else {
                // Fading stops after the first 0.3 of these 0.5 seconds, so at 60 updates per
                // second the opacity falls by about 90, from 255 to about 165, before the number
                // is removed. The comparison with 5 keeps the subtraction from going below zero.
                if (n.elapsed < 0.3f) root->setOpacity(root->getOpacity() > 5 ? root->getOpacity() - 5 : 0);
                root->setPositionY(root->getPositionY() + 3.0f);
            }
            return true;
        default:
            root->removeFromParentAndCleanup(true);
            return false;
    }
}

}  // namespace Effect
}  // namespace Dunmarrow
