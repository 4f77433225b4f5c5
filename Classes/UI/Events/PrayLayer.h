#pragma once
// The pray page (tab 8): twice a day, at lunch and at dinner by the device's local clock, one
// prayer for a stamina gift. The window rule lives here alone: the hub's red dot and the
// player model's daily-gift test ask CurrentWindow.
#include <cstdint>
#include <ctime>

#include "UI/Events/InitializeProgress.h"
#include "UI/Seams/EventPageSeams.h"

namespace eng {
class Armature;
}

namespace Dunmarrow {
namespace Event {

class CPrayLayer : public CInitializeProgress, public IPrayLayer {
public:
    static constexpr int kIdleEffect = 46;
    static constexpr int kPrayEffect = 47;
    static constexpr int kIdleEffectZ = 100;
    static constexpr int kPrayEffectZ = 101;
    static constexpr int kPrayEffectTag = 101;
    static constexpr int kClickSound = 2;
    static constexpr int kPraySound = 39;
    static constexpr unsigned kPrayedText = 47;
    static constexpr uint32_t kStaminaCap = 9999;

    static CPrayLayer* create() { return eng::createAutoreleased<CPrayLayer>(); }
    static CPrayLayer* Instance();
    CPrayLayer();
    ~CPrayLayer() override;

    void prepareProgress() override;
    void finishProgress() override { RefreshUpdate(); }
    // The hub steps the button with the clock each frame while the tab is current.
    void OnBuiltFrame() override { RefreshUpdate(); }

    void RefreshUpdate();
    void PrayBtn();
    void ReceivePrayMsg(Net::_SNetPacket* packet) override;

    // Window 0 for the local hours 11 to 13, window 1 for 17 to 19; any other hour (or no
    // time) false with window 0.
    static bool IsInRightTime(const std::tm* localTime, int& window);
    // The window of the local time now, -1 outside both.
    static int CurrentWindow();

    int GetPrayWindow() const { return m_iPrayWindow; }
    eng::ui::Widget* GetPrayButton() const { return m_pPrayBtn; }
    eng::Armature* GetPrayEffect() const { return m_pPrayEffect; }

private:
    void PlayPrayEffect();

    eng::ui::Widget* m_pPrayBtn = nullptr;    // in the root widget
    eng::Armature* m_pIdleEffect = nullptr;   // retained
    eng::Armature* m_pPrayEffect = nullptr;   // retained: it may leave the root when it ends
    int32_t m_iPrayWindow = 0;                // the window of the last check
};

}  // namespace Event
}  // namespace Dunmarrow
