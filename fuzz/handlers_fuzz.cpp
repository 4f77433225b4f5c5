// Received messages as the network front hands them over: any (type, id, payload) dispatched
// through the registered handler tables, with the sample tables loaded, a role record taken by
// the player and a fake behind every seam pointer that checks what the handlers pass on (texts
// terminated inside their fields). Each payload sits in a block of exactly its length, so a read
// past its end shows. The role is released and taken again before the next input.
//
// Input: { type (1) | id (1) | length (2, little-endian, cut to what is left) | payload } ...
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Core/CharBuffer.h"
#include "Data/doc/ActivityUIHooks.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Player.h"
#include "Data/role/RecordIO.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/AllianceHandlers.h"
#include "GameLogic/Net/ChatHandlers.h"
#include "GameLogic/Net/ChatMessages.h"
#include "GameLogic/Net/GameNetHandle.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/PresentRecord.h"
#include "GameLogic/Net/ShopHandlers.h"
#include "NetWork/NetPacket.h"
#include "NetWork/NetTcp.h"
#include "UI/Seams/EventSeams.h"
#include "UI/Seams/GiftSeams.h"
#include "UI/Seams/GuildSeams.h"
#include "UI/Seams/HomeBarSeam.h"
#include "UI/Seams/MoneySeams.h"
#include "UI/Seams/RankShopSeams.h"
#include "UI/Seams/SocialSeams.h"
#include "engine/file_utils.h"
#include "fuzz_support.h"

using namespace Dunmarrow;

