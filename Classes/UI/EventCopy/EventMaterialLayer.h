#pragma once
// The material page (interface 29): three slots, each showing the lowest-id material activity
// among the challenge records whose activity row names that slot; a slot no record names stays
// grey and its Go does nothing. Kept by the root scene.
#include <cstdint>

#include "Engine/GameLayer.h"

namespace eng::ui {
class Widget;
}

namespace Dunmarrow {

class CEventMaterialLayer : public CGameBaseLayer {
public:
    static constexpr int kSlots = 3;

    static CEventMaterialLayer* create() { return eng::createAutoreleased<CEventMaterialLayer>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void JudgeActivityOpen();
    // Go of slot 0..2.
    void OnGo(int slot);
    void OnReturn();

    bool slotOpen(int slot) const { return slot >= 0 && slot < kSlots && m_abOpen[slot] != 0; }
    int slotActivity(int slot) const { return slot >= 0 && slot < kSlots ? m_aiActivity[slot] : 0; }
    eng::ui::Widget* goButton(int slot) const { return slot >= 0 && slot < kSlots ? m_apGo[slot] : nullptr; }
    eng::ui::Widget* slotImage(int slot) const { return slot >= 0 && slot < kSlots ? m_apImage[slot] : nullptr; }

private:
    void clearMaterialFinger();

    eng::ui::Widget* m_apImage[kSlots] = {};
    eng::ui::Widget* m_apGo[kSlots] = {};
    uint8_t m_abOpen[kSlots] = {};
    int32_t m_aiActivity[kSlots] = {};
};

}  // namespace Dunmarrow
