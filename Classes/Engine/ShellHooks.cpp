/*
 * Connects lower layers to the shell without their calling it directly. installShellHooks hands
 * out the player hooks object and fills the platform, network, audio and reward callbacks. Player
 * model notifications then become queued UI events, platform reports or direct calls on the lineup
 * screen, while releasing login data runs whatever chat saver is stored.
 */
#include "Engine/ShellHooks.h"

#include "Config/AudioConfig.h"
#include "Data/login/LoginState.h"
#include "Data/doc/MissionData.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Data/login/LoginValues.h"
#include "Engine/GameEngine.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "Event/cb/GameSound.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "Platform/ChannelSdk.h"
#include "Platform/EntryPoints.h"
#include "Platform/GameHooks.h"
#include "Platform/PlatformBridge.h"
#include "UI/Seams/HeroItemSeams.h"
#include "UI/Tips/NetDelayLayer.h"

namespace Dunmarrow {
namespace Engine {

bool CShellPlayerHooks::IsInGameWorld() const { return g_bEnterGameFlag != 0; }
int CShellPlayerHooks::PlayStartAnimationState() const { return g_iPlayStartAnumationState; }
// This and the next three only queue a message, so the screens refresh when the queue is drained,
// not inside the model's call.
void CShellPlayerHooks::ChangeSelfTili() { EventSystem::UI::generateChangeSelfTili(); }
void CShellPlayerHooks::UpdateSelfTiliTime(bool fromServer) { EventSystem::UI::generateUpdateSelfTiliTime(fromServer); }
void CShellPlayerHooks::UpdateAuguryTime() { EventSystem::UI::generateUpdateAuguryTime(); }
void CShellPlayerHooks::GerceryShopTime() { EventSystem::UI::generateGerceryShopTime(); }

void CShellPlayerHooks::OnLevelUp(int level) {
    // Each call checks the platform id itself (analytics above 0, the role report only on 13).
    Platform::TalkingData::setLevel(level);
    Platform::submitRoleInfomation(Data::g_bCreateRole != 0);
}

void CShellPlayerHooks::RefreshDeckLockForLvlUp() {
    // The pointer is null while no lineup screen exists, and the call is then dropped.
    if (g_pPartnerLayer) g_pPartnerLayer->RefreshDeckLockForLvlUp();
}

void CShellPlayerHooks::AutoBattleHeroIntoDeck(int position, Data::CHero* hero) {
    if (g_pPartnerLayer) g_pPartnerLayer->AutoBattleHeroIntoDeck(position, hero);
}

namespace {
// The saver lives in a function-local static, so it can be set before this file's other statics
// are ready.
std::function<void()>& chatHistorySaver() {
    static std::function<void()> save;
    return save;
}
}  // namespace

void setChatHistorySaver(std::function<void()> save) { chatHistorySaver() = std::move(save); }

void saveChatHistory() {
    if (chatHistorySaver()) chatHistorySaver()();
}

void CShellPlayerHooks::OnReleaseLoginData() { saveChatHistory(); }

void installShellHooks() {
    // Static because the player model is given its address, which must stay valid after this
    // function returns.
    static CShellPlayerHooks playerHooks;
    Data::SetPlayerHooks(&playerHooks);

    // Starts from a copy of the current hooks and writes the whole set back, so fields not
    // assigned here keep their values.
    Platform::GameHooks hooks = Platform::gameHooks();
    hooks.uninitializeRoutine = &uninitializeRoutine;
    hooks.execReleaseData = &execReleaseData;
    hooks.openInterface = [](int id) { Game::CRootScene::OpenInterface(static_cast<unsigned>(id)); };
    hooks.removeNetDelayLayer = &RemoveNetDelayLayer;
    hooks.showSystemTips = &Game::CRootScene::ShowSystemTips;
    Platform::setGameHooks(std::move(hooks));

    // The chapter star rewards compare with the stars that the challenge counts sum up.
    CBattleLvRewardData::SetStarSource(
        [](int chapter, int kind) { return CGmameResetBuyTimesData::ShareData()->getChapterLvNum(chapter, kind); });

    // The network code reports a lost connection through the throttled generator, so repeated
    // reports do not each queue a message.
    GameNet::setDisconnectHook(&EventSystem::Net::generateDisconnectMsg);
    GameNet::setNetDelayHook(&AddNetDelayLayer);
    Config::setAudioAppliedHook(&SoundSystem::initialize);
    Platform::registerEntryPoints();
}

}  // namespace Engine
}  // namespace Dunmarrow
