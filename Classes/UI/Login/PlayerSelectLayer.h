#pragma once
// The gender choice (interface 6): two role figures, the chosen one in full colour.
#include "Engine/GameLayer.h"
#include "engine/ui/widget.h"

namespace eng {
class Armature;
}

namespace Dunmarrow {

class CPlayerSelectLayer : public CGameBaseLayer {
public:
    static constexpr int kFigureEffect0 = 44;  // gender 0
    static constexpr int kFigureEffect1 = 42;  // gender 1

    static CPlayerSelectLayer* create() { return eng::createAutoreleased<CPlayerSelectLayer>(); }
    CPlayerSelectLayer();
    ~CPlayerSelectLayer() override;
    bool init() override;

    void GenderBtn(eng::Ref* sender, eng::ui::TouchEventType type);
    void NextBtn(eng::Ref* sender, eng::ui::TouchEventType type);

    eng::Armature* getFigure(int gender) const { return gender == 0 || gender == 1 ? m_pFigures[gender] : nullptr; }

private:
    void tintFigures();

    eng::Armature* m_pFigures[2] = {};
    bool m_bReady = false;
};

}  // namespace Dunmarrow
