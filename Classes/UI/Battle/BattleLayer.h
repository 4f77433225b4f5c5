#pragma once
// The battle screen, interface 30. The root scene keeps the one object for the whole run; it is
// set up each time it enters the scene and cleared each time it leaves, and it is the installed
// battle screen (Battle::SetBattleScreen) only while in the scene, so no event of the queue ever
// reaches a node of a battle that has gone.
#include <string>
#include <vector>

#include "Engine/GameLayer.h"
#include "GameLogic/Effect/GoldSystemLayer.h"
#include "System/BattleScreen.h"
#include "UI/Battle/BattleHeroNode.h"

namespace eng {
class Armature;
namespace ui {
class Button;
class ImageView;
class LabelAtlas;
class Label;
class LoadingBar;
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace eng

namespace Dunmarrow {
struct SMissionBaseData;

namespace Battle {

// Gold of a wave end split into `pieces`: gold / pieces each, the last also carrying the remainder.
std::vector<int> SplitDropGold(int gold, int pieces);
// Registers interface 30 with the root scene and installs the story trigger.
void RegisterBattleScreen();

class CBattleLayer : public CGameBaseLayer, public IBattleScreen, public Effect::IGoldSystemListener {
public:
    static constexpr float kTouchLineY = 190.0f;
    static constexpr float kTouchDebounce = 0.064f;
    static constexpr int kExitButtonTag = 25;
    static constexpr int kExitLevel = 7;  // the exit button needs a role level above this

    static CBattleLayer* create();
    CBattleLayer();
    ~CBattleLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    // The touch end at a design point (what onTouchEnded runs).
    void touchEndAt(const eng::Vec2& location);
    void OnAutoBtn();
    void BtnExit();
    void initAutoBtn();
    // The guide countdown: when it runs out the guide's battle talk opens.
    void SetNoviceGuideTime(float seconds) { m_fGuideTime = seconds; }
    float noviceGuideTime() const { return m_fGuideTime; }
    // The guide mask moves to its next step (guide steps 1001, 1003, 1005, 1006).
    void RemoveBattleNercomeArrow();
    eng::Armature* movingBackground() const { return m_pMovingBack; }

    // The prologue's three stages: each dialogue's close starts the next.
    void showHighWarFirstState();
    void showHighWarSecondState();
    void showHighWarThirdState();
    void showHighWarThirdStateFinsh();
    eng::ui::ImageView* highWarBackImage() const { return m_pHighWarBack; }

    CBattleHeroNode* GetHeroNode(int fighter);
    eng::Vec2 getHeroPoint(int fighter);
    void CallBackSetNextTrunk();
    void monsterDeadDropItem();
    void setNextTrunk();

    // ---- QTE marks and full-rage icons ----
    static constexpr float kQteRadiusSquared = 8556.25f;  // a radius of 92.5 points
    static constexpr float kShakeSeconds = 0.05f;
    void TouchQTE(const eng::Vec2& point);
    void BtnHeadIcon(int fighter);
    void onQTEFrameEvent(int tag, const std::string& name);
    void onQTEMovementEvent(int tag);
    void onAutoTouchQTE(int hero, int slot);
    void cleanQTEHitInfo(int hero, int slot);
    void setScrollViewInfo(int count);
    eng::Node* qteLayer() const { return m_pQteLayer; }
    eng::Armature* mark(int hero, int slot) const;
    int markCount(int hero) const;
    int markGrade(int hero, int slot) const;
    bool shaking() const { return m_bShaking; }

    int waveNumber() const { return m_iWave; }
    int goldCount() const { return m_iGoldCount; }
    int boxCount() const { return m_iBoxCount; }
    Effect::CGoldSystemLayer* goldLayer() const { return m_pGoldLayer; }
    eng::ui::Button* exitButton() const { return m_pExitBtn; }
    eng::ui::Button* autoButton() const { return m_pAutoBtn; }
    eng::ui::ScrollView* iconRow() const { return m_pScrollView; }

