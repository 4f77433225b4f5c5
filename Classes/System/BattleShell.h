#pragma once
// What the battle asks of the shell above it (overlays, interfaces, tips). The shell installs
// these at start-up, so the battle library never reaches upwards; a test installs recorders.
#include <functional>

namespace Dunmarrow {
namespace Battle {

struct SBattleShellHooks {
    std::function<void()> removeNetDelayLayer;
    std::function<void()> closeWarOverLayer;
    std::function<void(unsigned)> openInterface;
    std::function<void(unsigned)> releaseInterface;
    std::function<void(const char*)> showSystemTips;
    std::function<bool()> netDelayShown;  // the waiting overlay is up
    std::function<bool()> connected;      // the game connection is keyed and up
    std::function<void(int)> playEffect;  // a sound effect by id
};

// Installs the shell's hooks (a null member does nothing, or answers false).
void SetBattleShellHooks(SBattleShellHooks hooks);

// Calls that do nothing where no hook is installed.
struct SBattleShell {
    void removeNetDelayLayer() const;
    void closeWarOverLayer() const;
    void openInterface(unsigned id) const;
    void releaseInterface(unsigned id) const;
    void showSystemTips(const char* text) const;
    bool netDelayShown() const;
    bool connected() const;
    void playEffect(int id) const;
};
SBattleShell BattleShell();

}  // namespace Battle
}  // namespace Dunmarrow
