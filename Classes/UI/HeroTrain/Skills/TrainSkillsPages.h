#pragma once
// The skills and ShengGe pages join the training screen here: their factories under tabs 1 and
// 4, and the skills page's two refreshes by name (after a skill-point purchase; the player's
// clock), each acting only while the page exists (RegisterTrainSkillsPages, called by the
// application delegate before the first frame).
namespace Dunmarrow {

void RegisterTrainSkillsPages();

}  // namespace Dunmarrow
