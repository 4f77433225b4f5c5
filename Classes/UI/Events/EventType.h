#pragma once
// The events hub's tab kinds, in tab order: index i of the hub's layout list is kind i.
namespace Dunmarrow {
namespace Event {

enum EventType : int {
    ET_REWARD = 0,
    ET_FIRST_RECHARGE = 1,
    ET_EACH_EXTRA_CHARGE = 2,
    ET_TOTAL_EXTRA_CHARGE = 3,
    ET_MONTH_CARD = 4,
    ET_EVERYDAY_SIGN = 5,
    ET_PLOT_COMPETITION = 6,
    ET_CHARGE_SUCCESSION = 7,
    ET_PRAY = 8,
    ET_AUGURY = 9,
    ET_ACHIEVE = 10,
};
constexpr int kEventTypeCount = 11;

// Kinds that reach the hub from outside (unlock rows, daily tasks) are checked with this
// before they index anything.
inline bool IsEventType(int kind) { return kind >= 0 && kind < kEventTypeCount; }

}  // namespace Event
}  // namespace Dunmarrow
