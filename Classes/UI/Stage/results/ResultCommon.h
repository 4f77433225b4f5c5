#pragma once
// What the stage result screens share: the click sound, the touch-end binding of a widget and
// the connection check of the buttons that lead to another screen.
#include <functional>
#include <string>

namespace eng::ui {
class Label;
class Widget;
}  // namespace eng::ui

namespace Dunmarrow {
namespace StageResult {

constexpr int kClickSound = 2;

// Runs `action` on each touch end of the widget (nothing for a null widget).
void OnTouchEnded(eng::ui::Widget* widget, std::function<void()> action);
// False, with the game-network status 3 and a disconnect event raised, when the game server is
// not connected.
bool CheckConnected();
// "%d" into a label (nothing for a null label).
void SetNumber(eng::ui::Label* label, long long value);
std::string Number(long long value);

}  // namespace StageResult
}  // namespace Dunmarrow
