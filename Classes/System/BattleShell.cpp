/*
 * Forwards the battle's requests to the shell through one process-wide set of callbacks. The
 * SBattleShell handle holds nothing and looks its callback up at each call, so a handle obtained
 * before SetBattleShellHooks uses the new hooks too.
 */
#include "System/BattleShell.h"

namespace Dunmarrow {
namespace Battle {
namespace {
SBattleShellHooks& Hooks() {
    // Built on first use, so installing hooks does not depend on the order of static
    // initialisation.
    static SBattleShellHooks hooks;
    return hooks;
}
}  // namespace

// Replaces the whole set; an empty member removes the earlier callback.
void SetBattleShellHooks(SBattleShellHooks hooks) { Hooks() = std::move(hooks); }

SBattleShell BattleShell() { return {}; }

void SBattleShell::removeNetDelayLayer() const {
    if (Hooks().removeNetDelayLayer) Hooks().removeNetDelayLayer();
}
void SBattleShell::closeWarOverLayer() const {
    if (Hooks().closeWarOverLayer) Hooks().closeWarOverLayer();
}
void SBattleShell::openInterface(unsigned id) const {
    if (Hooks().openInterface) Hooks().openInterface(id);
}
void SBattleShell::releaseInterface(unsigned id) const {
    if (Hooks().releaseInterface) Hooks().releaseInterface(id);
}
void SBattleShell::showSystemTips(const char* text) const {
    if (Hooks().showSystemTips) Hooks().showSystemTips(text);
}
bool SBattleShell::netDelayShown() const { return Hooks().netDelayShown && Hooks().netDelayShown(); }
bool SBattleShell::connected() const { return Hooks().connected && Hooks().connected(); }
void SBattleShell::playEffect(int id) const {
    if (Hooks().playEffect) Hooks().playEffect(id);
}

}  // namespace Battle
}  // namespace Dunmarrow
