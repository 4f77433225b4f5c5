#include "Data/role/PlayerHooks.h"

namespace Dunmarrow {
namespace Data {

namespace {
IPlayerHooks* g_pHooks = nullptr;
// Never destroyed: the player object may call it while the process ends.
IPlayerHooks& NoHooks() {
    static IPlayerHooks* none = new IPlayerHooks();
    return *none;
}
}  // namespace

IPlayerHooks& PlayerHooks() { return g_pHooks ? *g_pHooks : NoHooks(); }
void SetPlayerHooks(IPlayerHooks* hooks) { g_pHooks = hooks; }

}  // namespace Data
}  // namespace Dunmarrow
