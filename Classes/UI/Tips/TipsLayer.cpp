/*
 * Shows a text that scales in, stays and scales out, with update stepping through the stages.
 * AddText sets the text and starts Growing; until then update does nothing. m_fTime counts the
 * seconds within the current stage, so it returns to 0 at each change.
 */
#include "UI/Tips/TipsLayer.h"

#include "Core/Logger.h"

namespace Dunmarrow {

namespace {
const eng::Vec2 kCentre(384, 640);
}

bool CTipsLayer::init() {
    if (!Layer::init()) return false;
    m_iStage = Idle;
    m_pBackground = eng::NineSliceSprite::create("json/texture/pic/pic_ditu_079.png");
    if (m_pBackground) {
        m_pBackground->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        m_pBackground->setPosition(kCentre);
        addChild(m_pBackground);
    }
    m_pLabel = eng::LabelTTF::create("", "AmericanTypewriter", 36, eng::Size(500, 250),
                                     eng::TextAlignment::Center, eng::VerticalAlignment::Center);
    m_pLabel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_pLabel->setPosition(kCentre);
    addChild(m_pLabel);
    setPosition(0, 0);
    return true;
}

void CTipsLayer::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
}

void CTipsLayer::onExit() {
    unscheduleUpdate();
    Layer::onExit();
}

void CTipsLayer::AddText(const char* text) {
    m_fTime = 0;
    setScaleY(kMinScale);
    m_iStage = Growing;
    m_pLabel->setString(text ? text : "");
}

void CTipsLayer::update(float dt) {
    if (m_iStage == Idle) return;
    m_fTime += dt;
    switch (m_iStage) {
    case Growing:
        if (m_fTime < kGrowSeconds) {
            // The factor 4 is 1 / kGrowSeconds, so the scale is 0.5 at 0.125 s. A new kGrowSeconds
            // needs a new factor here and in Shrinking.
            setScaleY(m_fTime * 4);
        } else {
            setScaleY(1.0f);
            m_fTime = 0;
            m_iStage = Holding;
        }
        break;
    case Holding:
        if (m_fTime > kHoldSeconds) {
            m_fTime = 0;
            m_iStage = Shrinking;
        }
        break;
    case Shrinking:
        if (m_fTime < kGrowSeconds) {
            setScaleY(1 - m_fTime * 4);
        } else {
            setScaleY(kMinScale);
            m_fTime = 0;
            // The removal waits for the next update; the tip is hidden until then.
            m_iStage = Finished;
            setVisible(false);
        }
        break;
    case Finished:
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
        break;
    // Reached by a stage outside the enum, which setStage can set; Idle has already returned
    // above.
    default:
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "stage not handled!");
        LogAssert("stage not handled!", __FUNCTION__, __LINE__);
        break;
    }
}

}  // namespace Dunmarrow
