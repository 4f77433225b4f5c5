#pragma once
// The evolution page joins the training screen: tab 2 of its page table and the refresh the
// material source pop-up calls when the player comes back from a jump.
namespace Dunmarrow {

// Registers the page under tab 2 and the refresh kEvolutionPageMaterialsRefresh (start-up, once).
void RegisterTrainEvolvePage();

}  // namespace Dunmarrow
