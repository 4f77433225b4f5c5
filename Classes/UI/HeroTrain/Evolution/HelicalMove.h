#pragma once
// The spiral of the evolution animation: the target circles a centre on a shrinking radius. Its
// update adds up the progress values it is given, so the spiral speeds up and ends once the sum
// reaches the duration, long before the duration in seconds (D 8 at 60 steps a second: the
// 88th step after the first). That timing needs the update of the first step to be 0, as the
// phone's engine gives it; the stand-in's interval actions count the first frame's delta, so
// the first step here is taken as time 0.
#include "engine/action.h"

namespace Dunmarrow {

class CHelicalMove : public eng::ActionInterval {
public:
    // Null when the interval cannot be initialised.
    static CHelicalMove* create(float duration, float startAngle, float turn, float radius, const eng::Vec2& centre);
    ~CHelicalMove() override;

    // Runs on the target once the spiral ends (retained; a previous one is released).
    void setEndCallback(eng::FiniteTimeAction* callback);

    void startWithTarget(eng::Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    CHelicalMove* clone() const override;

    float sum() const { return m_fSum; }

private:
    CHelicalMove() = default;
    bool initWithValues(float duration, float startAngle, float turn, float radius, const eng::Vec2& centre);
    void finish();

    float m_fD = 0;
    float m_fStartAngle = 0;
    float m_fTurn = 0;
    float m_fRadius = 0;
    eng::Vec2 m_Centre;
    float m_fSum = 0;
    bool m_bFirstStep = true;
    bool m_bEnded = false;
    eng::FiniteTimeAction* m_pCallback = nullptr;  // retained
};

}  // namespace Dunmarrow
