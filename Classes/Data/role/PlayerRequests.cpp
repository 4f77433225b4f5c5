/*
 * Turns heroes and player state into request payloads and hands them to the shared request sender.
 * The list builders only read the heroes they are given, while the auto-battle step also changes
 * the deck. There the local placement comes first, then the move request, then the hook, so the
 * hook sees a deck that already holds the hero.
 */
#include "Data/role/PlayerRequests.h"

#include "Core/Logger.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Data/role/PlayerHooks.h"

#include <chrono>
#include <thread>

namespace Dunmarrow {
namespace Data {

std::vector<int32_t> HeroBattleValues(const std::vector<CHero*>& heroes) {
    std::vector<int32_t> out;
    for (const CHero* h : heroes) {
        if (!h) continue;
        const float strength = h->GetHeroBattleStrength();
        // Truncated toward zero; kept inside the signed range so the conversion is defined.
        out.push_back(strength >= 2147483647.f    ? INT32_MAX
                      : strength <= -2147483648.f ? INT32_MIN
                                                  : static_cast<int32_t>(strength));
    }
    return out;
}

std::vector<uint64_t> HeroUniqueIds(const std::vector<CHero*>& heroes) {
    std::vector<uint64_t> out;
    out.reserve(heroes.size());
    // A null keeps its place as 0, so index i here still matches index i of the input;
    // HeroBattleValues drops nulls and loses that match.
    for (const CHero* h : heroes) out.push_back(h ? h->GetUniqueID() : uint64_t{0});
    return out;
}

GameNet::SNetRequest BuildFriendSearchRequest(const char* text) {
    return GameNet::BuildFriendSearchRequest(text, g_player.GetPlayerData().byGMFlag);
}

void CPlayer::AutoBattleHeroInDeck() {
    const int n = GetDeckHeroSum();
    if (m_wAutoPending && n <= 4 && !m_AutoBattleHeroes.empty()) {
        CHero* hero = m_AutoBattleHeroes.front();
        // The deck count doubles as the target index: a sum of 3 tries position 3, and the guard
        // above limits the index to 4.
        const uint16_t position = static_cast<uint16_t>(n);
        // Positions 0..n-1 need not be the filled ones: never place over a hero.
        if (!m_pDeck[position] && hero->GetDeckPos() == kNoPosition && Get(hero->GetUniqueID(), ET_HERO) == hero) {
            hero->SetPos(position, true);
            ChangeHeroPos(hero, position);
            GameNet::SendNetRequest(GameNet::Build_NGH_HERO_MOVE(static_cast<uint8_t>(position), hero->GetUniqueID()));
            PlayerHooks().AutoBattleHeroIntoDeck(position, hero);
        }
    }
    // Reached on every path, even when nothing was pending or the hero failed the checks.
    ClearAutoBattleHero();
}

}  // namespace Data

namespace Game {
void SendHeroBattleValToServer(bool wait) {
    if (!Data::PlayerHooks().IsInGameWorld()) return;
    std::vector<Data::CHero*> heroes;
    Data::g_player.GetAllDeckHeroInBag(heroes);
    // A send that reports failure returns before the wait, so the calling thread is not blocked
    // for nothing.
    if (!GameNet::SendNetRequest(GameNet::Build_NGL_SaveBattleVal(Data::HeroBattleValues(heroes)))) return;
    if (wait) {
        Logger::LogInfo("send hero battle_val to server, and sleep 1 s ...");
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    }
}
}  // namespace Game
}  // namespace Dunmarrow
