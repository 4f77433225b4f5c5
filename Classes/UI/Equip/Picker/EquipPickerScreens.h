#pragma once
// The equipment picker (kEquipSelectListPopup, an int mode), the Sell list (kEquipSalePopup) and
// the Decompose list (kEquipFenJiePopup, both without argument) join the game here
// (RegisterEquipPickerPopups, called by the application delegate before the first frame).
namespace Dunmarrow {

void RegisterEquipPickerPopups();

}  // namespace Dunmarrow
