#pragma once
// The three screens that close a battle: the win screen (stars, the experience count-up, gold,
// drops, then back or next stage), the level-up panel over it, and the fail screen with its
// shortcuts. The win screen's buttons stay off until the count-up and any level-up panel are
// over; both screens release the battle screen when they leave.
#include <cstdint>
#include <vector>

#include "Engine/GameLayer.h"
#include "System/BoxDropData.h"

namespace eng::ui {
class Button;
class ImageView;
class Label;
class LoadingBar;
class ScrollView;
}  // namespace eng::ui

namespace Dunmarrow {

namespace WinLayout {
inline constexpr const char kFile[] = "json/sljianglilayer.json";
inline constexpr const char kDes1[] = "LabelDes1";
inline constexpr const char kDes2[] = "LabelDes2";
inline constexpr const char kGold[] = "LabelGold";
inline constexpr const char kExp[] = "LabelExp";
inline constexpr const char kLevel[] = "lvLabel";
inline constexpr const char kNextExp[] = "LabelNextExp";
inline constexpr const char kImage1[] = "ImageDes1";
inline constexpr const char kImage2[] = "ImageDes2";
inline constexpr const char kBarImage[] = "LoadingBarImage";
inline constexpr const char kBar[] = "LoadingBarImage/LoadingBar";
inline constexpr const char kBackBtn[] = "Button";
inline constexpr const char kNextBtn[] = "ButtonNext";
inline constexpr const char kStar1[] = "start1";
inline constexpr const char kStar2[] = "start2";
inline constexpr const char kStar3[] = "start3";
inline constexpr const char kAdventurePic1[] = "json/texture/pic/pic_mojing_035.png";
inline constexpr const char kAdventurePic2[] = "json/texture/pic/pic_shengwang_036.png";
inline constexpr const char kExpPic[] = "json/texture/pic/pic_qianghua_017.png";

inline constexpr const char kLvUpFile[] = "json/new_lvup_layer.json";
inline constexpr const char kLvUpLevel[] = "4";
inline constexpr const char kLvUpStamina[] = "5";
inline constexpr const char kLvUpMaxStamina[] = "6";
inline constexpr const char kLvUpDeck[] = "7";

inline constexpr const char kFailFile[] = "json/battle_faillayer.json";
inline constexpr const char kFailBtn1[] = "Btn1";
inline constexpr const char kFailBtn2[] = "Btn2";
inline constexpr const char kFailBtn3[] = "Btn3";
inline constexpr const char kFailBtn4[] = "Btn4";
inline constexpr const char kFailOk[] = "BtnOk";
}  // namespace WinLayout

class CBattleWinLayer : public CGameBaseLayer {
public:
    static constexpr float kSlide = 640.0f;
    static constexpr int kItemViewTag = 60;
    static CBattleWinLayer* create() { return eng::createAutoreleased<CBattleWinLayer>(); }
    CBattleWinLayer();
    ~CBattleWinLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch) override;

    void initReceiveInfo();
    void MoveLayer();
    void MoveLayerCallBack();
    void initLayer();
    void ExpGrowUpEffect(float dt);
    void setStartVisable();
    void addScrolView();
    void playerLvUp();
    void JumpExpBarGrowUp();
    void setBtnInfo(bool enabled);
    void OnBtnBack();
    void OnBtnNext();

    bool isCountUpDone() const { return m_bCountUpDone; }
    bool isPanelInPlace() const { return m_bPanelInPlace; }
    int shownExp() const { return m_iShownExp; }
    int shownLevel() const { return m_iShownLevel; }
    int step() const { return m_iStep; }
    eng::ui::Button* backButton() const { return m_pBackBtn; }
    eng::ui::Button* nextButton() const { return m_pNextBtn; }
    const std::vector<GameNet::SBoxDropItemInfo>& newHeroes() const { return m_NewHeroes; }
    // The hero card preview's battle mode empties the list when it closes.
    void ClearNewHeroes() { m_NewHeroes.clear(); }

private:
    // The labels and bar for `exp` against the row of `level`.
    void showExp(int exp, int level);
    void enableButton(eng::ui::Button* button, bool enabled);

    eng::ui::Label* m_pDes1 = nullptr;
    eng::ui::Label* m_pDes2 = nullptr;
    eng::ui::Label* m_pGold = nullptr;
    eng::ui::Label* m_pExp = nullptr;
    eng::ui::Label* m_pLevel = nullptr;
    eng::ui::Label* m_pNextExp = nullptr;
    eng::ui::ImageView* m_pImage1 = nullptr;
    eng::ui::ImageView* m_pImage2 = nullptr;
    eng::ui::LoadingBar* m_pBar = nullptr;
    eng::ui::Button* m_pBackBtn = nullptr;
    eng::ui::Button* m_pNextBtn = nullptr;
    int32_t m_iShownExp = 0;
    int32_t m_iNewLevel = 0;
    int32_t m_iShownLevel = 0;
    int32_t m_iOldLevel = 0;
    bool m_bCountUpDone = false;
    int32_t m_iStep = 1;
    bool m_bPanelInPlace = false;
    eng::ui::ScrollView* m_pItemView = nullptr;
    std::vector<GameNet::SBoxDropItemInfo> m_NewHeroes;
};
extern CBattleWinLayer* g_pBattleWinLayer;

class CPlayerLvUp : public CGameBaseLayer {
public:
    static constexpr int kPriority = -400;
    static constexpr int kEffectTag = 10;
    static CPlayerLvUp* create() { return eng::createAutoreleased<CPlayerLvUp>(); }
    CPlayerLvUp();
    ~CPlayerLvUp() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void initLayer(int oldLevel, int newLevel);
    bool canClose() const { return m_bCanClose; }

private:
    void animationEnded();
    bool m_bCanClose = false;
};
extern CPlayerLvUp* g_pPlayerLvUp;

class CBattleFailLayer : public CGameBaseLayer {
public:
    static constexpr float kDropPerFrame = 40.0f;
    static CBattleFailLayer* create() { return eng::createAutoreleased<CBattleFailLayer>(); }
    CBattleFailLayer();
    ~CBattleFailLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void OnBtnCall();
    void OnBtnLineup();
    void OnBtnIntEquipt();
    void OnBtnOk();
};
extern CBattleFailLayer* g_pBattleFailLayer;

// The interface the win screen's back button opens after a battle of this kind (0: none), and
// the one the fail screen's OK opens.
int WinBackInterface();
int FailOkInterface();

void AddWinLayer();
void AddFaileLayer();
void AddLvUpLayer(int oldLevel, int newLevel);

}  // namespace Dunmarrow
