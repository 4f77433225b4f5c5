#pragma once
// The equipment bag's limits and row texts: the enhance, refine and refine-unlock limits its
// buttons check, the "%s: %d" main property line, and the change of a piece's sort key.
#include <string>

namespace Dunmarrow {

struct SEquipBaseData;
namespace Data {
class CEquip;
}

namespace EquipBagRules {

constexpr int kRefineUnlockEntry = 8;  // g_iLevelLimit entry of the refine button

// The highest enhance level: the enhance table's row count (0 without the table).
int HighestEnhanceLevel();
// The highest refine level of a base row, at most the refine table's last level (0 for a null
// row).
int HighestRefineLevel(const SEquipBaseData* row);
// The player level from which the refine button opens its pop-up.
int RefineUnlockLevel();

// "<main property name>: <whole shown value>" of a piece.
std::string MainPropText(const Data::CEquip& piece);
// worn x 2^24 + quality x 2^16 + refine x 2^8 + enhance: the bag lists ascending by it, so the
// top of its bottom-up table shows worn pieces first.
int SortKey(const Data::CEquip& piece);

}  // namespace EquipBagRules
}  // namespace Dunmarrow
