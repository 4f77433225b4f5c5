#pragma once
// The system menu behind the side bar's menu button: the notice board, the own role card, the
// gift box, the hero album and the settings, with a dot while a present waits unread. The
// notice board and the settings open over it and take it as their top level.
#include "Engine/GameLayer.h"

namespace Dunmarrow {

namespace MenuLayout {
inline constexpr const char kFile[] = "json/menulayer.json";
inline constexpr const char kNoticeBtn[] = "Button_notice";
inline constexpr const char kRoleInfoBtn[] = "Button_roleinfo";
inline constexpr const char kPresentBtn[] = "Button_present";
inline constexpr const char kAlbumBtn[] = "Button_shop";
inline constexpr const char kSettingBtn[] = "Button_setting";
inline constexpr const char kHelpBtn[] = "Button_help";
inline constexpr const char kCloseBtn[] = "Button_close";
inline constexpr const char kRedImage[] = "RedImage";
}  // namespace MenuLayout

class CMenuLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -100;
    static CMenuLayer* create() { return eng::createAutoreleased<CMenuLayer>(); }
    CMenuLayer();
    ~CMenuLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void setLevelTouchEnabled(bool enabled) override;

    void GameNoticeBtn();
    void RoleInfoBtn();
    void GiftBagBtn();
    void TuJianBtn();
    void SettingBtn();
    void HelpBtn();
    void CloseBtn();
    void updateRedLabel(bool shown);

    bool IsRedLabelShown() const;
};
extern CMenuLayer* g_pMenulayer;

// The side bar's menu button (also the pop-up "CMenuLayer"): one menu on the second overlay node.
void OpenMenuLayer();

}  // namespace Dunmarrow
