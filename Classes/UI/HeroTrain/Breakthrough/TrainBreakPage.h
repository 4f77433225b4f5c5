#pragma once
// The breakthrough library's registrations (called by the application delegate before the first
// frame): the page under tab 3 of the training screen and the souls refresh of the soul source
// pop-up, which acts only while the page exists.
namespace Dunmarrow {

void RegisterTrainBreakPage();

}  // namespace Dunmarrow
