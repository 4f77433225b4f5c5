#pragma once
// The home screen (interface 16): built in code, not from a layout file. A wide background that
// scrolls sideways, the main role that talks when tapped, and the three bars moved into it on
// every entry and out on every exit. The interface layer keeps it once made.
#include "Engine/GameLayer.h"

namespace eng {
class Armature;
namespace ui {
class ImageView;
class Label;
class ScrollView;
}  // namespace ui
}  // namespace eng

namespace Dunmarrow {

class TouchGroupEx;

namespace HomePage {
inline constexpr const char kBackground[] = "json/texture/pic/bj/bj_03.png";
inline constexpr const char kTapArea[] = "json/texture/pic/pic_touming_001.png";
inline constexpr const char kBubble[] = "json/texture/pic/pic_duihuakuang_001.png";
// Names of the built widgets, for scripts and tests.
inline constexpr const char kTapAreaName[] = "HomeRoleTap";
inline constexpr const char kBubbleName[] = "HomeTalkBubble";
inline constexpr const char kBubbleLabelName[] = "HomeTalkText";
constexpr int kGender1Figure = 42;
constexpr int kGender0Figure = 44;
constexpr int kBackgroundEffect = 43;
constexpr int kHomeMusic = 1;
constexpr float kTalkSeconds = 2;
}  // namespace HomePage

class CHomePageLayer : public CGameBaseLayer {
public:
    static CHomePageLayer* create() { return eng::createAutoreleased<CHomePageLayer>(); }
    CHomePageLayer();
    ~CHomePageLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void ShowArmature();
    void StartShow();
    void OpenImageNotice();
    void ClickBtn();
    void tickForRoleTalk(float dt);
    void setScrollViewTouchEnable(bool enabled);

    eng::ui::ImageView* bubble() const { return m_pBubble; }
    eng::ui::Label* bubbleLabel() const { return m_pBubbleLabel; }
    eng::ui::ScrollView* scrollView() const { return m_pScrollView; }
    eng::Armature* figure() const { return m_pFigure; }

private:
    TouchGroupEx* m_pHomeTouchGroup = nullptr;
    eng::ui::Layout* m_pRoot = nullptr;
    eng::ui::ScrollView* m_pScrollView = nullptr;
    eng::ui::ImageView* m_pBackground = nullptr;
    eng::ui::ImageView* m_pBubble = nullptr;
    eng::ui::Label* m_pBubbleLabel = nullptr;
    eng::Armature* m_pFigure = nullptr;
    eng::Armature* m_pBackgroundEffect = nullptr;
    int m_iFigureEffect = 0;
    float m_fTalkTime = 0;
};

extern CHomePageLayer* g_pHomeLayer;
// The picture notice opens at most once per run (tests reset it).
extern bool g_bImageNoticeShown;

// Registers interface 16, the side bar's release and the QQ-group pop-up (start-up, once).
void RegisterHomeScreen();

}  // namespace Dunmarrow
