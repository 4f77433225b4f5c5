#pragma once
// The quality filter box of the equipment sale and decompose lists: boxes for qualities 2, 3
// and 4, All and OK. OK runs the caller's callback only when a box is ticked; the callback reads
// the ticked qualities from the box, which still exists while it runs.
#include <functional>
#include <vector>

#include "Engine/GameLayer.h"

namespace eng::ui {
class CheckBox;
}

namespace Dunmarrow {

class QualityFilterLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -1020;
    static constexpr int kQualities[] = {2, 3, 4};

    static QualityFilterLayer* create() { return eng::createAutoreleased<QualityFilterLayer>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Replaces the callback held before.
    void setQualityFilterCallback(std::function<void()> callback) { m_Callback = std::move(callback); }
    const std::vector<int>& GetSelectedQualities() const { return m_Qualities; }
    eng::ui::CheckBox* box(int i) const { return i >= 0 && i < 3 ? m_apBoxes[i] : nullptr; }

    void OnBtn_All_Click();
    void OnBtn_OK_Click();

private:
    std::function<void()> m_Callback;
    std::vector<int> m_Qualities;
    eng::ui::CheckBox* m_apBoxes[3] = {};
};

}  // namespace Dunmarrow