    // ---- attack effects (shown only; their times are the shared timing rules) ----
    // Degrees clockwise from straight up, 0 when the two points share a row or a column.
    static float getRotationAngle(const eng::Vec2& from, const eng::Vec2& to);
    // Where own slot `attacker`'s blow lands on a boss (PvE), the attacker's body point (PvP).
    eng::Vec2 GetPointToPoint(int attacker);
    // Shows one effect from attacker to target; answers the time until the hit.
    float playSpellcastEffectDetail(float speed, int effectId, int castType, int attacker, int target);
    // The effect at the fighter's body point for its total time, which it answers.
    float HeroReviveArmature(int fighter, int effectId);
    // Effect 989 at the slot, tag fighter + 5000, until the screen leaves the scene.
    void addTombstone(int fighter);

    // ---- captain taps and hits ----
    static constexpr int kSwordPool = 10;  // sword effects per side
    static constexpr int kCaptainActions = 5;
    void initializeSwordEffect();
    void playCaptainAndSwordEffect(const Event::strTapEffectUIEvent& record);
    void playCaptainMoveBall(const Event::strTapEffectUIEvent& record);
    void playSwordEffect(int effectId, int side, int actionIndex);
    void selfTapCaptainSound();
    // The monster row's strike sound, when `play` and the fighter is a monster.
    void MonsterStrikeSound(int fighter, bool play);
    eng::Armature* swordEffect(int side, int i) const;
    eng::Armature* qteSword() const { return m_pQteSword; }
    static int swordsCreated(int side) { return side == 0 || side == 1 ? s_aiSwordCreated[side] : 0; }
    static int captainActionIndex() { return s_iCaptainAction; }

    // ---- Battle::IBattleScreen ----
    void playStrikeEffect(int hitEffectId, int castType, int attacker, int target) override;
    void HandleQTETapEffect(int target) override;
    void playBlockRatingEffect(int fighter) override;
    void playBuffEffect(const Event::strBuffIconUIEvent& record) override;
    void InterruptAmassedEffect(int fighter) override;
    void setAmassedBarPercent(const Event::strTickAmassedUIEvent& record) override;
    void HandleShadeVisable(int fighter, bool show) override;
    eng::ui::Widget* shadeImage() const { return m_pShadeImage; }
    void LabelAtlasMove(const Event::strHpBubbleUIEvent& record) override;
    void playAttackEffect(const Event::strAttackEffectEvent& record) override;
    void playSpellcastEffect(strAttackEffectUIEvent& record) override;
    void playAmassedEffect(const Event::strAttackAmassedEffectEvent& record) override;
    void initializeHeroImage(int fighter, int picId, int race) override;
    void initializeBenchHeroImage(int fighter, int picId, int race) override;
    void setHeroEneryBar(int fighter, int percent) override;
    void setHeroHpbar(int fighter, int percent) override;
    void setCaptainShieldBar(int fighter, int percent) override;
    void pushBackMaxSkillIcon(int change, int fighter, int icon) override;
    void Tap(const Event::strTapEffectUIEvent& record) override;
    void playCaptainRageSkillAction(const Event::strCaptainRageSkillActionUIEvent& record) override;
    void heroDead(int fighter) override;
    // The old captain falls, the new one's entry effect plays, its ball flies to the old place
    // and it takes it; taps are ignored meanwhile.
    void changeCaptain(const Event::strHeroCaptainChangeEvent& record) override;
    bool changingCaptain() const { return m_bCaptainChange; }
    void monsterDead(const Event::strMonsterDeadEvent& record) override;
    void BattleEnd(int result) override;
    void HandleSetHeroIconTouchEnable(int fighter, bool enable) override;
    void HandleQTEEvent(int fighter) override;
    void HandleGoldDrop(const Event::strGoldDropEvent& record) override;
    void AddBattleNercomeTalk() override;

    // ---- Effect::IGoldSystemListener ----
    void dropGoldEffectCallBack(int value) override;
    void dropBoxEffectCallBack(int value) override;
    void showGoldNumString(int value, const eng::Vec2& coinPosition) override;
    eng::Vec2 GetWarTouchPoint() const override;

private:
    struct Timer {
        float left = 0;
        int kind = 0;
        int fighter = 0;
        Event::strCaptainRageSkillActionUIEvent rage;
    };

