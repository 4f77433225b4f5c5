// Hero (4), equipment (15) and item (12) replies: most belong to one screen, which gets the
// reply, or the object id it carries, while it exists; a few only count. Level-ups, ShengGe
// and enhance changed the model when their requests were sent.
#include "GameLogic/Net/GameReplyHandlers.h"

#include <vector>

#include "Data/role/Player.h"
#include "GameLogic/Net/AwardFunctions.h"
#include "GameLogic/Net/HandlerReading.h"
#include "GameLogic/Net/ReplyCounters.h"
#include "UI/Seams/HeroItemSeams.h"
#include "UI/Tips/NetDelayLayer.h"

namespace Dunmarrow {
namespace GameNet {

using detail::LogShortPayload;
using detail::PayloadReader;

namespace {

// These ids belong to separate counters, so the two values of 10 are unrelated: one goes to
// AddDailyTask, the other to AddAchieveServerData.
constexpr int kDailySkillLevelUp = 5;
constexpr int kDailyEquipRefine = 10;
constexpr int kProgressSkillLevelUp = 14;
constexpr int kAchieveSkillLevelUp = 10;

// The 64-bit object id at the start of a reply; false (logged) when it is short.
bool objectIdOf(Net::_SNetPacket* packet, const char* handler, uint64_t& id) {
    // Only the first eight bytes are needed; longer payloads are accepted and the rest is ignored.
    ByteReader reader = PayloadReader(packet);
    if (reader.u64(id)) return true;
    LogShortPayload(handler, packet, sizeof id);
    return false;
}

}  // namespace

void Recv_NGH_HERO_EVOLUTION(Net::_SNetPacket*) {
    if (g_pEvolutionLayer) g_pEvolutionLayer->ReceiveEvoInfo();
}

void Recv_NGH_GS_HERO_SKILLLEVELUP(Net::_SNetPacket*) {
    // Counts whether or not a screen is open. AddAchieveServerData takes the amount first and the
    // id second, the reverse of the two calls before it.
    detail::AddDailyTask(kDailySkillLevelUp, 1);
    detail::AddSevenDayAndLimit(kProgressSkillLevelUp, 1);
    Data::g_player.AddAchieveServerData(1, kAchieveSkillLevelUp);
}

void Recv_NGH_HERO_BREAK(Net::_SNetPacket* packet) {
    uint64_t id = 0;
    // The id is read before the screen is tested, so a short reply is logged even when the screen
    // is closed.
    if (objectIdOf(packet, __FUNCTION__, id) && g_pTuPoLayer) g_pTuPoLayer->ReceiveBreakInfo(id);
}

void Recv_NGH_GS_HERO_MAKE(Net::_SNetPacket* packet) {
    uint64_t id = 0;
    if (objectIdOf(packet, __FUNCTION__, id) && g_pHeroBagLayer) g_pHeroBagLayer->ReceiveRaiseHeroFromServer(id);
}

void Recv_NGH_GS_Equip_AllEhance(Net::_SNetPacket* packet) {
    // The packet is lent for the length of the call only, since TickNetwork releases it as soon as
    // the handler returns.
    if (g_pPartnerLayer) g_pPartnerLayer->ReceiveAllEquipEhanceInfo(packet);
}

void Recv_NGE_GS_EQUIP_SELL(Net::_SNetPacket* packet) {
    if (g_pEquipSaleLayer) g_pEquipSaleLayer->ReceiveSaleInfoFromServer(packet);
}

void Recv_NGE_GS_EQUIP_EVOLUTION(Net::_SNetPacket*) {
    if (g_pEquipRefineLayer) g_pEquipRefineLayer->ReceiveRefineMsgFromServer();
    // Counting and removing the delay layer stand outside the test, so both happen even if the
    // refine screen was closed before the reply came.
    detail::AddDailyTask(kDailyEquipRefine, 1);
    RemoveNetDelayLayer();
}

void Recv_NEG_GS_EQUIP_MOVE(Net::_SNetPacket*) {
    if (g_pEquipSelectLayer) g_pEquipSelectLayer->ReceiveEquipMoveInfoFromServer();
}

void Recv_NGH_GS_EQUIP_MAKE(Net::_SNetPacket* packet) {
    uint64_t id = 0;
    if (objectIdOf(packet, __FUNCTION__, id) && g_pEquipBagLayer) g_pEquipBagLayer->ReceiveCreateEquipFromServer(id);
}

void Recv_NGE_GS_EQUIP_FenJie(Net::_SNetPacket* packet) {
    if (g_pEquipFenJieLayer) g_pEquipFenJieLayer->ReceiveFenJieInfoFromServer(packet);
}

void Recv_NGE_GS_EQUIP_MOVE_ALL(Net::_SNetPacket*) {
    if (g_pPartnerLayer) g_pPartnerLayer->RecvAllEquipOnInfo();
}

void Recv_NET_GS_ITEM_BOX(Net::_SNetPacket* packet) {
    // The awards are processed with or without the bag screen. They come first, so the bag screen
    // is told about the drop only after the packet has been worked through.
    std::vector<SShowRaiseHero> entries;
    ConstructAwardAndGetRiseShowHero(packet, entries);
    OpenDropItemFlyLayer(entries);
    if (g_pItemBagLayer) g_pItemBagLayer->ReceiveDropMsg();
}

void Recv_NET_GS_ITEM_SELL(Net::_SNetPacket* packet) {
    if (g_pItemSaleSelectLayer) g_pItemSaleSelectLayer->ReceiveItemSaleInfoFromServer(packet);
}

void Recv_NET_GS_ITEM_USE(Net::_SNetPacket*) {
    // Shares the bag screen's refresh call with the box reply, but reads no awards and opens no
    // drop layer.
    if (g_pItemBagLayer) g_pItemBagLayer->ReceiveDropMsg();
}

}  // namespace GameNet
}  // namespace Dunmarrow
