#pragma once
// What the shell answers to the layers beneath it: the platform bridge's game hooks, the network
// front's disconnect hook and the player model's UI events. Screen libraries derive from
// CShellPlayerHooks to add their refreshes and install theirs with Data::SetPlayerHooks.
#include <functional>

#include "Data/role/PlayerHooks.h"

namespace Dunmarrow {
namespace Engine {

class CShellPlayerHooks : public Data::IPlayerHooks {
public:
    bool IsInGameWorld() const override;
    int PlayStartAnimationState() const override;
    // The model's clocks and change mask raise these; the UI queue refreshes the screens.
    void ChangeSelfTili() override;
    void UpdateSelfTiliTime(bool fromServer) override;
    void UpdateAuguryTime() override;
    void GerceryShopTime() override;
    // A rising level goes to analytics and, on the aggregator's platform, to the channel's
    // role information.
    void OnLevelUp(int level) override;
    // The lineup screen, while it exists, follows a level-up and a hero the model placed.
    void RefreshDeckLockForLvlUp() override;
    void AutoBattleHeroIntoDeck(int position, Data::CHero* hero) override;
    // The private chat history is saved before the next role's data is read.
    void OnReleaseLoginData() override;
};

// Saves the private chat history: at the release of a login's data and at exit. The private
// chat installs it; until then nothing is saved.
void setChatHistorySaver(std::function<void()> save);
void saveChatHistory();

}  // namespace Engine
}  // namespace Dunmarrow
