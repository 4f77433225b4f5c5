#pragma once
// What the treasure screens share: the box states as the screens read the state byte, the
// boxes' name pictures, the reward strip's icon placement, and the one-byte box id the
// requests carry (an id that does not fit is refused, never sent cut to another box's id).
#include <string>

#include "engine/ui/scroll_widgets.h"
#include "engine/ui/widget.h"

namespace Dunmarrow {

struct SMyseriousTreasureBaseData;

enum TreasureBoxState {
    TBS_LOCKED = 0,     // player level below the box's
    TBS_OPEN = 1,       // can be attacked
    TBS_OCCUPIED = 2,   // conquered, can be explored
    TBS_EXPLORING = 3,  // heroes are exploring
    TBS_FINISHED = 4,   // exploration over, finds wait
};

constexpr int kTreasureClickSound = 2;
constexpr int kTreasureBoxCount = 5;
extern const char* const g_TreasureHeadNamePic[kTreasureBoxCount];
// The name picture of box index 0..4, or null.
const char* TreasureHeadNamePic(int box);

// Reward `index` of a horizontal strip: an icon at (index x 140 + 65, 90) and its count label at
// (index x 140 + 65, 15), both children of the view; the view's inner size then reaches past it.
void ShowScrollViewInfo(eng::ui::ScrollView* view, int kind, int id, int count, int index);

// The selected box's table row, or null (logged by the caller's context).
const SMyseriousTreasureBaseData* SelectedTreasureRow();
// The selected box's state byte (TBS_LOCKED when no record).
int SelectedTreasureState();
// The selected box's base id as the requests carry it: -1 (and a log line naming `action`) when
// the box has no row or its id does not fit the one byte.
int TreasureWireBoxId(const char* action);

// Small widget set-ups the screens repeat.
void SetWidgetShown(eng::ui::Widget* widget, bool shown);
void SetLabelText(eng::ui::Widget* widget, const std::string& text);
void LoadImage(eng::ui::Widget* widget, const char* file);

}  // namespace Dunmarrow