namespace {

void terminated(const char* text, size_t size) {
    if (strnlen(text, size) == size) __builtin_trap();  // a text reached the end of its field
}

// Every seam; the calls read what they are given as a screen would.
struct CheckingSeams : IMainBottomLayer2, IGiftData, IGiftLayer, ITopMoneyLayer, IMoneyProductLayer,
                       IEventMainLayer, IPlotCompetition, IAuguryLayer, ISevenDayUIData, ILimitUiData {
    size_t gifts = 0;
    void updateSetRedLabel() override {}
    void RefreshActivityFlag() override {}
    void RefreshBattleValueActivity() override {}
    void RefreshLimitActivity() override {}
    void PushOneChatMsg(const GameNet::SChatWorld& line) override {
        terminated(line.szName, sizeof line.szName);
        terminated(line.szText, sizeof line.szText);
    }
    void initializeData() override { gifts = 0; }
    void addGiftData(const GameNet::_SSCPresent_Login& record, int) override {
        terminated(record.szTitle, sizeof record.szTitle);
        terminated(record.szContent, sizeof record.szContent);
        ++gifts;
    }
    void SortMailGift() override {}
    void RecvGiftBagMsgFromServer() override {}
    bool IsLayoutRunning() const override { return true; }
    void InitRoleInfo() override {}
    void SetMoneyProductBoardInfo() override {}
    void CheckAddRedFlag() override {}
    IPlotCompetition* GetPlotCompetitionPage() override { return this; }
    void RecDoneNumFromServer() override {
        for (int i = 0; i < 7; ++i) Data::g_player.GetPlotCompetitionCount(i);
    }
    void ReceiveAuguryInfo(Net::_SNetPacket* packet) override {
        Net::_SNetPacket::Iterator it(*packet);
        uint32_t value = 0;
        it.Read(value);
    }
    void setSevenDayUIItemInfo(int, int, int) override {}
    void setTypeStartDay(int, int) override {}
    void addSevenDayTypeProgress(int, int) override {}
    void switchSevenDayFinshedByID(int, int, int) override {}
    void setBaseInfo(int, int, int) override {}
    void addLimitProgress(int, int) override {}
    void PushOneNoticeMsg(const GameNet::S_Net_WorldNotice& notice) override {
        terminated(notice.szName, sizeof notice.szName);
    }
    void ShowGmMsg(const GameNet::SGMNoticeInfo& notice) override { terminated(notice.szNotice, sizeof notice.szNotice); }
};

// The chat, friend, guild, rank and shop seams: texts end inside their fields.
struct SocialSeams : IChatMsgLayer, IFriendMessageLayer, IFriendRankLayer, IFriendMailLayer, IDeckHeroesLayer,
                     IAllianceApplicationList, ICongressHallLayer, IRankListLayer, ICallEquipLayer, IShopLayer,
                     IAllShopLayer {
    static void guilds(const std::vector<GameNet::_SSCGuildListData>& list) {
        for (const auto& g : list) {
            terminated(g.szName, sizeof g.szName);
            terminated(g.szLeader, sizeof g.szLeader);
        }
    }
    void UpdateTableViewByServer(int) override {}
    void RefreshFriendMessageLayer(uint64_t roleId) override {
        for (const auto& m : GameNet::g_chatMap[roleId]) (void)m.strText.size();
    }
    void UpdateTableView() override {}
    void UpdateMailFlag(bool) override {}
    bool IsRunning() const override { return true; }
    void SetBtnState() override {}
    void ReceiveLingQuTiLiMsgFromServer() override {}
    void ReceiveMsgApplyFromServer() override {}
    void CloseLayer() override {}
    void RecvMoreApplyInfo(const std::vector<GameNet::_SSCGuildListData>& list) override { guilds(list); }
    void RecvNameSearchInfo(const std::vector<GameNet::_SSCGuildListData>& list) override { guilds(list); }
    void RecvMemberMsg() override {}
    void RecvApplicantMsg() override {}
    void RecvAllianceRankMsg(const std::vector<GameNet::_SSCGuildListData>& list) override { guilds(list); }
    void InitRankTableView() override {}
    void RecvAllianceRankInfo(const std::vector<GameNet::_SSCGuildListData>& list) override { guilds(list); }
    int GetDrawType() const override { return 1; }
    void ReceiveLotteryDataFromServerForCall(const std::vector<GameNet::SNetDropLottery>&) override {}
    void refreshVipGiftBtnState() override {}
    void SetCurVipLvlInfo() override {}
    void refreshByTag(uint32_t, uint16_t) override {}
    void refreshByMonthlyCard(uint32_t, uint16_t) override {}
    void updateData() override {}
    void InitLayer() override {}
};

CheckingSeams g_seams;
SocialSeams g_social;
Net::NetTcpUnit* g_unit = nullptr;
GameNet::CGameNetManager g_manager;

void install() {
    g_pMainBottomLayer2 = &g_seams;
    g_pGiftData = &g_seams;
    g_pGiftLayer = &g_seams;
    g_pTopMoneyLayer = &g_seams;
    g_pMoneyProductLayer = &g_seams;
    g_pEventMainLayer = &g_seams;
    g_pAuguryLayer = &g_seams;
    g_pSevenDayUIData = &g_seams;
    g_pLimitUiData = &g_seams;
    g_pChatMsgLayer = &g_social;
    g_pFriendMessageLayer = &g_social;
    g_pFriendRankLayer = &g_social;
    g_pFriendMailLayer = &g_social;
    g_pDeckHeroesLayer = &g_social;
    g_pAllianceApplicationList = &g_social;
    g_pCongressHallLayer = &g_social;
    g_pRankListLayer = &g_social;
    g_pCallEquipLayer = &g_social;
    g_ShopLayer = &g_social;
    g_pAllShopListLayer = &g_social;
    g_cAllShopOpenFlag = 1;
}

// A valid role record, taken the way the role reply does.
void takeRole() {
    GameNet::_SSCPlayerData role;
    role.qwRoleID = 4242;
    std::memcpy(role.szRoleName, "fuzz", 4);
    role.wLevel = 3;
    uint8_t bytes[GameNet::_SSCPlayerData::kSize];
    if (Data::WriteRecord(role, bytes, sizeof bytes)) Data::g_player.InitializeActorData(bytes, sizeof bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::quietOutput();
        eng::FileUtils::getInstance()->setSearchPaths({DM_ASSETS});
        eng::FileUtils::getInstance()->setPopupNotify(false);
        g_CharBufer.initialize();
        CGameDataManager::sharedGameDataManager()->InitAllData();
        g_unit = new Net::NetTcpUnit();  // never connected: requests a handler sends are refused
        g_manager.Initialize();
        g_manager.SetTcpUnit(g_unit);
        GameNet::g_GameNetManager = &g_manager;
        GameNet::initializeGameMsgTypeHandle();
        install();
        return true;
    }();
    (void)ready;
    takeRole();
    size_t off = 0;
    while (off + 4 <= size) {
        const uint8_t type = data[off];
        const uint8_t id = data[off + 1];
        size_t length = data[off + 2] | (data[off + 3] << 8);
        off += 4;
        length = std::min({length, size - off, static_cast<size_t>(Net::NM_MaxRecvDataLen)});
        std::vector<uint8_t> block(Net::NM_PacketHeaderLen + length, 0);  // exactly header and payload
        auto* packet = reinterpret_cast<Net::_SNetPacket*>(block.data());
        packet->MsgType = type;
        packet->MsgId = id;
        packet->DataLen = static_cast<uint16_t>(length);
        std::memcpy(packet->Data(), data + off, length);
        off += length;
        g_manager.ProcessMsg(packet);
    }
    EventSystem::clearEventMsgList();  // the UI and sound events the replies queued
    Data::g_player.ReloadAllData();  // the logout path
    GameNet::g_AllChatMsg[0].Clear();
    GameNet::g_AllChatMsg[1].Clear();
    GameNet::g_WholeWorldNoticeMsg.Clear();
    GameNet::g_chatMap.clear();
    return 0;
}
