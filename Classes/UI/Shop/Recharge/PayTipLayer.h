#pragma once
// The result box of a charge: the amount, and after the first charge (no first-charge reward tag
// set before it) the gift tip with a help button that leads to the gift box.
#include <cstdint>

#include "Engine/GameLayer.h"

namespace Dunmarrow {

class CPayTipLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -2005;
    static constexpr float kLaterChargeY = 633.0f;
    static CPayTipLayer* create(uint32_t amount, uint16_t oldTag, bool monthlyCard);
    bool init() override;
    void onEnter() override;

    void OnClose();
    void OnHelp();
    bool IsFirstCharge() const { return m_wOldTag == 0; }

private:
    uint32_t m_dwAmount = 0;
    uint16_t m_wOldTag = 0;
    bool m_bMonthlyCard = false;
};

}  // namespace Dunmarrow
