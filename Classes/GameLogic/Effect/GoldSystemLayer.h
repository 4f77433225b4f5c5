#pragma once
// Gold coins and treasure boxes dropped by defeated enemies: each bursts out, falls to the floor,
// bounces, rests (or is tapped), then flies on a curve to the battle screen's counter, which
// counts it on arrival. Tapped coins also show their amount. Driven by the layer's per-frame
// update while it is in the scene.
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "engine/node.h"

namespace eng {
class Sprite;
class SpriteBatchNode;
}  // namespace eng

namespace Dunmarrow {
namespace Effect {

// The cubic Bezier point of P0..P3 at t, in double precision.
eng::Vec2 calculateBezier(const eng::Vec2& p0, const eng::Vec2& p1, const eng::Vec2& p2, const eng::Vec2& p3,
                          double t);

enum EParticleState { kFall = 1, kBounceUp = 2, kBounceDown = 3, kResting = 4, kFlying = 5, kArrived = 6 };
enum EParticleKind { kGoldCoin = 1, kTreasureBox = 2 };

struct strParticle {
    eng::Sprite* pSprite = nullptr;  // child of the batch node
    eng::Vec2 pos;
    eng::Vec2 start;
    float vx = 0, vy = 0;
    float gravity = 0;  // negative
    int state = kFall;
    eng::Vec2 curve[4];
    float fallTime = 0;
    float elapsed = 0;
    int value = 0;
    int direction = 1;  // -1 or +1
    int kind = kGoldCoin;
};

struct strGoldNum {
    eng::Sprite* pRoot = nullptr;  // the first digit; the others are its children
    int state = 1;                 // 1 rising, 2 fading, 3 done
    float elapsed = 0;
};

// What the battle screen receives from the layer.
class IGoldSystemListener {
public:
    virtual ~IGoldSystemListener() = default;
    virtual void dropGoldEffectCallBack(int value) = 0;
    virtual void dropBoxEffectCallBack(int value) = 0;
    virtual void showGoldNumString(int value, const eng::Vec2& coinPosition) = 0;
    // The battle screen's last touch, in screen coordinates.
    virtual eng::Vec2 GetWarTouchPoint() const = 0;
};

class CGoldSystemLayer : public eng::Layer {
public:
    static constexpr float kFloorY = -800.0f;
    static constexpr float kBounceSeconds = 0.25f;
    static constexpr float kRestSeconds = 1.5f;
    static constexpr float kFlightSeconds = 0.75f;
    static constexpr float kMinGravity = 4500.0f;
    static constexpr float kTapMargin = 30.0f;
    static constexpr int kBatchTag = 32767;
    static constexpr int kBatchCapacity = 50;
    static constexpr float kDigitSpacing = 30.0f;
    static const eng::Vec2 kGoldTarget;  // (14, 260)
    static const eng::Vec2 kBoxTarget;   // (-210, 260)
    static const eng::Vec2 kScreenPlace; // (389, 989): where the battle screen puts the layer

    static CGoldSystemLayer* create();
    bool init() override;
    ~CGoldSystemLayer() override;

    void createBatchNode(const std::string& image, const std::string& sheet);
    void addParticle(int kind, int value);
    void addGoldNum(int value, const eng::Vec2& position);

    void setListener(IGoldSystemListener* listener) { m_pListener = listener; }
    // A uniform random number in [0, 1); lrand48() / 2^31 unless a test sets its own.
    void setRandom(std::function<double()> random) { m_random = std::move(random); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    const std::list<std::unique_ptr<strParticle>>& particles() const { return m_particles; }
    const std::list<std::unique_ptr<strGoldNum>>& numbers() const { return m_numbers; }
    eng::SpriteBatchNode* batchNode() const { return m_pBatchNode; }

    float m_fRiseLimit = 150.0f;
    float m_fFallDepth = 300.0f;
    float m_fSpread = 384.0f;

    CGoldSystemLayer() = default;

private:
    // Advances one drop; false once it has arrived and is gone.
    bool stepParticle(strParticle& p, float dt);
    void beginFlight(strParticle& p);
    void tapTest(strParticle& p);
    bool stepNumber(strGoldNum& n, float dt);
    double uniform();
    double signedUniform() { return 2.0 * uniform() - 1.0; }

    eng::SpriteBatchNode* m_pBatchNode = nullptr;
    int m_iTag = 1;
    std::list<std::unique_ptr<strParticle>> m_particles;
    std::list<std::unique_ptr<strGoldNum>> m_numbers;
    IGoldSystemListener* m_pListener = nullptr;
    std::function<double()> m_random;
    // Heights taken from the first drop that enters a bounce, then kept.
    bool m_bBounceBaseTaken = false;
    float m_fBounceBase = kFloorY;
    bool m_bBounceTopTaken = false;
    float m_fBounceTop = kFloorY;
};

}  // namespace Effect
}  // namespace Dunmarrow
