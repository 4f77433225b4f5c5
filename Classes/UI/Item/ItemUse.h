#pragma once
// Using an item from the bag: which items can be used, how many at once, and the one request
// of each usable type. The count is one byte on the wire and never more than 100.
#include <cstdint>

namespace Dunmarrow {

struct SItemBaseData;
namespace Data {
class CItem;
}

// The count chosen in the count pop-up (1 at its start).
extern int g_iUseItemNum;

namespace ItemUse {

constexpr int kConsumable = 2;  // adds stamina: the row's effect value per item
constexpr int kBox = 3;         // the server answers with the box's awards
constexpr int kMaxCount = 100;

// Shown with a Use button: the row's use mark is 1.
bool IsUsable(const SItemBaseData* row);
// The most the count pop-up offers: the pile, at most 100 (at least 1).
int MaxCount(int pile);
// Tests the connection, then sends (12,1) for a box or (12,3) for a consumable with `count`
// (1 to 100) and shows the waiting overlay; true when queued. Any other type sends nothing.
bool SendUse(const Data::CItem* item, int count);

}  // namespace ItemUse
}  // namespace Dunmarrow
