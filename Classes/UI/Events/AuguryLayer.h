#pragma once
// The augury page (tab 9): up to ten charges a day, each spent for a random award; after each
// use a recovery countdown (the VIP level's minutes) must run out before the next one. The
// countdown ticks in the player model, which asks for a redraw through the UI message
// UpdateAuguryTime.
#include <cstdint>

#include "UI/Events/InitializeProgress.h"
#include "UI/Seams/EventSeams.h"

namespace eng {
class Armature;
}

namespace Dunmarrow {
namespace Event {

class CAuguryLayer : public CInitializeProgress, public IAuguryLayer {
public:
    static constexpr int kIdleEffect = 48;
    static constexpr int kAuguryEffect = 49;
    static constexpr int kIdleEffectZ = 100;
    static constexpr int kAuguryEffectZ = 1001;
    static constexpr int kAuguryEffectTag = 1001;
    static constexpr int kAugurySound = 40;
    static constexpr unsigned kNoChargesText = 48;
    static constexpr unsigned kRecoveringText = 49;
    static constexpr int kMaxCharges = 10;
    static constexpr int kAuguryDailyTask = 7;

    static CAuguryLayer* create() { return eng::createAutoreleased<CAuguryLayer>(); }
    static CAuguryLayer* Instance();
    CAuguryLayer();
    ~CAuguryLayer() override;

    void prepareProgress() override;

    void RefreshAuguryState();
    void OnBtnAugury();
    void ReceiveAuguryInfo(Net::_SNetPacket* packet) override;
    void updateAuguryTime();

    eng::ui::Widget* GetAuguryButton() const { return m_pAuguryBtn; }
    eng::Armature* GetAuguryEffect() const { return m_pAuguryEffect; }

private:
    void PlayAuguryEffect();

    eng::ui::Widget* m_pAuguryBtn = nullptr;      // in the root widget
    eng::ui::Widget* m_pChargesLabel = nullptr;   // in the root widget
    eng::ui::Widget* m_pCountdownLabel = nullptr; // in the root widget
    eng::Armature* m_pIdleEffect = nullptr;       // retained
    eng::Armature* m_pAuguryEffect = nullptr;     // retained: it may leave the root when it ends
};

// Installs the UpdateAuguryTime redraw (events screens, at start).
void RegisterAuguryTimeRefresh();

}  // namespace Event
}  // namespace Dunmarrow
