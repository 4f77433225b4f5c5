#pragma once
// What the purchase box and the source pop-ups tell screens of later work: the skills page,
// the breakthrough tab's soul count, the evolution tab's material counts and the event
// dungeons' material finger. Each goes through the pop-up registration point, so a screen not
// built yet only logs that it is not there.
namespace Dunmarrow {

void RefreshSkillsPage();
void RefreshBreakthroughSouls();
void RefreshEvolutionMaterials();
// Opens the event dungeons hub when it does not exist and points its material page at slot 1
// to 3; the caller then opens the material page.
void SetMaterialFinger(int slot);

}  // namespace Dunmarrow
