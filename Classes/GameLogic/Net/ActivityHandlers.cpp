// Activity (14) and present (8) replies and pushes: growth fund, world-boss entry, mysterious
// treasure boxes and their logs, extra-charge steps, presents and mail.
#include "GameLogic/Net/GameReplyHandlers.h"

#include "Data/doc/MyseriousTreasureData.h"
#include "Data/role/Player.h"
#include "Data/role/RecordIO.h"
#include "Engine/GameScene.h"
#include "GameLogic/Net/AwardFunctions.h"
#include "GameLogic/Net/HandlerReading.h"
#include "GameLogic/Net/PresentRecord.h"
#include "UI/Seams/EventPageSeams.h"
#include "UI/Seams/GiftSeams.h"
#include "UI/Seams/HomeBarSeam.h"
#include "UI/Seams/KillBossSeam.h"
#include "UI/Tips/NetDelayLayer.h"

namespace Dunmarrow {
namespace GameNet {

using detail::LogShortPayload;
using detail::PayloadReader;
using detail::ReadList;

namespace {
constexpr int kFlagGrowthFundBought = 7;
constexpr unsigned kInterfaceWorldBoss = 32;
constexpr unsigned kInterfaceTreasure = 39;
constexpr int kTreasureBoxes = 5;
}  // namespace

// The payload is not read; the reply's arrival is enough to set the flag, and that happens before
// the open page rebuilds its table.
void Recv_NET_GS_ACTIVITY_GROWTHPLAN_OPEN(Net::_SNetPacket*) {
    Data::g_player.SetGameFlag(kFlagGrowthFundBought, true);
    if (g_pGrowUpLayer) {
        g_pGrowUpLayer->InitRechargeInfo();
        g_pGrowUpLayer->RefreshTableView();
    }
    RemoveNetDelayLayer();
}

void Recv_NET_GS_ACTIVITY_WORLDBOSS_ENTER(Net::_SNetPacket* packet) {
    _SKillBossSelfInfo record;
    ByteReader reader = PayloadReader(packet);
    // The record is taken whole or not at all, so a short payload neither changes the boss data
    // nor opens the screen.
    if (!reader.bytes(record.byData, sizeof record.byData)) return LogShortPayload(__FUNCTION__, packet, record.kSize);
    // The data is filled before OpenInterface, so the screen opens over the new record.
    if (g_pKillBossData) g_pKillBossData->initializeSelfInfo(record);
    Game::CRootScene::OpenInterface(kInterfaceWorldBoss);
    RemoveNetDelayLayer();
}

void Recv_NET_GS_ACTIVITY_TREASURY_INFO(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t count = 0;
    if (!reader.u8(count)) return LogShortPayload(__FUNCTION__, packet, 1);
    // A count above 5 writes an assertion line but does not stop the handler; the list is still
    // read with the count as sent.
    if (count > kTreasureBoxes) LogAssert(nullptr, "Recv_NET_GS_ACTIVITY_TREASURY_INFO", __LINE__);
    CMyseriousTreasureUIData* treasure = CMyseriousTreasureUIData::getInstance();
    ReadList(reader, count, __FUNCTION__, [&](ByteReader& r) {
        uint8_t record[_STreasureBox::kWireSize];
        // The bytes leave the reader before the data judges them, so a refused box does not shift
        // the records after it.
        if (!r.bytes(record, sizeof record)) return false;
        // A box id outside 1..5 is refused by the data and changes nothing.
        treasure->initTreasureBoxFromServer(record, sizeof record);
        return true;
    });
    // Runs once after the whole list, when the boxes of this packet are in place, and before the
    // screen opens.
    treasure->initOpenTreasureBoxInfo();
    treasure->setReceiveBoxInfoFlag();
    Game::CRootScene::OpenInterface(kInterfaceTreasure);
    RemoveNetDelayLayer();
}

void Recv_NET_GS_ACTIVITY_TREASURY_EVENTLOG(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t box = 0;
    uint8_t count = 0;
    // One box id heads the packet and applies to each log that follows. The id is read first, so
    // the order of the two calls matters.
    if (!reader.u8(box) || !reader.u8(count)) return LogShortPayload(__FUNCTION__, packet, 2);
    CMyseriousTreasureUIData* treasure = CMyseriousTreasureUIData::getInstance();
    ReadList(reader, count, __FUNCTION__, [&](ByteReader& r) {
        uint8_t bytes[_STreasuryEventLog::kWireSize];
        _STreasuryEventLog log;
        // Two steps can fail: taking the fixed-size bytes and decoding them. Either one keeps a
        // half-filled log out of the box.
        if (!r.bytes(bytes, sizeof bytes) || !ReadTreasuryEventLog(bytes, sizeof bytes, log)) return false;
        treasure->PushLogData(box, log);
        return true;
    });
}

void Recv_NET_GS_ACTIVITY_EXTRA_CHARGE(Net::_SNetPacket* packet) {
    const size_t size = packet ? packet->DataLen : 0;
    // The null test stands first so that Data() is not called without a packet. A refused record,
    // wrong in size or otherwise, ends in the same log line.
    if (!packet || !Data::g_player.AssignExtraCharge(packet->Data(), size))
        LogShortPayload(__FUNCTION__, packet, SSExtraChargeData::kSize);
}

void Recv_NET_GS_PRESNET_OPEN(Net::_SNetPacket* packet) {
    DealReceAwardFromServer(packet, true);
    // The awards are already applied here, so the gift page refreshes over the new player data.
    if (g_pGiftLayer) g_pGiftLayer->RecvGiftBagMsgFromServer();
    RemoveNetDelayLayer();
}

void Recv_NET_GS_MAIL_RECEIVE(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    _SSCPresent_Login present;
    if (!Data::ReadRecord(reader, present)) return LogShortPayload(__FUNCTION__, packet, present.kSize);
    // The texts come straight from the wire and need not end in a zero, so both are ended before
    // the present is passed on as strings.
    detail::TerminateField(present.szTitle, sizeof present.szTitle);
    detail::TerminateField(present.szContent, sizeof present.szContent);
    // The present is stored first; the list reload and the red mark after it then see it. It is
    // stored even while the gift page is closed.
    if (g_pGiftData) g_pGiftData->addGiftData(present, 1);
    if (g_pGiftLayer && g_pGiftLayer->IsGiftLayerRunning()) g_pGiftLayer->ReloadGiftBag();
    if (g_pMainBottomLayer2) g_pMainBottomLayer2->updateSetRedLabel();
}

}  // namespace GameNet
}  // namespace Dunmarrow