    void initializeData();
    void initializeMission();
    void initLayerInfo();
    void initBackImage();
    void initLabelInfo();
    void initLayerMoveJson();
    void removeLayerInfo();
    void installGuideCountdown(bool on);
    void playTapEffect(const eng::Vec2& location);
    void addHighWarBackImage();
    void endPrologueLessons();
    void addHighWarEffect(int effectId, const eng::Vec2& at, int loop);
    void dropGoldEffect();
    void showNumber(eng::ui::LabelAtlas* label, int value, int width);
    float effectSeconds(int effectId) const;
    // The effect's armature in the layout root; null when its row or figure is missing.
    eng::Armature* addEffectArmature(int effectId, int loop, const eng::Vec2& at, int z);
    void playEffectSound(int effectId);
    int effectCastType(int effectId) const;
    bool anyEnemyLive() const;
    void runTimers(float dt);
    void HeroBallMove();
    void captainAtkEffect(int captain, int actionIndex);
    void switchCaptain();
    void autoPressIcons();
    void InitQTEPInfo();
    // A mark without its armature runs out on the next frame.
    void startMarkRunOut(int fighter);
    void onBareMarkRunOut(int fighter);
    void generateQTEArmature(int fighter, int slot);
    void hitMark(int hero, int slot, bool byTouch);
    void generateQTEHitArmature(const eng::Vec2& point, int grade, int hero, int slot);
    void generaterQTEGoldDrop(int grade);
    void updateQTEShake(float dt);
    void addHeadIconButton(int picId, int position, int fighter);
    void removeHeadIconButton(int fighter);
    eng::ui::Button* headIcon(int fighter) const;
    void placeHeadIcon(eng::ui::Button* icon, int position);

    CBattleHeroNode m_Nodes[22];
    Effect::CGoldSystemLayer* m_pGoldLayer = nullptr;  // owned by the touch group
    const SMissionBaseData* m_pMission = nullptr;
    eng::ui::ImageView* m_pHighWarBack = nullptr;  // the prologue's enlarged background, in the layout root
    eng::Armature* m_pMovingBack = nullptr;        // "guanka_tj" in the layout root, PvE with the mission's flag
    std::string m_sBackFile;
    eng::ui::ImageView* m_pImageBlack = nullptr;
    eng::ui::Widget* m_pRaceType = nullptr;
    eng::ui::Widget* m_pBoxBack = nullptr;
    eng::ui::Label* m_pLabelBox = nullptr;
    eng::ui::Widget* m_pGoldBack = nullptr;
    eng::ui::Label* m_pLabelGold = nullptr;
    eng::ui::Widget* m_pScheduleBack = nullptr;
    eng::ui::LabelAtlas* m_pNowSchedule = nullptr;
    eng::ui::LabelAtlas* m_pSchedule = nullptr;
    eng::ui::LoadingBar* m_pShieldBar = nullptr;
    eng::ui::Widget* m_pEnemyCaptainBack = nullptr;
    eng::ui::LoadingBar* m_pEnemyShieldBar = nullptr;
    eng::ui::ScrollView* m_pScrollView = nullptr;
    eng::ui::Widget* m_pShadeImage = nullptr;
    eng::ui::Button* m_pAutoBtn = nullptr;
    eng::ui::Button* m_pExitBtn = nullptr;
    std::vector<Timer> m_Timers;
    // QTE state: marks by own hero 1..11 and slot 0..2.
    eng::Node* m_pQteLayer = nullptr;  // child of this screen while a battle shows marks
    int m_aiMarks[12] = {};
    int m_aiGrade[12][3] = {};
    eng::Armature* m_apMark[12][3] = {};  // children of the QTE layer
    float m_fShakeTimer = 0;
    bool m_bShaking = false;
    eng::Vec2 m_ShakeBase;
    int m_iWave = 1;
    int m_iBoxCount = 0;
    int m_iGoldCount = 0;
    bool m_bCaptainChange = false;
    Event::strHeroCaptainChangeEvent m_CaptainChange;
    // The sword pool and the QTE sword: children of this screen, removed on the next entry.
    eng::Armature* m_apSword[2][kSwordPool] = {};
    eng::Armature* m_pQteSword = nullptr;
    static int s_aiSwordCreated[2];  // 0..10 per side
    static int s_aiSwordReuse[2];    // 0..9 per side
    static int s_iCaptainAction;     // 0..4
    float m_fDebounce = 0;
    float m_fGuideTime = 0;
};

extern CBattleLayer* g_pBattleLayer;
// Captain action names: the captain's figure and the sword effects play them.
extern const char* const g_CaptainAction[CBattleLayer::kCaptainActions];
extern eng::Vec2 g_WarTouchPoint;

}  // namespace Battle
}  // namespace Dunmarrow
