#pragma once
// One fighter slot of the battle screen: the HP frame in the layout root (tag fighter + 1000)
// with its bars and the fighter's figure. The screen owns 22 and reuses them for every battle
// and wave; reset() forgets every pointer, so nothing of a removed frame is touched later.
#include "engine/geometry.h"

namespace eng {
class Armature;
class Node;
namespace ui {
class ImageView;
class LoadingBar;
class Widget;
}  // namespace ui
}  // namespace eng

namespace Dunmarrow {
namespace Battle {

// The hero frame position of a fighter index (own +1..+11, enemy -1..-11); (0, 0) otherwise.
eng::Vec2 GetHeroNodePoint(int fighter, bool pvp);
// The monster frame position of enemy slot 1..11; (0, 0) otherwise.
eng::Vec2 GetMonsterNodePoint(int slot);
// The boss's frame stands here whatever its slot.
inline constexpr eng::Vec2 kBossFramePoint(384, 1150);
// Frame picture by race 0..3 (any other race: entry 0).
const char* HeroTypeBGFile(int race);

class CBattleHeroNode {
public:
    static constexpr float kRedBarStep = 0.3f;

    void initializeHeroNode();
    void initializeHeroInfo(int picId, int race, int fighter, eng::Node* layout, bool pvp);
    void initializeBenchHeroInfo(int picId, int race, int fighter, eng::Node* layout, bool pvp);
    void initializeMonsterInfo(int picId, int race, int fighter, int bossSlot, eng::Node* layout);

    void setHpBar(int percent);
    void setEneryBar(int percent);
    void updateRedHpBar(float dt);
    // Plays a figure movement; answers its seconds, 0 when the figure may not play or lacks it.
    float playArmatureAction(int action, bool pve, bool pvp, bool captain);
    void tickAction(float dt);

    // Frame and figure removed from the screen (death); the node is no longer live.
    void removeFrame();

    bool IsLive() const { return m_bLive && m_pFrame; }
    bool IsBoss() const { return m_bBoss; }
    int fighter() const { return m_iFighter; }
    int picture() const { return m_iPicId; }
    int currentAction() const { return m_iCurrentAction; }
    int hpPercent() const { return m_iHpPercent; }
    int redPercent() const { return m_iRedPercent; }
    eng::ui::ImageView* frame() const { return m_pFrame; }
    eng::Armature* armature() const { return m_pArmature; }
    eng::Vec2 framePoint() const { return m_FramePoint; }
    // Body point: frame plus effect offset, the boss's measured downwards.
    eng::Vec2 getHeroPoint() const;
    // Seconds of a figure movement, 0 without figure or movement.
    float movementSeconds(const char* movement) const;

private:
    void attachFrame(eng::ui::ImageView* frame, eng::Node* layout, int z);
    void attachFigure(int picId);

    int m_iFighter = 0;
    int m_iPicId = 0;
    bool m_bLive = false;
    bool m_bBoss = false;
    int m_iCurrentAction = 0;
    float m_fActionLeft = 0;
    int m_iHpPercent = 0;
    int m_iRedPercent = 0;
    float m_fRedTimer = 0;
    eng::ui::ImageView* m_pFrame = nullptr;     // child of the layout root
    eng::ui::LoadingBar* m_pHpBar = nullptr;    // children of the frame
    eng::ui::LoadingBar* m_pEnergyBar = nullptr;
    eng::ui::LoadingBar* m_pRedBar = nullptr;
    eng::Armature* m_pArmature = nullptr;       // child of the frame, null without a figure
    eng::Vec2 m_FramePoint;
    eng::Vec2 m_EffectOffset;
    float m_fFigureHeight = 0;
};

}  // namespace Battle
}  // namespace Dunmarrow
