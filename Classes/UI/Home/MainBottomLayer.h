#pragma once
// The bottom navigation bar: one bar for the whole run, retained and moved into each screen
// that shows it. Its red dots are computed on every entry and when the lineup or the summon
// screen asks.
#include "Engine/GameLayer.h"

namespace eng::ui {
class Widget;
}

namespace Dunmarrow {

namespace BottomLayout {
inline constexpr const char kFile[] = "json/mainbottomlayer.json";
inline constexpr const char kRiskBtn[] = "Button_risk";
inline constexpr const char kActivityBtn[] = "Button_activity";
inline constexpr const char kActivityDot[] = "Button_activity/RedImage";
inline constexpr const char kSpriteBtn[] = "Button_sprite";
inline constexpr const char kSpriteDot[] = "Button_sprite/1";
inline constexpr const char kCallBtn[] = "Button_call";
inline constexpr const char kCallDot[] = "Button_call/1";
inline constexpr const char kFriendsBtn[] = "Button_friends";
inline constexpr const char kCompetitionBtn[] = "Button_competiton";
}  // namespace BottomLayout

// The lineup's restart-from-the-first-hero mark, which the lineup screen builds: opened through
// the pop-up registry.
inline constexpr const char kPartnerRestartDoor[] = "CPartnerLayer";

class CMainBottomLayer : public CGameBaseLayer {
public:
    static CMainBottomLayer* create() { return eng::createAutoreleased<CMainBottomLayer>(); }
    CMainBottomLayer();
    ~CMainBottomLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void setLevelTouchEnabled(bool enabled) override;

    void updateRedLabel();
    void UpdateOneHeroOrEquipAvailableOnDeckFlag();
    void UpdateFreeCallFlag();

    void Btn_Risk();
    void Btn_Activity();
    void Btn_DeckHero();
    void Btn_Raise();
    void Btn_HomePage();
    void Btn_Competition();

private:
    // The shared steps of every button; false when the press ends at the connection check.
    bool pressed(int guideGroup);

    eng::ui::Widget* m_pActivityDot = nullptr;
    eng::ui::Widget* m_pDeckDot = nullptr;
    eng::ui::Widget* m_pCallDot = nullptr;
};

extern CMainBottomLayer* g_pMainBottomLayer;

void ShowMainBottomLayer(eng::Node* parent);
void HideMainBottomLayer();

}  // namespace Dunmarrow
