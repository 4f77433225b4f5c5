// Player-data messages of the activities and the social side: presents, the seven-day,
// battle-value and limited activities, the plot competition, the augury clock and the unread
// chat backlogs.
#include "GameLogic/Net/HandlerReading.h"
#include "GameLogic/Net/PlayerDataHandlers.h"

#include "Data/doc/ActivityUIHooks.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Player.h"
#include "Data/role/RecordIO.h"
#include "Engine/GameScene.h"
#include "GameLogic/Net/ChatMessages.h"
#include "GameLogic/Net/PresentRecord.h"
#include "UI/Seams/EventSeams.h"
#include "UI/Seams/GiftSeams.h"
#include "UI/Seams/HomeBarSeam.h"

namespace Dunmarrow {

// Unpacks server messages into the objects that the activity, gift and chat screens read. The list
// handlers check their fixed head first and leave through LogShortPayload before changing
// anything, then give the counted rows to ReadList and refresh whichever screen pointer is set.
// Receiver pointers are tested inside the row callbacks, so rows are consumed even when nobody
// takes them and the reader stays in step for a section that follows. Presents keep state between
// packets in g_bPresentFlag, chat lines gather in g_AllChatMsg, and the per-login reset clears
// both.
uint8_t g_bPresentFlag = 0;
int32_t g_iBattleValueActivityCdTime = 0;

namespace GameNet {

using detail::LogShortPayload;
using detail::PayloadReader;
using detail::ReadList;
using detail::TerminateField;

void Recv_NGL_Present(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t lastBatch = 0;
    uint16_t count = 0;
    if (!reader.u8(lastBatch) || !reader.u16(count)) return LogShortPayload(__FUNCTION__, packet, 3);
    // The first batch of a sequence starts the list afresh; later batches append to it.
    if (!g_bPresentFlag) {
        // With batches whose lastBatch bytes are 0, 0, 1 the list is emptied once, on the first
        // packet; the flag then stays set, so the other two packets append, and the third clears
        // it again.
        if (g_pGiftData) g_pGiftData->initializeData();
        g_bPresentFlag = 1;
    }
    ReadList(reader, count, __FUNCTION__, [](ByteReader& r) {
        _SSCPresent_Login present;
        if (!Data::ReadRecord(r, present)) return false;
        // The texts are fixed-size arrays that may fill their field to the last byte, so they are
        // terminated before the gift data sees them as strings.
        TerminateField(present.szTitle, sizeof present.szTitle);
        TerminateField(present.szContent, sizeof present.szContent);
        if (g_pGiftData) g_pGiftData->addGiftData(present, 0);
        return true;
    });
    // Zero announces another batch. Sorting and the screen refresh wait for the end, so no
    // half-received list is shown.
    if (lastBatch == 0) return;
    if (g_pGiftData) g_pGiftData->SortMailGift();
    g_bPresentFlag = 0;
    if (g_pGiftLayer) {
        g_pGiftLayer->ReloadGiftBag();
    } else if (g_pMainBottomLayer2) {
        g_pMainBottomLayer2->updateSetRedLabel();
    }
}

void Recv_NGL_SevenDayTask(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    int32_t countdown = 0;
    uint8_t count = 0;
    if (!reader.i32(countdown) || !reader.u8(count)) return LogShortPayload(__FUNCTION__, packet, 5);
    if (g_pSevenDayUIData) g_pSevenDayUIData->setCDTime(countdown);
    int type = 0;
    const int read = ReadList(reader, count, __FUNCTION__, [&](ByteReader& r) {
        uint32_t progress = 0;
        if (!r.u32(progress)) return false;
        // A progress row carries no type of its own: its position is the type, counted from 1, so
        // the first value belongs to type 1.
        if (g_pSevenDayUIData) g_pSevenDayUIData->setSevenDayTypeProgressFromSever(++type, static_cast<int>(progress));
        return true;
    });
    uint8_t states = 0;
    // The state count directly follows the last progress value. After a list that broke off, the
    // reader no longer stands there, and the next byte would be taken for a count.
    if (read < count || !reader.u8(states)) return;  // the reward states did not come
    CSevenDayCarnivalData* table = GGameDataMgr ? &GGameDataMgr->m_SevenDayCarnivalData : nullptr;
    int row = 0;
    ReadList(reader, states, __FUNCTION__, [&](ByteReader& r) {
        uint8_t state = 0;
        if (!r.u8(state)) return false;
        // Rows are numbered from 1 here too, by position in the message.
        ++row;
        if (table) table->SetRewardFlag(row, state != 0);
        return true;
    });
}

void Recv_NGL_BasicActivity(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    int32_t countdown = 0;
    uint16_t count = 0;
    if (!reader.i32(countdown) || !reader.u16(count)) return LogShortPayload(__FUNCTION__, packet, 6);
    g_iBattleValueActivityCdTime = countdown;
    CActivityBasicData* table = GGameDataMgr ? &GGameDataMgr->m_ActivityBasicData : nullptr;
    ReadList(reader, count, __FUNCTION__, [&](ByteReader& r) {
        uint16_t id = 0;
        if (!r.u16(id)) return false;
        // The message lists only ids whose flag is to be set; ids it leaves out keep the flag they
        // had.
        if (table) table->setAwardFlag(id, true);
        return true;
    });
    if (g_pMainBottomLayer2) g_pMainBottomLayer2->RefreshBattleValueActivity();
}

void Recv_NGL_LimitActivity(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t count = 0;
    if (!reader.u8(count)) return LogShortPayload(__FUNCTION__, packet, 1);
    ILimitUiData* data = g_pLimitUiData;
    if (data) {
        // Old state goes before the new rows arrive, because the rows below only add or set. A
        // count of 0 marks the activity as not open.
        data->cleanDataByRecvDataBefore();
        data->setLimitOpenFlag(count != 0);
    }
    const int read = ReadList(reader, count, __FUNCTION__, [&](ByteReader& r) {
        uint8_t kind = 0;
        int32_t progress = 0;
        int32_t countdown = 0;
        if (!r.u8(kind) || !r.i32(progress) || !r.i32(countdown)) return false;
        if (data) {
            data->setOpenTypeSequence(kind);
            data->setLimitProgress(kind, progress);
            data->setLimitCDTime(kind, countdown);
        }
        return true;
    });
    uint8_t items = 0;
    // The second section is optional: without its count byte the handler still goes on to the
    // refresh. With zero activities read equals count, so the section is still tried.
    if (read == count && reader.u8(items)) {
        const CLimitActivityData* table = GGameDataMgr ? &GGameDataMgr->m_LimitActivityData : nullptr;
        ReadList(reader, items, __FUNCTION__, [&](ByteReader& r) {
            uint16_t id = 0;
            if (!r.u16(id)) return false;
            // An item row holds just the id; its activity type comes from the static table, hence
            // both pointers are needed.
            if (data && table) data->recvLimitItemAlreadyReward(table->getLimitActivityTypeByID(id), id);
            return true;
        });
    }
    if (g_pMainBottomLayer2) g_pMainBottomLayer2->RefreshLimitActivity();
}

void Recv_NGL_PlotCompetition(Net::_SNetPacket* packet) {
    constexpr size_t kRecordSize = 14;
    if (!packet || packet->DataLen < kRecordSize) return LogShortPayload(__FUNCTION__, packet, kRecordSize);
    // Stored before the hub is checked, so the record is kept even when no event screen is open. A
    // longer payload is accepted, but just its first 14 bytes are used.
    Data::g_player.SetPlotCompetitionRecord(packet->Data(), kRecordSize);
    if (!g_pEventMainLayer) return;
    if (IPlotCompetition* page = g_pEventMainLayer->GetPlotCompetitionPage()) page->RecDoneNumFromServer();
    g_pEventMainLayer->CheckAddRedFlag();
}

void Recv_NGL_Augury_RecoverTime(Net::_SNetPacket* packet) {
    // The page itself parses the packet, so without an open page the message is dropped and
    // nothing is kept.
    if (!g_pAuguryLayer) return;
    g_pAuguryLayer->ReceiveAuguryInfo(packet);
    // The page may close itself while it reads: the hub is looked up afterwards.
    if (g_pEventMainLayer) g_pEventMainLayer->CheckAddRedFlag();
}

namespace {

// A backlog of chat lines: every line whose texts are valid goes to the history (and, for the
// world channel, to the home side bar's ticker); a bad line is skipped, the rest are kept.
void receiveChatBacklog(Net::_SNetPacket* packet, EChatHistory channel, const char* handler) {
    ByteReader reader = PayloadReader(packet);
    uint8_t count = 0;
    if (!reader.u8(count)) return LogShortPayload(handler, packet, 1);
    int skipped = 0;
    for (int i = 0; i < count; ++i) {
        // Checking for a whole record first means that a false from ReadChatLine can be counted as
        // bad text and not as a short list. With 10 lines claimed and bytes for 7, the loop stops
        // at i = 7 and logs 7 whole records.
        if (reader.remaining() < SChatWorld::kSize) {
            LOG_TRACE_INFO(handler, __LINE__, "list claims %d records, %d are whole", count, i);
            break;
        }
        SChatWorld line;
        if (!ReadChatLine(reader, line)) {
            ++skipped;
            continue;
        }
        g_AllChatMsg[channel].PushBackData(line);
        if (channel == CHAT_WORLD && g_pMainBottomLayer2) g_pMainBottomLayer2->PushOneChatMsg(line);
    }
    if (skipped) LOG_TRACE_INFO(handler, __LINE__, "%d chat lines with invalid text skipped", skipped);
}

}  // namespace

// The handler name is passed in so that log lines name the message and not the shared function.
void Recv_NGL_UnreadWorldChat(Net::_SNetPacket* packet) { receiveChatBacklog(packet, CHAT_WORLD, __FUNCTION__); }

void Recv_NGL_UnreadGuildChat(Net::_SNetPacket* packet) { receiveChatBacklog(packet, CHAT_GUILD, __FUNCTION__); }

void registerPlayerDataLoginResets() {
    // A released login takes its presents and its chat with it: the next role starts empty.
    Game::registerPerLoginReset([] {
        // A login released between two batches leaves the flag set; without this the next role's
        // first batch would append instead of starting its own list.
        g_bPresentFlag = 0;
        g_AllChatMsg[CHAT_WORLD].Clear();
        g_AllChatMsg[CHAT_GUILD].Clear();
        if (g_pGiftData) g_pGiftData->initializeData();
    });
}

}  // namespace GameNet
}  // namespace Dunmarrow
