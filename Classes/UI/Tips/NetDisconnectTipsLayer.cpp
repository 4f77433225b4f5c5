/*
 * Opens a single disconnect box and keeps its buttons in step with m_bMessageMode.
 * AddNetDisconnectTipsLayer decides whether it may open, creates it when there is none and calls
 * SetExitInfo for a text; init alone leaves it in the plain mode. Retry closes the box, raises the
 * waiting overlay and runs the installed reconnection, while exit ends the process. The callbacks
 * and the last opening time are file-level state, so they outlive each box.
 */
#include "UI/Tips/NetDisconnectTipsLayer.h"

#include <cstdlib>

#include "Core/Logger.h"
#include "Engine/GameEngine.h"
#include "Engine/GameScene.h"
#include "Engine/ShellClock.h"
#include "Event/EventMsg.h"
#include "UI/Tips/NetDelayLayer.h"

namespace Dunmarrow {

CNetDisconnectTipsLayer* g_pNetDisconnectTipsLayer = nullptr;

namespace {

constexpr int kClickSound = 2;
constexpr double kReopenSeconds = 2.0;

double s_lastOpenTime = 0;
std::function<void()> s_reconnect;
std::function<void(int)> s_exitProcess;

// Dims and blocks together, so a dimmed button takes no touch. A null button from an incomplete
// layout is passed over.
void setWorking(eng::ui::Button* button, bool on) {
    if (!button) return;
    button->setBright(on);
    button->setTouchEnabled(on);
}

}  // namespace

void setReconnectGameServer(std::function<void()> reconnect) { s_reconnect = std::move(reconnect); }
void setProcessExit(std::function<void(int)> exitProcess) { s_exitProcess = std::move(exitProcess); }
void resetDisconnectThrottle() { s_lastOpenTime = 0; }

CNetDisconnectTipsLayer::CNetDisconnectTipsLayer() {
    DM_CLAIM_INSTANCE(g_pNetDisconnectTipsLayer, CNetDisconnectTipsLayer);
}

CNetDisconnectTipsLayer::~CNetDisconnectTipsLayer() {
    DM_DROP_INSTANCE(g_pNetDisconnectTipsLayer, CNetDisconnectTipsLayer);
}

bool CNetDisconnectTipsLayer::init() {
    initializeLayerFromJsonFile("json/duanxian_layer.json", kPriority);
    m_pTouchGroup->setTouchPriority(kWidgetPriority);
    using eng::ui::Widget;
    if (m_pLayoutRoot) {
        m_pLabel = dynamic_cast<eng::ui::Label*>(Widget::seekWidgetByName(m_pLayoutRoot, "Label"));
        m_pRetry = dynamic_cast<eng::ui::Button*>(Widget::seekWidgetByName(m_pLayoutRoot, "BtnRestart"));
        m_pBack = dynamic_cast<eng::ui::Button*>(Widget::seekWidgetByName(m_pLayoutRoot, "BtnBack"));
        m_pExit = dynamic_cast<eng::ui::Button*>(Widget::seekWidgetByName(m_pLayoutRoot, "BtnExit"));
    }
    DM_ASSERT_INFO(m_pLabel && m_pRetry && m_pBack && m_pExit, "json/duanxian_layer.json");
    if (m_pRetry) {
        m_pRetry->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { BtnConnectNet(s, t); });
        m_pRetry->setPositionX(kRetryX);
    }
    if (m_pExit) {
        m_pExit->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { BtnExitGame(s, t); });
    }
    // Back to login has no action in either mode. It is dimmed and untouchable rather than
    // hidden, so the box keeps its three-button face; the layout keeps it clear of the middle,
    // where retry stands in the plain mode.
    setWorking(m_pBack, false);
    setWorking(m_pRetry, true);
    setWorking(m_pExit, false);
    return true;
}

// Both reconnect globals are zeroed here and not in the retry handler, so they are reset whichever
// way the box leaves the scene.
void CNetDisconnectTipsLayer::onExit() {
    g_iReconnectControl = 0;
    g_fConnectControlSec = 0;
    leaveInstance(g_pNetDisconnectTipsLayer, this);
    CFilterLayer::onExit();
}

// Nothing sets m_bMessageMode back, so the box stays in this mode until it is removed; a further
// call just replaces the text.
void CNetDisconnectTipsLayer::SetExitInfo(const char* text) {
    m_bMessageMode = true;
    setWorking(m_pExit, true);
    if (m_pLabel) m_pLabel->setText(text ? text : "");
    setWorking(m_pRetry, false);
    setWorking(m_pBack, false);
}

// Acts on release only. The removal can destroy this box, so the steps after it use nothing but
// free functions and file-level state; no member may be read there.
void CNetDisconnectTipsLayer::BtnConnectNet(eng::Ref*, eng::ui::TouchEventType type) {
    if (type != eng::ui::TouchEventType::Ended || m_bMessageMode) return;
    EventSystem::Sound::playEffect(kClickSound);
    removeFromParentAndCleanup(true);
    AddNetDelayLayer(true);
    if (s_reconnect) s_reconnect();
    else LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no game-server reconnection is installed");
}

void CNetDisconnectTipsLayer::BtnExitGame(eng::Ref*, eng::ui::TouchEventType type) {
    if (type != eng::ui::TouchEventType::Ended || !m_bMessageMode) return;
    EventSystem::Sound::playEffect(kClickSound);
    if (s_exitProcess) s_exitProcess(0);
    else std::_Exit(0);
}

void AddNetDisconnectTipsLayer(const char* text) {
    const bool message = text && *text;
    const double now = Engine::wallClockSeconds();
    // Both refusals concern openings without a text. After an opening at 100.0, a call at 102.0 is
    // refused and one at 102.5 goes on; a refused call does not move the time.
    if (!message) {
        if (Engine::isGameConnected()) {
            Game::CRootScene::ShowSystemTips("Game is online");
            return;
        }
        if (now - s_lastOpenTime <= kReopenSeconds) {
            Game::CRootScene::ShowSystemTips("Game is connecting...");
            LOG_TRACE_INFO(__FUNCTION__, __LINE__, "Game connect time is too much!");
            return;
        }
    }
    // An opening with a text sets the time too, so a plain call within the next 2 s is refused.
    s_lastOpenTime = now;
    if (!g_pNetDisconnectTipsLayer) {
        CNetDisconnectTipsLayer* box = CNetDisconnectTipsLayer::create();
        if (!box) return;
        Game::CRootScene::sharedRootScene()->AddNDTipsNodeChild(box);
    }
    if (message) g_pNetDisconnectTipsLayer->SetExitInfo(text);
}

}  // namespace Dunmarrow
