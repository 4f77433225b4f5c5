/*
 * Lets a test hand a built payload to the handler registered for its type and id, then compare the
 * exact sequence of screen calls and the state of the model. ReplySeams::Install points the global
 * seam pointers at one object, whose overrides mostly append a line of text to its call list.
 * RepliesTest owns that object, and its Dispatch registers the tables, looks the handler up and
 * runs it directly on the test's thread. Fresh resets the model and removes the seams, so a test
 * calls Install after Fresh and before Dispatch. The pointers are raw, and TearDown removes them
 * while the object still exists.
 */
#pragma once
// What the reply tests stand on: the player-data fixture (fresh tables and role per case), one
// recording fake behind every seam these replies call, pop-ups recorded in the same call list,
// and packets of any type dispatched through the registered tables.
#include <any>
#include <string>
#include <vector>

#include "Data/doc/DailyTaskData.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "engine/director.h"
#include "engine/node.h"
#include "Data/doc/MyseriousTreasureData.h"
#include "Data/login/LoginValues.h"
#include "Data/role/Bag.h"
#include "Data/role/Item.h"
#include "GameLogic/Net/AwardFunctions.h"
#include "GameLogic/Net/GameReplyHandlers.h"
#include "UI/Seams/EventPageSeams.h"
#include "UI/Seams/HeroItemSeams.h"
#include "UI/Seams/KillBossSeam.h"
#include "playerdata/playerdata_fixture.h"

