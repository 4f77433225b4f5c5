#pragma once
// Small pieces the shop pop-ups share: touch-end actions, texts on labels, the tip line, the
// connection test every request makes first.
#include <functional>
#include <string>

namespace eng::ui {
class Widget;
}

namespace Dunmarrow {
namespace RechargeUi {

constexpr int kClickSound = 2;

void OnTouchEnded(eng::ui::Widget* widget, std::function<void()> action);
void SetText(eng::ui::Widget* widget, const std::string& text);
void Click();
// The floating tip with game string n.
void ShowTip(unsigned n);
// Hidden and untouchable, or shown and touchable.
void SetShown(eng::ui::Widget* widget, bool shown);
// True while the game connection is up; otherwise the status word 3 and the disconnect event.
bool CheckConnected();

}  // namespace RechargeUi
}  // namespace Dunmarrow
