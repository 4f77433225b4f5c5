#pragma once
// One fighter slot of the battle screen: the HP frame in the layout root (tag fighter + 1000)
// with its bars and the fighter's figure. The screen owns 22 and reuses them for every battle
// and wave; reset() forgets every pointer, so nothing of a removed frame is touched later.
#include "System/BattleEvent.h"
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
// A boss's figure and its effects stand this far from its frame.
inline constexpr eng::Vec2 kBossFigureOffset(-10, -272);
// Frame picture by race 0..3 (any other race: entry 0).
const char* HeroTypeBGFile(int race);

// Damage number pictures by bubble kind 0..7.
inline constexpr int kBubbleKinds = 8;
extern const char* const g_NumberGroupFile[kBubbleKinds];
// Buff armature names by variant 0..3, formatted with buff type + 300.
extern const char* const g_BuffArmatureName[4];

class CBattleHeroNode {
public:
    static constexpr float kRedBarStep = 0.3f;

    // ---- effects in the frame ----
    // The effect's armature (its sound plays) at the effect offset; null without frame, row or figure.
    eng::Armature* createSkillArmature(int effectId, int loop);
    // The effect once, removed after its total time, which it answers (0 when not live).
    float playTimedEffect(int effectId);
    // The figure bounces while the effect plays once; answers the effect's total time.
    float playGatherQiEffect(int effectId);
    // Charge: gather qi, the charge effect (tag 3000) and the charge bar, once per charge.
    static constexpr int kAmassedTag = 3000;
    void playAmassedEffect(int gatherId, int chargeEffectId, float chargeTime);
    void createAmassedBar();
    void TickAmassedTime(int percent);
    void InterruptAmassedEffect();
    eng::ui::LoadingBar* amassedBar() const { return m_pAmassedBar; }
    // Buffs: operation 2 adds the buff's armature (tag buff type + 2000) once, 1 removes it.
    eng::Armature* createBuffArmature(const Event::strBuffIconUIEvent& record);
    void playBuffEffect(const Event::strBuffIconUIEvent& record);
    void removeBuffTagArmature();
    // The captain's figure plays a tap movement; answers its seconds (0 when none played).
    float CaptainAtkEffect(const char* movement);
    // A tap movement is over: with none left, breathing again unless `rageSkill`.
    void captainAtkEnd(bool rageSkill);
    int captainAtkCount() const { return m_iCaptainAtk; }
    // Death: the node is no longer live; effect 997 plays while the figure fades; the frame goes
    // after the fade, whose seconds it answers (0 when nothing was shown).
    float HeroDead();
    // The figure plays its "dead" movement (when it has one).
    void playDeadEffect();
    // Effect 992 once, removed after its total time.
    void captainReviveEffect();
    // This node takes the captain slot `captain`: the captain's figure of that side, the head
    // icon of the new captain's hero `picId`, the index, frame position and frame tag.
    void SwitchCapatin(int captain, int picId, bool pvp);
    // The captain's figure of side `fighter` (1 own, -1 enemy) in the frame.
    void setCaptainArmature(int fighter);
    // An own or PvP hero's figure: the configured hero scale, mirrored for an even index.
    void setHeroArmature(int picId);
    // A monster's figure at wave place `position` (0..10): the scale its monster group gives
    // that place in the front's current wave (1 without a group or for a scale of 0), mirrored
    // for an even index; a boss's hangs below its frame.
    void setMonsterPostition(int position);
    static float MonsterGroupScale(int position);
    float figureScale() const { return m_fScaleV; }
    eng::Vec2 effectOffset() const { return m_EffectOffset; }
    // The frame's child 8 shows head icon "m_a_%04d" of `picId` (made at (-90, 0), scale 0.5).
    static constexpr int kHeadIconTag = 8;
    void setCaptainHeadIcon(int picId);
    void playBlockRatingEffect();
    // A damage number rising from the figure; `direction`: the blow came from the left.
    void LabelAtlasMove(bool direction, int amount, int bubbleKind, float critical);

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
    // The figure by picture id with its anchor (not yet in the frame); null without data.
    eng::Armature* createFigure(int picId, const eng::Vec2& anchor);
    // Scales the figure (mirrored for an even index), adds it to the frame and lets it breathe.
    void showFigure(float scaleV, int z);
    void removeFigure();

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
    eng::Armature* m_pAmassedArmature = nullptr;  // children of the frame while charging
    eng::ui::ImageView* m_pAmassedBack = nullptr;
    eng::ui::LoadingBar* m_pAmassedBar = nullptr;
    bool m_bMonster = false;  // a PvE enemy
    int m_iCaptainAtk = 0;    // tap movements still playing
    eng::Vec2 m_FramePoint;
    eng::Vec2 m_EffectOffset;
    float m_fFigureHeight = 0;
    float m_fScaleV = 1;  // the figure's vertical scale
};

}  // namespace Battle
}  // namespace Dunmarrow
