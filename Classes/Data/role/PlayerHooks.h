#pragma once
// Calls from the player model into what lives above it: screens, bars, UI events, the events
// hub, the analytics and channel services, and the per-login state of other subsystems.
//
// The layer that owns those installs one implementation (SetPlayerHooks); until then, and in
// tests that install none, every call does nothing, as when the screens are closed.
namespace Dunmarrow {
namespace Data {

class CHero;

// How an extra-charge step's page reacts to one update.
enum class EExtraChargeChange {
    RemovePage,  // a step ran and none runs now
    Switch,      // another step runs now (or one started)
    ShowTime,    // the same step still runs
};

class IPlayerHooks {
public:
    virtual ~IPlayerHooks() = default;

    // The player is in the game world (the last login message has been handled).
    virtual bool IsInGameWorld() const { return false; }
    // The pray window (0..2) the current local time lies in, or -1.
    virtual int CurrentPrayWindow() const { return -1; }
    // The opening animation's state: 0 a new role with the animation, 2 once it is over.
    virtual int PlayStartAnimationState() const { return 2; }

    // Change-mask flush: the top bar reloads the role values (when it exists and runs).
    virtual void RefreshTopBar() {}
    // UI events.
    virtual void ChangeSelfTili() {}
    virtual void UpdateSelfTiliTime(bool /*fromServer*/) {}
    virtual void UpdateAuguryTime() {}
    virtual void GerceryShopTime() {}
    // Screens that refresh when open.
    virtual void RefreshSkillsPage() {}
    virtual void RefreshJewelTime() {}
    virtual void RefreshDeckLockForLvlUp() {}
    virtual void AutoBattleHeroIntoDeck(int /*position*/, CHero* /*hero*/) {}
    virtual void RefreshFirstChargeState() {}
    virtual void RefreshCZSuccessionButtons() {}
    // Events hub pages: 2 single charge, 3 cumulative charge, 4 month card, 6 plot
    // competition, 7 charge succession.
    virtual void UpdateEventPage(int /*page*/) {}
    virtual void RemoveEventPage(int /*page*/) {}
    virtual void ShowCZSuccessionTime() {}
    virtual void ShowPlotCompetitionTime() {}
    virtual void ExtraChargeStep(bool /*total*/, EExtraChargeChange /*change*/, int /*step*/, bool /*fromServer*/) {}
    // Level rose: analytics and the channel's role information (the platform layer sits above
    // this one; the daily tasks are told directly).
    virtual void OnLevelUp(int /*level*/) {}
    // The release of a login's data: the other subsystems' per-login state (pickers, chat
    // histories, gift and daily-task data, challenge counts, the friend chat history file).
    virtual void OnReleaseLoginData() {}
};

IPlayerHooks& PlayerHooks();
void SetPlayerHooks(IPlayerHooks* hooks);

}  // namespace Data
}  // namespace Dunmarrow
