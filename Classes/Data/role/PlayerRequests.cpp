#include "Data/role/PlayerRequests.h"

#include "Core/Logger.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Data/role/PlayerHooks.h"
#include "GameLogic/Net/GameNetManager.h"
#include "NetWork/NetPacket.h"

#include <chrono>
#include <thread>

namespace Dunmarrow {
namespace Data {

namespace {
template <typename T>
void PutLE(std::vector<uint8_t>& out, T value) {
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
}
}  // namespace

std::vector<uint8_t> BuildDeckPlacePayload(uint8_t position, uint64_t heroUniqueId) {
    std::vector<uint8_t> out;
    PutLE(out, position);
    PutLE(out, heroUniqueId);
    return out;
}

std::vector<uint8_t> BuildHeroBattleValPayload(const std::vector<CHero*>& heroes) {
    std::vector<uint8_t> out;
    for (const CHero* h : heroes) {
        if (!h) continue;
        const float strength = h->GetHeroBattleStrength();
        // Truncated toward zero; kept inside the signed range so the conversion is defined.
        int32_t v = strength >= 2147483647.f ? INT32_MAX : strength <= -2147483648.f ? INT32_MIN : static_cast<int32_t>(strength);
        PutLE(out, static_cast<uint32_t>(v));
    }
    return out;
}

std::vector<uint8_t> BuildFateReportPayload(const std::vector<CHero*>& heroes, int fateId, bool formed) {
    std::vector<uint8_t> out;
    const size_t n = std::min<size_t>(heroes.size(), 255);
    PutLE(out, static_cast<uint8_t>(n));
    PutLE(out, static_cast<uint8_t>(formed ? 1 : 0));
    PutLE(out, static_cast<uint16_t>(fateId));
    for (size_t i = 0; i < n; ++i) PutLE(out, heroes[i] ? heroes[i]->GetUniqueID() : uint64_t{0});
    return out;
}

namespace {
PlayerRequestSink g_sink;
}  // namespace

void SetPlayerRequestSink(PlayerRequestSink sink) { g_sink = std::move(sink); }

bool SendPlayerRequest(uint8_t type, uint8_t id, const std::vector<uint8_t>& payload) {
    if (g_sink) {
        g_sink(type, id, payload);
        return true;
    }
    GameNet::CGameNetManager* manager = GameNet::g_GameNetManager;
    if (!manager || payload.size() > static_cast<size_t>(Net::NM_MaxPackDataLen)) return false;
    Net::_SNetPacket* packet = manager->GetNewSendMsg(type, id, static_cast<int>(payload.size()));
    if (!packet) return false;
    if (!payload.empty()) packet->WriteBytes(payload.data(), static_cast<uint32_t>(payload.size()));
    manager->SendOneMsg(packet);
    return true;
}

void CPlayer::AutoBattleHeroInDeck() {
    const int n = GetDeckHeroSum();
    if (m_wAutoPending && n <= 4 && !m_AutoBattleHeroes.empty()) {
        CHero* hero = m_AutoBattleHeroes.front();
        const uint16_t position = static_cast<uint16_t>(n);
        // Positions 0..n-1 need not be the filled ones: never place over a hero.
        if (!m_pDeck[position] && hero->GetDeckPos() == kNoPosition && Get(hero->GetUniqueID(), ET_HERO) == hero) {
            hero->SetPos(position, true);
            ChangeHeroPos(hero, position);
            SendPlayerRequest(GameNet::NMT_GS_HERO, 4, BuildDeckPlacePayload(static_cast<uint8_t>(position), hero->GetUniqueID()));
            PlayerHooks().AutoBattleHeroIntoDeck(position, hero);
        }
    }
    ClearAutoBattleHero();
}

}  // namespace Data

namespace Game {
void SendHeroBattleValToServer(bool wait) {
    if (!Data::PlayerHooks().IsInGameWorld()) return;
    std::vector<Data::CHero*> heroes;
    Data::g_player.GetAllDeckHeroInBag(heroes);
    if (!Data::SendPlayerRequest(GameNet::NMT_GS_Login, 10, Data::BuildHeroBattleValPayload(heroes))) return;
    if (wait) {
        Logger::LogInfo("send hero battle_val to server, and sleep 1 s ...");
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    }
}
}  // namespace Game
}  // namespace Dunmarrow
