// The battle's requests and entries that read or write the activity data of the arena, the
// wizard race, the world boss and the rank lists.
#include <array>

#include "Config/GameConfig.h"
#include "Core/Logger.h"
#include "Data/doc/MyseriousTreasureData.h"
#include "Data/role/Player.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "System/BattleLayerData.h"
#include "System/BattleScreen.h"
#include "System/BattleShell.h"
#include "System/WarFront.h"
#include "UI/Activity/CompetitionRankData.h"
#include "UI/Activity/KillBossData.h"
#include "UI/Activity/RankListData.h"
#include "UI/Activity/WizardRaceState.h"
#include "UI/Common/GameStringFormat.h"

namespace Dunmarrow {
namespace Battle {
namespace {

using GameNet::ENetWait;
using GameNet::SendNetRequest;

// Indexes of "LevelLimit" in the configuration.
constexpr int kOpenArena = 7;
constexpr int kOpenTreasure = 11;
constexpr int kOpenCrazy = 12;
constexpr int kOpenKillBoss = 14;
constexpr unsigned kArenaLockedString = 119;
constexpr unsigned kLevelLockedString = 123;
constexpr unsigned kCrazyAdventureInterface = 34;
constexpr unsigned kTreasureInterface = 39;
constexpr int kArenaCoolDown = 300;

int PlayerLevel() { return Data::g_player.GetPlayerData().wLevel; }

// Below the unlock level: the tip of `text` with that level, and false.
bool Unlocked(int limitIndex, unsigned text) {
    const int level = g_iLevelLimit[limitIndex];
    // Reaching the level exactly is enough: with a limit of 20, level 20 passes and level 19 gets
    // the tip showing 20.
    if (PlayerLevel() >= level) return true;
    BattleShell().showSystemTips(Game::FormatGameStringInt(text, level).c_str());
    return false;
}

}  // namespace

void KillBossLost() { CKillBossData::ShareData()->setReviveTime(CKillBossData::kLostBattleReviveWait); }

void CBattleLayerData::sendPVPMsg() {
    CCompetitionRankData& arena = *CCompetitionRankData::ShareData();
    const bool won = Front::g_WarFront.GetResult() == 1;
    // Marks that the arena is being returned to from a battle; sendEnterPvPLayerMsg() clears the
    // flag for an ordinary entry.
    arena.setAfterBattleFlag(1);
    SendNetRequest(GameNet::Build_NET_GS_BATTLE_PVP_RESULT(won, arena.getCompetitionRoleId()),
                   won ? ENetWait::Spinner : ENetWait::None);
    // The player's own copy is updated at once, without waiting for the server's answer, so
    // calling this twice for one battle would count it twice here.
    GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
    // The counter is one byte and stops at 255 instead of wrapping to 0.
    if (role.byArenaChallengeUsed < 0xFF) ++role.byArenaChallengeUsed;
    role.iArenaCoolDown = kArenaCoolDown;
    // A win adds 20 points and a loss 10.
    role.dwArenaPoints += won ? 20 : 10;
    // A swap of ranks re-sends both lists; their arrival refreshes the arena and shows the win.
    if (won && arena.judgeSwitchRank()) return;
    // Reached after a loss, or after a win that swapped no ranks. No new lists are awaited then,
    // so the table is refreshed from the data at hand.
    RefreshCompetitionRankTable();
    if (!won) {
        Game::AddFaileLayer();
        return;
    }
    // The won request put up a spinner, so the delay layer is taken down before the win screen is
    // added.
    BattleShell().removeNetDelayLayer();
    Game::AddWinLayer();
}

// sendKindResult() calls this for a loss, send_ReConnect_Battle_Msg() for a win.
void CBattleLayerData::sendPveWizardMsg() {
    const CEventWizardManager& race = *CEventWizardManager::sharedEventWizardManager();
    const bool won = Front::g_WarFront.GetResult() == 1;
    std::array<uint32_t, CEventWizardManager::kHeats> times{};
    // One time per heat, in heat order, as the request expects the complete array.
    for (int heat = 0; heat < CEventWizardManager::kHeats; ++heat) times[static_cast<size_t>(heat)] = race.getSelfTime(heat);
    SendNetRequest(GameNet::Build_NET_GS_BATTLE_WIZARD_SETTLEMENT(won, static_cast<uint8_t>(race.getSelfRank()), times),
                   won ? ENetWait::Spinner : ENetWait::None);
    // A win shows no screen here; only the spinner of its request is up.
    if (!won) Game::AddFaileLayer();
}

void sendEnterPvPLayerMsg() {
    if (!Unlocked(kOpenArena, kArenaLockedString)) return;
    CRankListData& ranks = *CRankListData::ShareData();
    // The purpose, rank type and flag are set before the requests go out, so they are in place
    // when the answers arrive. Two requests are sent, but only the second shows the spinner.
    ranks.setRankListPurpose(0);
    ranks.setRankType(CRankListData::kArenaRankType);
    CCompetitionRankData::ShareData()->setAfterBattleFlag(0);
    SendNetRequest(GameNet::Build_NET_GS_RANK_ARENA_TOP());
    SendNetRequest(GameNet::Build_NET_GS_RANK_ARENA_CHALLEGE(), ENetWait::Spinner);
}

void EnterCrazyAdventureLayer() {
    // No request is needed, so the layer opens directly.
    if (Unlocked(kOpenCrazy, kLevelLockedString)) BattleShell().openInterface(kCrazyAdventureInterface);
}

void sendEnterKillBossShowLayerMsg() {
    if (!Unlocked(kOpenKillBoss, kLevelLockedString)) return;
    SendNetRequest(GameNet::Build_NET_GS_ACTIVITY_WORLDBOSS_ENTER(), ENetWait::Spinner);
}

void sendEnterTreasureLayerMsg() {
    if (!Unlocked(kOpenTreasure, kLevelLockedString)) return;
    // Box data already received is reused and the layer opens at once. Otherwise only the request
    // is sent, and this call does not open the layer itself.
    if (CMyseriousTreasureUIData::getInstance()->isBoxInfoReceived()) {
        BattleShell().openInterface(kTreasureInterface);
        return;
    }
    SendNetRequest(GameNet::Build_NET_GS_ACTIVITY_TREASURY_INFO(), ENetWait::Spinner);
}

}  // namespace Battle
}  // namespace Dunmarrow
