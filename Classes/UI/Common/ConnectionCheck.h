#pragma once
// The test every screen makes before a request: with the game connection down, the status goes
// to "lost" and the disconnect event is raised, so the reconnect prompt shows instead of a send.
// Built into the shell library, which owns the connection state and the event queue.

namespace Dunmarrow {
namespace UiCommon {

// True when the game connection is up; otherwise raises the disconnect event and returns false.
bool TestGameConnection();

}  // namespace UiCommon
}  // namespace Dunmarrow
