#pragma once
// Registers the summon result show, the hero card preview (list and battle modes) and the
// reward pop-up under their names of the pop-up registration point.
namespace Dunmarrow {

void RegisterSummonShowPopups();

}  // namespace Dunmarrow
