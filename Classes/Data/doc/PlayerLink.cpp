/*
 * Hands out the installed player link, or a default one while none is set.
 */
#include "Data/doc/PlayerLink.h"

namespace Dunmarrow {
namespace Data {

namespace {
const IPlayerLink g_FreshRole;
const IPlayerLink* g_pLink = nullptr;
}  // namespace

const IPlayerLink& PlayerLink() { return g_pLink ? *g_pLink : g_FreshRole; }
// The link is not owned; null restores the default.
void SetPlayerLink(const IPlayerLink* link) { g_pLink = link; }

}  // namespace Data
}  // namespace Dunmarrow
