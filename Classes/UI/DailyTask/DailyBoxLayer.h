#pragma once
// The preview of a score box that cannot be opened yet: its three rewards for the player's
// level band. It names the daily-task pop-up as its top level while that pop-up exists.
#include "Engine/GameLayer.h"

namespace Dunmarrow {

class CDailyBoxLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -300;

    static CDailyBoxLayer* create() { return eng::createAutoreleased<CDailyBoxLayer>(); }
    CDailyBoxLayer();
    ~CDailyBoxLayer() override;
    bool init() override;
    void onExit() override;

    void showBox(int box);
    void BtnClose();
    eng::ui::Widget* find(const char* path) const;
};
// The open preview, null while none is in the scene.
extern CDailyBoxLayer* g_pDailyBoxLayer;

}  // namespace Dunmarrow
