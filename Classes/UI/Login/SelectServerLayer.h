/*
 * Declares the layer that shows one server and the state it holds between entering and leaving.
 * The widget pointers are filled by init(), while the effect slots are filled in onEnter and
 * emptied in onExit, so those two calls must stay paired.
 */
#pragma once
// The server screen (interface 7): the chosen game server, enter, and the door to the list.
// Entering it opens the notice board over it, every time.
#include "Engine/GameLayer.h"
#include "UI/Login/LoginCommon.h"
#include "engine/ui/widget.h"

namespace eng {
class Armature;
}
namespace eng::ui {
class Button;
class Label;
}

namespace Dunmarrow {

class SelectServerLayer : public CGameBaseLayer {
public:
    static constexpr int kEffectSlots = 4;
    static constexpr int kBackgroundEffect = 27;

    static SelectServerLayer* create() { return eng::createAutoreleased<SelectServerLayer>(); }
    SelectServerLayer();
    ~SelectServerLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void setLevelTouchEnabled(bool enabled) override;

    void addbgEffect();
    void delbgEffect();
    void createNoticeLayer();
    void SetInfo();
    void ChooseServer(eng::Ref* sender, eng::ui::TouchEventType type);
    void EnterGame(eng::Ref* sender, eng::ui::TouchEventType type);

    eng::ui::Label* getIdLabel() const { return m_pIdLabel; }
    eng::ui::Label* getNameLabel() const { return m_pNameLabel; }
    eng::ui::Label* getStateLabel() const { return m_pStateLabel; }

private:
    // Takes an index already checked against the server list.
    void showEntry(size_t index);

    eng::ui::Button* m_pEnterBtn = nullptr;
    eng::ui::Button* m_pChooseBtn = nullptr;
    eng::ui::Label* m_pIdLabel = nullptr;
    eng::ui::Label* m_pNameLabel = nullptr;
    eng::ui::Label* m_pStateLabel = nullptr;
    // An empty slot is null; addbgEffect asserts that all are empty before it fills one.
    eng::Armature* m_pEffects[kEffectSlots] = {};
    // Taken by EnterGame when a connection attempt starts and released in onExit.
    LoginUi::CPressGuard m_guard;
};

}  // namespace Dunmarrow
