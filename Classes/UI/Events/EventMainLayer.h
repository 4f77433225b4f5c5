#pragma once
// The events hub (interface 14): a strip of tabs, one per event kind, over a page area that
// shows the current kind's page. The hub creates the pages through the page table, owns them
// and steps only the current page's build each frame. Its current kind is always the kind
// whose page is on screen (or about to be built there); a removed tab releases its page, so
// nothing reaches a page after its tab went.
#include <vector>

#include "Engine/GameLayer.h"
#include "UI/Events/EventType.h"
#include "UI/Seams/EventSeams.h"

namespace eng::ui {
class CheckBox;
class ListView;
class Widget;
}  // namespace eng::ui

namespace Dunmarrow {

namespace Event {
class CInitializeProgress;
}

class CEventMainLayer : public CGameBaseLayer, public IEventMainLayer {
public:
    static constexpr int kClickSound = 2;
    static constexpr unsigned kAchieveLockedText = 117;
    static constexpr unsigned kAuguryLockedText = 118;
    static constexpr int kAchieveLevelEntry = 0;  // Open_Achievement
    static constexpr int kAuguryLevelEntry = 3;   // Open_Augury
    static constexpr int kOpenServerGuideStep = 1189;
    static constexpr int kOpenServerNextGuide = 1190;
    // The player model's extra-charge changes (Data::EExtraChargeChange) as ExtraChargeStep gets them.
    static constexpr int kExtraChargeRemovePage = 0;
    static constexpr int kExtraChargeSwitch = 1;
    static constexpr int kExtraChargeShowTime = 2;

    static CEventMainLayer* create() { return eng::createAutoreleased<CEventMainLayer>(); }
    static CEventMainLayer* Instance();
    CEventMainLayer();
    ~CEventMainLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit() override;

    void initializePrepare();
    // Stores the kind as the current kind; a kind outside 0 to 10 is refused with a log line.
    void SkipToTheEventChildLayer(int kind);
    // Index of the kind in the tab list; -1 when it has no tab.
    int GetValidIndexByEventType(int kind) const;
    void SetOnePageInfo(int index);
    void RefreshSomeActivity();
    void RemoveNoUseActivityLayer(int kind) override;
    void CheckAddRedFlag() override;
    void RefreshEventActivityForReconnect() override;
    void updateEventLayer(int kind) override;
    void ReceiveFromServerForOpenServerAward() override;
    // The player model's page hooks: each reaches the page of its kind while that page is built.
    void UpdateEventPage(int kind) override;
    void ShowCZSuccessionTime() override;
    void ShowPlotCompetitionTime() override;
    void RefreshCZSuccessionButtons() override;
    void ExtraChargeStep(bool total, int change, int step, bool fromServer) override;
    void SwitchEachExtraCharge(int activityId, bool force);
    void SwitchTotalExtraCharge(int activityId, bool force);
    void SetLeftAndRightArrowVisible(int state);

    IPlotCompetition* GetPlotCompetitionPage() override;
    IInnerEverydaySign* GetEverydaySignPage() override;
    IInnerAchieve* GetAchievePage() override;
    IChargeSuccession* GetChargeSuccessionPage() override;
    bool HasActivityPage(int kind) const override;

    // Whether the red dot of a kind's tab shows now (the dot rules, also for tests).
    static bool RedDotRule(int kind);

    const std::vector<int>& GetTabs() const { return m_vTabs; }
    int GetCurrentKind() const { return m_iCurrentKind; }
    Event::CInitializeProgress* GetPage(int kind) const;
    eng::ui::Widget* GetPageArea() const { return m_pPageArea; }
    eng::ui::ListView* GetTabList() const { return m_pTabList; }
    eng::ui::CheckBox* GetTabBox(int index) const;

private:
    void listSelectedItemEvent(int index);
    void CreatePage(int kind);
    void ReleasePage(int kind);
    // Every tab's check box is selected exactly when its kind is the current kind.
    void SelectCurrentTab();

    std::vector<int> m_vTabs;  // kinds in display order: item i of the tab list
    int m_iCurrentKind = Event::ET_REWARD;
    Event::CInitializeProgress* m_pPages[Event::kEventTypeCount] = {};  // retained
    eng::ui::Widget* m_pPageArea = nullptr;
    eng::ui::ListView* m_pTabList = nullptr;
    eng::ui::Widget* m_pLeftArrow = nullptr;
    eng::ui::Widget* m_pRightArrow = nullptr;
    bool m_bRefreshed = false;  // the first draw since entering has refreshed
};

}  // namespace Dunmarrow
