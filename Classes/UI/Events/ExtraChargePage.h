#pragma once
// The two extra-charge pages (tabs 2 and 3): the rows of the activity that runs now, all built
// in one frame, and that activity's countdown. The per-charge page and the cumulative page are
// one class over a row of values each (charge kind, activity range, layout, player readers).
// A page rebuilds completely whenever the running activity changes and whenever the server
// sends a new extra-charge state, which is how claimed rows get redrawn.
#include <cstdint>

#include "UI/Events/InitializeProgress.h"

namespace eng::ui {
class ListView;
}

namespace Dunmarrow {

namespace Data {
class CPlayer;
}

namespace Event {

struct SExtraChargeKind {
    EventType page;
    int chargeKind;     // 1 per-charge, 2 cumulative
    int lastActivity;   // activity ids run 1 to this
    const char* file;
    int (Data::CPlayer::*running)() const;          // the running activity id, 0 when none
    int32_t (Data::CPlayer::*countdown)(int) const;  // seconds left of an activity
};

class CExtraChargePage : public CInitializeProgress {
public:
    static constexpr int kClickSound = 2;

    explicit CExtraChargePage(const SExtraChargeKind& kind);
    bool init() override { return eng::Layer::init(); }

    // First run: the layout, the list with its row model, the buttons. Every run: the running
    // activity (1 when none runs), the list emptied.
    void prepareProgress() override;
    // Every row of the activity at once.
    void updateProgress() override;
    // Another activity in range (or force): rebuild for it over the next frames.
    void SwitchToExtraCharge(int activityId, bool force) override;
    // An activity in range: switches when it differs (or force), then shows its countdown.
    void ShowExtraChargeTime(int activityId, bool force) override;
    // Opens the recharge screen when connected, else raises the disconnect event.
    void OnBtnCharge();
    void OnBtnManual();

    int GetActivityId() const { return m_iActivityId; }
    int GetBuiltRowCount() const { return m_iRowCount; }
    eng::ui::ListView* GetListView() const { return m_pListView; }
    eng::ui::Widget* GetCountdownLabel() const { return m_pCountdown; }

private:
    bool InRange(int activityId) const { return activityId >= 1 && activityId <= m_rKind.lastActivity; }

    const SExtraChargeKind& m_rKind;
    eng::ui::ListView* m_pListView = nullptr;  // inside the root widget
    eng::ui::Widget* m_pCountdown = nullptr;
    int32_t m_iRowCount = 0;
};

class CEachExtraCharge : public CExtraChargePage {
public:
    static CEachExtraCharge* create() { return eng::createAutoreleased<CEachExtraCharge>(); }
    CEachExtraCharge();
};

class CTotalExtraCharge : public CExtraChargePage {
public:
    static CTotalExtraCharge* create() { return eng::createAutoreleased<CTotalExtraCharge>(); }
    CTotalExtraCharge();
};

}  // namespace Event
}  // namespace Dunmarrow