namespace replytest {

using namespace Dunmarrow;
using pdtest::Bytes;
using pdtest::Packet;

// Leaves claimed at -1 to write the true count; any other value is written as it is, so a test can
// announce more entries than it sends. Each entry takes 15 bytes: kind 1, id 2, count 4, object id
// 8. The count is a single byte, so 256 awards would be written as 0.
inline std::vector<uint8_t> AwardList(const std::vector<GameNet::SSAwardItem>& awards, int claimed = -1) {
    Bytes b;
    b.u8(static_cast<uint8_t>(claimed < 0 ? awards.size() : claimed));
    for (const GameNet::SSAwardItem& a : awards) b.u8(a.byKind).u16(a.wId).u32(a.dwCount).u64(a.qwObjectId);
    return b;
}

// The object id stays 0 for awards that are plain amounts, such as Award(10, 0, 5).
inline GameNet::SSAwardItem Award(uint8_t kind, uint16_t id, uint32_t count, uint64_t objectId = 0) {
    GameNet::SSAwardItem a;
    a.byKind = kind;
    a.wId = id;
    a.dwCount = count;
    a.qwObjectId = objectId;
    return a;
}

// Every seam of these replies, each call written down as "name args".
class ReplySeams : public IEventMainLayer,
                   public IPlotCompetition,
                   public IInnerEverydaySign,
                   public IInnerAchieve,
                   public IChargeSuccession,
                   public IPrayLayer,
                   public IGrowUpLayer,
                   public IBattleLvRewardLayer,
                   public ISevenDayCarnivalLayer,
                   public ISevenDayAllRewardLayer,
                   public IBattleValueActivityLayer,
                   public ILimiteActivityLayer,
                   public IMainBottomLayer2,
                   public IGiftData,
                   public IGiftLayer,
                   public IKillBossData,
                   public ISevenDayUIData,
                   public ILimitUiData,
                   public IEvolutionLayer,
                   public ITuPoLayer,
                   public IHeroListLayer,
                   public IPartnerLayer,
                   public IEquipSaleSelectLayer,
                   public IEquipRefineLayer,
                   public IEquipSelectListLayer,
                   public IEquipListLayer,
                   public IEquipFenJieSelectLayer,
                   public IItemSaleSelectLayer,
                   public IItemListLayer {
public:
    // Tests compare this list as a whole, so an extra call, a missing one or a changed order fails
    // alike.
    std::vector<std::string> calls;
    // The answer IsGiftLayerRunning gives. A test may set it to false; Fresh puts it back to true.
    bool giftRunning = true;
    // A copy of the last record given to initializeSelfInfo, for checks on its fields. It means
    // something only once that call appears in the list, and Fresh does not reset it.
    GameNet::_SKillBossSelfInfo bossRecord;

    // Each assignment converts this to a different base class, so the pointers may hold different
    // addresses though they all reach one object and one call list. A seam added to the class
    // needs a line here and a reset in Uninstall, or a later test could call into a destroyed
    // object.
    void Install() {
        g_pEventMainLayer = this;
        g_pPrayLayer = this;
        g_pGrowUpLayer = this;
        g_pBattleLvRewardLayer = this;
        g_pSevenDayCarnivalLayer = this;
        g_pSevenDayAllRewardLayer = this;
        g_pBattleValueActivityLayer = this;
        g_pLimiteActivityLayer = this;
        g_pMainBottomLayer2 = this;
        g_pGiftData = this;
        g_pGiftLayer = this;
        g_pKillBossData = this;
        g_pSevenDayUIData = this;
        g_pLimitUiData = this;
        g_pEvolutionLayer = this;
        g_pTuPoLayer = this;
        g_pHeroBagLayer = this;
        g_pPartnerLayer = this;
        g_pEquipSaleLayer = this;
        g_pEquipRefineLayer = this;
        g_pEquipSelectLayer = this;
        g_pEquipBagLayer = this;
        g_pEquipFenJieLayer = this;
        g_pItemSaleSelectLayer = this;
        g_pItemBagLayer = this;
    }
    static void Uninstall() {
        // Six pointers that Install sets have no line below: the event layer, the bottom layer,
        // gift data, gift layer, seven-day data and limit data. Clearing them rests on this call.
        pdtest::RecordingSeams::Uninstall();
        g_pPrayLayer = nullptr;
        g_pGrowUpLayer = nullptr;
        g_pBattleLvRewardLayer = nullptr;
        g_pSevenDayCarnivalLayer = nullptr;
        g_pSevenDayAllRewardLayer = nullptr;
        g_pBattleValueActivityLayer = nullptr;
        g_pLimiteActivityLayer = nullptr;
        g_pKillBossData = nullptr;
        g_pEvolutionLayer = nullptr;
        g_pTuPoLayer = nullptr;
        g_pHeroBagLayer = nullptr;
        g_pPartnerLayer = nullptr;
        g_pEquipSaleLayer = nullptr;
        g_pEquipRefineLayer = nullptr;
        g_pEquipSelectLayer = nullptr;
        g_pEquipBagLayer = nullptr;
        g_pEquipFenJieLayer = nullptr;
        g_pItemSaleSelectLayer = nullptr;
        g_pItemBagLayer = nullptr;
    }
    // The pop-ups these replies open, noted as "popup <name> <entries>".
    void RecordPopups() {
        for (const char* name : {kRewardAnimationPopup, kDropItemFlyPopup}) {
            // The name is captured by value because the loop variable is gone by the time a pop-up
            // opens.
            RegisterPopupFactory(name, [this, name](const std::any& argument) {
                // The pointer form of any_cast gives null on another type instead of throwing. A
                // pop-up opened with an unexpected argument is then noted with "?", and the
                // comparison shows it.
                const auto* list = std::any_cast<std::vector<GameNet::SShowRaiseHero>>(&argument);
                note(std::string("popup ") + name + " " + (list ? std::to_string(list->size()) : "?"));
            });
        }
    }

    // Events hub and its pages.
    void CheckAddRedFlag() override { note("CheckAddRedFlag"); }
    // The hub hands out this same object as each of its pages, so a handler that goes from the hub
    // to a page still writes into the one list.
    IPlotCompetition* GetPlotCompetitionPage() override { return this; }
    void RecDoneNumFromServer() override { note("RecDoneNumFromServer"); }
    void ReceiveFromServerForOpenServerAward() override { note("ReceiveFromServerForOpenServerAward"); }
    void updateEventLayer(int page) override { note("updateEventLayer " + std::to_string(page)); }
    IInnerEverydaySign* GetEverydaySignPage() override { return this; }
    IInnerAchieve* GetAchievePage() override { return this; }
    IChargeSuccession* GetChargeSuccessionPage() override { return this; }
    // One RefreshBtnState serves the sign-in, plot and charge-succession pages: the test names
    // which one by the reply it sends.
    void RefreshBtnState() override { note("RefreshBtnState"); }
    void ReceiveFromServer(Net::_SNetPacket* packet) override { note("ReceiveFromServer " + len(packet)); }
    void ReceivePrayMsg(Net::_SNetPacket* packet) override { note("ReceivePrayMsg " + len(packet)); }
    // Activity screens.
    void RefreshGroupItem() override { note("RefreshGroupItem"); }
    void InitRechargeInfo() override { note("InitRechargeInfo"); }
    void RefreshTableView() override { note("RefreshTableView"); }
    void ReceiveFromServerRefresh() override { note("ReceiveFromServerRefresh"); }
    // The overload with a flag adds "1" or "0" to its text, so it cannot be mistaken for the plain
    // RefreshTableView above.
    void RefreshTableView(bool keep) override { note(std::string("RefreshTableView ") + (keep ? "1" : "0")); }
    void InitBtn() override { note("InitBtn"); }
    // Side bar, gifts, world boss.
    void updateSetRedLabel() override { note("updateSetRedLabel"); }
    // The empty overrides here and further down satisfy their interfaces but leave no trace. A
    // test cannot tell from the list whether a handler called them.
    void RefreshActivityFlag() override {}
    void RefreshBattleValueActivity() override {}
    void RefreshLimitActivity() override {}
    void PushOneChatMsg(const GameNet::SChatWorld&) override {}
    void EnableGrowUpRedImage() override { note("EnableGrowUpRedImage"); }
    void initializeData() override {}
    void addGiftData(const GameNet::_SSCPresent_Login& record, int sort) override {
        note("addGiftData " + std::to_string(record.qwPresentId) + " " + std::to_string(sort));
    }
    void SortMailGift() override {}
    void RecvGiftBagMsgFromServer() override { note("RecvGiftBagMsgFromServer"); }
    // A query, answered without a note, so asking it does not disturb the expected lists.
    bool IsGiftLayerRunning() const override { return giftRunning; }
    void initializeSelfInfo(const GameNet::_SKillBossSelfInfo& record) override {
        note("initializeSelfInfo");
        bossRecord = record;
    }
    // Counters.
    void setSevenDayUIItemInfo(int, int, int) override {}
    void setTypeStartDay(int, int) override {}
    // The text carries kind and amount, so one step of kind 14 reads "sevenDay 14 1";
    // addLimitProgress writes the same form with "limit".
    void addSevenDayTypeProgress(int kind, int amount) override {
        note("sevenDay " + std::to_string(kind) + " " + std::to_string(amount));
    }
    // Only the row is noted. The first two arguments are dropped, so a wrong value in them would
    // go unnoticed here.
    void switchSevenDayFinshedByID(int, int, int row) override { note("switchSevenDayFinshedByID " + std::to_string(row)); }
    void setBaseInfo(int, int, int) override {}
    void addLimitProgress(int kind, int amount) override {
        note("limit " + std::to_string(kind) + " " + std::to_string(amount));
    }
    void recvLimitItemAlreadyReward(int kind, int id) override {
        note("recvLimitItemAlreadyReward " + std::to_string(kind) + " " + std::to_string(id));
    }
    // Hero, equipment and item screens.
    void ReceiveEvoInfo() override { note("ReceiveEvoInfo"); }
    void ReceiveBreakInfo(uint64_t id) override { note("ReceiveBreakInfo " + std::to_string(id)); }
    void ReceiveRaiseHeroFromServer(uint64_t id) override { note("ReceiveRaiseHeroFromServer " + std::to_string(id)); }
    void ReceiveAllEquipEhanceInfo(Net::_SNetPacket* p) override { note("ReceiveAllEquipEhanceInfo " + len(p)); }
    void RecvAllEquipOnInfo() override { note("RecvAllEquipOnInfo"); }
    void ReceiveSaleInfoFromServer(Net::_SNetPacket* p) override { note("ReceiveSaleInfoFromServer " + len(p)); }
    void ReceiveRefineMsgFromServer() override { note("ReceiveRefineMsgFromServer"); }
    void ReceiveEquipMoveInfoFromServer() override { note("ReceiveEquipMoveInfoFromServer"); }
    void ReceiveCreateEquipFromServer(uint64_t id) override { note("ReceiveCreateEquipFromServer " + std::to_string(id)); }
    void ReceiveFenJieInfoFromServer(Net::_SNetPacket* p) override { note("ReceiveFenJieInfoFromServer " + len(p)); }
    void ReceiveItemSaleInfoFromServer(Net::_SNetPacket* p) override { note("ReceiveItemSaleInfoFromServer " + len(p)); }
    void ReceiveDropMsg() override { note("ReceiveDropMsg"); }

    // Public because RepliesTest also writes to the list through it, from the factories
    // RecordInterfaces registers.
    void note(const std::string& call) { calls.push_back(call); }

private:
    // Gives the payload length, or -1 for a null packet, which keeps "no packet" apart from an
    // empty payload's 0.
    static std::string len(Net::_SNetPacket* packet) { return std::to_string(packet ? packet->DataLen : -1); }
};

// Each test gets its own object of this class, but the seam pointers, singletons and award ids it
// touches are global, so both SetUp and TearDown have to clean them.
class RepliesTest : public pdtest::PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        Fresh();
    }
    void TearDown() override {
        // These factories capture this fixture, so they must go before it is destroyed.
        Game::ClearInterfaceFactories();
        eng::Director::getInstance()->reset();
        Game::CRootScene::destroyForTests();
        EventSystem::clearEventMsgList();
        ReplySeams::Uninstall();
        CMyseriousTreasureUIData::getInstance()->ReleaseLoginData();
        PlayerDataTest::TearDown();
    }
    // A fresh model as well as fresh fakes, for the cases of a table.
    void Fresh() {
        ResetState();
        // Leaves no seam installed. Code that loops over cases has to call Install again after
        // each Fresh.
        ReplySeams::Uninstall();
        seams.calls.clear();
        seams.giftRunning = true;
        CMyseriousTreasureUIData::getInstance()->ReleaseLoginData();
        // Runs after ResetState. The counting tests rely on daily slots 5 and 10 holding a task
        // once this is done.
        CEveryDayUIData::SharedBaseData()->initializeDataFromServer();
        Data::g_PassMissionInfo = Data::SPassMissionInfo();
        // Plain globals that would otherwise carry an award id from one row of a table into the
        // next.
        g_iBattleValueActivityAwardID = 0;
        g_iSevenDayTaskAwardID = 0;
        g_iLimitActivityAwardID = 0;
    }
    static void Dispatch(uint8_t type, uint8_t id, const std::vector<uint8_t>& payload) {
        // The packet lives only until Dispatch returns, so a handler or a fake must copy whatever
        // it wants to keep.
        Packet packet(type, id, payload);
        // Registers on each call, so a test needs no set-up of its own before its first dispatch.
        RegisterAll();
        GameNet::NetMsgHandler handler = GameNet::netHandlerOf(type, id);
        // A fatal assert leaves only this function; the calling test goes on and its own checks
        // run as well. The ids are cast to int because a uint8_t would print as a character.
        ASSERT_NE(handler, nullptr) << "no handler for (" << int(type) << "," << int(id) << ")";
        handler(packet.get());
    }
    // Lists the nine message types these tests send. A test for another type needs its initializer
    // added here, or Dispatch stops at its handler check.
    static void RegisterAll() {
        GameNet::initialize_NMT_GS_GM();
        GameNet::initialize_NMT_GS_HERO();
        GameNet::initialize_NMT_GS_ITEM();
        GameNet::initialize_NMT_GS_EQUIP();
        GameNet::initialize_NMT_GS_AWARD();
        GameNet::initialize_NMT_GS_PRESENT();
        GameNet::initialize_NMT_GS_ACTIVITY();
        GameNet::initialize_NMT_GS_BATTLE();
        GameNet::initialize_NMT_GS_Login();
    }
    // Screens opened by id are noted as "interface <id>".
    void RecordInterfaces(std::initializer_list<unsigned> ids) {
        Game::CRootScene* scene = Game::CRootScene::sharedRootScene();
        scene->initializeAll();
        // The root scene is initialized and made the running scene before any factory is
        // registered, so an interface opened by a handler has a live scene to go into.
        eng::Director::getInstance()->runWithScene(scene);
        for (unsigned id : ids) {
            Game::RegisterInterfaceFactory(id, [this, id] {
                seams.note("interface " + std::to_string(id));
                // Returns a real, empty node, so the code that opens the interface has something
                // to work with.
                return eng::Node::create();
            });
        }
    }
    // Looks up by table id, not by object id. A result of 0 covers both an absent item and an
    // empty pile, so a test that must tell them apart has to fetch the item itself.
    static int ItemPile(int id) {
        Data::CItem* item = Data::g_player.GetBag().getItemInBagById(id);
        return item ? item->GetPileNum() : 0;
    }

    // The global seam pointers refer to this member after Install.
    ReplySeams seams;
};

}  // namespace replytest
