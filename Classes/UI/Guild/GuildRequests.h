#pragma once
// The test the guild and rank buttons make before a request: the server is reachable, or the
// network status becomes 3 and the disconnect event is raised (the caller then does nothing
// else, so nothing changes "at once" for a request that was never queued).
namespace Dunmarrow {
namespace GuildCommon {

bool CheckConnected();

}  // namespace GuildCommon
}  // namespace Dunmarrow
