#pragma once
// Fades a UI widget's opacity toward a value; any other target is left as it is.
#include <cstdint>

#include "engine/action.h"

namespace Dunmarrow {

class CWidgetFadeTo : public eng::FadeTo {
public:
    static CWidgetFadeTo* create(float duration, uint8_t opacity);

    void startWithTarget(eng::Node* target) override;
    // Opacity start + (opacity - start) x t, cut to a whole value.
    void update(float t) override;
    CWidgetFadeTo* clone() const override;

    uint8_t getStartOpacity() const { return m_startOpacity; }
    uint8_t getToOpacity() const { return end_; }

private:
    CWidgetFadeTo() = default;
    uint8_t m_startOpacity = 255;
};

}  // namespace Dunmarrow
