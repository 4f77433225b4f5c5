#pragma once
// The achievement detail pop-up: the rewards of one achievement, four to a page of its page
// view. It has no single-instance pointer: several may be stacked, each lives until closed.
#include "Engine/GameLayer.h"

namespace eng::ui {
class ImageView;
class PageView;
}  // namespace eng::ui

namespace Dunmarrow {

struct strAchieveItem;

namespace Event {

class CAchieveViewLayer : public CFilterLayer {
public:
    static constexpr int kClickSound = 2;

    static CAchieveViewLayer* create() { return eng::createAutoreleased<CAchieveViewLayer>(); }
    bool init() override;

    // Fills the pages with the row's rewards; `withTitle` loads the title picture.
    void SetViewForAchievementInfo(strAchieveItem* row, bool withTitle);
    void BtnClose();
    // The page view's listener: turning a page changes nothing.
    void AchievePageViewEvent() {}

    eng::ui::PageView* GetPageView() const { return m_pPageView; }
    eng::ui::ImageView* GetTitle() const { return m_pTitle; }

private:
    eng::ui::ImageView* m_pTitle = nullptr;
    eng::ui::PageView* m_pPageView = nullptr;
};

// Opens the pop-up of `row` on the root scene's second overlay node (nothing for a null row).
void OpenAchieveViewLayer(strAchieveItem* row);

}  // namespace Event
}  // namespace Dunmarrow
