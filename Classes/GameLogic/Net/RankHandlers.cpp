// Rank replies. A list may come in several parts (at most four 987-byte records fit in one):
// earlier parts only add records, the last part (its flag set) ends the list, and only then is
// the own rank read, the screen refreshed or opened and the waiting overlay removed.
#include "GameLogic/Net/RankHandlers.h"

#include "Data/role/Player.h"
#include "Data/role/RecordIO.h"
#include "Engine/GameScene.h"
#include "System/BattleScreen.h"
#include "GameLogic/Net/HandlerReading.h"
#include "UI/Activity/CompetitionRankData.h"
#include "UI/Activity/RankListData.h"
#include "UI/Seams/RankShopSeams.h"
#include "UI/Tips/NetDelayLayer.h"

namespace Dunmarrow {
namespace GameNet {

uint8_t g_bFirstRecvArenaTop = 0;
uint8_t g_bFirstRecvArenaChallege = 0;

using detail::LogShortPayload;
using detail::PayloadReader;
using detail::ReadList;

namespace {

constexpr int kEventRankWizard = 4;
constexpr int kEventRankAdventure = 5;
constexpr int kEventRankWorldBoss = 6;

// The part's head; false (and the log line) when it is not whole.
bool readHead(ByteReader& reader, Net::_SNetPacket* packet, uint8_t& last, uint8_t& count, const char* handler) {
    if (reader.u8(last) && reader.u8(count)) return true;
    LogShortPayload(handler, packet, 2);
    return false;
}

template <class Store>
void readRecords(ByteReader& reader, int count, const char* handler, Store store) {
    ReadList(reader, count, handler, [&store](ByteReader& r) {
        SRankBaseInfo record;
        if (!Data::ReadRecord(r, record)) return false;
        detail::TerminateField(record.szName, sizeof record.szName);
        store(record);
        return true;
    });
}

// The own rank after the records of a last part: only when its four bytes are there.
bool readOwnRank(ByteReader& reader, int32_t& rank, const char* handler) {
    if (reader.i32(rank)) return true;
    LOG_TRACE_INFO(handler, __LINE__, "last part without its own rank");
    return false;
}

// Both arena lists complete: the arena screen opens, or after a won challenge that swapped the
// ranks its ranks are refreshed and the win shows. The flags are cleared so that only the next
// pair of lists acts again.
void arenaDataFinish() {
    CCompetitionRankData* arena = CCompetitionRankData::ShareData();
    if (!arena->initialzeDataFinish()) return;
    if (arena->getAfterBattleFlag()) {
        if (g_pCompetitionLayer) g_pCompetitionLayer->RefreshRankTableView();
        Game::AddWinLayer();
    } else {
        Game::CRootScene::OpenInterface(Game::UILT_Competition);
    }
    RemoveNetDelayLayer();
    arena->setTopComplete(0);
    arena->setChallengeComplete(0);
}

}  // namespace

void openEventWizardRankLayer(int kind) {
    if (g_EventWizardRankLayer) return;
    const EventWizardRankFactory& create = EventWizardRankFactoryOf();
    if (!create) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "CEventWizardRankLayer is not available");
        return;
    }
    IEventWizardRankLayer* layer = create();
    if (!layer) return;
    g_EventWizardRankLayer = layer;
    layer->initializeLayer(kind);
    if (Game::g_RootScene) Game::g_RootScene->Add2ndNodeChild(layer->GetLayerNode());
}

void Recv_NET_SET_RANK_INFO(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t last = 0;
    uint8_t count = 0;
    if (!readHead(reader, packet, last, count, __FUNCTION__)) return;
    CRankListData* ranks = CRankListData::ShareData();
    readRecords(reader, count, __FUNCTION__, [ranks](const SRankBaseInfo& r) { ranks->setRankData(r); });
    if (last == 0) return;  // more parts follow; the overlay stays
    int32_t own = 0;
    if (readOwnRank(reader, own, __FUNCTION__)) ranks->setSelfRank(own);
    if (ranks->IsAllRankList()) {
        if (g_pRankListLayer) g_pRankListLayer->InitRankTableView();
    } else if (ranks->IsBattleValueRankList()) {
        if (g_pBattleValueActivityLayer) g_pBattleValueActivityLayer->InitRankTableView();
    } else {
        switch (ranks->getRankType()) {
            case kEventRankWizard: openEventWizardRankLayer(0); break;
            case kEventRankWorldBoss: openEventWizardRankLayer(1); break;
            case kEventRankAdventure: openEventWizardRankLayer(2); break;
            default: break;
        }
    }
    RemoveNetDelayLayer();
}

void Recv_NET_GS_RANK_WIZARD(Net::_SNetPacket* packet) { Recv_NET_SET_RANK_INFO(packet); }
void Recv_NET_GS_RANK_KILL_BOSS_HURT(Net::_SNetPacket* packet) { Recv_NET_SET_RANK_INFO(packet); }
void Recv_NET_GS_RANK_ADVENTURE(Net::_SNetPacket* packet) { Recv_NET_SET_RANK_INFO(packet); }
void Recv_NET_GS_RANK_TASK(Net::_SNetPacket* packet) { Recv_NET_SET_RANK_INFO(packet); }
void Recv_NET_GS_RANK_BATTLEVALUE(Net::_SNetPacket* packet) { Recv_NET_SET_RANK_INFO(packet); }

void Recv_NET_GS_RANK_ARENA_TOP(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t last = 0;
    uint8_t count = 0;
    if (!readHead(reader, packet, last, count, __FUNCTION__)) return;
    CCompetitionRankData* arena = CCompetitionRankData::ShareData();
    if (!g_bFirstRecvArenaTop) {
        arena->initializeAreanData();
        g_bFirstRecvArenaTop = 1;
    }
    readRecords(reader, count, __FUNCTION__, [arena](const SRankBaseInfo& r) { arena->initialzieAreanRankInfo(r); });
    if (last != 1) return;  // only exactly 1 ends this list
    int32_t own = 0;
    if (readOwnRank(reader, own, __FUNCTION__)) {
        Data::g_player.GetMutablePlayerData().iArenaRank = own;
        CRankListData::ShareData()->setSelfRank(own);
        arena->setSelfRank(own);
    }
    g_bFirstRecvArenaTop = 0;
    if (CRankListData::ShareData()->IsAllRankList()) {
        RemoveNetDelayLayer();
        if (g_pRankListLayer) g_pRankListLayer->InitRankTableView();
        return;
    }
    arena->setTopComplete(1);
    arenaDataFinish();
}

void Recv_NET_GS_RANK_ARENA_CHALLEGE(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t last = 0;
    uint8_t count = 0;
    if (!readHead(reader, packet, last, count, __FUNCTION__)) return;
    CCompetitionRankData* arena = CCompetitionRankData::ShareData();
    if (!g_bFirstRecvArenaChallege) {
        arena->initizlizeCompetitionData();
        g_bFirstRecvArenaChallege = 1;
    }
    readRecords(reader, count, __FUNCTION__,
                [arena](const SRankBaseInfo& r) { arena->initialzieCompetitionRankInfo(r); });
    if (last == 0) return;
    arena->setChallengeComplete(1);
    g_bFirstRecvArenaChallege = 0;
    arenaDataFinish();
}

void Recv_NET_GS_RANK_NONE(Net::_SNetPacket*) {}
void Recv_NET_GS_RANK_PK(Net::_SNetPacket*) {}

}  // namespace GameNet
}  // namespace Dunmarrow
