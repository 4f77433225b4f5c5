#pragma once
// The role-name screen (interface 3): the chosen gender's figure, a typed or random name, and
// the confirm that sends the role creation and the device information.
#include <string>

#include "Engine/GameLayer.h"
#include "UI/Login/LoginCommon.h"
#include "engine/ui/widget.h"

namespace eng {
class Armature;
}
namespace eng::ui {
class Label;
class TextField;
}

namespace Dunmarrow {

// The string of the first check a role name fails (1 forbidden or not UTF-8, 2 too short,
// 3 too long), or 0 for a name that may be sent.
unsigned CheckRoleName(const std::string& name);

class CCreateNameLayer : public CGameBaseLayer {
public:
    static constexpr int kFigureTag = 1001;
    static constexpr int kFigureZ = 1000;

    static CCreateNameLayer* create() { return eng::createAutoreleased<CCreateNameLayer>(); }
    CCreateNameLayer();
    ~CCreateNameLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void addRoleArmature();
    void delRoleArmature();
    void GetInputValue();
    void InputBtn(eng::Ref* sender, eng::ui::TouchEventType type);
    void Btn_RandomName(eng::Ref* sender, eng::ui::TouchEventType type);
    void PreBtn(eng::Ref* sender, eng::ui::TouchEventType type);
    void Btn_Confirm(eng::Ref* sender, eng::ui::TouchEventType type);

    eng::ui::Label* getNameLabel() const { return m_pNameLabel; }
    eng::Armature* getFigure() const { return m_pFigure; }

private:
    eng::ui::Label* m_pNameLabel = nullptr;
    eng::ui::TextField* m_pField = nullptr;
    std::string m_strPendingInput;
    bool m_bInputReady = false;
    eng::Armature* m_pFigure = nullptr;
    int m_iFigureEffect = 0;
    LoginUi::CPressGuard m_guard;
};

}  // namespace Dunmarrow
