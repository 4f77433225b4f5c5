#pragma once
// What the source pop-ups tell screens of later work: the breakthrough tab's soul count, the
// evolution tab's material counts and the event dungeons' material finger. Each goes through
// the pop-up registration point, so a screen not built yet only logs that it is not there.
namespace Dunmarrow {

void RefreshBreakthroughSouls();
void RefreshEvolutionMaterials();
// The material page of the event dungeons points at slot 1 to 3.
void SetMaterialFinger(int slot);

}  // namespace Dunmarrow
