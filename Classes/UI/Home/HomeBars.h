#pragma once
// The home screens' pieces join the game here: the guide mask becomes the guide opener and the
// retained bars and mask get their per-login release. Called at start-up before the first frame.
namespace Dunmarrow {

void RegisterHomeBars();

}  // namespace Dunmarrow
