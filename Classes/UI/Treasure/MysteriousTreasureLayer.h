#pragma once
// The treasure entry screen (interface 39): the five boxes with their state, a running
// countdown for exploring boxes, and the doors to the description (40) and exploration (41)
// screens. It stays in the interface layer once made; its countdown labels refresh each frame.
#include <string>

#include "Engine/GameLayer.h"

namespace Dunmarrow {

class CMysteriousTreasureLayer : public CGameBaseLayer {
public:
    static CMysteriousTreasureLayer* create() { return eng::createAutoreleased<CMysteriousTreasureLayer>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void InitTopInfo();
    void InitBtnInfo();
    void setBtnInfo(int box);
    void BtnBox(int box);
    eng::ui::Widget* find(const std::string& path) const;

    // "%02d:%02d:%02d" of a duration, the hours not limited to a day.
    static std::string CountdownText(unsigned seconds);

private:
    bool m_abCountdown[5] = {};
};

}  // namespace Dunmarrow
