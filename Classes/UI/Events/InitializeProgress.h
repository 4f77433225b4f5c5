#pragma once
// The base of every events-hub page. A page is an engine layer that is never added to the
// scene: it builds its own widget tree over several frames (one idle frame, the layout, then a
// few rows a frame) and hands the tree's root to the hub's page area, so opening the hub or
// switching tabs never builds everything at once. The hub owns the pages and steps only the
// current one. The shared reward row and its claim button live here too.
#include <cstdint>

#include "UI/Events/EventType.h"
#include "engine/node.h"

namespace eng::ui {
class Widget;
}

namespace Dunmarrow {

struct SAwardBaseData;
struct SChargeExtraData;

namespace Event {

class CInitializeProgress : public eng::Layer {
public:
    // Build states: 0 idle frame, 1 prepare, 2 rows, 3 finish, 4 built.
    enum EBuildState : int { kIdle = 0, kPrepare = 1, kRows = 2, kFinish = 3, kBuilt = 4 };
    enum ERowState : int { kClaimed, kClaimable, kNotClaimable };

    ~CInitializeProgress() override;

    virtual void prepareProgress() {}
    // The base has no rows: its build goes straight to the finish.
    virtual void updateProgress() { m_iBuildState = kFinish; }
    virtual void finishProgress() {}

    // What the hub asks of a page beyond its build (each page fills in what applies to it):
    // shown again by the hub (scroll, requests); a frame while it is current and built; the
    // month-card refresh; the extra-charge activity switch; a claim reply's redraw.
    virtual void OnShownByHub() {}
    virtual void OnBuiltFrame() {}
    virtual void updateLayerInfo() {}
    virtual void SwitchToExtraCharge(int /*activityId*/, bool /*force*/) {}
    virtual void RefreshBtnState() {}
    // The player model's second tick for a page with a countdown (plot, consecutive charge);
    // an extra-charge step that still runs (`step` is the model's current step).
    virtual void ShowCountdown() {}
    virtual void ShowExtraChargeTime(int /*step*/, bool /*fromServer*/) {}

    // One step of the build state machine.
    void InitializeUpdate();
    // A built page goes back to state 0 for a complete rebuild over the next frames.
    void ReLoadData();
    void InitAwardDayBase(EventType kind, bool claimedToday, int index);
    void InitAwardDayBase(EventType kind, bool claimedToday, int activityId, int chargeKind);
    // The root widget exists and is on stage.
    bool IsTheLayoutIsRunning() const;

    // Fills one reward row: its claim button, its day digits, its reward pictures.
    void initialize_RewardItemLayer(eng::ui::Widget* row, int index, const SAwardBaseData* tableRow);
    void initialize_RewardItemLayer(eng::ui::Widget* row, int index, const SChargeExtraData* tableRow);
    // The claim button of a row (touch end).
    void OnEventReward(eng::ui::Widget* button);
    // The state the shared row shows for row `index` of this page (`tableRow` may be null).
    ERowState RowState(int index, const SAwardBaseData* tableRow) const;

    // Set by the hub when it creates the page.
    void SetPageArea(eng::ui::Widget* area) { m_pPageArea = area; }
    eng::ui::Widget* GetRootWidget() const { return m_pRootWidget; }
    int GetBuildState() const { return m_iBuildState; }
    EventType GetEventType() const { return m_eKind; }
    int GetCurrentIndex() const { return m_iCurrentIndex; }
    bool IsClaimedToday() const { return m_bClaimedToday; }

protected:
    // First run of a prepare: loads `file` as the root widget (retained), empties the page area
    // and shows the root there. False (and a log line) when the file gives no root.
    bool LoadRootWidget(const char* file);
    void SetButtonState(eng::ui::Widget* row, ERowState state);

    eng::ui::Widget* m_pRootWidget = nullptr;  // retained
    eng::ui::Widget* m_pPageArea = nullptr;    // the hub's; not owned
    EventType m_eKind = ET_REWARD;
    uint8_t m_bClaimedToday = 0;
    int32_t m_iCurrentIndex = 0;
    int32_t m_iActivityId = 0;
    int32_t m_iChargeKind = 0;
    int32_t m_iBuildState = kIdle;

private:
    void initialize_ButtonInfo(eng::ui::Widget* row, int index, const SAwardBaseData* tableRow);
    void initialize_DaysTipsInfo(eng::ui::Widget* row, int index);
    void initialize_RewardItemsInfo_Normal(eng::ui::Widget* row, const SAwardBaseData* tableRow);
    void initialize_RewardItemsInfo_Charge(eng::ui::Widget* row, const SChargeExtraData* tableRow);
    void ShowVipBadge(eng::ui::Widget* row, int vipLevel);
    void ClaimRequest(int index);
};

// The month 1 to 12 of a server timestamp in local time.
int LocalMonthOf(uint32_t seconds);

}  // namespace Event
}  // namespace Dunmarrow
