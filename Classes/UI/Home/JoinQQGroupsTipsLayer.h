#pragma once
// The QQ-group pop-up of the side bar: the two group numbers and a join button. Its own touch
// delegate at -400 swallows every touch but those on the join button, and a touch that ends
// outside the panel closes it.
#include "Engine/GameLayer.h"

namespace Dunmarrow {

namespace QQGroupLayout {
inline constexpr const char kFile[] = "json/QQ_quntips_layer.json";
inline constexpr const char kFirstGroup[] = "3";
inline constexpr const char kSecondGroup[] = "5";
inline constexpr const char kJoinBtn[] = "6";
}  // namespace QQGroupLayout

class CJoinQQGroupsTipsLayer : public CGameBaseLayer {
public:
    static constexpr int kPriority = -400;
    static CJoinQQGroupsTipsLayer* create() { return eng::createAutoreleased<CJoinQQGroupsTipsLayer>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void JoinBtn();
};

// Adds the pop-up to the root scene's second overlay node.
void OpenJoinQQGroupsTipsLayer();

}  // namespace Dunmarrow
