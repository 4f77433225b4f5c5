#pragma once
// The first-start screen (interface 42): a new role's opening animation, which hands over to the
// prologue battle at the end of its first lap. Only the first loop-complete event hands over, so
// the laps that play while the battle loads never start it twice; an animation that cannot play
// hands over at once, so a new role is never left on an empty screen.
#include "Engine/GameLayer.h"

namespace eng {
class Armature;
enum class MovementEventType;
}  // namespace eng

namespace Dunmarrow {

constexpr const char* kStartArmatureLayout = "json/StartArmature_None_layer.json";
constexpr int kStartArmatureEffect = 58;
constexpr int kStartArmatureMusic = 10;
constexpr int kPrologueMissionId = 10000;

class CStartArmatureLayer : public CGameBaseLayer {
public:
    static CStartArmatureLayer* create() { return eng::createAutoreleased<CStartArmatureLayer>(); }
    CStartArmatureLayer();
    ~CStartArmatureLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void playFirstStartAnimation(int id);
    void playArmatureEnd(eng::Armature* armature, eng::MovementEventType type);

    eng::Armature* animation() const { return m_pArmature; }
    bool handedOver() const { return m_bHandedOver; }

private:
    eng::Armature* m_pArmature = nullptr;  // child of the layout root
    bool m_bHandedOver = false;
};

// Registers interface 42 with the root scene.
void RegisterStartArmatureScreen();

}  // namespace Dunmarrow
