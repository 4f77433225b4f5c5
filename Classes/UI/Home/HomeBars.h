#pragma once
// The home screens' pieces join the game here: the guide mask becomes the guide opener, the
// retained bars and mask get their per-login release and the bars their UI refreshes
// (RegisterHomeBars, before the first frame); the screens' player hooks replace the shell's
// (InstallHomePlayerHooks, after the start-up routine installed the shell's).
#include "Engine/ShellHooks.h"

namespace Dunmarrow {

// The shell's answers plus the screens' refreshes; one object shared by the screen libraries.
class CScreenPlayerHooks : public Engine::CShellPlayerHooks {
public:
    void RefreshTopBar() override;
    void RefreshFirstChargeState() override;
    void RefreshJewelTime() override;
    // The skills page while it exists (a page not registered: nothing, no line each second).
    void RefreshSkillsPage() override;
    // The events hub's pages, while the hub exists.
    int CurrentPrayWindow() const override;
    void UpdateEventPage(int kind) override;
    void RemoveEventPage(int kind) override;
    void ShowCZSuccessionTime() override;
    void ShowPlotCompetitionTime() override;
    void RefreshCZSuccessionButtons() override;
    void ExtraChargeStep(bool total, Data::EExtraChargeChange change, int step, bool fromServer) override;
};

void RegisterHomeBars();
void InstallHomePlayerHooks();

}  // namespace Dunmarrow
