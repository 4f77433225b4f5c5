#pragma once
// What the carnival's task cell and the limited-activity reward cell share: the four rewards
// drawn into the container and the one button in one of four looks. The button keeps a single
// listener; the cell answers by the look it last gave.
#include "Data/doc/TableRows.h"
#include "engine/ui/widget.h"

namespace Dunmarrow {

enum class ETaskButton { Received, Claim, Go, NotFinished };

namespace TaskCell {
constexpr int kClickSound = 2;
// Rewards of kind 0 are skipped; the shown ones sit at x = n * 110 - 240 (n counts them).
void ShowRewards(eng::ui::Widget* container, const SAwardTriple (&awards)[4]);
// Pictures and touch of the button, and whether the progress label shows.
void ShowButton(eng::ui::Widget* button, eng::ui::Widget* progress, ETaskButton look);
void SetLabel(eng::ui::Widget* widget, const std::string& text);
}  // namespace TaskCell

}  // namespace Dunmarrow
