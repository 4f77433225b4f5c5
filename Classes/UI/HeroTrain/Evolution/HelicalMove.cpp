#include "UI/HeroTrain/Evolution/HelicalMove.h"

#include <cmath>

#include "engine/node.h"

namespace Dunmarrow {

CHelicalMove* CHelicalMove::create(float duration, float startAngle, float turn, float radius, const eng::Vec2& centre) {
    auto* action = new CHelicalMove();
    if (!action->initWithValues(duration, startAngle, turn, radius, centre)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool CHelicalMove::initWithValues(float duration, float startAngle, float turn, float radius, const eng::Vec2& centre) {
    if (!std::isfinite(duration) || !initWithDuration(duration)) return false;
    m_fD = getDuration();
    m_fStartAngle = startAngle;
    m_fTurn = turn;
    m_fRadius = radius;
    m_Centre = centre;
    return true;
}

CHelicalMove::~CHelicalMove() {
    if (m_pCallback) m_pCallback->release();
}

void CHelicalMove::setEndCallback(eng::FiniteTimeAction* callback) {
    if (callback) callback->retain();
    if (m_pCallback) m_pCallback->release();
    m_pCallback = callback;
}

void CHelicalMove::startWithTarget(eng::Node* target) {
    eng::ActionInterval::startWithTarget(target);
    m_fSum = 0;
    m_bFirstStep = true;
    m_bEnded = false;
}

void CHelicalMove::step(float dt) {
    if (m_bFirstStep) {
        m_bFirstStep = false;
        update(0.0f);
        return;
    }
    eng::ActionInterval::step(dt);
}

void CHelicalMove::update(float t) {
    if (m_bEnded) return;
    m_fSum += t;
    // The base reports the end once the duration has passed in time; the spiral ends then too,
    // so its callback can never be dropped with the finished action.
    if (m_fSum >= m_fD || t >= 1.0f) {
        finish();
        return;
    }
    if (!target_) return;
    const float r = m_fRadius - m_fSum * m_fRadius / m_fD;
    const float angle = m_fSum * m_fTurn / m_fD + m_fStartAngle;
    target_->setPosition(eng::Vec2(m_Centre.x + r * std::sin(angle), m_Centre.y + r * std::cos(angle)));
}

void CHelicalMove::finish() {
    m_bEnded = true;
    done_ = true;
    eng::Node* target = target_;
    if (!target) return;
    // The action manager keeps the target and this action alive for the whole step, so the
    // callback may remove the target (which stops this action) before the rest runs.
    target->retain();
    if (eng::FiniteTimeAction* callback = m_pCallback) {
        m_pCallback = nullptr;
        callback->startWithTarget(target);
        callback->update(1.0f);
        callback->stop();
        callback->release();
    }
    if (target_) target->stopAction(this);
    target->setVisible(false);
    target->setPosition(m_Centre);
    target->release();
}

CHelicalMove* CHelicalMove::clone() const { return create(m_fD, m_fStartAngle, m_fTurn, m_fRadius, m_Centre); }

}  // namespace Dunmarrow
