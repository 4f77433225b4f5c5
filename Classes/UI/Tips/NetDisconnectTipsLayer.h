#pragma once
// The disconnect box, in one of two modes: plain (only retry works: it reconnects to the chosen
// game server) or message (only exit works; the server's kick and offline texts).
#include <functional>

#include "Engine/GameLayer.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

class CNetDisconnectTipsLayer : public CFilterLayer {
public:
    static constexpr int kWidgetPriority = -2048;
    static constexpr int kPriority = -2047;
    static constexpr float kRetryX = 384.0f;

    static CNetDisconnectTipsLayer* create() { return eng::createAutoreleased<CNetDisconnectTipsLayer>(); }
    CNetDisconnectTipsLayer();
    ~CNetDisconnectTipsLayer() override;
    bool init() override;
    void onExit() override;

    // Message mode: the text shows, only exit works.
    void SetExitInfo(const char* text);
    bool isMessageMode() const { return m_bMessageMode; }

    void BtnConnectNet(eng::Ref* sender, eng::ui::TouchEventType type);
    void BtnExitGame(eng::Ref* sender, eng::ui::TouchEventType type);

    eng::ui::Label* getLabel() const { return m_pLabel; }
    eng::ui::Button* getRetryButton() const { return m_pRetry; }
    eng::ui::Button* getBackButton() const { return m_pBack; }
    eng::ui::Button* getExitButton() const { return m_pExit; }

private:
    bool m_bMessageMode = false;
    eng::ui::Label* m_pLabel = nullptr;
    eng::ui::Button* m_pRetry = nullptr;
    eng::ui::Button* m_pBack = nullptr;
    eng::ui::Button* m_pExit = nullptr;
};

extern CNetDisconnectTipsLayer* g_pNetDisconnectTipsLayer;

// Opens the box. Without a text it is refused while the connection is up ("Game is online")
// and within 2 s of the previous opening ("Game is connecting..."). A text (the server's kick
// or offline message) always shows: the box opens, or an open plain box switches, in message
// mode.
void AddNetDisconnectTipsLayer(const char* text);

// The login road installs the reconnection to the chosen game server that retry starts.
void setReconnectGameServer(std::function<void()> reconnect);
// How exit ends the process (tests replace it); the default ends it at once with status 0.
void setProcessExit(std::function<void(int)> exitProcess);
// Forgets the last opening time (tests).
void resetDisconnectThrottle();

}  // namespace Dunmarrow
