#pragma once
// The overlay that plays an evolution: the spent materials circle inwards on a spiral to the
// hero, effect 14 flashes where the last one arrives, then the result panel shows the names
// before and after, the four battle values with their gains and any skill the evolution
// activated; a tap then closes it. Taps before the result do nothing.
//
// It copies what it shows when it is made (the hero's unique id, the spent material rows), so
// it never reads the evolution page, which may go first; the hero is looked up at each use.
// A missing effect never stalls it: the result is shown at once.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/GameLayer.h"
#include "engine/armature/armature.h"

namespace eng {
namespace ui {
class ImageView;
class Widget;
}  // namespace ui
}  // namespace eng

namespace Dunmarrow {

struct SItemBaseData;
namespace Data {
class CHero;
}

class EvolutionAnimationLayer : public CGameBaseLayer {
public:
    static constexpr int kTouchPriority = 0;
    static constexpr int kBackEffect = 15;
    static constexpr int kFlashEffect = 14;
    static constexpr int kResultEffect = 16;
    static constexpr int kFlashSound = 36;
    static constexpr int kIconZ = 10000;
    static constexpr int kLastIconTag = 1000;
    static constexpr int kFlashTag = 1001;
    static constexpr int kFlashZ = 1000;
    static constexpr int kResultEffectTag = 1002;
    static constexpr int kIconPictureTag = 1;
    static constexpr float kSpiralDuration = 8.0f;
    static constexpr float kSpiralTurn = 15.707963f;  // 5 pi
    static constexpr float kSpiralRadius = 350.0f;
    static constexpr int kCloseGuideGroup = 27;

    static EvolutionAnimationLayer* create(uint64_t heroId, const std::vector<const SItemBaseData*>& spent);
    EvolutionAnimationLayer() = default;
    ~EvolutionAnimationLayer() override;
    bool init(uint64_t heroId, const std::vector<const SItemBaseData*>& spent);
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    void ShowEvoAnimation();
    void CircleMoveEndCallBack(eng::Node* icon);
    void animationEvent(eng::Armature* armature, eng::MovementEventType type, const std::string& movement);
    void ShowEvoScuccessAnimation(eng::Armature* effect);
    void SetEvoInfoVisible(bool visible);

    // ---- State, for the host's probes and the tests.
    bool touchClose() const { return m_bTouchClose; }
    bool resultShown() const;
    eng::ui::Widget* resultPanel() const { return m_pResultPanel; }
    eng::ui::Widget* newSkill() const { return m_pNewSkill; }

private:
    Data::CHero* hero() const;

    uint64_t m_uHeroId = 0;
    std::vector<const SItemBaseData*> m_Spent;
    bool m_bTouchClose = false;
    bool m_bStarted = false;
    eng::ui::Widget* m_pResultPanel = nullptr;
    eng::ui::Widget* m_pHeroPicture = nullptr;
    eng::ui::Widget* m_pNewSkill = nullptr;
    eng::Armature* m_pBackEffect = nullptr;  // nodes of the layout root
    eng::Armature* m_pBody = nullptr;
    eng::ui::ImageView* m_pFirstIcon = nullptr;
};

}  // namespace Dunmarrow
